/*
 * Sets appearance properties from their textual names, using tables that map each name to a
 * pointer to member. Each setter returns false, and changes nothing, for a name or value it does
 * not accept. Names and identifiers are compared exactly, including case.
 */
#include "glow/appearance.h"

#include <array>
#include <limits>
#include <utility>

namespace glow {
namespace {

using ColorField = TColor TGlowButtonAppearance::*;
using GradientField = TGlowGradient TGlowButtonAppearance::*;
using A = TGlowButtonAppearance;

// A colour property can be set by name only if it has a row here. The array size has to grow with
// the list, or the extra row does not compile.
constexpr std::array<std::pair<std::string_view, ColorField>, 23> kColors{{
    {"Color", &A::Color},
    {"ColorTo", &A::ColorTo},
    {"ColorMirror", &A::ColorMirror},
    {"ColorMirrorTo", &A::ColorMirrorTo},
    {"BorderColor", &A::BorderColor},
    {"ColorHot", &A::ColorHot},
    {"ColorHotTo", &A::ColorHotTo},
    {"ColorMirrorHot", &A::ColorMirrorHot},
    {"ColorMirrorHotTo", &A::ColorMirrorHotTo},
    {"BorderColorHot", &A::BorderColorHot},
    {"ColorDown", &A::ColorDown},
    {"ColorDownTo", &A::ColorDownTo},
    {"ColorMirrorDown", &A::ColorMirrorDown},
    {"ColorMirrorDownTo", &A::ColorMirrorDownTo},
    {"BorderColorDown", &A::BorderColorDown},
    {"ColorChecked", &A::ColorChecked},
    {"ColorCheckedTo", &A::ColorCheckedTo},
    {"ColorMirrorChecked", &A::ColorMirrorChecked},
    {"ColorMirrorCheckedTo", &A::ColorMirrorCheckedTo},
    {"ColorDisabled", &A::ColorDisabled},
    {"ColorDisabledTo", &A::ColorDisabledTo},
    {"ColorMirrorDisabled", &A::ColorMirrorDisabled},
    {"ColorMirrorDisabledTo", &A::ColorMirrorDisabledTo},
}};

constexpr std::array<std::pair<std::string_view, GradientField>, 6> kGradients{{
    {"Gradient", &A::Gradient},
    {"GradientMirror", &A::GradientMirror},
    {"GradientHot", &A::GradientHot},
    {"GradientMirrorHot", &A::GradientMirrorHot},
    {"GradientDown", &A::GradientDown},
    {"GradientMirrorDown", &A::GradientMirrorDown},
}};

// Linear search; the result is a null member pointer when no row matches, which callers must test
// before applying it to this.
template <typename Table>
auto Find(const Table& table, std::string_view name) -> decltype(table[0].second) {
    for (const auto& [n, field] : table)
        if (n == name) return field;
    return nullptr;
}

}  // namespace

bool TGlowButtonAppearance::SetByName(std::string_view name, std::int64_t value) {
    const ColorField field = Find(kColors, name);
    if (!field) return false;
    // The range spans signed and unsigned 32-bit values, so a colour may be written either way:
    // 4278190085 and -16777211 are the same bits, 0xFF000005, and both pass.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::uint32_t>::max())
        return false;
    this->*field = static_cast<TColor>(value);
    return true;
}

bool TGlowButtonAppearance::SetIdentByName(std::string_view name, std::string_view ident) {
    const GradientField field = Find(kGradients, name);
    if (!field) return false;
    // The field is assigned only in a matching branch, so an unknown identifier keeps the old
    // gradient.
    if (ident == "ggVertical") this->*field = TGlowGradient::ggVertical;
    else if (ident == "ggRadial") this->*field = TGlowGradient::ggRadial;
    else return false;
    return true;
}

bool TGlowButtonAppearance::SetBoolByName(std::string_view name, bool value) {
    if (name != "SystemFont") return false;
    SystemFont = value;
    return true;
}

}  // namespace glow
