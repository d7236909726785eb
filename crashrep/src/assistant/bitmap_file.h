// Pictures to and from files through WIC: the screenshot page's temporary
// Windows bitmap, and an image control's picture file.
#pragma once
#include <optional>
#include <string>

#include "crashrep/picture.h"

namespace crashrep {

// Writes a 24-bit Windows bitmap; false when WIC or the file refuses.
bool WriteBitmapFile(const Picture& picture, const std::wstring& path);

// Reads any picture file that WIC decodes (a bitmap of any depth among them);
// nothing when it cannot.
std::optional<Picture> ReadPictureFile(const std::wstring& path);

}  // namespace crashrep
