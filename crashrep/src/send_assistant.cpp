/*
 * Runs the assistant named by SendAssis on callbacks that write straight into the exception and
 * the report. What a page sets there takes effect at once, and nothing here undoes it when the
 * user cancels.
 */
#include "send_assistant.h"

#include "assistant/assistant.h"

namespace crashrep {

bool RunSendAssistant(const Settings& settings, HWND box, ExceptionCase& exception, ReportBuilder& report) {
    AssistantContext context(exception.mailFrom);
    context.report.setField = [&](std::string_view name, std::string_view value) { report.SetField(name, value); };
    context.report.setSection = [&](std::string_view name, std::string_view body) { report.SetSection(name, body); };
    context.screenshot.get = [&] { return exception.screenshot; };
    context.screenshot.set = [&](Picture picture) { exception.screenshot = std::move(picture); };
    context.screenshot.attached = [&] { return exception.attachScreenshot; };
    context.screenshot.setAttached = [&](bool attach) { exception.attachScreenshot = attach; };
    // Only the result 3 stops the send; every other result lets it go on.
    return RunAssistant(settings, settings.Text("SendAssis"), box, context) != 3;
}

}  // namespace crashrep
