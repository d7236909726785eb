// One-line RAII owners for the Win32 handle kinds the layers use.
#pragma once
#include <windows.h>
#include <memory>
#include <utility>

namespace win32 {

// Move-only owner of one handle. Close runs on a held value other than Invalid, so Invalid must be
// the value that the handle's source uses for "none".
template <typename H, auto Close, H Invalid = H{}>
class unique_handle {
public:
    unique_handle() = default;
    explicit unique_handle(H h) noexcept : h_(h) {}
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;
    unique_handle(unique_handle&& o) noexcept : h_(o.release()) {}
    // Moving an object onto itself is harmless: release() empties it first, so reset() finds
    // nothing to close and stores the same handle again.
    unique_handle& operator=(unique_handle&& o) noexcept { reset(o.release()); return *this; }
    ~unique_handle() { reset(); }

    H get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != Invalid; }
    // Gives up ownership without closing; the caller must now close the handle.
    H release() noexcept { return std::exchange(h_, Invalid); }
    // The old handle is closed before h is stored, so h must not be the handle already held: it
    // would be closed and then kept.
    void reset(H h = Invalid) noexcept {
        if (h_ != Invalid) Close(h_);
        h_ = h;
    }
    // For out-parameters: frees the current handle and hands out its slot.
    H* put() noexcept { reset(); return &h_; }

private:
    H h_ = Invalid;
};

namespace detail {
inline void close_hkey(HKEY k) noexcept { ::RegCloseKey(k); }
// Windows lets only the thread that created a window destroy it, so a unique_hwnd must end on that
// thread.
inline void destroy_hwnd(HWND w) noexcept { ::DestroyWindow(w); }
// Serves fonts, bitmaps and brushes alike. The object must not be selected into a DC at this
// point, so declare its owner before the select_object that uses it.
inline void delete_gdi(HGDIOBJ o) noexcept { ::DeleteObject(o); }
inline void delete_dc(HDC dc) noexcept { ::DeleteDC(dc); }
inline void destroy_icon(HICON i) noexcept { ::DestroyIcon(i); }
inline void destroy_menu(HMENU m) noexcept { ::DestroyMenu(m); }
inline void close_handle(HANDLE h) noexcept { ::CloseHandle(h); }
inline void free_library(HMODULE m) noexcept { ::FreeLibrary(m); }
}  // namespace detail

using unique_hwnd = unique_handle<HWND, detail::destroy_hwnd>;
using unique_hfont = unique_handle<HFONT, detail::delete_gdi>;
using unique_hbitmap = unique_handle<HBITMAP, detail::delete_gdi>;
using unique_hbrush = unique_handle<HBRUSH, detail::delete_gdi>;
using unique_hdc = unique_handle<HDC, detail::delete_dc>;
using unique_hicon = unique_handle<HICON, detail::destroy_icon>;
using unique_hmenu = unique_handle<HMENU, detail::destroy_menu>;
using unique_handle_t = unique_handle<HANDLE, detail::close_handle>;
using unique_hmodule = unique_handle<HMODULE, detail::free_library>;

// A file or search handle of CreateFileW and friends, whose "none" is INVALID_HANDLE_VALUE.
class unique_file {
public:
    unique_file() = default;
    explicit unique_file(HANDLE h) noexcept : h_(h) {}
    unique_file(const unique_file&) = delete;
    unique_file& operator=(const unique_file&) = delete;
    unique_file(unique_file&& o) noexcept : h_(std::exchange(o.h_, INVALID_HANDLE_VALUE)) {}
    unique_file& operator=(unique_file&& o) noexcept {
        reset(std::exchange(o.h_, INVALID_HANDLE_VALUE));
        return *this;
    }
    ~unique_file() { reset(); }
    HANDLE get() const noexcept { return h_; }
    // Null counts as empty too, because some calls that return a HANDLE report failure with null
    // instead of INVALID_HANDLE_VALUE.
    explicit operator bool() const noexcept { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    void reset(HANDLE h = INVALID_HANDLE_VALUE) noexcept {
        if (*this) ::CloseHandle(h_);
        h_ = h;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// A DC from GetDC, released to its window.
class unique_window_dc {
public:
    // A null window yields the DC of the whole screen. The window is kept because ReleaseDC needs
    // the same one again.
    explicit unique_window_dc(HWND w) noexcept : w_(w), dc_(::GetDC(w)) {}
    unique_window_dc(const unique_window_dc&) = delete;
    unique_window_dc& operator=(const unique_window_dc&) = delete;
    ~unique_window_dc() { if (dc_) ::ReleaseDC(w_, dc_); }
    HDC get() const noexcept { return dc_; }
private:
    HWND w_;
    HDC dc_;
};

// BeginPaint/EndPaint as a scope.
class unique_hdc_paint {
public:
    // Construct it only while handling WM_PAINT. BeginPaint also marks the update region as
    // painted, which stops Windows from sending the message again.
    explicit unique_hdc_paint(HWND w) noexcept : w_(w) { dc_ = ::BeginPaint(w, &ps_); }
    unique_hdc_paint(const unique_hdc_paint&) = delete;
    unique_hdc_paint& operator=(const unique_hdc_paint&) = delete;
    ~unique_hdc_paint() { ::EndPaint(w_, &ps_); }
    HDC get() const noexcept { return dc_; }
    const PAINTSTRUCT& info() const noexcept { return ps_; }
private:
    HWND w_;
    // Filled by BeginPaint and needed unchanged by EndPaint, so info() gives out only a const
    // view.
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects an object into a DC for the scope, then puts the old one back.
class select_object {
public:
    // Scopes on the same DC must end in reverse order, or an older object is put back while a
    // later one should still be selected.
    select_object(HDC dc, HGDIOBJ o) noexcept : dc_(dc), old_(::SelectObject(dc, o)) {}
    select_object(const select_object&) = delete;
    select_object& operator=(const select_object&) = delete;
    ~select_object() { ::SelectObject(dc_, old_); }
private:
    HDC dc_;
    HGDIOBJ old_;
};

// Runs a callable when the scope is left, by return or by exception, unless release() was called
// first. The callable must not throw: it runs in a destructor, where an escaping exception ends
// the program.
template <typename F>
class scope_exit {
public:
    explicit scope_exit(F f) noexcept : f_(std::move(f)) {}
    scope_exit(const scope_exit&) = delete;
    scope_exit& operator=(const scope_exit&) = delete;
    ~scope_exit() { if (armed_) f_(); }
    void release() noexcept { armed_ = false; }
private:
    F f_;
    bool armed_ = true;
};

}  // namespace win32
