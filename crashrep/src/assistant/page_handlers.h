// The crash reporter's page handlers, chosen by a page's OnAction.
#pragma once
#include <memory>
#include <string_view>

#include "assistant.h"
#include "crashrep/page_model.h"

namespace crashrep {

inline constexpr std::string_view kContactFormHandler = "crashRep.HandleContactForm";
inline constexpr std::string_view kScreenshotFormHandler = "crashRep.HandleScreenshotForm";

// The handler that `onAction` names, or none: the program has no handlers of
// its own, so any other name gives the page no handler.
std::unique_ptr<PageHandler> MakePageHandler(std::string_view onAction, AssistantContext& context);

}  // namespace crashrep
