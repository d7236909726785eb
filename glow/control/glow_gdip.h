/*
 * Declares the module entry that runs GDI+ start-up and shutdown.
 */
#pragma once
#include "runtime/modules.h"
namespace glow {
extern const runtime::Module GlowGDIPModule;
}
