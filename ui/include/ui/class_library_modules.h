// The class library's entries in the module table.
#pragma once
#include "runtime/modules.h"

namespace ui {

// The screen and application objects.
extern const runtime::Module ClassLibraryModule;
// COM start-up hook: CoInitialize when the application initialises.
extern const runtime::Module ComObjModule;

}  // namespace ui
