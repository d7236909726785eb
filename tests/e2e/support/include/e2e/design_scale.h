// The program lays out its window for a window font whose text height is 13 pixels and
// scales every place, edge and size by the height it measures on the machine, rounded to
// the nearest pixel. Wine's Tahoma measures 12, so under Wine the window is smaller than
// its design. Expected places are scaled the same way from the same measurement.
#pragma once

namespace e2e {

// Text height of "0" in the window font ("Tahoma", 11 pixels at 96 dpi, scaled to the screen).
int window_font_text_height();

// A design coordinate (an edge or a place at 96 dpi and text height 13) as it lands on this screen.
int scaled(int design);

}  // namespace e2e
