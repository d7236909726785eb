/*
 * Finds windows of another process by walking its window lists and comparing classes and captions.
 * wait_page polls until a visible foreground page carries the label that own_label gives for the
 * wanted kind, while any_page takes the first visible page of whatever kind. For what a caption
 * cannot tell, text_of asks the control's thread and shows_checked looks at the pixels.
 */
#include "pages_from_outside.h"

#include "e2e/capture.h"
#include "e2e/input.h"
#include "e2e/ink.h"
#include "e2e/wait.h"

namespace crash_e2e {
namespace {

// has_label compares the whole caption, so a reworded label on the page makes wait_page time out
// until it is changed here too.
const wchar_t* own_label(page_kind kind) {
    switch (kind) {
    case page_kind::contact: return L"your email:";
    case page_kind::details: return L"in which situation did the error occur?";
    case page_kind::screenshot: return L"(click to edit image)";
    }
    return L"";
}

bool has_label(HWND page, const wchar_t* caption) {
    for (HWND c : e2e::child_windows(page))
        if (e2e::has_class(c, L"Static") && e2e::window_text(c) == caption) return true;
    return false;
}

}  // namespace

HWND box_button(HWND parent, const wchar_t* caption) {
    for (HWND c : e2e::child_windows(parent))
        if (e2e::has_class(c, L"Button") && e2e::window_text(c) == caption) return c;
    return nullptr;
}

std::vector<std::wstring> button_captions(HWND parent) {
    std::vector<std::wstring> out;
    for (HWND c : e2e::child_windows(parent))
        if (e2e::has_class(c, L"Button")) out.push_back(e2e::window_text(c));
    return out;
}

HWND wait_page(const e2e::app_process& app, page_kind kind, std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    // The result can be dropped because found stays null on a time-out. The loop needs no break:
    // only one window is in the foreground, so at most one matches.
    e2e::wait_until(
        [&] {
            for (HWND w : app.top_level_windows())
                if (e2e::window_class(w) == page_window_class && ::IsWindowVisible(w) &&
                    ::GetForegroundWindow() == w && has_label(w, own_label(kind)))
                    found = w;
            return found != nullptr;
        },
        timeout);
    return found;
}

HWND any_page(const e2e::app_process& app) {
    for (HWND w : app.top_level_windows())
        if (e2e::window_class(w) == page_window_class && ::IsWindowVisible(w)) return w;
    return nullptr;
}

std::vector<HWND> edits_of(HWND page) {
    std::vector<HWND> out;
    for (HWND c : e2e::child_windows(page))
        if (e2e::has_class(c, L"Edit")) out.push_back(c);
    return out;
}

// Each message waits up to two seconds. A control that does not answer gives an empty string, the
// same as an empty edit.
std::wstring text_of(HWND control) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    // WM_GETTEXT counts the terminating null in the buffer size but not in its answer: "abc" has
    // length 3, needs 4 characters and reports 3 copied, to which the text is then cut.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                               SMTO_ABORTIFHUNG, 2000, &copied))
        return {};
    text.resize(copied);
    return text;
}

bool shows_checked(HWND check_box) {
    // The box stands at the left, as wide as the control is high at most.
    RECT client{};
    ::GetClientRect(check_box, &client);
    const e2e::image box = e2e::capture_client_part(check_box, {0, 0, client.bottom, client.bottom});
    // White and grey pixels have as much red as blue and cannot pass, and 20 or fewer matching
    // pixels do not count as a tick.
    return e2e::count_of(box, [](std::uint32_t p) { return e2e::blue(p) > 150 && e2e::red(p) < 60; }) > 20;
}

}  // namespace crash_e2e
