/*
 * Copies the user's input from a page into the report through the sink, but only if the page was
 * left with Continue and only for controls that have an output name.
 */
#include "crashrep/page_report.h"

#include "text_util.h"

namespace crashrep {

void AddPageToReport(const PageModel& page, const ReportEntrySink& sink) {
    if (page.Result() != kContinue) return;
    for (const PageControl& c : page.Controls()) {
        if (c.outputName.empty()) continue;
        if (c.kind == ControlKind::Edit && !c.text.empty()) {
            const std::string_view content = detail::Trim(c.text);
            // A section of its own needs an edit of more than one line; a single-line edit becomes
            // a field even when its type asks for a section.
            if (c.outputType == OutputType::OwnSection && c.lines > 1) sink.setSection(c.outputName, content);
            else sink.setField(c.outputName, content);
        } else if (c.kind == ControlKind::CheckBox) {
            sink.setField(c.outputName, c.checked ? "yes" : "no");
        }
    }
}

}  // namespace crashrep
