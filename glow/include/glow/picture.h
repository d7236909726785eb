// The button's picture: a PNG file kept as its bytes, decoded at each paint.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace glow {

class TGlowPicture {
public:
    TGlowPicture() = default;

    // Keeps the bytes unchanged. Returns false (keeping them anyway, with no
    // size) when they do not start with a PNG signature and header chunk.
    bool SetData(std::span<const std::uint8_t> bytes);
    void Clear() { data_.clear(); width_ = height_ = 0; }

    const std::vector<std::uint8_t>& Data() const { return data_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Pixel size from the header chunk, 0 x 0 without a valid picture.
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<std::uint8_t> data_;
    int width_ = 0;
    int height_ = 0;
};

struct PngSize {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk; zero size when the bytes are no PNG.
PngSize ParsePngSize(std::span<const std::uint8_t> bytes);

}  // namespace glow
