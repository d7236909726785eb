// The assistant pages' fonts and colours.
#pragma once
#include <windows.h>

#include "crashrep/page_layout.h"
#include "win32/handles.h"

namespace crashrep {

inline RECT ToRect(const PageRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace crashrep

namespace crashrep::look {

inline constexpr COLORREF kBody = RGB(240, 240, 240);
inline constexpr COLORREF kBand = RGB(255, 255, 255);
inline constexpr COLORREF kBandLine = RGB(214, 214, 214);
inline constexpr COLORREF kPanel = RGB(255, 255, 255);
inline constexpr COLORREF kPanelFrame = RGB(200, 200, 200);
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kDisabledText = RGB(160, 160, 160);
inline constexpr COLORREF kAccent = RGB(0, 102, 204);
inline constexpr COLORREF kEditFrame = RGB(171, 173, 179);
inline constexpr COLORREF kOtherNumber = RGB(120, 120, 120);
inline constexpr COLORREF kButtonFace = RGB(246, 246, 246);
inline constexpr COLORREF kButtonFrame = RGB(173, 173, 173);
inline constexpr COLORREF kButtonPressed = RGB(204, 228, 247);
inline constexpr COLORREF kImageFrame = RGB(200, 200, 200);
// An edit's text while its entry counts as valid, and while it does not.
inline constexpr COLORREF kValidText = RGB(0, 128, 0);
inline constexpr COLORREF kInvalidText = RGB(128, 0, 0);

// 11-pixel Tahoma, regular and bold.
struct PageFonts {
    PageFonts();
    win32::unique_hfont normal;
    win32::unique_hfont bold;
};

}  // namespace crashrep::look
