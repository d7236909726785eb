/*
 * Expands the placeholders in the settings' ANSI texts, converts the result to UTF-16 and uses it
 * as the title of the error box.
 */
#include "setting_texts.h"

#include <windows.h>

#include "program_paths.h"

namespace crashrep {

PlaceholderValues ProgramPlaceholders() {
    const std::string program = ToAnsi(ProgramPath());
    return {program, program, {}, {}};
}

std::wstring ExpandedText(const Settings& settings, std::string_view name, const PlaceholderValues& values) {
    return FromAnsi(ExpandPlaceholders(settings.Text(name), values));
}

// Blocks the calling thread until the user closes the box.
void ShowErrorBox(const Settings& settings, const std::wstring& text, const PlaceholderValues& values) {
    ::MessageBoxW(nullptr, text.c_str(), ExpandedText(settings, "TitleBar", values).c_str(),
                  MB_OK | MB_ICONERROR | MB_TOPMOST);
}

}  // namespace crashrep
