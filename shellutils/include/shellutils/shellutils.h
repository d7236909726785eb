// Opening documents and addresses through the Windows shell.
#pragma once
#include <string>

#include "runtime/modules.h"

namespace shellutils {

// Hands the text to the shell's "open" verb; true when the shell accepted it.
bool OpenObject(const std::wstring& target);

// Nothing to set up or release; the slot keeps the module order visible.
extern const runtime::Module Module;

}  // namespace shellutils
