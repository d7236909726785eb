// The program's page resources: RT_RCDATA "TCR" + the page name in capitals.
#pragma once
#include <optional>
#include <string_view>

#include "crashrep/page_description.h"

namespace crashrep {

// The page as the executable describes it; nothing when the resource is
// missing or does not read as a page.
std::optional<PageDescription> LoadPageDescription(std::string_view pageName);

}  // namespace crashrep
