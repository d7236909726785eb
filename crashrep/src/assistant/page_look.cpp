/*
 * Makes the page's two fonts through one helper, so that they differ in weight alone.
 */
#include "page_look.h"

namespace crashrep::look {

namespace {
HFONT Tahoma(int weight) {
    // A negative height sets the character height, without internal leading, to 11 pixels.
    return ::CreateFontW(-11, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}
}  // namespace

PageFonts::PageFonts() : normal(Tahoma(FW_NORMAL)), bold(Tahoma(FW_BOLD)) {}

}  // namespace crashrep::look
