/*
 * Checks how the text that lists a report's attachments is split into items. A bar separates
 * items, and a greater-than sign separates an item's file, send name, zip and field.
 */
#include <gtest/gtest.h>

#include "crashrep/attachments.h"
#include "test_support.h"

namespace crashrep {
namespace {

using A = Attachment;

TEST(Attachments, ItemsHaveFileSendNameZipAndField) {
    // A missing send name falls back to the file's name without its folder, as in
    // "a.log>>pack.zip", which is sent as a.log inside pack.zip. An item without a file is dropped
    // whatever else it names, and a fifth part is ignored.
    const struct {
        const char* addAttachs;
        std::vector<A> attachments;
    } cases[] = {
        {"tarnwick.log>tarnwick.log>", {{"tarnwick.log", "tarnwick.log", "", ""}}},
        {"tarnwick.log", {{"tarnwick.log", "tarnwick.log", "", ""}}},
        {"logs\\run.log", {{"logs\\run.log", "run.log", "", ""}}},  // sent under its own name, no folder
        {"C:/data/a.cfg>settings.txt>extra.zip>cfgField", {{"C:/data/a.cfg", "settings.txt", "extra.zip", "cfgField"}}},
        {"a.log>>pack.zip", {{"a.log", "a.log", "pack.zip", ""}}},
        {" a.log > b.log |c.log", {{"a.log", "b.log", "", ""}, {"c.log", "c.log", "", ""}}},
        {"a>b>c>d>ignored", {{"a", "b", "c", "d"}}},
        {"||>name-only>|", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseAttachments(c.addAttachs), c.attachments) << c.addAttachs;
}

TEST(Attachments, TheProgramAttachesItsLogFileUnderItsOwnName) {
    EXPECT_EQ(ParseAttachments(test::ProgramSettings().Text("AddAttachs")),
              (std::vector<A>{{"tarnwick.log", "tarnwick.log", "", ""}}));
}

}  // namespace
}  // namespace crashrep
