// The program's module table: each module's initialisation at start-up in this
// order, its finalisation at halt in reverse.
#pragma once
#include <span>

#include "runtime/modules.h"

// The last entry is the program's own.
std::span<const runtime::Module> ProgramModules();
