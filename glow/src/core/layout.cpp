/*
 * Places a button's picture and caption side by side, reserving the picture's width plus spacing
 * left of the caption.
 */
#include "glow/layout.h"

#include <algorithm>
#include <cmath>

namespace glow {

FaceLayout LayoutFace(int W, int H, int P, int Q, bool captionEmpty, double x0, int spacing) {
    const int pictureWidth = P > 0 ? P + (captionEmpty ? 0 : spacing) : 0;  // P'
    FaceLayout l;
    // With P 16 and spacing 4, pictureWidth is 20, so the caption starts at 21 and is W - 22 wide.
    l.captionX = 2 + pictureWidth - 1;
    l.captionY = 0;
    l.captionW = W - 2 - pictureWidth;
    l.captionH = H;
    l.pictureX = std::max(2, static_cast<int>(std::lround(x0 - pictureWidth / 2)));
    l.pictureY = std::max(0, (H - Q) / 2);
    return l;
}

}  // namespace glow
