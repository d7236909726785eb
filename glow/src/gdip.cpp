/*
 * Starts and stops GDI+ once for the process, through the function table that ActiveGdiplusApi
 * returns. One shared record carries the tokens and the unhook function from start to shutdown; a
 * repeated start, or a stop without a start, does nothing.
 */
#include "glow/gdip.h"

#include "glow/gdiplus_api.h"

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
    GdiplusApi& api = ActiveGdiplusApi();
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = TRUE;
    input.SuppressExternalCodecs = FALSE;
    Gdiplus::GdiplusStartupOutput output{};
    // A failed start leaves the flag false, so a later call tries again and the finalisation skips
    // the shutdown.
    if (api.GdiplusStartup(&g_session.token, &input, &output) != Gdiplus::Ok) return;
    g_session.started = true;
    // Without its own thread GDI+ needs the hook to get its notifications.
    if (output.NotificationHook && api.NotificationHook(output.NotificationHook, &g_session.hookToken) == Gdiplus::Ok)
        g_session.unhook = output.NotificationUnhook;
}

void GlowGDIP_Finalize() {
    if (!g_session.started) return;
    GdiplusApi& api = ActiveGdiplusApi();
    // Set only when the hook call succeeded; it is undone while GDI+ is still running.
    if (g_session.unhook) api.NotificationUnhook(g_session.unhook, g_session.hookToken);
    api.GdiplusShutdown(g_session.token);
    g_session = {};
}

bool GlowGDIP_Started() { return g_session.started; }

}  // namespace glow
