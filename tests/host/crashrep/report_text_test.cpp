// The bug report's entries and its text: exact bytes, CR LF throughout.
#include <gtest/gtest.h>

#include "crashrep/report_text.h"

namespace crashrep {
namespace {

using Entries = std::vector<ReportEntry>;

// Names are padded to the longest one before the colon: "exception message" has 17 characters and
// "callstack crc" 13, so the latter gets 4 spaces.
TEST(ReportText, HeaderFieldsLineUpAndSectionsFollowAfterAnEmptyLine) {
    BugReport r;
    r.SetField("exception class", "ERegistryException");
    r.SetField("exception message", "Failed to set data for 'Scancode Map'");
    r.SetField("callstack crc", "1a2b3c4d-00000000-ffffffff");
    // The body mixes LF, CR LF and a lone CR; its four lines still come out with CR LF each, the
    // last one included.
    r.SetSection("call stack", "line one\nline two\r\nline three\rline four");
    r.SetSection("modules", "tarnwick.exe");
    EXPECT_EQ(ReportText(r),
              "exception class  : ERegistryException\r\n"
              "exception message: Failed to set data for 'Scancode Map'\r\n"
              "callstack crc    : 1a2b3c4d-00000000-ffffffff\r\n"
              "\r\n"
              "call stack:\r\n"
              "line one\r\n"
              "line two\r\n"
              "line three\r\n"
              "line four\r\n"
              "\r\n"
              "modules:\r\n"
              "tarnwick.exe\r\n");
}

// With "longer" as the longest name a value starts after 6 + 2 characters, so the second line of
// "a" is indented by 8 spaces.
TEST(ReportText, AFieldsFurtherLinesStandUnderItsValueAndEmptyBodyLinesStay) {
    BugReport r;
    r.SetField("a", "first\nsecond");
    r.SetField("longer", "x");
    r.SetSection("error details", "para one\n\npara two");
    EXPECT_EQ(ReportText(r),
              "a     : first\r\n"
              "        second\r\n"
              "longer: x\r\n"
              "\r\n"
              "error details:\r\n"
              "para one\r\n"
              "\r\n"
              "para two\r\n");
}

TEST(ReportText, AnEmptyReportIsAnEmptyText) { EXPECT_EQ(ReportText(BugReport{}), ""); }

TEST(BugReport, EntriesAreTrimmedReplacedInPlaceAndRemovedWhenEmpty) {
    BugReport r;
    r.SetField("contact name", "  Ann \t");
    r.SetField("contact email", "ann@example.org");
    r.SetField("date", "today");
    r.SetField("contact name", "Bea");          // replaced where it stands
    r.SetField("contact email", " \r\n\t ");    // nothing left: removed
    r.SetField("never set", "   ");             // adds nothing
    EXPECT_EQ(r.Fields(), (Entries{{"contact name", "Bea"}, {"date", "today"}}));
    // Field returns null for a name that isn't there, so this has to stop the test before the next
    // line dereferences the pointer.
    ASSERT_NE(r.Field("date"), nullptr);
    EXPECT_EQ(*r.Field("date"), "today");
    EXPECT_EQ(r.Field("contact email"), nullptr);

    // Trimming treats line ends like blanks, so the first stack line also loses its two leading
    // spaces.
    r.SetSection("call stack", "\r\n  00401000 f\r\n");
    r.SetSection("error details", "first");
    r.SetSection("modules", "m");
    // Replacing keeps the section's place, and the empty body below then removes "modules"
    // altogether.
    r.SetSection("error details", "second");
    r.SetSection("modules", "");
    EXPECT_EQ(r.Sections(), (Entries{{"call stack", "00401000 f"}, {"error details", "second"}}));
    EXPECT_EQ(r.Section("modules"), nullptr);
}

TEST(ReportText, LinesOfAnyEndingBecomeCrLfLines) {
    EXPECT_EQ(CrLfLines("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd\r\n");
    // The second line end closes an empty line, so two ends make two lines, not three.
    EXPECT_EQ(CrLfLines("a\n\n"), "a\r\n\r\n");
    // CR CR LF reads as a lone CR followed by one CR LF pair, which makes two empty lines.
    EXPECT_EQ(CrLfLines("\r\r\n"), "\r\n\r\n");
    EXPECT_EQ(CrLfLines(""), "");
}

}  // namespace
}  // namespace crashrep
