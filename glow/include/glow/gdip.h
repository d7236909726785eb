// GDI+ for the whole process, started once before the first window and shut
// down after the last one (module initialisation and finalisation).
#pragma once

namespace glow {

// GdiplusStartup version 1, no debug callback, no GDI+ background thread,
// external codecs allowed; then the notification hook the start-up returned.
// A second call while started does nothing.
void GlowGDIP_Initialize();
// The notification unhook, then GdiplusShutdown. Does nothing when not started.
void GlowGDIP_Finalize();
bool GlowGDIP_Started();

}  // namespace glow
