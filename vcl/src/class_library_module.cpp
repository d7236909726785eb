// The class library's module: the screen and application objects live from its
// initialisation to its finalisation.
#include <memory>

#include "vcl/forms.h"
#include "vcl/modules.h"

namespace vcl {
namespace {
std::unique_ptr<TScreen> screenObject;
std::unique_ptr<TApplication> applicationObject;

void InitializeClassLibrary() {
    screenObject = std::make_unique<TScreen>();
    Screen = screenObject.get();
    applicationObject = std::make_unique<TApplication>();
    Application = applicationObject.get();
    // The halt sequence destroys the application's windows before any finalisation.
    AddExitProc([] {
        if (Application) Application->DestroyForms();
    });
}

void FinalizeClassLibrary() {
    Application = nullptr;
    applicationObject.reset();
    Screen = nullptr;
    screenObject.reset();
}
}  // namespace

const Module ClassLibraryModule{"Forms", InitializeClassLibrary, FinalizeClassLibrary};

}  // namespace vcl
