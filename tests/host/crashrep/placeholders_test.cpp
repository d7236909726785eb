/*
 * Checks the two ways of putting names into texts with placeholders, over one shared set of
 * values. ExpandPlaceholders inserts file names with their extension as well as the two messages,
 * while ExpandBugRepFile inserts file names without extension and leaves %exceptMsg% as it stands.
 * The tests walk tables of texts and expected results, printing the text when one differs.
 */
#include <gtest/gtest.h>

#include "crashrep/placeholders.h"

namespace crashrep {
namespace {

// One path uses backslashes and the other slashes, so the bare names expected below show that the
// directory is cut off at either separator.
const PlaceholderValues kValues{"C:\\Program Files\\Tarnwick\\tarnwick.exe", "C:/Windows/System32/advapi32.dll",
                                "Failed to set data for 'Scancode Map'", "the report %appname%"};

TEST(Placeholders, TextsGetFileNamesWithExtensionsAndTheMessages) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"%appname%", "tarnwick.exe"},
        {"The file \"%modname%\" seems to be corrupt!", "The file \"advapi32.dll\" seems to be corrupt!"},
        {"%exceptMsg%", "Failed to set data for 'Scancode Map'"},
        {"%bugReport%", "the report %appname%"},  // an inserted text is not expanded again
        {"%APPNAME% / %ExceptMsg%", "tarnwick.exe / Failed to set data for 'Scancode Map'"},
        {"%unknown% stays, %appname", "%unknown% stays, %appname"},
        {"100% %appname%", "100% tarnwick.exe"},
        {"%%appname%%", "%tarnwick.exe%"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandPlaceholders(c.text, kValues), c.expanded) << c.text;
}

TEST(Placeholders, TheBugReportFileTakesTheNamesWithoutExtension) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"bugreport.txt", "bugreport.txt"},
        {"%appname%-bugreport.txt", "tarnwick-bugreport.txt"},
        {"logs\\%modname%.txt", "logs\\advapi32.txt"},
        {"%exceptMsg%.txt", "%exceptMsg%.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandBugRepFile(c.text, kValues), c.expanded) << c.text;
    // Just the last extension goes, so tar.nwick.exe gives tar.nwick, and a name without a dot is
    // taken whole.
    EXPECT_EQ(ExpandBugRepFile("%appname%.txt", {"tar.nwick.exe", "", "", ""}), "tar.nwick.txt");
    EXPECT_EQ(ExpandBugRepFile("%appname%.txt", {"noext", "", "", ""}), "noext.txt");
}

}  // namespace
}  // namespace crashrep
