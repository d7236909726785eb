#include <gtest/gtest.h>
#include <objidl.h>
#include <gdiplus.h>
#include <tlhelp32.h>

#include "glow/gdip.h"

namespace glow {
namespace {

bool CanDraw() {
    Gdiplus::Bitmap bitmap(4, 4, PixelFormat32bppARGB);
    return bitmap.GetLastStatus() == Gdiplus::Ok;
}

int ThreadsOfThisProcess() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int n = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        n += entry.th32OwnerProcessID == ::GetCurrentProcessId();
    ::CloseHandle(snapshot);
    return n;
}

TEST(GlowGDIP, StartsOnceAndStopsOnce) {
    EXPECT_FALSE(GlowGDIP_Started());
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
