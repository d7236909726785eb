// COM start-up hook: the application's initialisation makes the main thread a
// single-threaded apartment; the module's finalisation undoes it when it succeeded.
#include <objbase.h>

#include "vcl/forms.h"
#include "vcl/modules.h"

namespace vcl {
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

const Module ComObjModule{"ComObj", InitializeComObj, FinalizeComObj};

}  // namespace vcl
