/*
 * Turns the settings into the list of buttons to show and picks the default among them.
 * VisibleButtons walks a fixed table and keeps its order; DefaultButton then works on that result,
 * so it can't choose a button that was left out.
 */
#include "box_buttons.h"

#include <algorithm>

#include "box_text.h"

namespace crashrep::box {
namespace {

struct ButtonSettings {
    BoxButton button;
    const char* visible;
    const char* caption;
    const wchar_t* glyph;
};

// The order of the rows is the order of the buttons in the result, and so decides which one
// DefaultButton finds first.
constexpr ButtonSettings kButtons[] = {
    {BoxButton::Send, "SendBtnVis", "SendBtnTxt", L"CRISEND"},
    {BoxButton::Save, "SaveBtnVis", "SaveBtnTxt", L"CRISAVE"},
    {BoxButton::Print, "PrintBtnVis", "PrintBtnTxt", L"CRIPRINT"},
    {BoxButton::Show, "ShowBtnVis", "ShowBtnTxt", L"CRISHOW"},
    {BoxButton::Continue, "ContinueBtnVis", "ContinueBtnTxt", L"CRICONTINUE"},
    {BoxButton::Restart, "RestartBtnVis", "RestartBtnTxt", L"CRIRESTART"},
    {BoxButton::Close, "CloseBtnVis", "CloseBtnTxt", L"CRICLOSE"},
};

}  // namespace

bool IsApplicationButton(BoxButton button) {
    return button == BoxButton::Continue || button == BoxButton::Restart || button == BoxButton::Close;
}

std::vector<BoxButtonSpec> VisibleButtons(const Settings& settings, const BoxButtonOptions& options) {
    std::vector<BoxButtonSpec> out;
    for (const auto& b : kButtons) {
        if (!settings.Boolean(b.visible)) continue;
        if (options.detailed && b.button == BoxButton::Show) continue;
        // Continue stays in the list when it can't be used, disabled and with another glyph,
        // rather than disappearing.
        const bool cannotContinue = b.button == BoxButton::Continue && !options.canContinue;
        out.push_back({b.button, SettingText(settings, b.caption), cannotContinue ? L"CRICANTCONTINUE" : b.glyph,
                       !cannotContinue});
    }
    return out;
}

std::optional<BoxButton> DefaultButton(const Settings& settings, const std::vector<BoxButtonSpec>& buttons) {
    const std::int32_t wanted = settings.Integer("FocusedBtn");
    const auto usable = [](const BoxButtonSpec& b) { return b.enabled; };
    const auto focused = std::find_if(buttons.begin(), buttons.end(), [&](const BoxButtonSpec& b) {
        // A number that matches no listed button is no error. With FocusedBtn 4 and canContinue
        // false, Continue is listed but disabled, so the search fails and the first enabled button
        // is taken.
        return static_cast<std::int32_t>(b.button) == wanted && b.enabled;
    });
    if (focused != buttons.end()) return focused->button;
    const auto first = std::find_if(buttons.begin(), buttons.end(), usable);
    if (first != buttons.end()) return first->button;
    return std::nullopt;
}

}  // namespace crashrep::box
