// What an exception tells of itself: its class and message, its class test for
// the filters, and where it was raised.
#pragma once
#include <exception>

#include "crashrep/class_filters.h"
#include "exception_info.h"

namespace crashrep {

// The facts of an exception arriving on the calling thread now. When its raise
// point is unknown (it was not thrown through the recorder), the place of the
// hand-over stands in for it.
ExceptionInfo FactsOf(const std::exception_ptr& e, bool canContinue);

// Whether the exception is of the named class or of one derived from it.
ClassTest ClassTestOf(const std::exception_ptr& e);

}  // namespace crashrep
