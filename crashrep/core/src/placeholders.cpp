/*
 * Replaces %name% placeholders in configured texts, ignoring ASCII case in the names. Both public
 * functions pass their own list of names to Expand, which leaves unknown names as they stand.
 */
#include "crashrep/placeholders.h"

#include <initializer_list>
#include <utility>

#include "text_util.h"

namespace crashrep {

namespace {

using Replacements = std::initializer_list<std::pair<std::string_view, std::string_view>>;

std::string Expand(std::string_view text, Replacements replacements) {
    std::string out;
    while (!text.empty()) {
        const std::size_t open = text.find('%');
        // Without a further "%" the position is npos, and substr then yields the whole rest.
        out.append(text.substr(0, open));
        if (open == std::string_view::npos) break;
        text.remove_prefix(open);
        const std::size_t close = text.find('%', 1);
        bool replaced = false;
        if (close != std::string_view::npos) {
            // In "%appname%" the closing "%" is at 8, so the name is the 7 characters from 1.
            const std::string_view name = text.substr(1, close - 1);
            for (const auto& [key, value] : replacements) {
                if (detail::EqualsIgnoringAsciiCase(name, key)) {
                    // The value goes straight to the output and is not scanned again, so a "%"
                    // inside an exception message cannot start another placeholder.
                    out.append(value);
                    text.remove_prefix(close + 1);
                    replaced = true;
                    break;
                }
            }
        }
        // Not a placeholder: keep the "%" and look again from the next byte, so
        // "100% %appname%" still finds the name.
        if (!replaced) {
            out.push_back('%');
            text.remove_prefix(1);
        }
    }
    return out;
}

}  // namespace

std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues& v) {
    return Expand(text, {{"appname", detail::FileNameOf(v.appPath)},
                         {"modname", detail::FileNameOf(v.modulePath)},
                         {"exceptMsg", v.exceptMsg},
                         {"bugReport", v.bugReport}});
}

// A file name gets the stems only. The message and report placeholders are not offered here and
// stay in the text unexpanded.
std::string ExpandBugRepFile(std::string_view text, const PlaceholderValues& v) {
    return Expand(text, {{"appname", detail::StemOf(v.appPath)}, {"modname", detail::StemOf(v.modulePath)}});
}

}  // namespace crashrep
