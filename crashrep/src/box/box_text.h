// Text at the box's edge: the report and the settings hold 8-bit text in the
// system code page, the windows take UTF-16.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "crashrep/settings.h"
#include "runtime/text.h"

namespace crashrep::box {

// A text setting as the windows show it.
std::wstring SettingText(const Settings& settings, std::string_view name);

// Every line break (CR LF, LF or CR) as CR LF, which a multi-line edit needs.
std::wstring WithCrLf(std::wstring_view text);

// Puts the text on the clipboard as CF_UNICODETEXT; false when the clipboard refuses.
bool CopyToClipboard(HWND owner, std::wstring_view text);

}  // namespace crashrep::box
