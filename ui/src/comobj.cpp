// COM start-up hook: the application's initialisation makes the main thread a
// single-threaded apartment; the module's finalisation undoes it when it succeeded.
#include <objbase.h>

#include "ui/application.h"
#include "runtime/modules.h"
#include "ui/class_library_modules.h"

namespace ui {
namespace {
bool comInitialized = false;

void InitializeComObj() {
    TApplication::AddInitProc([] { comInitialized = SUCCEEDED(::CoInitialize(nullptr)); });
}

void FinalizeComObj() {
    if (comInitialized) ::CoUninitialize();
    comInitialized = false;
}
}  // namespace

const runtime::Module ComObjModule{"ComObj", InitializeComObj, FinalizeComObj};

}  // namespace ui
