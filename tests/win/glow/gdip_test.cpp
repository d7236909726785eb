// The process's GDI+ session: what it asks of GDI+, through the call table,
// and that a real session starts once, draws and stops once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glow/gdip.h"
#include "glow/gdiplus_api.h"

#include <tlhelp32.h>

namespace glow {
namespace {

// Creating a bitmap needs a running session. The bitmap is destroyed on return, before the tests
// shut GDI+ down, as GDI+ objects must be.
bool CanDraw() {
    Gdiplus::Bitmap bitmap(4, 4, PixelFormat32bppARGB);
    return bitmap.GetLastStatus() == Gdiplus::Ok;
}

// A thread snapshot covers the whole system whatever process id is passed, hence the owner check
// on each entry. Returns -1 if no snapshot can be taken.
int ThreadsOfThisProcess() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int n = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        n += entry.th32OwnerProcessID == ::GetCurrentProcessId();
    ::CloseHandle(snapshot);
    return n;
}

// The notification functions a fake start-up hands out; the session passes
// them back to the table's hook and unhook members, which never call them.
Gdiplus::Status WINGDIPAPI OfferedHook(ULONG_PTR*) { return Gdiplus::Ok; }
VOID WINGDIPAPI OfferedUnhook(ULONG_PTR) {}

// Two different values, so a token passed to the wrong call shows in the recorded text.
constexpr ULONG_PTR kSessionToken = 7, kHookToken = 42;

struct SessionCase {
    const char* name;
    Gdiplus::Status startup;
    bool offersHook;
    Gdiplus::Status hook;
    std::vector<std::string> afterStart, afterStop;  // the calls, in order
};

// Each stop call answers a start call that succeeded. In hook_fails the start-up worked but the
// hook did not, so the session counts as started and its stop makes only "shutdown 7". After a
// failed start-up nothing is left to stop.
const SessionCase kSessionCases[] = {
    {"started_and_hooked", Gdiplus::Ok, true, Gdiplus::Ok, {"startup", "hook"}, {"unhook 42", "shutdown 7"}},
    {"start_up_fails", Gdiplus::GdiplusNotInitialized, true, Gdiplus::Ok, {"startup"}, {}},
    {"no_hook_offered", Gdiplus::Ok, false, Gdiplus::Ok, {"startup"}, {"shutdown 7"}},
    {"hook_fails", Gdiplus::Ok, true, Gdiplus::GenericError, {"startup", "hook"}, {"shutdown 7"}},
};

class GdipSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(GdipSessionTest, CallsGdiplusInOrder) {
    const SessionCase& c = GetParam();
    std::vector<std::string> calls;
    // A copy of the start-up input, so it can be checked after the call whose pointer delivered
    // it.
    Gdiplus::GdiplusStartupInput asked;
    GdiplusApi fake;
    fake.GdiplusStartup = [&](ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                              Gdiplus::GdiplusStartupOutput* output) {
        calls.push_back("startup");
        asked = *input;
        // A failed start-up returns without writing the token or the output, so the session has
        // nothing to use from them.
        if (c.startup != Gdiplus::Ok) return c.startup;
        *token = kSessionToken;
        output->NotificationHook = c.offersHook ? &OfferedHook : nullptr;
        output->NotificationUnhook = c.offersHook ? &OfferedUnhook : nullptr;
        return Gdiplus::Ok;
    };
    fake.NotificationHook = [&](Gdiplus::NotificationHookProc hook, ULONG_PTR* token) {
        // The function offered at start-up must come back unchanged; any other pointer is recorded
        // under a text no case expects.
        calls.push_back(hook == &OfferedHook ? "hook" : "hook through another function");
        *token = kHookToken;
        return c.hook;
    };
    fake.NotificationUnhook = [&](Gdiplus::NotificationUnhookProc unhook, ULONG_PTR token) {
        calls.push_back((unhook == &OfferedUnhook ? "unhook " : "unhook through another function ") +
                        std::to_string(token));
    };
    fake.GdiplusShutdown = [&](ULONG_PTR token) { calls.push_back("shutdown " + std::to_string(token)); };
    // Declared after the locals the fakes capture by reference, so it is destroyed before them.
    const ScopedGdiplusApi scope(fake);

    GlowGDIP_Initialize();
    EXPECT_EQ(calls, c.afterStart);
    EXPECT_EQ(GlowGDIP_Started(), c.startup == Gdiplus::Ok);
    EXPECT_EQ(asked.GdiplusVersion, 1u);
    EXPECT_EQ(asked.DebugEventCallback, nullptr);
    // With the background thread suppressed, GDI+ hands out the notification functions, and the
    // session has to call the hook and unhook itself.
    EXPECT_TRUE(asked.SuppressBackgroundThread) << "no GDI+ thread of its own";
    EXPECT_FALSE(asked.SuppressExternalCodecs);
    // Emptied so that the second comparison sees the stop's calls alone.
    calls.clear();
    GlowGDIP_Finalize();
    EXPECT_EQ(calls, c.afterStop);
    EXPECT_FALSE(GlowGDIP_Started());
}

INSTANTIATE_TEST_SUITE_P(Sessions, GdipSessionTest, ::testing::ValuesIn(kSessionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlowGDIP, StartsOnceAndStopsOnce) {
    // The test needs a process in which no session is running yet.
    EXPECT_FALSE(GlowGDIP_Started());
    // Counted before the first start, as the baseline for the comparison while the session runs.
    const int threads = ThreadsOfThisProcess();
    GlowGDIP_Finalize();  // not started: nothing
    GlowGDIP_Initialize();
    ASSERT_TRUE(GlowGDIP_Started());
    GlowGDIP_Initialize();  // started: nothing
    EXPECT_TRUE(CanDraw());
    EXPECT_EQ(ThreadsOfThisProcess(), threads) << "GDI+ runs without a thread of its own";
    GlowGDIP_Finalize();
    EXPECT_FALSE(GlowGDIP_Started());
    GlowGDIP_Finalize();
    EXPECT_FALSE(GlowGDIP_Started());
    // A new session after the shutdown works as the first.
    GlowGDIP_Initialize();
    EXPECT_TRUE(GlowGDIP_Started());
    EXPECT_TRUE(CanDraw());
    GlowGDIP_Finalize();
}

}  // namespace
}  // namespace glow
