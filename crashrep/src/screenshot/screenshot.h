// The screenshot that goes with a bug report: taken of the program's own windows
// when an exception arrives, kept in memory, written as a PNG with a palette only
// for sending, and handed to the user's image editor as a bitmap file.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crashrep/picture.h"

namespace crashrep {

// An exception's screenshot is a picture like any other the pages show.
using Screenshot = Picture;

// Loads and starts what the calls below need (WIC and the COM parts it pulls in)
// once, at start-up: later they may run while a crashed thread holds the loader lock.
// It encodes a tiny picture to get there (some 20 ms under Wine), so it belongs on
// a thread other than the main one; any thread will do.
void PrepareScreenshots();

// The smallest rectangle that holds every visible, not minimised top-level window
// of this process, except those of `excludedThreadId` (the crash reporter's own
// windows). Only what our windows show stays: whatever another program's window
// covers and whatever lies outside our windows is white. The mouse cursor is
// drawn in when it is showing. Nothing when the process shows no such window.
// Sends no window messages, so a hung window of ours cannot block it.
std::optional<Screenshot> TakeProcessScreenshot(DWORD excludedThreadId);

// The picture as an 8-bit PNG whose palette of at most 256 colours WIC chose by
// median cut; no dithering. Empty when WIC refuses.
std::vector<std::uint8_t> EncodePalettePng(const Screenshot& picture);

// A Windows bitmap file (24 bits a pixel), for the user's image editor.
bool WriteBitmapFile(const Screenshot& picture, const std::wstring& path);
// Any picture WIC decodes (whatever the editor saved under the name); nothing
// when the file cannot be read or decoded.
std::optional<Screenshot> ReadPictureFile(const std::wstring& path);

// Scaled down into the box, proportions kept, when larger than the box; otherwise
// unchanged. Empty when the box is empty or WIC refuses.
Screenshot ScaledToFit(const Screenshot& picture, int boxWidth, int boxHeight);

// COM: every WIC call above enters the multithreaded apartment for its own
// duration when the calling thread has none, and leaves it again; on a thread that
// is already in an apartment (the main thread's single-threaded one) it uses that.

}  // namespace crashrep
