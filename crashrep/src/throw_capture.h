// The raise points of language exceptions, recorded when they are thrown: by
// the time an exception is handed over, the frames it was thrown from are gone.
#pragma once
#include <exception>
#include <memory>

#include "runtime/raise_point.h"

namespace crashrep {

// Where `e` was raised: a system exception's own raise point, else the one
// recorded when it was thrown on this thread; null when neither is known.
std::shared_ptr<const runtime::RaisePoint> RaisePointOf(const std::exception_ptr& e);

}  // namespace crashrep
