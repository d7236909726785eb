// Forms, the screen and the application object.
#pragma once
#include <windows.h>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "ui/controls.h"
#include "ui/menus.h"
#include "ui/published.h"

namespace ui {

class TScreen {
public:
    TScreen();
    // The resolution the process sees; tests may set another to check scaling.
    int PixelsPerInch = 96;
};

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

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Runs the start-up hooks registered by other modules (the COM one).
    void Initialize();
    static void AddInitProc(std::function<void()> proc);

    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool on);
    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring title);
    HWND Handle() const { return handle_.get(); }
    HICON Icon() const { return icon_; }
    TCustomForm* MainForm() const { return mainForm_; }
    bool CreatingMainForm() const { return creatingMainForm_; }

    // Creates a form of class T with this object as owner; ref holds the
    // (zero-filled) instance from before its constructor runs, and none again
    // if construction fails.
    template <typename T>
    void CreateForm(T*& ref);

    // Shows the main form as the start-up show command says and runs the message loop.
    void Run();
    void Terminate();
    // In taskbar mode only a state: the main form shows itself minimised.
    void Minimize();
    bool Minimized() const { return minimized_; }
    // Handles pending messages without waiting (tests and modal work).
    void ProcessMessages();

    // An exception that escaped a handler. OnException replaces the default
    // message box (the crash reporter takes this over).
    void HandleException(std::exception_ptr e);
    std::function<void(std::exception_ptr)> OnException;

    // The halt sequence's first step: the application's windows are destroyed.
    void DestroyForms();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void AddForm(TCustomForm* form, bool mainForm);

    // OLE for the main thread, released last (and also when the constructor fails).
    struct OleSession {
        OleSession();
        ~OleSession();
        OleSession(const OleSession&) = delete;
        OleSession& operator=(const OleSession&) = delete;
        bool initialized;
    };
    OleSession ole_;
    win32::unique_hwnd handle_;
    HICON icon_ = nullptr;
    bool minimized_ = false;
    bool mainFormOnTaskBar_ = false;
    bool creatingMainForm_ = false;
    bool terminated_ = false;
    std::wstring title_;
    TCustomForm* mainForm_ = nullptr;
};

// The class library's objects, made and freed by its module.
inline TApplication* Application = nullptr;
inline TScreen* Screen = nullptr;

template <typename T>
void TApplication::CreateForm(T*& ref) {
    creatingMainForm_ = (mainForm_ == nullptr);
    // The instance's memory is zero-filled and visible through ref before its constructor runs.
    void* memory = ::operator new(sizeof(T));
    std::memset(memory, 0, sizeof(T));
    ref = static_cast<T*>(memory);
    T* raw = nullptr;
    try {
        std::unique_ptr<T> owned;
        try {
            owned.reset(new (memory) T(this));
        } catch (...) {
            ::operator delete(memory);
            throw;
        }
        owned->LoadFromResource(T::Published().Info());
        raw = Adopt(std::move(owned));
    } catch (...) {
        ref = nullptr;
        creatingMainForm_ = false;
        throw;
    }
    raw->DoCreate();
    AddForm(raw, creatingMainForm_);
    creatingMainForm_ = false;
}

}  // namespace ui
