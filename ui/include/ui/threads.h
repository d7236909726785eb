// Threads that the class library starts: their work runs under a fault guard,
// and an exception that leaves it is handed over, after which the program
// goes on and only that thread has ended.
#pragma once
#include <functional>

#include "win32/handles.h"

namespace ui {

// Raises EOutOfResources when the system starts no thread.
win32::unique_handle_t BeginThread(std::function<void()> work);

}  // namespace ui
