/*
 * Holds font state and turns it into a GDI font on demand, and converts colours from streams and
 * the system. Setters and Assign go through Changed, which drops the cached handle and tells the
 * listener; Handle builds a new font the next time one is asked for. ReadProperty feeds stream
 * values into the same setters, so loading a font notifies just as code does.
 */
#include "ui/graphics.h"

#include "runtime/exceptions.h"
#include "ui/values.h"

namespace ui {

TColor SystemColor(int index) { return static_cast<TColor>(::GetSysColor(index)) & 0xFFFFFFu; }

TColor ColorValue(const std::string& property, const formstream::Value& v) {
    static const std::pair<const char*, TColor> names[] = {
        {"clWhite", clWhite}, {"clBlack", clBlack}, {"clBlue", clBlue}, {"clSilver", clSilver},
        {"clNavy", clNavy}, {"clWindowText", clWindowText}, {"clWindow", clWindow},
        {"clBtnFace", clBtnFace},
    };
    if (v.IsInteger()) return static_cast<TColor>(IntValue(property, v));
    return EnumValue(property, v, names);
}

void TFont::Changed() {
    // The handle goes before the listener is called, so a listener that asks for Handle gets the
    // new font.
    handle_.reset();
    if (OnChange) OnChange();
}

void TFont::SetName(std::wstring n) { if (n != name_) { name_ = std::move(n); Changed(); } }
void TFont::SetHeight(int h) { if (h != height_) { height_ = h; Changed(); } }
void TFont::SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
void TFont::SetCharset(BYTE c) { if (c != charset_) { charset_ = c; Changed(); } }
void TFont::SetStyle(unsigned s) { if (s != style_) { style_ = s; Changed(); } }

// Copies all five attributes before a single notification; equal fonts cause none, and OnChange
// stays with its own font.
void TFont::Assign(const TFont& other) {
    if (name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
        charset_ == other.charset_ && style_ == other.style_)
        return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    charset_ = other.charset_;
    style_ = other.style_;
    Changed();
}

bool TFont::ReadProperty(const std::string& name, const formstream::Value& v) {
    static const std::pair<const char*, BYTE> charsets[] = {
        {"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET},
        {"SYMBOL_CHARSET", SYMBOL_CHARSET}, {"OEM_CHARSET", OEM_CHARSET},
    };
    static const std::pair<const char*, unsigned> styles[] = {
        {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut},
    };
    const std::string full = "Font." + name;
    if (name == "Name") SetName(TextValue(full, v));
    else if (name == "Height") SetHeight(IntValue(full, v));
    else if (name == "Color") SetColor(ColorValue(full, v));
    else if (name == "Charset") SetCharset(v.IsInteger() ? static_cast<BYTE>(IntValue(full, v)) : EnumValue(full, v, charsets));
    else if (name == "Style") {
        // Starts from zero, so the stream's set replaces the old style: [fsBold, fsItalic] gives
        // fsBold | fsItalic, and an empty set clears it.
        unsigned s = 0;
        for (const auto& id : SetValue(full, v)) {
            formstream::Value one = formstream::Value::Ident(id);
            s |= EnumValue(full, one, styles);
        }
        SetStyle(s);
    } else
        return false;
    return true;
}

LOGFONTW TFont::LogFont() const {
    LOGFONTW lf{};
    lf.lfHeight = height_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = charset_;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    // lfFaceName has room for 31 characters and the terminator; _TRUNCATE cuts a longer name
    // instead of failing.
    wcsncpy_s(lf.lfFaceName, name_.c_str(), _TRUNCATE);
    return lf;
}

// The font object keeps ownership of the result, which stays valid until the next Changed or the
// font's end.
HFONT TFont::Handle() const {
    if (!handle_) {
        const LOGFONTW lf = LogFont();
        handle_.reset(::CreateFontIndirectW(&lf));
        if (!handle_) throw runtime::EOutOfResources(L"Out of system resources");
    }
    return handle_.get();
}

int TextHeightOf(const TFont& font) {
    win32::unique_window_dc dc(nullptr);
    win32::select_object font_in(dc.get(), font.Handle());
    SIZE size{};
    ::GetTextExtentPoint32W(dc.get(), L"0", 1, &size);
    return size.cy;
}

}  // namespace ui
