#include <windows.h>

#include <memory>
#include <optional>

#include "arrival.h"
#include "crash_reporter_state.h"
#include "crashrep/crash_reporter.h"
#include "crashrep/placeholders.h"
#include "exception_handling.h"
#include "exception_thread.h"
#include "last_chance.h"
#include "program/file_check.h"
#include "program_paths.h"
#include "report/report_builder.h"
#include "runtime/exception_hook.h"
#include "screenshot/screenshot.h"
#include "setting_texts.h"
#include "win32/resource_bytes.h"
#include "working_folder.h"

namespace crashrep {
namespace {

DWORD mainThreadId = 0;

std::optional<Settings> LoadSettings() {
    // Type 10: RT_RCDATA.
    const auto bytes = win32::ResourceBytes(::GetModuleHandleW(nullptr), L"TCRASHREP", MAKEINTRESOURCEW(10));
    if (!bytes.data()) return std::nullopt;
    return Settings(bytes);
}

void ReportDamagedFile(const Settings& settings) {
    const PlaceholderValues values = ProgramPlaceholders();
    ShowErrorBox(settings, ExpandedText(settings, "BitFaultMsg", values), values);
}

// The exception hook in force while it lives; the one before it afterwards.
class InstalledHook {
public:
    explicit InstalledHook(runtime::ExceptionHook hook) : previous_(runtime::SetExceptionHook(std::move(hook))) {}
    ~InstalledHook() { runtime::SetExceptionHook(std::move(previous_)); }
    InstalledHook(const InstalledHook&) = delete;
    InstalledHook& operator=(const InstalledHook&) = delete;

private:
    runtime::ExceptionHook previous_;
};

// The crash reporter at work, from the initialisation to the finalisation.
struct CrashReporter {
    explicit CrashReporter(Settings loaded) : settings(std::move(loaded)) {}

    Settings settings;
    CrashReporterSetup setup{settings, WorkingFolderPath()};
    ExceptionThread thread;
    Arrival arrival{setup, thread};
    InstalledHook hook{arrival};
    // Gone before the hook, so that it never finds the one before the crash reporter's.
    LastChance lastChance;
};

std::unique_ptr<CrashReporter> active;

// What ProgramWindowUp finds among the main thread's windows.
struct WindowSearch {
    HWND shown = nullptr;
    bool pending = false;
};

BOOL CALLBACK NotePendingPaint(HWND w, LPARAM search) {
    if (::IsWindowVisible(w) && ::GetUpdateRect(w, nullptr, FALSE))
        reinterpret_cast<WindowSearch*>(search)->pending = true;
    return TRUE;
}

BOOL CALLBACK NoteShownWindow(HWND w, LPARAM search) {
    if (!::IsWindowVisible(w)) return TRUE;
    reinterpret_cast<WindowSearch*>(search)->shown = w;
    NotePendingPaint(w, search);
    ::EnumChildWindows(w, NotePendingPaint, search);
    return TRUE;
}

// Whether a window of the main thread shows, it and its controls have no
// paint pending, and the main thread is back in its message loop (so done with
// the paint at work): the program's start-up is over.
bool ProgramWindowUp() {
    WindowSearch search;
    ::EnumThreadWindows(mainThreadId, NoteShownWindow, reinterpret_cast<LPARAM>(&search));
    DWORD_PTR ignored = 0;
    return search.shown && !search.pending &&
           ::SendMessageTimeoutW(search.shown, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
}

// Until the program is up, so that what runs next does not slow its start-up
// down; looked at every 20 ms, for 10 s at most. False when an exception
// arrived meanwhile or the program ends.
bool WaitForProgramUp(ExceptionThread& thread) {
    for (int waited = 0; waited < 10000; waited += 20) {
        if (thread.OtherWorkWaiting()) return false;
        if (ProgramWindowUp()) break;
        ::Sleep(20);
    }
    return !thread.OtherWorkWaiting();
}

void Initialize() {
    mainThreadId = ::GetCurrentThreadId();
    RemoveTreeWithoutFollowingLinks(WorkingFolderPath());
    std::optional<Settings> settings = LoadSettings();
    if (!settings || !settings->Boolean("Enabled")) return;
    active = std::make_unique<CrashReporter>(std::move(*settings));
    // Off the main thread, and first on the crash reporter's own: an exception
    // that arrives meanwhile (during the start-up) waits behind them, so its
    // report still finds everything loaded. They are loaded ahead since on the
    // crash path a crashed thread may hold the loader lock.
    active->thread.Submit([] {
        PrepareReportBuilding();
        PrepareScreenshots();
    });
    if (active->settings.Boolean("CheckFileCrc")) {
        // On the crash reporter's thread, so its cost does not show at start-up.
        active->thread.Submit([settings = &active->settings] {
            if (CheckProgramFile(ProgramPath()) == FileCheck::Damaged) ReportDamagedFile(*settings);
        });
    }
    // The first box's one-time costs, once the program is up; an exception
    // that comes first shows its box without them paid ahead.
    active->thread.Submit([reporter = active.get()] {
        if (!WaitForProgramUp(reporter->thread)) return;
        PrepareHandling(reporter->setup);
    });
}

void Finalize() { active.reset(); }

}  // namespace

DWORD MainThreadId() { return mainThreadId; }

const Settings* ActiveSettings() { return active ? &active->settings : nullptr; }

const runtime::Module CrashReporterModule{"crashRep", Initialize, Finalize};

}  // namespace crashrep
