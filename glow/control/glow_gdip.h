#pragma once
#include "vcl/modules.h"
namespace glow {
extern const vcl::Module GlowGDIPModule;
}
