// Where the picture and the caption go on the face (picture left of caption).
#pragma once

namespace glow {

inline constexpr int kSpacing = 2;

struct FaceLayout {
    int captionX = 0, captionY = 0, captionW = 0, captionH = 0;
    int pictureX = 0, pictureY = 0;
};

// W x H: the face; P x Q: the picture (0 x 0 without one). x0: the left edge
// of the caption's box when laid out centred over the whole face.
FaceLayout LayoutFace(int W, int H, int P, int Q, bool captionEmpty, double x0,
                      int spacing = kSpacing);

}  // namespace glow
