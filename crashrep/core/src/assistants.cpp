/*
 * Turns an assistant's stored text into its name, title and page names, finds an assistant by name
 * among numbered settings, and thins out a page list for showing. The search parses each
 * definition anew on the way to the wanted one.
 */
#include "crashrep/assistants.h"

#include "text_util.h"

namespace crashrep {

AssistantDefinition ParseAssistantDefinition(std::string_view definition) {
    const std::vector<std::string_view> parts = detail::Split(definition, "|");
    AssistantDefinition a;
    a.name = detail::Trim(parts[0]);
    if (parts.size() > 1) a.title = detail::Trim(parts[1]);
    for (std::size_t i = 2; i < parts.size(); ++i)
        if (const std::string_view page = detail::Trim(parts[i]); !page.empty()) a.pages.emplace_back(page);
    return a;
}

std::optional<AssistantDefinition> FindAssistant(const Settings& settings, std::string_view name) {
    if (name.empty()) return std::nullopt;
    // The numbering must run from 1 without a gap: with Assistant1 and Assistant3 stored, the
    // search ends at 2 and never reads the third.
    for (int n = 1;; ++n) {
        const std::string key = "Assistant" + std::to_string(n);
        if (!settings.IsStored(key)) return std::nullopt;
        AssistantDefinition a = ParseAssistantDefinition(settings.Text(key));
        if (a.name == name) return a;
    }
}

std::string PageResourceName(std::string_view page) {
    return "TCR" + detail::ToUpperAscii(page);
}

std::vector<std::string> PagesToShow(const std::vector<std::string>& pages, bool haveScreenshot, std::int32_t scrShotDepth) {
    std::vector<std::string> shown;
    // The screenshot page stays only with a screenshot at hand and a depth above 0; the other
    // pages keep their order.
    for (const std::string& p : pages)
        if (p != "ScrShotForm" || (haveScreenshot && scrShotDepth > 0)) shown.push_back(p);
    return shown;
}

}  // namespace crashrep
