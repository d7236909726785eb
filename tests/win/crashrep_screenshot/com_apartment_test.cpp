// Each WIC call brings its own COM apartment when its thread has none, and leaves
// the thread as it found it: with none, or with the apartment it was in.
#include <gtest/gtest.h>

#include <objbase.h>

#include <functional>
#include <thread>

#include "test_windows.h"

namespace crashrep::test {
namespace {

// The values index the names in CaseName, so both orders must agree.
enum class Start { NoApartment, SingleThreaded, MultiThreaded };

// The thread's apartment type, or -1 for none.
int ApartmentType() {
    // Fails on a thread without an apartment. While some other thread holds the multithreaded
    // apartment, Windows reports that one here too, so the cases without an apartment need that no
    // other thread has it.
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return SUCCEEDED(::CoGetApartmentType(&type, &qualifier)) ? static_cast<int>(type) : -1;
}

struct Call {
    const char* name;
    std::function<bool()> run;  // true when it did its work
};

// Fitted into 20 by 20, this 40 by 30 picture halves to 20 by 15, which is why the ScaledToFit
// call looks for a width of 20.
const Screenshot kPicture = Painted(40, 30, {{{0, 0, 20, 30}, 0x123456}});

std::wstring TempBitmap() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends the folder with a backslash; the thread id keeps the files of different
    // threads apart.
    return std::wstring(folder) + L"tarnwick_screenshot_com_" + std::to_wstring(::GetCurrentThreadId()) + L".bmp";
}

const Call kCalls[] = {
    {"EncodePalettePng", [] { return !EncodePalettePng(kPicture).empty(); }},
    {"WriteAndReadPictureFile",
     [] {
         const std::wstring path = TempBitmap();
         // Reading is tried only after writing succeeded, and the file is deleted either way.
         const bool done = WriteBitmapFile(kPicture, path) && ReadPictureFile(path).has_value();
         ::DeleteFileW(path.c_str());
         return done;
     }},
    {"ScaledToFit", [] { return ScaledToFit(kPicture, 20, 20).width == 20; }},
    {"PrepareScreenshots",
     [] {
         // Gives nothing to judge, so coming back counts as done.
         PrepareScreenshots();
         return true;
     }},
};

class ComApartment : public ::testing::TestWithParam<std::tuple<Start, int>> {};

TEST_P(ComApartment, IsLeftAsTheCallFoundIt) {
    const auto [start, callIndex] = GetParam();
    const Call& call = kCalls[callIndex];
    bool worked = false;
    // -2 is neither a type nor the -1 for none, so a value never set cannot pass for a real one.
    int before = -2, after = -2;
    // A new thread starts without an apartment, whatever the test runner's own thread has entered.
    // It is joined before the results are read, so they need no lock.
    std::thread([&] {
        HRESULT entered = S_FALSE;
        if (start == Start::SingleThreaded) entered = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (start == Start::MultiThreaded) entered = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        before = ApartmentType();
        worked = call.run();
        after = ApartmentType();
        // Each successful CoInitializeEx needs its own CoUninitialize. The check of `start` is
        // needed because S_FALSE, the initial value, also counts as success.
        if (start != Start::NoApartment && SUCCEEDED(entered)) ::CoUninitialize();
    }).join();
    EXPECT_TRUE(worked) << call.name;
    EXPECT_EQ(after, before) << call.name;
    // Tests the setup itself: without the intended start, equal values before and after would
    // prove nothing.
    EXPECT_EQ(before == -1, start == Start::NoApartment);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Start, int>>& info) {
    constexpr const char* kStarts[] = {"NoApartment", "SingleThreaded", "MultiThreaded"};
    // Joined by an underscore, since test names may hold only letters, digits and underscores, as
    // in NoApartment_ScaledToFit.
    return std::string(kStarts[static_cast<int>(std::get<0>(info.param))]) + "_" + kCalls[std::get<1>(info.param)].name;
}

// Three starts times four calls make twelve cases. Range leaves out its end, so the index stays
// within kCalls when calls are added.
INSTANTIATE_TEST_SUITE_P(Calls, ComApartment,
                         ::testing::Combine(::testing::Values(Start::NoApartment, Start::SingleThreaded,
                                                              Start::MultiThreaded),
                                            ::testing::Range(0, static_cast<int>(std::size(kCalls)))),
                         CaseName);

}  // namespace
}  // namespace crashrep::test
