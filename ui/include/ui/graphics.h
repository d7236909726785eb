// Colours and fonts.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/classes.h"
#include "ui/color.h"
#include "win32/handles.h"

namespace ui {

// GetSysColor by COLOR_* index, as a SysColorFn.
TColor SystemColor(int index);
// The RGB that a colour value shows, as GDI takes it.
inline COLORREF ColorToRGB(TColor c) { return ResolveColor(c, &SystemColor); }
// A colour name ("clWhite") or number from a stream.
TColor ColorValue(const std::string& property, const formstream::Value& v);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont : public TPersistent {
public:
    std::wstring Name() const { return name_; }
    int Height() const { return height_; }
    TColor Color() const { return color_; }
    BYTE Charset() const { return charset_; }
    unsigned Style() const { return style_; }
    void SetName(std::wstring n);
    void SetHeight(int h);
    void SetColor(TColor c);
    void SetCharset(BYTE c);
    void SetStyle(unsigned s);
    void Assign(const TFont& other);

    // "Font.Height" and friends, with the "Font." part already removed.
    bool ReadProperty(const std::string& name, const formstream::Value& v);

    LOGFONTW LogFont() const;
    HFONT Handle() const;  // made on first use, remade after a change
    std::function<void()> OnChange;

private:
    void Changed();
    std::wstring name_ = L"Tahoma";
    int height_ = -11;
    TColor color_ = clWindowText;
    BYTE charset_ = DEFAULT_CHARSET;
    unsigned style_ = 0;
    mutable win32::unique_hfont handle_;
};

// Text height of "0" in a font on the screen, as the form scaling measures it.
int TextHeightOf(const TFont& font);

}  // namespace ui
