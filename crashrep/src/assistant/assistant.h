// The bug-report assistant: a row of modal pages, built from the program's
// page resources ("TCR" + page name), that ask for contact details, a
// description and a decision on the screenshot before a report goes out.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "crashrep/entry_cache.h"
#include "crashrep/page_report.h"
#include "crashrep/picture.h"
#include "crashrep/settings.h"

namespace crashrep {

// The exception's screenshot and its attach flag, as the report keeps them.
// An empty `get` means no report is being handled: the screenshot page's
// handler then does nothing.
struct ScreenshotAccess {
    std::function<std::optional<Picture>()> get;  // nothing: the exception has no screenshot
    std::function<void(Picture)> set;             // the picture read back from the editor
    std::function<bool()> attached;
    std::function<void(bool)> setAttached;
};

// How the screenshot page writes its temporary bitmap and reads it back;
// empty members take WIC's (screenshot.h).
struct BitmapFiles {
    std::function<bool(const Picture&, const std::wstring& path)> write;
    std::function<std::optional<Picture>(const std::wstring& path)> read;
};

struct AssistantContext {
    explicit AssistantContext(std::string& reportMailFrom) : mailFrom(reportMailFrom) {}

    std::string& mailFrom;        // the report's MailFrom, which the contact page sets
    ReportEntrySink report;       // the pages' header fields and sections
    ScreenshotAccess screenshot;
    BitmapFiles bitmaps;
    EntryCache* entryCache = nullptr;  // null: the process's own
};

// Runs the assistant that the settings define under `assistantName` with
// `owner` (the exception box) disabled meanwhile. 1 when every page was left
// with Continue or Skip; the entries of the pages left with Continue are then
// in the report. 3 when a page was cancelled. After either, the entry cache
// holds the entries of the pages left with Continue. An assistant that the
// settings do not define has no pages and gives 1.
int RunAssistant(const Settings& settings, std::string_view assistantName, HWND owner, AssistantContext& context);

// The entries of the pages of this process's earlier runs.
EntryCache& ProcessEntryCache();

}  // namespace crashrep
