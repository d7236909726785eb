/*
 * Asks the parent's window, if it exists, to repaint the area of a visible windowless control.
 */
#include "ui/graphic_control.h"

#include "ui/win_control.h"

namespace ui {

void TGraphicControl::Invalidate() {
    TWinControl* p = Parent();
    if (!p || !p->HandleAllocated() || !Visible()) return;
    const RECT r = BoundsRect();
    ::InvalidateRect(p->Handle(), &r, FALSE);
}

}  // namespace ui
