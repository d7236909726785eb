// One exception on its way through the crash reporter: its facts, the class
// filter's rule for it, and what belongs to it alone (its screenshot and the
// flag whether that goes with the report, the sender's address of its mail).
#pragma once
#include <optional>
#include <string>

#include "crashrep/class_filters.h"
#include "exception_info.h"
#include "screenshot/screenshot.h"

namespace crashrep {

struct ExceptionCase {
    ExceptionInfo info;
    ClassTest isA;
    ExceptionRule rule;
    std::optional<Screenshot> screenshot;
    bool attachScreenshot = true;
    std::string mailFrom;
};

}  // namespace crashrep
