// What a process's first PNG decode costs: Wine's GDI+ loads its image codecs
// then, and tarnwick's first paint pays that for its key cap.
#pragma once
#include <optional>
#include <string>

// Milliseconds to decode the PNG file with GDI+, GDI+ started just before.
// Meaningful once a process, before anything else has decoded a picture.
std::optional<double> first_png_decode_ms(const std::wstring& path);
