// The class library's module: the screen and application objects live from its
// initialisation to its finalisation.
#include <memory>

#include "runtime/modules.h"
#include "ui/class_library_modules.h"
#include "runtime/show_exception.h"
#include "ui/application.h"
#include "ui/screen.h"

namespace ui {
namespace {
std::unique_ptr<TScreen> screenObject;
std::unique_ptr<TApplication> applicationObject;
runtime::ShowExceptionProc runtimeShowException;

void InitializeClassLibrary() {
    screenObject = std::make_unique<TScreen>();
    Screen = screenObject.get();
    applicationObject = std::make_unique<TApplication>();
    Application = applicationObject.get();
    // While the application exists, it shows what reaches the run-time's routine.
    runtimeShowException = runtime::SetShowExceptionProc([](std::exception_ptr e) { Application->ShowException(e); });
    // The halt sequence destroys the application's windows before any finalisation.
    runtime::AddExitProc([] {
        if (Application) Application->DestroyForms();
    });
}

void FinalizeClassLibrary() {
    if (Application) runtime::SetShowExceptionProc(std::move(runtimeShowException));
    Application = nullptr;
    applicationObject.reset();
    Screen = nullptr;
    screenObject.reset();
}
}  // namespace

const runtime::Module ClassLibraryModule{"Forms", InitializeClassLibrary, FinalizeClassLibrary};

}  // namespace ui
