#include "main_icon.h"

#include "icon_art.h"

namespace tarnwick::icon {

Bytes main_icon_file() {
    std::vector<Image> images;
    for (int size : {48, 32, 24, 16}) {
        const art::Canvas canvas = draw_main_icon(size);
        images.push_back(encode(canvas, 8));
        images.push_back(encode(canvas, 32));
    }
    return ico_file(images);
}

}  // namespace tarnwick::icon
