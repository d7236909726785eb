// System exceptions become language exceptions at the guard, with the fault's own raise point.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/external_exceptions.h"
#include "runtime/fault_guard.h"
#include "win32/window.h"

namespace {

int* volatile g_nowhere = nullptr;
volatile int g_zero = 0;
volatile bool g_deeper = true;  // always true; the compiler may not know

// Each fault in a function of its own, so the raise point can be told from the guard.
__attribute__((noinline)) void ReadNowhere() { (void)*static_cast<volatile int*>(g_nowhere); }
volatile int g_quotient = 0;
__attribute__((noinline)) void DivideByZero() { g_quotient = 100 / g_zero; }
__attribute__((noinline)) int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return (g_deeper ? Recurse(depth + 1) : 0) + frame[0];
}
__attribute__((noinline)) void Overflow() { (void)Recurse(0); }

// The function that holds an address, by the guess that it starts before the address and ends
// within `span` bytes after the function's address.
bool Within(std::uintptr_t at, void (*fn)(), std::uintptr_t span = 64) {
    const auto start = reinterpret_cast<std::uintptr_t>(fn);
    return at >= start && at < start + span;
}

template <typename E>
E Caught(void (*fault)()) {
    try {
        runtime::FaultGuarded([&] { fault(); });
    } catch (const E& e) {
        return e;
    }
    throw std::logic_error("the guard raised nothing, or not the expected class");
}

TEST(FaultGuard, AnAccessViolationIsRaisedAtTheGuardWithTheFaultsRaisePoint) {
    const auto e = Caught<runtime::EAccessViolation>(&ReadNowhere);
    EXPECT_STREQ(e.ClassName(), L"EAccessViolation");
    EXPECT_TRUE(e.InheritsFrom(L"EExternalException"));
    EXPECT_EQ(e.Code(), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    const runtime::RaisePoint& r = e.Raise();
    EXPECT_TRUE(Within(r.address, &ReadNowhere)) << std::hex << r.address;
    EXPECT_EQ(r.faultInfo[0], 0u) << "a read";
    EXPECT_EQ(r.faultInfo[1], 0u) << "of address 0";
    ASSERT_GE(r.frameCount, 2);
    EXPECT_EQ(r.frames[0], r.address);
    EXPECT_EQ(r.threadId, ::GetCurrentThreadId());
    EXPECT_GT(r.stackSize, 0u);
    EXPECT_NE(std::wstring(e.Message()).find(L"Read of address 00000000"), std::wstring::npos) << e.what();
}

TEST(FaultGuard, DivisionByZeroIsEDivByZero) {
    const auto e = Caught<runtime::EDivByZero>(&DivideByZero);
    EXPECT_TRUE(Within(e.Raise().address, &DivideByZero));
    EXPECT_EQ(e.Message(), L"Division by zero");
}

// After the first overflow the stack's guard page is armed again, so the second is caught too.
TEST(FaultGuard, AStackOverflowIsCaughtAgainAndAgain) {
    for (int i = 0; i < 3; ++i) {
        const auto e = Caught<runtime::EStackOverflow>(&Overflow);
        EXPECT_EQ(e.Code(), static_cast<DWORD>(EXCEPTION_STACK_OVERFLOW)) << "round " << i;
        EXPECT_EQ(e.Raise().frameCount, runtime::RaisePoint::kMaxFrames) << "a deep stack ends at the frame limit";
    }
}

TEST(FaultGuard, LanguageExceptionsPassUnchanged) {
    EXPECT_THROW(runtime::FaultGuarded([] { throw std::out_of_range("x"); }), std::out_of_range);
    int ran = 0;
    runtime::FaultGuarded([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(FaultGuard, TheInnermostGuardTakesTheFaultAndTheOuterGoesOn) {
    bool inner = false, after = false;
    runtime::FaultGuarded([&] {
        try {
            runtime::FaultGuarded([] { ReadNowhere(); });
        } catch (const runtime::EAccessViolation&) {
            inner = true;
        }
        after = true;
    });
    EXPECT_TRUE(inner);
    EXPECT_TRUE(after);
    EXPECT_THROW(runtime::FaultGuarded([] { DivideByZero(); }), runtime::EDivByZero) << "the outer guard is back";
}

TEST(FaultGuard, WorksOnAnotherThread) {
    std::string caught;
    std::thread([&] {
        try {
            runtime::FaultGuarded([] { ReadNowhere(); });
        } catch (const runtime::Exception& e) {
            caught = e.what();
        }
    }).join();
    EXPECT_NE(caught.find("Access violation"), std::string::npos) << caught;
}

// A fault in a message handler reaches the window's own failure handler, not the system's frames.
class FaultyWindow : public win32::WindowTarget {
public:
    FaultyWindow() {
        win32::EnsureWindowClass({L"FaultGuardTestWindow"});
        hwnd_ = win32::CreateTargetWindow(*this, {.windowClass = L"FaultGuardTestWindow", .parent = HWND_MESSAGE});
    }
    ~FaultyWindow() override { ::DestroyWindow(hwnd_); }
    HWND hwnd_;
    std::wstring failed;

protected:
    LRESULT HandleMessage(HWND h, UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_USER) ReadNowhere();
        if (msg == WM_USER + 1) DivideByZero();
        return ::DefWindowProcW(h, msg, w, l);
    }
    void MessageFailed(std::exception_ptr e) noexcept override {
        try {
            std::rethrow_exception(e);
        } catch (const runtime::Exception& ex) {
            failed = ex.ClassName();
        } catch (...) {
            failed = L"?";
        }
    }
};

TEST(FaultGuard, AFaultInAMessageHandlerReachesTheWindowsFailureHandler) {
    FaultyWindow w;
    EXPECT_EQ(::SendMessageW(w.hwnd_, WM_USER, 0, 0), 0);
    EXPECT_EQ(w.failed, L"EAccessViolation");
    ::SendMessageW(w.hwnd_, WM_USER + 1, 0, 0);
    EXPECT_EQ(w.failed, L"EDivByZero");
}

}  // namespace
