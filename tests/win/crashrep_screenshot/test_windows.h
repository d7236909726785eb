// Windows at known places in known colours, of this thread, of another thread of
// this process and of another process, and what the screen shows of them.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/process.h"
#include "screenshot.h"
#include "win32/handles.h"

namespace crashrep::test {

// 0x00RRGGBB, as the screenshot holds pixels.
using Rgb = std::uint32_t;
constexpr Rgb kWhite = 0xFFFFFF;

RECT Rect(int left, int top, int width, int height);

// Lets this thread's windows paint.
void Pump();

// What the screen shows in `area` now (screen coordinates), without our treatment.
Screenshot ScreenArea(const RECT& area);
// True once the screen shows `colour` all over `area`, pumping meanwhile; false after 5 s.
bool WaitUntilScreenShows(const RECT& area, Rgb colour);

// A borderless window of this thread filled with one colour.
class ColourWindow {
public:
    enum class Kind { Plain, ZeroSize, Transparent };
    ColourWindow(const RECT& place, Rgb colour, Kind kind = Kind::Plain);
    HWND get() const { return window_.get(); }
    // Shown without being activated, painted and on the screen.
    void Show();
    void Hide() { ::ShowWindow(get(), SW_HIDE); }
    const RECT& place() const { return place_; }

private:
    RECT place_;
    win32::unique_hwnd window_;
};

// A colour window shown by a thread of its own, which dispatches its messages.
class ThreadWindow {
public:
    ThreadWindow(const RECT& place, Rgb colour);
    ~ThreadWindow();
    ThreadWindow(const ThreadWindow&) = delete;
    ThreadWindow& operator=(const ThreadWindow&) = delete;
    DWORD threadId() const { return threadId_; }

private:
    std::thread thread_;
    DWORD threadId_ = 0;
};

// A colour window of another program (cover_window.exe), above every window or below them.
class ForeignWindow {
public:
    enum class Layer { Top, Bottom };
    ForeignWindow(const RECT& place, Rgb colour, Layer layer);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    bool shown() const { return window_ != nullptr; }

private:
    std::optional<e2e::app_process> process_;
    HWND window_ = nullptr;
};

// White, with each rectangle (relative to the picture) filled in turn.
struct Fill {
    RECT part;
    Rgb colour;
};
Screenshot Painted(int width, int height, const std::vector<Fill>& fills);

// Equal sizes and pixels; otherwise where and how they differ.
::testing::AssertionResult SamePicture(const Screenshot& actual, const Screenshot& expected);

// The cursor far from every test window, so it is not drawn into their pictures.
void ParkCursor();

// Kept for looking at: as the PNG that is sent, in build/<tree>/screenshots/.
void KeepPicture(const std::string& name, const Screenshot& picture);

}  // namespace crashrep::test
