// The crash reporter's own defaults and the kind of every setting it knows.
#pragma once
#include <optional>
#include <string_view>

#include "crashrep/settings.h"

namespace crashrep::detail {

// The default of a setting, or nothing for a setting without one (an unknown
// name, or a numbered assistant definition, which ends the list when missing).
const SettingValue* DefaultOf(std::string_view name);

// The kind of a setting that the crash reporter knows, or nothing.
std::optional<SettingKind> KnownKindOf(std::string_view name);

}  // namespace crashrep::detail
