// The caption's text, font and face.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "glow/color.h"

namespace glow {

struct CaptionFace;

struct CaptionSpec {
    std::wstring_view text;
    // The button's Font: lfHeight negative is the em height in pixels (as
    // scaled with the window), positive a cell height; weight, italic,
    // underline, strike-out, character set and face as stored.
    LOGFONTW font{};
    TColor color = clWindowText;
    // SystemFont on and ParentFont off: the face is replaced when painting.
    bool systemFace = true;
    // The face to draw in, as ResolveCaptionFace gives it; null: resolved at
    // each paint. Lets a control resolve once per font change.
    const CaptionFace* face = nullptr;
};

// "Segoe UI" when kernel32 exports GetLocaleInfoEx (Vista on), else "Tahoma".
std::wstring SystemFaceName();

struct CaptionFace {
    std::wstring name;
    bool gdiplus = false;  // draw with GDI+; false: plain GDI text with this face
};

// The face the caption is drawn in: the system face (or the stored one);
// "Arial" when GDI+ does not know it; drawn with GDI+ when the face is an
// installed TrueType or OpenType font, else with plain GDI text.
CaptionFace ResolveCaptionFace(std::wstring_view storedFace, bool systemFace);

// The same rule with the system's answers passed in.
using FaceTest = std::function<bool(std::wstring_view face)>;
CaptionFace ChooseCaptionFace(std::wstring_view storedFace, bool systemFace, std::wstring_view systemFaceName,
                              const FaceTest& gdiplusKnows, const FaceTest& scalableInstalled);

// Whether GDI+ knows the family, and whether it is an installed scalable font.
bool GdiplusKnowsFamily(std::wstring_view face);
bool IsScalableInstalledFont(std::wstring_view face);

}  // namespace glow
