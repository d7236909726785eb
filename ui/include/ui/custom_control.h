// A windowed control that paints itself.
#pragma once
#include "ui/win_control.h"

namespace ui {

class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    virtual void Paint(HDC dc, const RECT& update) = 0;
    void WndProc(TMessage& m) override;
};

}  // namespace ui
