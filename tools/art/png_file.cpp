/*
 * Converts a canvas to 8-bit RGBA and encodes such an image as a PNG in memory. png_file checks
 * the size of the pixel buffer, then hands the image to a PngWriter made for that one call. The
 * writer owns libpng's two structs, gathers the output through a callback, and turns libpng's
 * longjmp errors into a C++ exception once control is back in ordinary code.
 */
#include "png_file.h"

#include <png.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace tarnwick::art {

namespace {

class PngWriter {
public:
    PngWriter() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message_, on_error, nullptr);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (info_ == nullptr) {
            // The destructor does not run when a constructor throws, so the struct must be freed
            // here.
            png_destroy_write_struct(&png_, nullptr);
            throw std::runtime_error("libpng: out of memory");
        }
        png_set_write_fn(png_, &out_, append, nullptr);
    }
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    // libpng keeps the addresses of message_ and out_, and a copy would free the same structs
    // twice.
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    Bytes write(const Rgba8Image& image, const PngTags* tags) {
        // The row table lives in this frame, outside the one that longjmp returns to, so its
        // destructor still runs after an error.
        std::vector<png_bytep> rows;
        for (int y = 0; y < image.height; ++y) {
            rows.push_back(const_cast<png_bytep>(image.pixels.data()) + static_cast<std::size_t>(y) * image.width * 4);
        }
        if (!write_rows(image, tags, rows.data())) throw std::runtime_error("libpng: " + message_);
        // Moving the output away makes the writer good for one image only.
        return std::move(out_);
    }

private:
    [[noreturn]] static void on_error(png_structp png, png_const_charp message) {
        *static_cast<std::string*>(png_get_error_ptr(png)) = message;
        // libpng's error handler must not return; the jump lands at the setjmp in write_rows.
        png_longjmp(png, 1);
    }

    // libpng hands over the file in pieces, in order, so appending rebuilds it.
    static void append(png_structp png, png_bytep data, std::size_t size) {
        auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
        out->insert(out->end(), data, data + size);
    }

    // libpng reports errors by longjmp to here, so this frame holds nothing with a destructor.
    bool write_rows(const Rgba8Image& image, const PngTags* tags, png_bytepp rows) {
        // Returns 0 when first called and non-zero after a jump from on_error. It has to come
        // before the libpng calls it guards.
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_IHDR(png_, info_, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (tags != nullptr) {
            // Fixed point: 45455 means a gamma of 0.45455.
            png_set_gAMA_fixed(png_, info_, static_cast<png_fixed_point>(tags->gamma));
            png_set_pHYs(png_, info_, tags->pixels_per_metre, tags->pixels_per_metre, PNG_RESOLUTION_METER);
            const PngTime& t = tags->modified;
            png_time time{static_cast<png_uint_16>(t.year), static_cast<png_byte>(t.month), static_cast<png_byte>(t.day),
                          static_cast<png_byte>(t.hour),  static_cast<png_byte>(t.minute),
                          static_cast<png_byte>(t.second)};
            png_set_tIME(png_, info_, &time);
        }
        png_set_compression_level(png_, 9);
        // The header and tags must be set by now, as this writes the chunks that precede the
        // pixels.
        png_write_info(png_, info_);
        png_write_image(png_, rows);
        png_write_end(png_, info_);
        return true;
    }

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string message_;
    Bytes out_;
};

}  // namespace

Rgba8Image to_rgba8(const Canvas& canvas) {
    // Rounds to nearest: 0.5 becomes 127.5 and then 128. Canvas::at keeps the input within 0 to 1.
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    Rgba8Image image{canvas.width(), canvas.height(), {}};
    image.pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Colour c = canvas.at(x, y);
            // Tests the rounded byte, not the double: alpha 0.001 gives 0.255, which rounds to 0.
            if (byte(c.a) == 0) {
                image.pixels.insert(image.pixels.end(), {0, 0, 0, 0});
            } else {
                image.pixels.insert(image.pixels.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
            }
        }
    }
    return image;
}

Bytes png_file(const Rgba8Image& image, const PngTags* tags) {
    // The row pointers are computed from width and height alone, so a short buffer would be read
    // past its end.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw std::invalid_argument("4 bytes for each pixel");
    }
    return PngWriter().write(image, tags);
}

}  // namespace tarnwick::art
