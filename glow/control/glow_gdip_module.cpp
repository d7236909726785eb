#include "glow_gdip.h"

#include "glow/gdip.h"

namespace glow {
// GDI+ lives from before the first window to after the last one.
const runtime::Module GlowGDIPModule{"GlowGDIP", GlowGDIP_Initialize, GlowGDIP_Finalize};
}  // namespace glow
