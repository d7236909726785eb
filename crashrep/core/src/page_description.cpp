/*
 * Builds a page description from a component stream: the root gives the page's own properties, its
 * children the controls. The three standard buttons are put in first, and a child with the name of
 * one changes that button instead of adding a control. Tables tie each control class to its
 * property names and the members they fill, so reading a property is a lookup and a typed
 * assignment. Unknown classes, unknown properties and values of a wrong type all end in a
 * PageError that names the place.
 */
#include "crashrep/page_description.h"

#include <algorithm>
#include <variant>

#include "formstream/component_stream.h"
#include "text_util.h"

namespace crashrep {

namespace fs = formstream;

namespace {

constexpr std::string_view kLineBreakMark = "%lf%";

// Being noreturn, it lets the readers below end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw PageError("assistant page " + where + ": " + what);
}

bool BooleanOf(const fs::Property& p, const std::string& where) {
    if (p.value.type == fs::ValueType::True) return true;
    if (p.value.type == fs::ValueType::False) return false;
    Fail(where, p.name + " must be True or False");
}

std::int32_t IntegerOf(const fs::Property& p, const std::string& where) {
    // An integer stored in any other type is refused rather than cut down to 32 bits.
    switch (p.value.type) {
    case fs::ValueType::Int8:
    case fs::ValueType::Int16:
    case fs::ValueType::Int32: return static_cast<std::int32_t>(p.value.integer);
    default: Fail(where, p.name + " must be an integer");
    }
}

std::string TextOf(const fs::Property& p, const std::string& where) {
    if (p.value.type == fs::ValueType::String || p.value.type == fs::ValueType::LString) return p.value.text;
    Fail(where, p.name + " must be an 8-bit text");
}

// Identifiers (ActiveControl, OutputType) may also be stored as texts.
std::string IdentifierOf(const fs::Property& p, const std::string& where) {
    if (p.value.type == fs::ValueType::Ident) return p.value.text;
    return TextOf(p, where);
}

std::string WithLineBreaks(std::string text) {
    // Stepping on by 2 passes the CR LF just put in: in "a%lf%b" the mark is found at 1 and the
    // search goes on at 3, the "b".
    for (std::size_t at = 0; (at = text.find(kLineBreakMark, at)) != std::string::npos; at += 2)
        text.replace(at, kLineBreakMark.size(), "\r\n");
    return text;
}

using Member = std::variant<bool PageControl::*, std::int32_t PageControl::*, std::string PageControl::*>;

// The type of the member also settles which stored values the property accepts, so a table row
// needs no separate kind.
struct ControlProperty {
    std::string_view name;
    Member member;
};

// Every control has Enabled, Spacing, OutputName and OutputType (handled apart).
constexpr ControlProperty kCommon[] = {
    {"Enabled", &PageControl::enabled},
    {"Spacing", &PageControl::spacing},
    {"OutputName", &PageControl::outputName},
};
// Properties that only this class accepts. To add one, a row is enough as long as the member's
// type is among Member's alternatives.
constexpr ControlProperty kButton[] = {
    {"Caption", &PageControl::caption},
    {"Visible", &PageControl::visible},
    {"NoOwnerDraw", &PageControl::noOwnerDraw},
    {"MinWidth", &PageControl::minWidth},
};
constexpr ControlProperty kLabel[] = {{"Caption", &PageControl::caption}};
// Text is the one property here that is changed after reading: its line break marks are replaced
// once all properties are in.
constexpr ControlProperty kEdit[] = {
    {"Text", &PageControl::text},
    {"Lines", &PageControl::lines},
    {"Optional", &PageControl::optional},
    {"Colored", &PageControl::colored},
    {"Valid", &PageControl::valid},
};
constexpr ControlProperty kCheckBox[] = {
    {"Caption", &PageControl::caption},
    {"Checked", &PageControl::checked},
};
constexpr ControlProperty kImage[] = {
    {"Width", &PageControl::width},
    {"Height", &PageControl::height},
    {"File", &PageControl::file},
    {"Clickable", &PageControl::clickable},
    {"Border", &PageControl::border},
};

// The span only refers to a table above, so the tables must live as long as the program, which
// namespace scope gives them.
struct ControlClass {
    std::string_view className;
    ControlKind kind;
    std::span<const ControlProperty> properties;
};

constexpr ControlClass kClasses[] = {
    {"INVButton", ControlKind::Button, kButton},
    {"INVLabel", ControlKind::Label, kLabel},
    {"INVEdit", ControlKind::Edit, kEdit},
    {"INVCheckBox", ControlKind::CheckBox, kCheckBox},
    {"INVImage", ControlKind::Image, kImage},
};

// Names match exactly, case included; null means that the table does not hold the name.
const ControlProperty* FindProperty(std::span<const ControlProperty> table, std::string_view name) {
    for (const ControlProperty& p : table)
        if (p.name == name) return &p;
    return nullptr;
}

// The member pointer's type picks the reader at compile time. "Lines" leads to a 32-bit integer
// member, so IntegerOf reads it and a text stored there throws.
void Assign(PageControl& c, const ControlProperty& target, const fs::Property& p, const std::string& where) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(c.*member)>;
            if constexpr (std::is_same_v<T, bool>) c.*member = BooleanOf(p, where);
            else if constexpr (std::is_same_v<T, std::int32_t>) c.*member = IntegerOf(p, where);
            else c.*member = TextOf(p, where);
        },
        target.member);
}

// Writes into a control that already holds its defaults, so a property that the stream leaves out
// keeps them. The common table is asked before the class's own, and a property stored twice ends
// with its last value.
void ReadControlProperties(PageControl& c, const fs::Component& object, const ControlClass& cls,
                           const std::string& where) {
    for (const fs::Property& p : object.properties) {
        if (p.name == "OutputType") {
            // Any value that contains "ownSection", in any case, makes a section
            // of its own: "nvoOwnSection" itself holds it only so.
            c.outputType = detail::ToLowerAscii(IdentifierOf(p, where)).find("ownsection") != std::string::npos
                               ? OutputType::OwnSection
                               : OutputType::Header;
        } else if (const ControlProperty* target = FindProperty(kCommon, p.name)) {
            Assign(c, *target, p, where);
        } else if (const ControlProperty* own = FindProperty(cls.properties, p.name)) {
            Assign(c, *own, p, where);
        } else {
            Fail(where, std::string(cls.className) + " has no property " + p.name);
        }
    }
    // Only an edit's text gets line breaks; captions keep the mark as it stands.
    if (c.kind == ControlKind::Edit) c.text = WithLineBreaks(std::move(c.text));
}

// The caption is the default that stays when the stream does not set another.
PageControl StandardButton(std::string_view name, const char* caption) {
    PageControl b;
    b.kind = ControlKind::Button;
    b.name = name;
    b.caption = caption;
    return b;
}

// Page properties are few and of fixed types, so they are matched directly rather than through a
// table. The message is taken as stored, without replacing line break marks.
void ReadPageProperties(PageDescription& page, const fs::Component& root) {
    const std::string where = root.name;
    for (const fs::Property& p : root.properties) {
        if (p.name == "Message") page.message = TextOf(p, where);
        else if (p.name == "MinWidth") page.minWidth = IntegerOf(p, where);
        else if (p.name == "OnAction") page.onAction = TextOf(p, where);
        else if (p.name == "Timer") page.timer = IntegerOf(p, where);
        else if (p.name == "ActiveControl") page.activeControl = IdentifierOf(p, where);
        else Fail(where, "a page has no property " + p.name);
    }
}

// Rethrows the stream reader's error as a PageError, so callers handle one type for a damaged
// stream and a wrong description alike.
fs::Component ReadRoot(std::span<const std::uint8_t> stream) {
    try {
        return fs::ReadStream(stream);
    } catch (const fs::StreamError& e) {
        throw PageError(std::string("assistant page: ") + e.what());
    }
}

}  // namespace

PageDescription ReadPageDescription(std::span<const std::uint8_t> stream) {
    const fs::Component root = ReadRoot(stream);
    PageDescription page;
    page.className = root.className;
    page.name = root.name;
    ReadPageProperties(page, root);

    // These must stay the first controls: the search below covers only the first kStandardButtons,
    // and the layout and the entry cache reach them by index.
    page.controls = {StandardButton(kContinueBtn, "Next >"), StandardButton(kSkipBtn, "Skip"),
                     StandardButton(kCancelBtn, "Cancel")};
    // Holds the names of children only, not those of the buttons above. So a child may take a
    // standard button's name once, but a second child of that name fails.
    std::vector<std::string> seen;
    for (const fs::Component& child : root.children) {
        const std::string where = root.name + "." + child.name;
        if (child.name.empty()) Fail(where, "a control without a name");
        if (std::find(seen.begin(), seen.end(), child.name) != seen.end()) Fail(where, "the name is used twice");
        seen.push_back(child.name);
        const auto cls = std::find_if(std::begin(kClasses), std::end(kClasses),
                                      [&](const ControlClass& c) { return c.className == child.className; });
        if (cls == std::end(kClasses)) Fail(where, "class " + child.className + " is no page control");

        // The range ends after the standard buttons, so controls added by earlier children are not
        // searched.
        const auto standard = std::find_if(page.controls.begin(), page.controls.begin() + kStandardButtons,
                                           [&](const PageControl& b) { return b.name == child.name; });
        // The button is changed in place and keeps its position, whatever the child's place in the
        // stream. A child that sets only Enabled leaves a caption such as "Next >" alone.
        if (standard != page.controls.begin() + kStandardButtons) {
            if (cls->kind != ControlKind::Button) Fail(where, "a standard button must be an INVButton");
            ReadControlProperties(*standard, child, *cls, where);
            continue;
        }
        PageControl c;
        c.kind = cls->kind;
        c.name = child.name;
        ReadControlProperties(c, child, *cls, where);
        page.controls.push_back(std::move(c));
    }
    return page;
}

// A button or label without a caption shows its name; the other kinds give their empty caption.
// The result refers into the control and must not outlive it.
const std::string& ShownCaption(const PageControl& control) {
    const bool namedWhenEmpty = control.kind == ControlKind::Button || control.kind == ControlKind::Label;
    return namedWhenEmpty && control.caption.empty() ? control.name : control.caption;
}

}  // namespace crashrep
