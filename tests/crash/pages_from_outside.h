// The crash reporter's windows seen from outside its program, for the tests
// and the benchmarks that drive it with real input: buttons found by their
// captions, the assistant's pages by what they show, what their controls hold.
#pragma once
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/input.h"
#include "e2e/process.h"

namespace crash_e2e {

using namespace std::chrono_literals;

inline constexpr wchar_t page_window_class[] = L"TarnwickAssistantPage";

// The child button (a push button or a check box) with this caption, or null.
HWND box_button(HWND parent, const wchar_t* caption);
std::vector<std::wstring> button_captions(HWND parent);
// A real click at the middle of the window.
using e2e::click;

// The send assistant's pages, each known by a label of its own.
enum class page_kind { contact, details, screenshot };

// The process's page of that kind once it is visible and in the foreground
// (where the keyboard goes); null on time-out.
HWND wait_page(const e2e::app_process& app, page_kind kind, std::chrono::milliseconds timeout = 10s);
// A visible page of the process, or null.
HWND any_page(const e2e::app_process& app);
// The page's edits, in their order on the page.
std::vector<HWND> edits_of(HWND page);
// A control's text as its own thread answers it (what was typed into an edit
// is no caption that another process could read).
std::wstring text_of(HWND control);
// The window with the keyboard focus on the window's thread.
inline HWND focus_on_thread_of(HWND w) { return e2e::focus_of_thread(::GetWindowThreadProcessId(w, nullptr)); }
// Whether a flat check box of the pages shows its tick: its box filled with the accent colour.
bool shows_checked(HWND check_box);

}  // namespace crash_e2e
