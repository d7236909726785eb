// Forms: top-level windows loaded from their form resources.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "ui/menus.h"
#include "ui/published.h"
#include "ui/win_control.h"

namespace ui {

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    unsigned BorderIcons() const { return borderIcons_; }
    TPosition Position() const { return position_; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s) { windowState_ = s; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    TMainMenu* Menu() const { return menu_; }
    bool Scaled() const { return scaled_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    TNotifyEvent OnCreate;

    // The close operation: asks the close query, then hides the window, or on
    // the application's main form ends the application.
    void Close();
    bool CloseQuery() { return true; }
    void Show(int showCommand);

    // Reads the class's form resource into the window, scales the layout and
    // creates the window, still hidden.
    void LoadFromResource(const PublishedInfo& published);
    void LoadFromStream(const PublishedInfo& published, std::span<const std::uint8_t> data);
    // After construction: the create event, whose exceptions go to the application.
    void DoCreate();

    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;

protected:
    void CreateParamsFor(CreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& m) override;

private:
    void ScaleLayout();
    void Paint(HDC dc, const RECT& update);
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDefaultPosOnly;
    TWindowState windowState_ = TWindowState::wsNormal;
    int clientWidth_ = 0, clientHeight_ = 0;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    bool scaled_ = true;
    bool oldCreateOrder_ = false;
    TMainMenu* menu_ = nullptr;
    int modalResult_ = 0;
    std::wstring windowClass_ = L"TForm";
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

}  // namespace ui
