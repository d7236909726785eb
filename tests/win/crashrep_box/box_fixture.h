// What the box's tests share: the program's settings as the test embeds them,
// a planned report, the box running on a thread of its own as on the exception
// thread, and its windows seen from outside.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "crashrep/settings.h"
#include "e2e/input.h"
#include "e2e/process.h"
#include "exception_box.h"
#include "fake_report.h"
#include "formstream/component_stream.h"
#include "report/report_builder.h"

namespace crashrep::test {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// TCRASHREP as the test embeds it, with these settings replaced or added.
Settings BoxSettings(const std::vector<formstream::Property>& changes = {});
formstream::Property Flag(const std::string& name, bool on);
formstream::Property Number(const std::string& name, std::int32_t value);
formstream::Property Words(const std::string& name, const std::string& text);

// A report of a crash with two threads: the header fields and every section
// but "disassembling", which is planned and still to come.
FakeReportPlan CrashPlan();

// Runs one of the box functions on a thread of its own.
class BoxThread {
public:
    explicit BoxThread(std::function<BoxChoice()> run);
    // A box still open gets a WM_QUIT, which cancels it; then the thread is joined.
    ~BoxThread();
    BoxThread(const BoxThread&) = delete;
    BoxThread& operator=(const BoxThread&) = delete;

    DWORD Id() const { return id_; }
    // The thread's visible top-level window of this class, once it is there; null on time-out.
    HWND WaitForWindow(const wchar_t* windowClass, milliseconds timeout = 5s) const;
    // The choice once the call has returned; nothing on time-out. Rethrows what the call raised.
    std::optional<BoxChoice> Result(milliseconds timeout = 5s);
    bool Running() const;

private:
    std::future<BoxChoice> result_;
    std::atomic<DWORD> id_{0};
    std::thread thread_;
};

// The request of one box, with its settings and report kept for the thread's lifetime.
class BoxTest : public ::testing::Test {
protected:
    struct Options {
        std::vector<formstream::Property> settings;
        bool canContinue = true;
        FakeReportPlan plan = CrashPlan();
        std::wstring text = L"An error occurred in the application.";
    };
    void Prepare(const Options& options);
    void Prepare() { Prepare(Options{}); }
    // RunExceptionBox on its thread; returns the box once it shows.
    HWND OpenBox();
    HWND OpenShortBox(bool withDetails);

    std::optional<Settings> settings_;
    std::unique_ptr<ReportBuilder> report_;
    std::unique_ptr<BoxRequest> request_;
    std::unique_ptr<BoxThread> thread_;
};

inline constexpr const wchar_t* kBoxClass = L"TCrashRepBox";
inline constexpr const wchar_t* kShortBoxClass = L"TCrashRepShortBox";
inline constexpr const wchar_t* kPleaseWaitClass = L"TCrashRepPleaseWait";

inline std::wstring TextOf(HWND w) { return e2e::window_text(w); }
inline std::wstring ClassOf(HWND w) { return e2e::window_class(w); }
// The box's buttons, in the order of their windows (the Tab order).
std::vector<HWND> Buttons(HWND box);
std::vector<std::wstring> Captions(const std::vector<HWND>& buttons);
// The child with this text, or null.
HWND ChildWithText(HWND parent, const std::wstring& text);
HWND ChildOfClass(HWND parent, const wchar_t* windowClass);
// A child's place in its parent's client area.
RECT PlaceOf(HWND child);
RECT ClientOf(HWND w);
// The window with the keyboard focus in the thread.
inline HWND FocusOf(DWORD thread) { return e2e::focus_of_thread(thread); }

// A visible top-level window on a thread of its own that runs its messages,
// as the program's main window does while the box shows.
class OtherThreadWindow {
public:
    OtherThreadWindow();
    ~OtherThreadWindow();
    OtherThreadWindow(const OtherThreadWindow&) = delete;
    OtherThreadWindow& operator=(const OtherThreadWindow&) = delete;
    HWND Handle() const { return window_; }

private:
    std::atomic<HWND> window_ = nullptr;
    std::atomic<DWORD> id_ = 0;
    std::thread thread_;
};

// A pixel of this colour, give or take what smoothing adds.
std::function<bool(std::uint32_t)> NearColour(std::uint32_t colour);

// Real keys, after making the box the foreground window.
void PressKeys(HWND box, std::initializer_list<WORD> keys);
// A real click at the middle of the window.
inline void ClickOn(HWND w) { e2e::click(w); }

// Waits for the window to settle and writes it to build/.../screenshots.
void SaveScreenshot(HWND w, const wchar_t* name);

}  // namespace crashrep::test
