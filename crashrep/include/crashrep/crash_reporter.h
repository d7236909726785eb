// The crash reporter's entry in the module table: right after the run-time
// core, before the class library, finalised after it. From its initialisation
// on it catches every exception the program does not handle itself, as the
// program's settings resource TCRASHREP says.
#pragma once
#include "runtime/modules.h"

namespace crashrep {

extern const runtime::Module CrashReporterModule;

}  // namespace crashrep
