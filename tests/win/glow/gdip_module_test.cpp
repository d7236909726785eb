// GDI+'s place in the program's module table. Wine's GDI+ draws without being
// started, so a GDI+ module dropped from the table or moved in it would go
// unseen by any drawing test: the table and the session's calls are watched instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "glow/gdiplus_api.h"
#include "glow_gdip.h"
#include "program_modules.h"
#include "runtime/modules.h"
#include "tarnwick_u.h"
#include "ui/class_library_modules.h"

namespace {

bool Same(const runtime::Module& a, const runtime::Module& b) {
    return a.initialize == b.initialize && a.finalize == b.finalize;
}

// The module's place in the program's table; -1 when missing, -2 when there twice.
int PlaceOf(const runtime::Module& m) {
    int place = -1, i = 0;
    for (const runtime::Module& entry : ProgramModules()) {
        if (Same(entry, m)) place = place == -1 ? i : -2;
        ++i;
    }
    return place;
}

TEST(GlowGDIPModule, StartsAfterTheClassLibraryAndBeforeTheProgram) {
    const int gdip = PlaceOf(glow::GlowGDIPModule), library = PlaceOf(ui::ClassLibraryModule);
    ASSERT_GE(gdip, 0) << "GDI+ once in the table";
    ASSERT_GE(library, 0);
    EXPECT_GT(gdip, library) << "the class library's windows may use GDI+ only once it runs";
    EXPECT_EQ(std::string(ProgramModules().back().name), "tarnwick") << "the program's own entry comes last";
    EXPECT_LT(gdip, static_cast<int>(ProgramModules().size()) - 1);
}

// The program's life through its start-up and its halt, GDI+'s session watched.
// The halt ends the process, so the account goes to stderr at GDI+'s shutdown.
HWND mainWindow = nullptr;
std::string account;

[[noreturn]] void LiveAndHalt() {
    const glow::GdiplusApi real = glow::SystemGdiplusApi();
    glow::GdiplusApi watched = real;
    watched.GdiplusStartup = [real](ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                                    Gdiplus::GdiplusStartupOutput* output) {
        account += ui::Application ? "started with the class library up;" : "started before the class library;";
        return real.GdiplusStartup(token, input, output);
    };
    watched.GdiplusShutdown = [real](ULONG_PTR token) {
        account += mainWindow && !::IsWindow(mainWindow) ? " shut down after the main window went"
                                                         : " shut down with the main window there";
        real.GdiplusShutdown(token);
        std::fprintf(stderr, "%s\n", account.c_str());
    };
    static const glow::ScopedGdiplusApi scope(watched);  // the halt never unwinds

    try {
        // As the start-up routine, the loop left out.
        runtime::InitializeModules(ProgramModules());
        ui::Application->OnException = [](std::exception_ptr) {
            std::fprintf(stderr, "a handler failed\n");
            ::ExitProcess(3);
        };
        ui::Application->Initialize();
        ui::Application->SetMainFormOnTaskBar(true);
        ui::Application->CreateForm(ftarnwick);
        mainWindow = ftarnwick->Handle();
    } catch (...) {
        std::fprintf(stderr, "the start-up failed\n");
        ::ExitProcess(2);
    }
    runtime::Halt(0);
}

TEST(GlowGDIPModule, ShutsDownAfterTheMainWindowIsDestroyed) {
    EXPECT_EXIT(LiveAndHalt(), ::testing::ExitedWithCode(0),
                "started with the class library up; shut down after the main window went");
}

}  // namespace
