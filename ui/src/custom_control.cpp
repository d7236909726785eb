/*
 * Sends paint messages to Paint and the rest to TWinControl.
 */
#include "ui/custom_control.h"

namespace ui {

void TCustomControl::WndProc(TMessage& m) {
    if (PaintMessage(m, Handle(), [this](HDC dc, const RECT& update) { Paint(dc, update); })) return;
    TWinControl::WndProc(m);
}

}  // namespace ui
