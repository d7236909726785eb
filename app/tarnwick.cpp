// The start-up routine: modules in their order, the application, the main window, the loop.
#include <windows.h>

#include "glow_gdip.h"
#include "shellutils/shellutils.h"
#include "tarnwick_u.h"
#include "vcl/modules.h"

namespace {
const vcl::Module ProgramModule{"tarnwick", nullptr, nullptr};

const vcl::Module Modules[] = {
    vcl::RuntimeCoreModule,
    // The crash reporter's place: before the class library, so it is there first.
    vcl::ClassLibraryModule,
    vcl::ComObjModule,
    shellutils::Module,
    glow::GlowGDIPModule,
    ProgramModule,
};
}  // namespace

[[noreturn]] void tarnwick() {
    vcl::InitializeModules(Modules);
    vcl::Application->Initialize();
    vcl::Application->SetMainFormOnTaskBar(true);
    vcl::Application->SetTitle(L"Tarnwick");
    vcl::Application->CreateForm(ftarnwick);
    vcl::Application->Run();
    vcl::Halt();
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        tarnwick();
    } catch (...) {
        vcl::HandleUncaughtException(std::current_exception());
    }
}
