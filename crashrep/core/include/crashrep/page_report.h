// What a page left with Continue adds to the bug report.
#pragma once
#include <functional>
#include <string_view>

#include "crashrep/page_model.h"

namespace crashrep {

struct ReportEntrySink {
    std::function<void(std::string_view name, std::string_view value)> setField;
    std::function<void(std::string_view name, std::string_view body)> setSection;
};

// Nothing unless the page was left with Continue. Then, in the controls'
// order: an edit whose output name and text are not empty gives a section of
// that name when it is an own-section edit of more than one line, else a
// header field; a check box with an output name gives the field "yes" or
// "no". The content is trimmed of blanks and control characters; an empty
// one is still handed on, so the sink removes an entry of that name.
void AddPageToReport(const PageModel& page, const ReportEntrySink& sink);

}  // namespace crashrep
