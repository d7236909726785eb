// The start-up routine: modules in their order, the application, the main window, the loop.
#include <windows.h>

#include "glow_gdip.h"
#include "shellutils/shellutils.h"
#include "tarnwick_u.h"
#include "runtime/modules.h"
#include "ui/class_library_modules.h"

namespace {
const runtime::Module ProgramModule{"tarnwick", nullptr, nullptr};

const runtime::Module Modules[] = {
    runtime::RuntimeCoreModule,
    // The crash reporter's place: before the class library, so it is there first.
    ui::ClassLibraryModule,
    ui::ComObjModule,
    shellutils::Module,
    glow::GlowGDIPModule,
    ProgramModule,
};
}  // namespace

[[noreturn]] void tarnwick() {
    runtime::InitializeModules(Modules);
    ui::Application->Initialize();
    ui::Application->SetMainFormOnTaskBar(true);
    ui::Application->SetTitle(L"Tarnwick");
    ui::Application->CreateForm(ftarnwick);
    ui::Application->Run();
    runtime::Halt();
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        tarnwick();
    } catch (...) {
        runtime::HandleUncaughtException(std::current_exception());
    }
}
