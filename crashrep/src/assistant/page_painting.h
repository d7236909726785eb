// Drawing the assistant page's own parts: the heading band with the page
// numbers, the framed panel with the frames of its edits, and the crash
// reporter's own buttons and check boxes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "crashrep/page_layout.h"
#include "page_look.h"

namespace crashrep {

struct PageBackground {
    const PageLayout& layout;
    std::wstring heading;
    int number = 1;                  // the current page, from 1
    std::vector<RECT> editFrames;    // round each edit
    std::vector<bool> editFocused;
};

void PaintPageBackground(HDC dc, const RECT& client, const PageBackground& page, const look::PageFonts& fonts);

// An owner-drawn button in the flat style: pressed, focused and disabled looks.
void PaintFlatButton(const DRAWITEMSTRUCT& item, const std::wstring& caption, HFONT font);

// An owner-drawn check box: the box, its tick when checked, the caption beside it.
void PaintFlatCheckBox(const DRAWITEMSTRUCT& item, const std::wstring& caption, bool checked, HFONT font);

}  // namespace crashrep
