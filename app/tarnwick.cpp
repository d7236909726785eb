// The start-up routine: modules in their order, the application, the main window, the loop.
#include <windows.h>

#include "program_modules.h"
#include "runtime/modules.h"
#include "tarnwick_u.h"

[[noreturn]] void tarnwick() {
    runtime::InitializeModules(ProgramModules());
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
