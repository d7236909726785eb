/*
 * Turns the text held by a value into UTF-16, choosing the decoder by the value's type because the
 * stored bytes do not tell their encoding. Single-byte text maps byte by byte; UTF-8 is decoded to
 * code points, validated, and encoded again through the shared append function. Bad UTF-8 is
 * replaced rather than refused, so only a value of a non-text type throws.
 */
#include "formstream/component_stream.h"

#include "formstream/utf16.h"

namespace formstream {

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 code of the
// same number, as Windows' own conversion does.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::u16string FromWindows1252(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    // The unsigned loop variable matters: where char is signed, 0x80 would be negative and miss
    // the table. As written it becomes 0x20AC, while 0xE9 passes through as U+00E9.
    for (unsigned char c : s) out.push_back(c >= 0x80 && c <= 0x9F ? kHigh1252[c - 0x80] : char16_t{c});
    return out;
}

// Malformed sequences become U+FFFD, one per offending byte.
std::u16string FromUtf8(const std::string& s) {
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // Counts the continuation bytes that the lead byte announces; -1 marks a byte that cannot
        // start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        if (ok) {
            for (int k = 1; k <= extra; ++k) {
                auto c = static_cast<unsigned char>(s[i + k]);
                if ((c & 0xC0) != 0x80) { ok = false; break; }
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past the Unicode range. C0 80 decodes to
        // 0, below the two-byte minimum 0x80, and yields two U+FFFD. Testing ok first keeps an
        // extra of -1 from indexing kMin.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += 1 + extra;
    }
    return out;
}

}  // namespace

// Expects a code point no greater than 0x10FFFF. U+1F600 leaves 0xF600 after the subtraction and
// becomes D83D DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

std::u16string TextOf(const Value& v) {
    switch (v.type) {
    case ValueType::String: case ValueType::LString: case ValueType::Ident:
        return FromWindows1252(v.text);
    case ValueType::Utf8String:
        return FromUtf8(v.text);
    case ValueType::WString:
        return v.wide;
    default:
        throw StreamError("TPF0 value of type " + std::to_string(static_cast<int>(v.type)) + " is no text");
    }
}

}  // namespace formstream
