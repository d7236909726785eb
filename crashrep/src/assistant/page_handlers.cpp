/*
 * Matches a page's action name exactly, case included, and builds the handler from the parts of
 * the assistant's context that it needs.
 */
#include "page_handlers.h"

#include "contact_form_handler.h"
#include "screenshot_form_handler.h"

namespace crashrep {

std::unique_ptr<PageHandler> MakePageHandler(std::string_view onAction, AssistantContext& context) {
    if (onAction == kContactFormHandler) return std::make_unique<ContactFormHandler>(context.mailFrom);
    if (onAction == kScreenshotFormHandler)
        return std::make_unique<ScreenshotFormHandler>(context.screenshot, context.bitmaps);
    return nullptr;
}

}  // namespace crashrep
