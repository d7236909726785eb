// The exception box's buttons as the settings make them: which are shown, their
// captions and glyphs, their Tab order and which one is the default.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "crashrep/settings.h"

namespace crashrep::box {

// In Tab order; the numbers are those of the setting FocusedBtn.
enum class BoxButton { Send = 0, Save = 1, Print = 2, Show = 3, Continue = 4, Restart = 5, Close = 6 };

// Continue, restart and close act on the program; the others on the report.
bool IsApplicationButton(BoxButton button);

struct BoxButtonSpec {
    BoxButton button;
    std::wstring caption;       // the ...BtnTxt setting
    const wchar_t* glyph;       // the bitmap resource's name
    bool enabled;
};

struct BoxButtonOptions {
    bool canContinue = true;  // false disables "continue application" and gives it the can't-continue glyph
    bool detailed = false;    // the detailed form has no "show bug report"
};

// The visible buttons (the ...BtnVis settings), in Tab order.
std::vector<BoxButtonSpec> VisibleButtons(const Settings& settings, const BoxButtonOptions& options);

// FocusedBtn's button when it is among these and enabled, else the first
// enabled one; nothing when none is.
std::optional<BoxButton> DefaultButton(const Settings& settings, const std::vector<BoxButtonSpec>& buttons);

}  // namespace crashrep::box
