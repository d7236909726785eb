// The placeholders of the settings' texts, filled in when a text is used.
#pragma once
#include <string>
#include <string_view>

namespace crashrep {

struct PlaceholderValues {
    std::string appPath;     // the executable, with or without its folder
    std::string modulePath;  // the module in which the exception occurred
    std::string exceptMsg;   // the exception's message
    std::string bugReport;   // the whole report's text
};

// "%appname%" and "%modname%" become the file names (extension kept, folder
// dropped), "%exceptMsg%" and "%bugReport%" their texts. Names match in any
// ASCII case; an unknown "%...%" stays as it is, and inserted texts are not
// expanded again.
std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues& values);

// BugRepFile's rule: there "%appname%" and "%modname%" stand for the file
// names without their extensions; the message and the report, which may hold
// any character, have no place in a file name and stay unexpanded.
std::string ExpandBugRepFile(std::string_view text, const PlaceholderValues& values);

}  // namespace crashrep
