/*
 * Picks the handling rule for an exception by its class: two filters are asked in turn, and the
 * general settings apply when neither takes it. One reader serves all three, as their settings
 * differ only in the prefix, such as F1NoBugRep and GnNoBugRep.
 */
#include "crashrep/class_filters.h"

#include <algorithm>

#include "crashrep/assistants.h"
#include "text_util.h"

namespace crashrep {

namespace {

ShowConfig ShowConfigOf(const Settings& settings, std::int32_t stored, const std::string& assistant) {
    // A number outside the enumeration shows the full box. The test relies on Nothing being the
    // last enumerator.
    if (stored < 0 || stored > static_cast<std::int32_t>(ShowConfig::Nothing)) return ShowConfig::FullBox;
    const auto show = static_cast<ShowConfig>(stored);
    // An assistant that cannot be found falls back to the full box as well.
    if (show == ShowConfig::Assistant && !FindAssistant(settings, assistant)) return ShowConfig::FullBox;
    return show;
}

ExceptionRule RuleOf(const Settings& settings, FilterId filter, const std::string& prefix) {
    ExceptionRule r;
    r.filter = filter;
    r.noBugRep = settings.Boolean(prefix + "NoBugRep");
    r.noScrShot = settings.Boolean(prefix + "NoScrShot");
    r.noHandlers = settings.Boolean(prefix + "NoHandlers");
    r.noSuspend = settings.Boolean(prefix + "NoSuspend");
    r.assistant = settings.Text(prefix + "Assis");
    // ShowConfigOf checks the assistant's name, so that must be read first.
    r.show = ShowConfigOf(settings, settings.Integer(prefix + "ShowCfg"), r.assistant);
    return r;
}

bool Takes(const Settings& settings, const std::string& prefix, const ClassTest& isA) {
    const std::vector<std::string> classes = ParseClassList(settings.Text(prefix + "Classes"));
    // An empty class list takes no exception.
    return std::any_of(classes.begin(), classes.end(), [&](const std::string& c) { return isA(c); });
}

}  // namespace

std::vector<std::string> ParseClassList(std::string_view classes) {
    std::vector<std::string> names;
    for (std::string_view piece : detail::Split(classes, ",;|"))
        if (const std::string_view name = detail::Trim(piece); !name.empty()) names.emplace_back(name);
    return names;
}

ExceptionRule RuleFor(const Settings& settings, const ClassTest& isA) {
    // Filter 1 wins when both filters take the class.
    if (Takes(settings, "F1", isA)) return RuleOf(settings, FilterId::Filter1, "F1");
    if (Takes(settings, "F2", isA)) return RuleOf(settings, FilterId::Filter2, "F2");
    return RuleOf(settings, FilterId::General, "Gn");
}

}  // namespace crashrep
