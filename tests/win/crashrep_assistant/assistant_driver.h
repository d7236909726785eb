// Drives assistant pages from outside, as a user would: the assistant runs on
// a thread of its own (as on the crash reporter's exception thread) with an
// owner window of that thread, and the test thread finds its pages, gives
// them real input and reads what they show.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "crashrep/bug_report.h"
#include "crashrep/page_description.h"
#include "crashrep/picture.h"
#include "crashrep/settings.h"
#include "assistant.h"

namespace crashrep::test {

// The program's settings resource, as this test program embeds it.
const Settings& ProgramSettings();
// Settings of the test's own: Assistant1 = `definition`, ScrShotDepth as given.
Settings SettingsWith(const std::string& definition, int scrShotDepth = 8);

// A page description as the program's resources hold it ("ContactForm" ...).
PageDescription ProgramPage(const std::string& name);

// What the report of a run holds, shared between the two threads.
class RecordedReport {
public:
    explicit RecordedReport(std::optional<Picture> screenshot = std::nullopt, bool attach = true);
    // The context for RunAssistant, with the test's own entry cache.
    AssistantContext& Context() { return context_; }
    BugReport Report() const;
    std::optional<Picture> Screenshot() const;
    bool Attached() const;
    std::string MailFrom() const;

private:
    mutable std::mutex lock_;
    BugReport report_;
    std::optional<Picture> screenshot_;
    bool attach_;
    std::string mailFrom_;
    EntryCache cache_;
    AssistantContext context_;
};

class AssistantThread {
public:
    // Runs `body` with the owner window; its answer is the run's result.
    explicit AssistantThread(std::function<int(HWND owner)> body);
    // A run left open by a failed test is ended by closing its pages.
    ~AssistantThread();
    AssistantThread(const AssistantThread&) = delete;
    AssistantThread& operator=(const AssistantThread&) = delete;

    HWND Owner() const { return owner_; }
    DWORD ThreadId() const { return threadId_; }
    // The run's result once it has ended within the time; -1 when its body threw.
    std::optional<int> Result(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool Running() const { return !done_; }
    // The visible page windows of the run.
    std::vector<HWND> Pages() const;
    // The window that has the keyboard focus on the run's thread.
    HWND Focus() const;

private:
    std::thread thread_;
    std::atomic<HWND> owner_{nullptr};
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> done_{false};
    std::promise<int> result_;
    std::future<int> future_;
};

// One page on the screen, its controls found by their names.
class PageOnScreen {
public:
    PageOnScreen(HWND window, PageDescription description);
    HWND Window() const { return window_; }
    HWND Control(std::string_view name) const;
    std::wstring Text(std::string_view name) const;
    const PageDescription& Description() const { return description_; }

private:
    HWND window_;
    PageDescription description_;
};

// Waits for the page `name` of the run to be shown and in the foreground.
std::optional<PageOnScreen> WaitForPage(const AssistantThread& run, const std::string& name);

// Real input.
void Click(HWND control);
void Type(const std::wstring& text);
void Keys(std::initializer_list<WORD> keys);
// Waits until the run's focus is on `control`.
bool WaitForFocus(const AssistantThread& run, HWND control);

// A picture that looks like a small program window, `accent` in its title bar.
Picture WindowPicture(int width, int height, COLORREF accent, bool withMark = false);

// Writes a capture of the window under the screenshots folder.
void SaveScreenshot(HWND window, const std::wstring& fileName);

}  // namespace crashrep::test
