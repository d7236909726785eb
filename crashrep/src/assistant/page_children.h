// The page's controls as child windows, made from its model and layout:
// buttons and check boxes (owner-drawn in the crash reporter's style unless a
// button asks for a plain one), labels, edits and images.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "crashrep/page_layout.h"
#include "crashrep/page_model.h"
#include "image_control.h"
#include "page_look.h"

namespace crashrep {

struct PageChildren {
    std::vector<HWND> windows;                           // by control index; null: none (a hidden button)
    std::vector<std::unique_ptr<ImageControl>> images;   // by control index
};

// The sizes of texts in the page's fonts, for the layout.
PageTextMetrics MeasurePageTexts(HDC dc, const look::PageFonts& fonts);

// An image with a File of its own and no picture from its handler takes that
// file's picture; a relative name is taken from the executable's folder.
void LoadPictureFiles(PageModel& page);

// Raises EOutOfResources when a window cannot be made.
PageChildren CreatePageChildren(HWND page, const PageModel& model, const PageLayout& layout, HFONT font);

// The window id of the control at `index`.
int ChildId(int index);

}  // namespace crashrep
