/*
 * Runs one assistant's pages in order and collects what was entered. RunAssistant chooses the page
 * names, loads them into models with their handlers, fills these from the entry cache and shows
 * them one by one until a page is cancelled or none is left. The entries then go to the report,
 * unless the run was cancelled, and back to the cache in both cases.
 */
#include "assistant.h"

#include <memory>
#include <vector>

#include "crashrep/assistants.h"
#include "page_handlers.h"
#include "page_resources.h"
#include "page_window.h"
#include "program_paths.h"

namespace crashrep {

namespace {

// The owner stays disabled for the whole run, and is enabled again however it ends.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner) : owner_(owner) {
        if (owner_) ::EnableWindow(owner_, FALSE);
    }
    ~OwnerDisabled() { Enable(); }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    // May run more than once, from a page's callback and again from the destructor; enabling an
    // enabled window changes nothing.
    void Enable() {
        if (owner_) ::EnableWindow(owner_, TRUE);
    }

private:
    HWND owner_;
};

std::vector<std::unique_ptr<PageModel>> BuildPages(const std::vector<std::string>& names, AssistantContext& context) {
    // A page whose resource is missing or unreadable is left out; the others are numbered without it.
    std::vector<PageDescription> descriptions;
    for (const std::string& name : names)
        if (std::optional<PageDescription> d = LoadPageDescription(name)) descriptions.push_back(std::move(*d));
    std::vector<std::unique_ptr<PageModel>> pages;
    const int count = static_cast<int>(descriptions.size());
    for (int i = 0; i < count; ++i) {
        // Copied first, because the next statement moves the whole description into the model.
        const std::string onAction = descriptions[i].onAction;
        pages.push_back(std::make_unique<PageModel>(std::move(descriptions[i]), i + 1, count));
        pages.back()->SetHandler(MakePageHandler(onAction, context));
    }
    return pages;
}

}  // namespace

EntryCache& ProcessEntryCache() {
    static EntryCache cache;
    return cache;
}

int RunAssistant(const Settings& settings, std::string_view assistantName, HWND owner, AssistantContext& context) {
    const std::optional<AssistantDefinition> assistant = FindAssistant(settings, assistantName);
    if (!assistant) return kContinue;
    // An empty std::function throws when called, so `get` is tested before it is used.
    const bool haveScreenshot = context.screenshot.get && context.screenshot.get().has_value();
    const std::vector<std::string> names =
        PagesToShow(assistant->pages, haveScreenshot, settings.Integer("ScrShotDepth"));

    std::vector<std::unique_ptr<PageModel>> pages = BuildPages(names, context);
    EntryCache& cache = context.entryCache ? *context.entryCache : ProcessEntryCache();
    for (const auto& page : pages) cache.Fill(*page);

    int outcome = kContinue;
    {
        // The block ends the owner's disabling before the report and the cache are worked on.
        OwnerDisabled disabled(owner);
        const std::wstring title = FromAnsi(assistant->title);
        for (std::size_t i = 0; i < pages.size() && outcome == kContinue; ++i) {
            const bool last = i + 1 == pages.size();
            // Windows does not activate a disabled window, so the owner must be enabled while the
            // last page still exists, or another program's window could come to the front. With
            // three pages, Continue on the first leaves the owner disabled, while Cancel there
            // enables it at once.
            PageWindowOptions options{owner, title, [&](int result) {
                                          // The owner takes the activation back from the page that goes last.
                                          if (last || result == kCancel) disabled.Enable();
                                      }};
            // Only Cancel changes the outcome and so ends the loop; a skipped page leads on to the
            // next one.
            if (ShowPage(*pages[i], options) == kCancel) outcome = kCancel;
        }
    }
    if (outcome == kContinue && context.report.setField && context.report.setSection)
        for (const auto& page : pages) AddPageToReport(*page, context.report);
    for (const auto& page : pages) cache.Take(*page);
    return outcome;
}

}  // namespace crashrep
