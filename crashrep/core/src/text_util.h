// The few text rules that the settings' list formats and the report share.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crashrep::detail {

// Without leading and trailing blanks and control characters (every byte up to
// the blank), the same rule for every list entry and report entry.
std::string_view Trim(std::string_view text);

// Pieces between any of the separator bytes, untrimmed; an empty text gives one
// empty piece, as every other empty run does.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

// The file name of a path: what follows its last "\" , "/" or ":".
std::string_view FileNameOf(std::string_view path);

// The file name without its last extension ("a.b.exe" -> "a.b"); a name that
// only begins with a full stop keeps it.
std::string_view StemOf(std::string_view path);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

}  // namespace crashrep::detail
