/*
 * Keeps the GDI+ start-up and shutdown functions in one static table, handed out by reference.
 * ScopedGdiplusApi swaps in a replacement and restores the saved table on destruction, so nested
 * scopes must end in reverse order.
 */
#include "glow/gdiplus_api.h"

#include <utility>

namespace glow {

GdiplusApi SystemGdiplusApi() {
    GdiplusApi api;
    api.GdiplusStartup = &Gdiplus::GdiplusStartup;
    api.NotificationHook = [](Gdiplus::NotificationHookProc hook, ULONG_PTR* token) { return hook(token); };
    api.NotificationUnhook = [](Gdiplus::NotificationUnhookProc unhook, ULONG_PTR token) { unhook(token); };
    api.GdiplusShutdown = &Gdiplus::GdiplusShutdown;
    return api;
}

GdiplusApi& ActiveGdiplusApi() {
    static GdiplusApi active = SystemGdiplusApi();
    return active;
}

ScopedGdiplusApi::ScopedGdiplusApi(GdiplusApi replacement)
    : saved_(std::exchange(ActiveGdiplusApi(), std::move(replacement))) {}

ScopedGdiplusApi::~ScopedGdiplusApi() { ActiveGdiplusApi() = std::move(saved_); }

}  // namespace glow
