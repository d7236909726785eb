// From the click on "Continue" of the send assistant's last page to the
// MAPISendMail call, with the main window's screenshot attached (so encoded as
// an 8-bit PNG on the way), and the size of that "screenshot.png". The real
// program's refused write brings the box; this driver goes through the pages
// with real input, stamps the counter just before the last click, and the
// tests' recording mapi32.dll beside the program's copy stamps it on entry. The
// counter is system-wide, so the two processes' readings compare. Median of a
// few runs, each in a fresh process, after one that warms Wine's caches.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/process.h"
#include "e2e/scancode_value.h"
#include "e2e/wait.h"
#include "mail_recorder_beside.h"
#include "pages_from_outside.h"
#include "figures.h"
#include "unmanaged_program.h"

namespace {

using namespace std::chrono_literals;
using bench::Median;
using bench::Milliseconds;
using bench::Now;
using namespace crash_e2e;

struct Timing {
    double continueToCall = 0;
    std::size_t screenshotBytes = 0;
};

// Says what went wrong and gives nothing.
std::nullopt_t Failed(const char* what) {
    std::printf("  run failed: %s\n", what);
    return std::nullopt;
}

bool ContinueWhenEnabled(HWND page) {
    const HWND button = box_button(page, L"Continue");
    if (!button || !e2e::wait_until([&] { return ::IsWindowEnabled(button) != FALSE; })) return false;
    click(button);
    return true;
}

std::optional<Timing> Measure(const std::wstring& exe) {
    const mail_recorder_beside recorder(exe, mail_recorder_beside::library::recorder);
    e2e::remove_scancode_map();
    e2e::app_process app(exe);
    const HWND main = app.wait_for_window(L"Tftarnwick", 10s);
    if (!main) return Failed("no main window");
    const HWND glow = ::FindWindowExW(main, nullptr, L"TGlowButton", nullptr);
    if (!glow || !e2e::wait_until([&] { return e2e::window_text(glow) == L"Click Here To DISABLE Caps Lock"; }))
        return Failed("no glow button offering to disable");
    click(glow);
    const HWND box = app.wait_for_window(L"TCrashRepBox", 10s);
    if (!box) return Failed("no crash box");
    click(box_button(box, L"send bug report"));

    const HWND contact = wait_page(app, page_kind::contact);
    if (!contact) return Failed("no contact page");
    const std::vector<HWND> edits = edits_of(contact);
    if (edits.size() != 2 || !e2e::wait_until([&] { return focus_on_thread_of(contact) == edits[0]; }))
        return Failed("the contact page's edits");
    e2e::type_text(L"Jane Doe");
    e2e::press_keys({VK_TAB});
    if (!e2e::wait_until([&] { return focus_on_thread_of(contact) == edits[1]; })) return Failed("no email edit");
    e2e::type_text(L"jane@example.com");
    if (!ContinueWhenEnabled(contact)) return Failed("the contact page's Continue");

    const HWND details = wait_page(app, page_kind::details);
    if (!details || !e2e::wait_until([&] { return focus_on_thread_of(details) == edits_of(details).at(0); }))
        return Failed("no details page");
    e2e::type_text(L"I clicked the big button.");
    if (!ContinueWhenEnabled(details)) return Failed("the details page's Continue");

    const HWND screenshot = wait_page(app, page_kind::screenshot);
    if (!screenshot) return Failed("no screenshot page");
    const HWND last = box_button(screenshot, L"Continue");
    if (!last || !e2e::wait_until([&] { return focus_on_thread_of(screenshot) == last; }))
        return Failed("the screenshot page's Continue");
    // As long as a user looks at the picture: the report has long been finished then.
    ::Sleep(1000);
    const long long clicked = Now();
    click(last);

    if (!recorder.wait_call(15s)) return Failed("no MAPISendMail call");
    const std::vector<mapi_record::Call> calls = recorder.calls();
    Timing t{Milliseconds(clicked, calls.at(0).counter), 0};
    for (const auto& a : calls[0].attachments)
        if (a.name == "screenshot.png" && a.bytes) t.screenshotBytes = a.bytes->size();
    wait_send_end(calls[0], 15s);
    app.kill();
    if (!t.screenshotBytes) return Failed("no screenshot.png in the mail");
    return t;
}

}  // namespace

int main() {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring folder = std::wstring(temp) + L"crashrep_send_bench";
    const unmanaged_while_alive unmanaged(L"tarnwick.exe");
    // Away from where the windows open, so that no button is caught hot.
    e2e::move_pointer({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});

    constexpr int kRuns = 5;
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int run = 0; run < kRuns + 1; ++run) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(folder), ignored);
        std::filesystem::create_directories(std::filesystem::path(folder));
        const std::wstring exe = folder + L"\\tarnwick.exe";
        if (!::CopyFileW(e2e::windows_path(REFUSED_WRITE_EXE).c_str(), exe.c_str(), FALSE)) {
            std::printf("cannot copy the program\n");
            return 1;
        }
        const auto t = Measure(exe);
        if (!t) return 1;
        if (run == 0) continue;  // the first start warms Wine's caches
        times.push_back(t->continueToCall);
        bytes = t->screenshotBytes;
    }
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);

    const double median = Median(times);
    std::printf("\"Continue\" on the last page to MAPISendMail, screenshot encoded (median of %d): %.1f ms"
                "   aim < 200 ms   %s\n",
                kRuns, median, median < 200 ? "met" : "MISSED");
    std::printf("  runs:");
    for (double t : times) std::printf(" %.1f", t);
    std::printf(" ms\n");
    std::printf("\"screenshot.png\" of the main window: %zu bytes\n", bytes);
}
