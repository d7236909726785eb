#include "program_modules.h"

#include "crashrep/crash_reporter.h"
#include "glow_gdip.h"
#include "shellutils/shellutils.h"
#include "ui/class_library_modules.h"

namespace {
const runtime::Module ProgramModule{"tarnwick", nullptr, nullptr};

const runtime::Module Modules[] = {
    runtime::RuntimeCoreModule,
    // Before the class library, so that it is in place before the application exists.
    crashrep::CrashReporterModule,
    ui::ClassLibraryModule,
    ui::ComObjModule,
    shellutils::Module,
    glow::GlowGDIPModule,
    ProgramModule,
};
}  // namespace

std::span<const runtime::Module> ProgramModules() { return Modules; }
