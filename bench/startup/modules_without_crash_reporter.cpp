// tarnwick's module table without the crash reporter: the yardstick for the
// crash reporter's own share of the start-up.
#include "program_modules.h"
#include "glow_gdip.h"
#include "shellutils/shellutils.h"
#include "ui/class_library_modules.h"

namespace {
const runtime::Module ProgramModule{"tarnwick", nullptr, nullptr};

const runtime::Module Modules[] = {
    runtime::RuntimeCoreModule, ui::ClassLibraryModule, ui::ComObjModule,
    shellutils::Module,         glow::GlowGDIPModule,   ProgramModule,
};
}  // namespace

std::span<const runtime::Module> ProgramModules() { return Modules; }
