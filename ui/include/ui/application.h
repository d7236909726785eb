// The application object: the hidden application window, the main form, the
// message loop and the handling of exceptions that escape handlers.
#pragma once
#include <windows.h>

#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "ui/form.h"
#include "win32/handles.h"
#include "win32/window.h"

namespace ui {

class TApplication : public TComponent, private win32::WindowTarget {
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

    // An exception that escaped a handler: OnException when set, else ShowException.
    void HandleException(std::exception_ptr e);
    std::function<void(std::exception_ptr)> OnException;
    // The application's show-exception routine: the exception hook (the crash
    // reporter), else a message box with the title as its caption.
    void ShowException(std::exception_ptr e);

    // The halt sequence's first step: the application's windows are destroyed.
    void DestroyForms();

private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Detached(HWND) override { handle_.release(); }
    void MessageFailed(std::exception_ptr e) noexcept override { HandleException(e); }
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

// Made and freed by the class library's module.
inline TApplication* Application = nullptr;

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
