// From a raise in a message handler to the crash reporter's visible box, as a
// ratio against a plain MessageBoxW shown from the same handler: the crash
// program does either (its kinds "cpp", "av" and "messagebox"), a second after
// its window shows, and writes the QueryPerformanceCounter value of the raise
// to its log; this driver polls from outside for the visible window, the same
// way for both, then for the moment its picture took its final form. The
// counter is system-wide, so the two processes' readings compare. Median of a
// few runs of each, taken in turn.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/capture.h"
#include "e2e/paths.h"
#include "e2e/process.h"
#include "e2e/wait.h"
#include "figures.h"
#include "unmanaged_program.h"

namespace {

using namespace std::chrono_literals;
using bench::Median;
using bench::Milliseconds;
using bench::Now;

// The counter at the raise, from the crash program's log.
std::optional<long long> RaiseCounter(const std::wstring& log) {
    std::ifstream in{std::filesystem::path(log)};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string what, kind;
        int ordinal = 0;
        unsigned long thread = 0;
        long long counter = 0;
        if (words >> what >> ordinal >> kind >> thread >> counter && what == "raise") return counter;
    }
    return std::nullopt;
}

struct Timing {
    double visible = 0;  // from the raise until the window is visible
    double painted = 0;  // ... until its picture took its final form
};

// One run: the program raises (or shows its message box) a second after its
// window shows; the window of `windowClass` is looked for every millisecond.
std::optional<Timing> Measure(const std::wstring& exe, const std::wstring& log, const wchar_t* kind,
                              const wchar_t* windowClass) {
    ::DeleteFileW(log.c_str());
    e2e::app_process app(exe, {}, std::wstring(kind) + L" later");
    HWND window = nullptr;
    long long visibleAt = 0;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND w : app.top_level_windows())
            if (e2e::window_class(w) == windowClass && ::IsWindowVisible(w)) window = w;
        if (window) {
            visibleAt = Now();
            break;
        }
        ::Sleep(1);
    }
    if (!window) return std::nullopt;
    // The time of the picture's last change before it stayed for 300 ms.
    e2e::image last = e2e::capture_window(window);
    long long changedAt = Now();
    while (Milliseconds(changedAt, Now()) < 300) {
        e2e::image now = e2e::capture_window(window);
        if (now != last) {
            last = std::move(now);
            changedAt = Now();
        }
        ::Sleep(1);
    }
    const auto raised = RaiseCounter(log);
    app.kill();
    if (!raised) return std::nullopt;
    return Timing{Milliseconds(*raised, visibleAt), Milliseconds(*raised, changedAt)};
}

}  // namespace

int main() {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring folder = std::wstring(temp) + L"crashrep_box_bench";
    std::filesystem::create_directories(std::filesystem::path(folder));
    const std::wstring exe = folder + L"\\crash_program.exe", log = folder + L"\\log.txt";
    if (!::CopyFileW(e2e::windows_path(CRASH_PROGRAM_EXE).c_str(), exe.c_str(), FALSE)) {
        std::printf("cannot copy the crash program\n");
        return 1;
    }
    ::SetEnvironmentVariableW(L"CRASH_PROGRAM_LOG", log.c_str());
    const crash_e2e::unmanaged_while_alive unmanaged(L"crash_program.exe");

    struct Mode {
        const char* name;
        const wchar_t* kind;
        const wchar_t* windowClass;
        std::vector<double> visible, painted;
    };
    std::vector<Mode> modes{{"MessageBoxW", L"messagebox", L"#32770", {}, {}},
                            {"C++ exception", L"cpp", L"TCrashRepBox", {}, {}},
                            {"access violation", L"av", L"TCrashRepBox", {}, {}}};
    constexpr int kRuns = 5;
    for (int run = 0; run < kRuns + 1; ++run) {
        for (Mode& m : modes) {
            const auto t = Measure(exe, log, m.kind, m.windowClass);
            if (!t) {
                std::printf("%s: no window\n", m.name);
                return 1;
            }
            if (run == 0) continue;  // the first start warms Wine's caches
            m.visible.push_back(t->visible);
            m.painted.push_back(t->painted);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);

    const double plainVisible = Median(modes[0].visible), plainPainted = Median(modes[0].painted);
    std::printf("raise in a handler to the visible window (median of %d)     visible   painted\n", kRuns);
    for (const Mode& m : modes)
        std::printf("  %-18s %38.1f ms %6.1f ms\n", m.name, Median(m.visible), Median(m.painted));
    for (std::size_t i = 1; i < modes.size(); ++i) {
        const double visible = Median(modes[i].visible) / plainVisible, painted = Median(modes[i].painted) / plainPainted;
        std::printf("  crash box (%s) against MessageBoxW: %.2fx visible, %.2fx painted   aim <= 1.5x   %s\n",
                    modes[i].name, visible, painted, visible <= 1.5 ? "met" : "MISSED");
    }
}
