// The assistant definitions of the settings: "Assistant1", "Assistant2", ...,
// each "name|title|page|page...".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crashrep/settings.h"

namespace crashrep {

struct AssistantDefinition {
    std::string name;
    std::string title;
    std::vector<std::string> pages;  // in order; blanks trimmed, empty names dropped
    bool operator==(const AssistantDefinition&) const = default;
};

AssistantDefinition ParseAssistantDefinition(std::string_view definition);

// The definitions are looked at in number order up to the first number that is
// not stored; the first whose name equals `name` exactly is the one. An empty
// name finds none.
std::optional<AssistantDefinition> FindAssistant(const Settings& settings, std::string_view name);

// "TCR" and the page name in capitals: "ContactForm" -> "TCRCONTACTFORM".
std::string PageResourceName(std::string_view page);

// The pages to show: without "ScrShotForm" when the exception has no
// screenshot or the screenshot depth is 0.
std::vector<std::string> PagesToShow(const std::vector<std::string>& pages, bool haveScreenshot, std::int32_t scrShotDepth);

}  // namespace crashrep
