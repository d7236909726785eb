// A control with a window of its own, bound to it through the one window procedure.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/control.h"
#include "ui/graphic_control.h"
#include "win32/handles.h"
#include "win32/window.h"

namespace ui {

// WM_PAINT through `paint` with the update rectangle, and WM_ERASEBKGND answered
// as done (the paint covers the background); false for any other message.
bool PaintMessage(TMessage& m, HWND window, const std::function<void(HDC, const RECT&)>& paint);

class TWinControl : public TControl, protected win32::WindowTarget {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    HWND Handle() const { return handle_.get(); }
    bool HandleAllocated() const { return static_cast<bool>(handle_); }
    void HandleNeeded();
    // Destroys the window now; the control lives on without one.
    void DestroyHandle();

    const std::vector<TControl*>& Controls() const { return controls_; }
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool on) override;
    void Invalidate() override;
    void ReadChild(TComponent* child) override;
    void ChangeScale(int numerator, int denominator) override;

    bool TabStop() const { return tabStop_; }
    int TabOrder() const { return tabOrder_; }
    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;

    // The control under a client point of this window, among the windowless ones.
    TGraphicControl* GraphicControlAt(POINT p) const;

protected:
    struct CreateParams {
        const wchar_t* windowClass;
        UINT classStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        int x = 0, y = 0, width = 0, height = 0;
        HWND parent = nullptr;
        HMENU menu = nullptr;
    };
    virtual void CreateParamsFor(CreateParams& params);
    virtual void CreateWnd();
    // The control's message handler; whatever it leaves goes to DefWindowProc.
    virtual void WndProc(TMessage& m);
    void DefaultHandler(TMessage& m);
    // Paints the windowless children that lie in the update region.
    void PaintControls(HDC dc, const RECT& update);
    void TextChanged() override;
    void FontChanged() override;

private:
    void Attached(HWND hwnd) override;
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Detached(HWND hwnd) override;
    void MessageFailed(std::exception_ptr e) noexcept override;
    void RouteMouse(TMessage& m);
    void HandleSetCursor(TMessage& m);

    win32::unique_hwnd handle_;
    std::vector<TControl*> controls_;
    TGraphicControl* captureControl_ = nullptr;
    bool tabStop_ = false;
    int tabOrder_ = -1;
};

}  // namespace ui
