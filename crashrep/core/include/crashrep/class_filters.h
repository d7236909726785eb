// Which of the class filters takes an exception, and what it then asks for:
// filter 1 ("F1..." settings), filter 2 ("F2...") or else the general rule ("Gn...").
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "crashrep/settings.h"

namespace crashrep {

enum class FilterId { Filter1, Filter2, General };

enum class ShowConfig : std::int32_t {
    FullBox = 0,
    Assistant = 1,         // the filter's assistant in place of a box
    ShortBoxDetails = 2,   // short message box with OK and Details
    ShortBoxOk = 3,        // short message box with OK alone
    Nothing = 4,
};

struct ExceptionRule {
    FilterId filter = FilterId::General;
    bool noBugRep = false;
    bool noScrShot = false;
    bool noHandlers = false;
    bool noSuspend = false;
    // Already settled: Assistant only when the assistant named exists, else
    // FullBox; a stored value outside 0 to 4 also shows the full box.
    ShowConfig show = ShowConfig::FullBox;
    std::string assistant;  // the filter's Assis setting, as stored
    bool operator==(const ExceptionRule&) const = default;
};

// "Is the exception of this class, or of one derived from it?"
using ClassTest = std::function<bool(std::string_view className)>;

// A class list of a filter: names separated by ",", ";" or "|", blanks
// trimmed, empty names dropped.
std::vector<std::string> ParseClassList(std::string_view classes);

// Filter 1 when its list names a class that the test accepts, else filter 2
// likewise, else the general rule. An empty list takes nothing.
ExceptionRule RuleFor(const Settings& settings, const ClassTest& isA);

}  // namespace crashrep
