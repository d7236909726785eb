#include "glow/gdip.h"

#include "gdiplus_headers.h"

namespace glow {
namespace {

// The process's GDI+ session.
struct GdipSession {
    bool started = false;
    ULONG_PTR token = 0;
    ULONG_PTR hookToken = 0;
    Gdiplus::NotificationUnhookProc unhook = nullptr;
};
GdipSession g_session;

}  // namespace

void GlowGDIP_Initialize() {
    if (g_session.started) return;
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = TRUE;
    input.SuppressExternalCodecs = FALSE;
    Gdiplus::GdiplusStartupOutput output{};
    if (Gdiplus::GdiplusStartup(&g_session.token, &input, &output) != Gdiplus::Ok) return;
    g_session.started = true;
    // Without its own thread GDI+ needs the hook to get its notifications.
    if (output.NotificationHook && output.NotificationHook(&g_session.hookToken) == Gdiplus::Ok)
        g_session.unhook = output.NotificationUnhook;
}

void GlowGDIP_Finalize() {
    if (!g_session.started) return;
    if (g_session.unhook) g_session.unhook(g_session.hookToken);
    Gdiplus::GdiplusShutdown(g_session.token);
    g_session = {};
}

bool GlowGDIP_Started() { return g_session.started; }

}  // namespace glow
