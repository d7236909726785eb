// The page numbers that the crash reporter's assistant pages show, read from
// the screen: boxes at the right of the white heading band, the current one
// filled with the accent colour.
#pragma once
#include <windows.h>

namespace e2e {

struct page_numbers {
    int count = 0;
    int current = 0;  // from 1; 0: none marked
};

// Read from a settled capture of the page's client area.
page_numbers page_numbers_shown(HWND page);

}  // namespace e2e
