#include "program_modules.h"

#include "glow_gdip.h"
#include "shellutils/shellutils.h"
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

std::span<const runtime::Module> ProgramModules() { return Modules; }
