/*
 * Reads the crash reporter's settings from a component stream and answers typed queries by name.
 * The constructor checks the root class, duplicates and kinds, so a bad resource fails at once
 * with a SettingsError. Boolean, Integer and Text all go through Value, which prefers the stored
 * setting, falls back to the built-in default and checks the kind before the value is unpacked.
 */
#include "crashrep/settings.h"

#include <algorithm>
#include <optional>

#include "formstream/component_stream.h"
#include "setting_defaults.h"

namespace crashrep {

namespace fs = formstream;

// The enumerators of SettingKind must stay in the order of the variant's alternatives, because the
// index is cast directly.
SettingKind KindOf(const SettingValue& value) { return static_cast<SettingKind>(value.index()); }

const char* KindName(SettingKind kind) {
    switch (kind) {
    case SettingKind::Boolean: return "Boolean";
    case SettingKind::Integer: return "integer";
    case SettingKind::Text: return "text";
    }
    return "?";
}

namespace {

// Wide and UTF-8 strings are left out: the crash reporter keeps 8-bit texts.
std::optional<SettingValue> SettingValueOf(const fs::Value& v) {
    switch (v.type) {
    case fs::ValueType::True: return SettingValue(true);
    case fs::ValueType::False: return SettingValue(false);
    case fs::ValueType::Int8:
    case fs::ValueType::Int16:
    // The three integer widths become one kind, so a resource may store a number in whichever size
    // fits it.
    case fs::ValueType::Int32: return SettingValue(static_cast<std::int32_t>(v.integer));
    case fs::ValueType::String:
    case fs::ValueType::LString: return SettingValue(v.text);
    default: return std::nullopt;
    }
}

Setting ReadSetting(const fs::Property& p) {
    std::optional<SettingValue> value = SettingValueOf(p.value);
    if (!value)
        throw SettingsError("setting " + p.name + ": value type " +
                            std::to_string(static_cast<int>(p.value.type)) + " is no Boolean, integer or 8-bit text");
    // A name that is not known is accepted with any of the three kinds; only known settings are
    // held to theirs.
    if (const auto kind = detail::KnownKindOf(p.name); kind && *kind != KindOf(*value))
        throw SettingsError("setting " + p.name + " must be " + KindName(*kind) + ", the resource stores " +
                            KindName(KindOf(*value)));
    return {p.name, std::move(*value)};
}

fs::Component ReadRoot(std::span<const std::uint8_t> resource) {
    try {
        // Stream errors are rethrown as SettingsError, so a caller has one type to catch for a bad
        // resource.
        return fs::ReadStream(resource);
    } catch (const fs::StreamError& e) {
        throw SettingsError(std::string("settings resource: ") + e.what());
    }
}

}  // namespace

Settings::Settings(std::span<const std::uint8_t> resource) {
    const fs::Component root = ReadRoot(resource);
    if (root.className != "TCrashRep")
        throw SettingsError("settings resource: the root object is a " + root.className + ", not a TCrashRep");
    for (const fs::Property& p : root.properties) {
        // Tested before the value is read, so a repeated name is reported as such even if its
        // value is also of the wrong kind.
        if (IsStored(p.name)) throw SettingsError("setting " + p.name + " is stored twice");
        stored_.push_back(ReadSetting(p));
    }
}

bool Settings::IsStored(std::string_view name) const {
    return std::any_of(stored_.begin(), stored_.end(), [&](const Setting& s) { return s.name == name; });
}

// The reference points into stored_ or into the static table of defaults, so it should not be kept
// longer than this object.
const SettingValue& Settings::Value(std::string_view name, SettingKind wanted) const {
    const SettingValue* value = nullptr;
    // No early exit is needed, as the constructor lets each name in only once.
    for (const Setting& s : stored_)
        if (s.name == name) value = &s.value;
    if (!value) value = detail::DefaultOf(name);
    if (!value) throw SettingsError("setting " + std::string(name) + " is not stored and has no default");
    // A stored setting of a known name already has its default's kind, so this catches a caller
    // asking for the wrong kind or an unknown name stored as something else. After it, std::get
    // cannot fail.
    if (KindOf(*value) != wanted)
        throw SettingsError("setting " + std::string(name) + " is " + KindName(KindOf(*value)) + ", read as " +
                            KindName(wanted));
    return *value;
}

bool Settings::Boolean(std::string_view name) const { return std::get<bool>(Value(name, SettingKind::Boolean)); }

std::int32_t Settings::Integer(std::string_view name) const {
    return std::get<std::int32_t>(Value(name, SettingKind::Integer));
}

const std::string& Settings::Text(std::string_view name) const {
    return std::get<std::string>(Value(name, SettingKind::Text));
}

}  // namespace crashrep
