// Colours and fonts.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/classes.h"
#include "win32/handles.h"

namespace ui {

// Red in the low byte; a high byte of 0xFF names a system colour by its index.
using TColor = std::int32_t;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clNavy = 0x800000;
constexpr TColor clWindowText = static_cast<TColor>(0xFF000000u | COLOR_WINDOWTEXT);
constexpr TColor clWindow = static_cast<TColor>(0xFF000000u | COLOR_WINDOW);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF000000u | COLOR_BTNFACE);

COLORREF ColorToRGB(TColor c);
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
