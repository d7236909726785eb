// The crash reporter's settings, read from the program's settings resource (a
// "TPF0" component stream holding one TCrashRep object). A setting is found by
// its exact name, case included; one that the resource does not hold takes the
// crash reporter's own default. 8-bit texts are kept as stored (system code
// page) and converted only where they reach the user interface.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace crashrep {

enum class SettingKind { Boolean, Integer, Text };

// The variant's alternatives follow SettingKind's order.
using SettingValue = std::variant<bool, std::int32_t, std::string>;

SettingKind KindOf(const SettingValue& value);
const char* KindName(SettingKind kind);  // "Boolean", "integer", "text"

struct Setting {
    std::string name;
    SettingValue value;
    bool operator==(const Setting&) const = default;
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Throws SettingsError for a stream that does not read, a root that is no
    // TCrashRep, a name stored twice, a value no setting takes, and a value of
    // another kind than its setting's (so a broken resource fails at load). A
    // name that the crash reporter does not know is kept with the kind stored.
    explicit Settings(std::span<const std::uint8_t> resource);

    // The stored value, else the default. Throws SettingsError when the setting
    // is of another kind, or is neither stored nor has a default.
    bool Boolean(std::string_view name) const;
    std::int32_t Integer(std::string_view name) const;
    const std::string& Text(std::string_view name) const;

    bool IsStored(std::string_view name) const;
    const std::vector<Setting>& Stored() const { return stored_; }  // in the resource's order

private:
    const SettingValue& Value(std::string_view name, SettingKind wanted) const;

    std::vector<Setting> stored_;
};

}  // namespace crashrep
