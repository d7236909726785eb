// The settings' texts as the crash reporter's windows show them: placeholders
// expanded, in UTF-16.
#pragma once
#include <string>
#include <string_view>

#include "crashrep/placeholders.h"
#include "crashrep/settings.h"

namespace crashrep {

// The program itself as both the application and the module, no exception.
PlaceholderValues ProgramPlaceholders();

std::wstring ExpandedText(const Settings& settings, std::string_view name, const PlaceholderValues& values);

// The crash reporter's own error box, under the expanded "TitleBar", above everything.
void ShowErrorBox(const Settings& settings, const std::wstring& text, const PlaceholderValues& values);

}  // namespace crashrep
