// A control without a window of its own: its parent paints it and routes the mouse to it.
#pragma once
#include "ui/control.h"

namespace ui {

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    virtual void Paint(HDC dc) = 0;
    void Invalidate() override;
};

}  // namespace ui
