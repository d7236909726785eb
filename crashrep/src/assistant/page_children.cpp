/*
 * Turns a page's model and layout into child windows, and prepares what they need. A measuring
 * step hands the layout functions that size text in the page's fonts, a loading step puts pictures
 * from files into the model, and a creating step makes a window for each control whose rectangle
 * is not empty. Windows, image objects and ids all go by the control's index, so one index finds
 * them all. File pictures must be loaded before the windows are made, because an image control is
 * given its picture as it is created.
 */
#include "page_children.h"

#include "screenshot.h"
#include "program_paths.h"
#include "runtime/exceptions.h"
#include "win32/handles.h"

namespace crashrep {

namespace {

// Control 3 gets id 103. Starting at 100 keeps the ids clear of small standard ones such as IDOK
// and IDCANCEL.
constexpr int kFirstControlId = 100;

HWND Child(HWND page, int index, const wchar_t* cls, const std::wstring& text, DWORD style, const RECT& r,
           bool enabled, HFONT font) {
    // For a child window the menu argument carries the control id, which is why the id is cast to
    // HMENU.
    HWND w = ::CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | (enabled ? 0 : WS_DISABLED) | style,
                               r.left, r.top, r.right - r.left, r.bottom - r.top, page,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(ChildId(index))),
                               ::GetModuleHandleW(nullptr), nullptr);
    // Callers can rely on a non-null window, since a failed creation leaves by exception.
    if (!w) throw runtime::EOutOfResources(L"Error creating window");
    ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
}

// The edit sits inside the frame that the page draws: a one-line edit with
// room round its text, a multi-line one against the frame with its text
// rectangle drawn in, so that the scroll bar meets the frame.
HWND Edit(HWND page, int index, const PageControl& c, const RECT& frame, bool enabled, HFONT font) {
    const bool multiLine = c.lines > 1;
    const int inner = PageLook::kEditPadding;
    RECT r = frame;
    // One pixel in on each side leaves the frame line drawn by the page uncovered.
    if (multiLine) ::InflateRect(&r, -1, -1);
    else ::InflateRect(&r, -inner, -inner);
    const DWORD style = multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : ES_AUTOHSCROLL;
    HWND edit = Child(page, index, L"EDIT", FromAnsi(c.text), style, r, enabled, font);
    // The window already starts one pixel inside the frame, so the text rectangle moves in by
    // inner - 1 more, and the text begins as far from the frame as in a one-line edit.
    // EM_SETRECTNP works on multi-line edits only.
    if (multiLine) {
        RECT text{};
        ::GetClientRect(edit, &text);
        ::InflateRect(&text, -(inner - 1), -(inner - 1));
        ::SendMessageW(edit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
    }
    return edit;
}

}  // namespace

int ChildId(int index) { return kFirstControlId + index; }

// The returned functions keep the DC and the font handles, not copies of the fonts, so they may be
// called only while both `dc` and `fonts` are alive.
PageTextMetrics MeasurePageTexts(HDC dc, const look::PageFonts& fonts) {
    PageTextMetrics m;
    TEXTMETRICW tm{};
    {
        const win32::select_object font(dc, fonts.normal.get());
        ::GetTextMetricsW(dc, &tm);
        m.lineHeight = tm.tmHeight;
    }
    {
        const win32::select_object font(dc, fonts.bold.get());
        ::GetTextMetricsW(dc, &tm);
        m.headingHeight = tm.tmHeight;
    }
    auto width = [dc](HFONT font, std::string_view text) {
        const win32::select_object selected(dc, font);
        const std::wstring wide = FromAnsi(text);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    };
    HFONT normal = fonts.normal.get(), bold = fonts.bold.get();
    m.textWidth = [=](std::string_view t) { return width(normal, t); };
    m.headingWidth = [=](std::string_view t) { return width(bold, t); };
    m.wrappedHeight = [dc, normal](std::string_view text, int w) {
        const win32::select_object selected(dc, normal);
        const std::wstring wide = FromAnsi(text);
        // DT_CALCRECT keeps the width and moves the bottom down to fit the wrapped lines; with the
        // top at 0, the bottom is the height.
        RECT r{0, 0, w, 0};
        // The rules with which a static control wraps its text.
        ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r,
                    DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        return static_cast<int>(r.bottom);
    };
    return m;
}

void LoadPictureFiles(PageModel& page) {
    const int n = static_cast<int>(page.Controls().size());
    for (int i = 0; i < n; ++i) {
        const PageControl& c = page.Control(i);
        // A picture already in the model wins over the file, so this can run after a handler has
        // set one.
        if (c.kind != ControlKind::Image || c.file.empty() || page.PictureOf(i)) continue;
        std::wstring path = FromAnsi(c.file);
        // "C:\a.bmp" and "\\server\a.bmp" count as absolute; "img\a.bmp" gets the program folder
        // in front, and so does a name with a single leading backslash. The size test guards the
        // look at path[1].
        const bool absolute = path.size() > 1 && (path[1] == L':' || (path[0] == L'\\' && path[1] == L'\\'));
        if (!absolute) path = ProgramFolder() + L"\\" + path;
        // A file that gives no picture is passed over, and the image stays without one.
        if (std::optional<Picture> picture = ReadPictureFile(path)) page.SetPicture(i, std::move(*picture));
    }
}

PageChildren CreatePageChildren(HWND page, const PageModel& model, const PageLayout& layout, HFONT font) {
    const int n = static_cast<int>(model.Controls().size());
    PageChildren children;
    children.windows.assign(n, nullptr);
    children.images.resize(n);
    for (int i = 0; i < n; ++i) {
        const PageControl& c = model.Control(i);
        const RECT place = ToRect(layout.controls[i]);
        // An empty rectangle means no window: the entry stays null, and users of the vector have
        // to check for that.
        if (::IsRectEmpty(&place)) continue;
        const bool enabled = model.Enabled(i);
        HWND& w = children.windows[i];
        switch (c.kind) {
        case ControlKind::Button:
            w = Child(page, i, L"BUTTON", FromAnsi(ShownCaption(c)), c.noOwnerDraw ? BS_PUSHBUTTON : BS_OWNERDRAW,
                      place, enabled, font);
            break;
        case ControlKind::CheckBox:
            w = Child(page, i, L"BUTTON", FromAnsi(c.caption), BS_OWNERDRAW, place, enabled, font);
            break;
        case ControlKind::Label:
            w = Child(page, i, L"STATIC", FromAnsi(ShownCaption(c)), SS_LEFT | SS_NOPREFIX, place, enabled, font);
            break;
        case ControlKind::Edit: w = Edit(page, i, c, place, enabled, font); break;
        case ControlKind::Image:
            // The ImageControl is owned by `images`; `windows` holds just its handle, so that
            // images can be looked up like the other controls.
            children.images[i] = std::make_unique<ImageControl>(page, ChildId(i), layout.controls[i], c);
            children.images[i]->SetPicture(model.PictureOf(i));
            w = children.images[i]->Window();
            break;
        }
    }
    return children;
}

}  // namespace crashrep
