// Paints the whole glow-button face: two gradient parts, the rounded border,
// the picture and the caption. GDI+ must be started (glow/gdip.h).
#pragma once
#include <windows.h>

#include "glow/caption.h"
#include "glow/look.h"
#include "glow/picture.h"

namespace glow {

// Paints W x H pixels at the DC's origin, white under the rounded corners.
// The face is drawn into an off-screen bitmap of W x H and copied to `dc` in
// one step, so it never flickers. `picture` may be null. Every GDI+ object is
// made and freed in the call, and the picture is decoded from its bytes.
void PaintFace(HDC dc, int W, int H, const FaceColors& colors, const CaptionSpec& caption,
               const TGlowPicture* picture);

}  // namespace glow
