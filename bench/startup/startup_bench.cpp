// Start-up, click and memory benchmark: tarnwick.exe against a bare Win32 window built by
// the same toolchain, both measured from outside only (the programs carry no hooks).
//
// Start-up: from just before CreateProcessW to the first moment the client area shows
// what it finally shows. The driver captures the client area with BitBlt as fast as it
// can once the window is visible, notes when the picture last changed, and calls it
// settled after 300 ms without change; the time of that last change is the first paint.
// Click to repaint: the pointer rests on the click point first (so hover effects are
// over); then from just before SendInput's press and release to the moment the status
// line's pixels differ (and, for tarnwick, the glow button's caption has changed).
// Peak working set: GetProcessMemoryInfo after the click, before the window is closed.
// First PNG decode: timed once in this process before anything else, since tarnwick's
// first paint pays the same for its key cap; it names the cause of a missed start-up aim.
// The crash reporter's share: tarnwick against the same program built without the
// crash reporter (its module, code and libraries), measured in turn with the others.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/capture.h"
#include "e2e/design_scale.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/process.h"
#include "e2e/scancode_value.h"
#include "e2e/wait.h"
#include "figures.h"
#include "first_decode.h"

namespace {

using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct profile {
    const char* name;
    std::wstring exe;
    const wchar_t* window_class;
    const wchar_t* caption_child;  // a child whose window text the click changes, or null
    POINT click;                   // client coordinates
    RECT status;                   // client coordinates of the area the click repaints
};

struct sample {
    double startup_ms;
    double click_ms;
    double peak_working_set_mib;
};

double ms_since(clock_type::time_point t0, clock_type::time_point t1 = clock_type::now()) {
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

bool shows_something(const e2e::image& picture) {
    return !picture.pixels.empty() &&
           std::any_of(picture.pixels.begin(), picture.pixels.end(), [&](auto p) { return p != picture.pixels[0]; });
}

// The time at which the client area took on the picture that it then kept for `quiet`.
std::optional<clock_type::time_point> first_final_paint(HWND w, std::chrono::milliseconds quiet,
                                                        std::chrono::milliseconds timeout) {
    const auto deadline = clock_type::now() + timeout;
    e2e::image last = e2e::capture_client(w);
    auto changed_at = clock_type::now();
    while (clock_type::now() < deadline) {
        e2e::image now = e2e::capture_client(w);
        const auto t = clock_type::now();
        if (now != last) {
            last = std::move(now);
            changed_at = t;
        } else if (t - changed_at >= quiet && shows_something(last)) {
            return changed_at;
        }
        ::Sleep(1);  // a millisecond's resolution, without starving the program under test
    }
    return std::nullopt;
}

std::optional<sample> measure(const profile& p) {
    e2e::move_pointer({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
    const auto t0 = clock_type::now();
    e2e::app_process app(p.exe);

    HWND w = nullptr;
    if (!e2e::wait_until([&] { return (w = app.find_window(p.window_class)) && ::IsWindowVisible(w); }, 15s, 1ms))
        return std::nullopt;
    const auto painted = first_final_paint(w, 300ms, 15s);
    if (!painted) return std::nullopt;
    sample s{};
    s.startup_ms = ms_since(t0, *painted);

    const HWND caption = p.caption_child ? ::FindWindowExW(w, nullptr, p.caption_child, nullptr) : nullptr;
    const std::wstring old_caption = caption ? e2e::window_text(caption) : L"";
    const POINT at = e2e::client_to_screen(w, p.click);
    e2e::move_pointer(at);
    if (!first_final_paint(w, 200ms, 5s)) return std::nullopt;  // hover looks have faded in
    const e2e::image before = e2e::capture_client_part(w, p.status);

    const auto t1 = clock_type::now();
    e2e::left_click(at);
    const bool repainted = e2e::wait_until(
        [&] {
            return (!caption || e2e::window_text(caption) != old_caption) && e2e::capture_client_part(w, p.status) != before;
        },
        5s, 0ms);
    if (!repainted) return std::nullopt;
    s.click_ms = ms_since(t1);

    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(app.handle(), &counters, sizeof counters)) return std::nullopt;
    s.peak_working_set_mib = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);

    ::PostMessageW(w, WM_CLOSE, 0, 0);
    app.wait_exit(10s);  // a process that does not end is killed when `app` goes
    return s;
}

struct results {
    std::vector<double> startup, click, memory;
    void add(const sample& s) {
        startup.push_back(s.startup_ms);
        click.push_back(s.click_ms);
        memory.push_back(s.peak_working_set_mib);
    }
};

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    std::string tarnwick_exe = TARNWICK_EXE, bare_exe = BARE_WINDOW_EXE, i686_exe = TARNWICK_I686_EXE,
                without_exe = TARNWICK_WITHOUT_CRASH_REPORTER_EXE;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        else if (opt == "--tarnwick") tarnwick_exe = argv[i + 1];
        else if (opt == "--bare") bare_exe = argv[i + 1];
        else if (opt == "--i686") i686_exe = argv[i + 1];
        else if (opt == "--without-crash-reporter") without_exe = argv[i + 1];
    }

    // The click lands mid-button, and the status line is at 10,127 in tarnwick's design;
    // tarnwick scales its layout to the font (e2e/design_scale.h), the bare window does not.
    const RECT bare_status{10, 127, 282, 140};
    const RECT app_status{e2e::scaled(10), e2e::scaled(127), e2e::scaled(282), e2e::scaled(140)};
    const profile bare{"bare_window", e2e::windows_path(bare_exe), L"BareWindow", nullptr, {145, 72}, bare_status};
    const profile app{"tarnwick", e2e::windows_path(tarnwick_exe), L"Tftarnwick", L"TGlowButton",
                      {e2e::scaled(145), e2e::scaled(72)}, app_status};
    profile without = app;
    without.name = "no crashrep";
    without.exe = e2e::windows_path(without_exe);

    const auto first_decode = first_png_decode_ms(e2e::windows_path(TARNWICK_KEYCAP_PNG));

    e2e::remove_scancode_map();
    // One run of each, not counted, so that neither pays alone for the first loading of the system DLLs.
    measure(bare);
    measure(app);
    measure(without);

    results r_bare, r_app, r_without;
    int failures = 0;
    std::printf("run  %-12s start-up ms  click ms  peak WS MiB\n", "program");
    for (int i = 0; i < runs; ++i) {
        for (const profile* p : std::initializer_list<const profile*>{&bare, &app, &without}) {
            const auto s = measure(*p);
            if (!s) {
                std::printf("%3d  %-12s (no measurement: window, paint or repaint not seen in time)\n", i + 1, p->name);
                ++failures;
                continue;
            }
            (p == &bare ? r_bare : p == &app ? r_app : r_without).add(*s);
            std::printf("%3d  %-12s %11.1f %9.2f %12.2f\n", i + 1, p->name, s->startup_ms, s->click_ms,
                        s->peak_working_set_mib);
        }
    }
    e2e::remove_scancode_map();

    const double su_b = bench::Median(r_bare.startup), su_a = bench::Median(r_app.startup);
    const double cl_b = bench::Median(r_bare.click), cl_a = bench::Median(r_app.click);
    const double ws_b = bench::Median(r_bare.memory), ws_a = bench::Median(r_app.memory);
    const double startup_aim = 1.2 * su_b;
    std::printf("\nmedians over %d runs      bare_window   tarnwick   tarnwick/bare   aim\n", runs);
    std::printf("start-up to first paint  %8.1f ms %8.1f ms   %8.2fx      <= 1.20x  %s\n", su_b, su_a, su_a / su_b,
                verdict(su_a <= startup_aim));
    if (first_decode) {
        std::printf("  first PNG decode of a process (the key cap, GDI+): %.1f ms\n", *first_decode);
        const double over = su_a - startup_aim;
        if (over > 0 && *first_decode >= over)
            std::printf("  cause of the miss: tarnwick's first paint decodes its key cap with GDI+, and under Wine\n"
                        "  the first decode of a process loads the image codecs; that alone (%.1f ms) is more than\n"
                        "  the %.1f ms over the aim\n",
                        *first_decode, over);
        else if (over > 0)
            std::printf("  %.1f ms over the aim: the first PNG decode, which tarnwick's first paint pays, accounts\n"
                        "  for %.1f ms of it (the glow benchmark times the first full paint after it)\n",
                        over, *first_decode);
    }
    const double su_w = bench::Median(r_without.startup);
    std::printf("  tarnwick without the crash reporter: %.1f ms, %.2fx bare\n", su_w, su_w / su_b);
    std::printf("  the crash reporter's share (tarnwick - without it): %.1f ms, %.2fx of bare\n", su_a - su_w,
                (su_a - su_w) / su_b);
    std::printf("click to repaint         %8.2f ms %8.2f ms   %8.2fx      < 16 ms   %s\n", cl_b, cl_a, cl_a / cl_b,
                verdict(cl_a < 16.0));
    std::printf("peak working set         %7.2f MiB %7.2f MiB  %8.2fx      <= 1.30x  %s\n", ws_b, ws_a, ws_a / ws_b,
                verdict(ws_a <= 1.3 * ws_b));

    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(e2e::windows_path(i686_exe)), ec);
    if (ec) std::printf("i686 tarnwick.exe: not built (%s)\n", i686_exe.c_str());
    else std::printf("i686 tarnwick.exe: %llu bytes (%s)\n", static_cast<unsigned long long>(size), i686_exe.c_str());
    return failures ? 1 : 0;
}
