// The crash reporter's look: its fonts and measures, designed at 96 dpi and
// scaled to the screen.
#pragma once
#include <windows.h>

#include "win32/handles.h"

namespace crashrep::box {

class BoxStyle {
public:
    // `uglyButtons` (the setting UglyBtns) selects the raised 26-pixel buttons
    // instead of the flat 22-pixel ones.
    explicit BoxStyle(bool uglyButtons);

    int Scale(int design) const { return ::MulDiv(design, dpi_, 96); }
    bool UglyButtons() const { return ugly_; }

    HFONT ButtonFont() const { return buttonFont_.get(); }   // Tahoma, the buttons and the lists
    HFONT MessageFont() const { return messageFont_.get(); } // Tahoma, the box's text
    HFONT FixedFont() const { return fixedFont_.get(); }     // Courier New, the report's sections

    int Margin() const { return Scale(10); }
    int ButtonGap() const { return Scale(6); }
    // Between the report buttons and the column of application buttons.
    int ColumnGap() const { return Scale(18); }
    int IconSize() const { return Scale(32); }
    int ButtonHeight() const { return Scale(ugly_ ? 26 : 22); }
    int MinButtonWidth() const { return Scale(ugly_ ? 96 : 90); }
    int ButtonPadding() const { return Scale(8); }
    int GlyphGap() const { return Scale(6); }

private:
    int dpi_;
    bool ugly_;
    win32::unique_hfont buttonFont_;
    win32::unique_hfont messageFont_;
    win32::unique_hfont fixedFont_;
};

}  // namespace crashrep::box
