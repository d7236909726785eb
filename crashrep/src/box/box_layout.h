// Where the exception box puts its parts. The application buttons stand in a
// column at the right edge; the report buttons stand side by side from the left
// edge, level with the lowest application button; the icon sits top left with
// the text right of it, wrapped to the room left of the column. A text that
// does not fit above the report buttons widens the box, up to a limit, and then
// moves the buttons down, the column with the row. The detailed form's pages
// fill what lies below the buttons.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

namespace crashrep::box {

struct BoxLayoutInput {
    int margin = 0;
    int gap = 0;        // between neighbouring buttons
    int columnGap = 0;  // at least between the report buttons (or the text) and the column
    int iconSize = 0;
    int minTextWidth = 0;
    SIZE button{};      // every button's size
    int applicationButtons = 0;
    int reportButtons = 0;
    // The height of the text wrapped to a width.
    std::function<int(int width)> textHeight;
    // Wanted client size; the layout grows it to what its parts need. The
    // height counts only with pages.
    SIZE client{};
    // How wide a long text may make the box.
    int maxClientWidth = 0;
    bool pages = false;
    int minPagesHeight = 0;
};

struct BoxLayout {
    SIZE client{};
    RECT icon{};
    RECT text{};
    std::vector<RECT> applicationButtons;  // top to bottom
    std::vector<RECT> reportButtons;       // left to right
    RECT pages{};                          // empty without pages
};

BoxLayout LayOutBox(const BoxLayoutInput& in);

}  // namespace crashrep::box
