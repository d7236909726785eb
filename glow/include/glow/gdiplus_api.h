// The GDI+ calls that start and stop the process's GDI+ session, gathered in one
// replaceable table. Wine's GDI+ draws without being started, so only a table the
// tests can watch shows whether the session is started, hooked and shut down right.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <functional>

namespace glow {

// One member per call. The notification hook and unhook are the functions that
// GdiplusStartup returned; their members call the one passed.
struct GdiplusApi {
    std::function<Gdiplus::Status(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                                  Gdiplus::GdiplusStartupOutput* output)>
        GdiplusStartup;
    std::function<Gdiplus::Status(Gdiplus::NotificationHookProc hook, ULONG_PTR* token)> NotificationHook;
    std::function<void(Gdiplus::NotificationUnhookProc unhook, ULONG_PTR token)> NotificationUnhook;
    std::function<void(ULONG_PTR token)> GdiplusShutdown;
};

// The real gdiplus.dll calls.
GdiplusApi SystemGdiplusApi();

// The table in force; the system's unless a ScopedGdiplusApi replaces it.
GdiplusApi& ActiveGdiplusApi();

// Puts a replacement in force for its lifetime and then restores the table it found.
// Scopes nest; destroy them in reverse order of creation.
class ScopedGdiplusApi {
public:
    explicit ScopedGdiplusApi(GdiplusApi replacement);
    ~ScopedGdiplusApi();
    ScopedGdiplusApi(const ScopedGdiplusApi&) = delete;
    ScopedGdiplusApi& operator=(const ScopedGdiplusApi&) = delete;

private:
    GdiplusApi saved_;
};

}  // namespace glow
