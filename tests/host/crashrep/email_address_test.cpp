/*
 * Checks which texts pass as an email address. The check is a plain one on characters and
 * positions and not a full parser: it refuses some unusual addresses and accepts some odd ones.
 */
#include <gtest/gtest.h>

#include "crashrep/email_address.h"

namespace crashrep {
namespace {

TEST(EmailAddress, TheCheckFollowsItsFourRules) {
    // Just one at sign is allowed, neither first nor directly followed by a full stop, and a full
    // stop must come somewhere after it. The text may not begin or end with a full stop. Blanks
    // are not trimmed, so one at the end is enough to fail. Two full stops in a row do pass, on
    // either side of the at sign, as long as the second side does not start with one.
    const struct {
        const char* text;
        bool passes;
        const char* why;
    } cases[] = {
        {"jane.doe@example.com", true, "an ordinary address"},
        {"o'brien@example.com", true, "an apostrophe"},
        {"jane+bugs@example.com", true, "a plus sign"},
        {"jane..doe@example.com", true, "two full stops in a row"},
        {"jane.@example.com", true, "a full stop right before the at sign"},
        {"a-b_c@x-y.z", true, "hyphens and underscores"},
        {"ABC123@EXAMPLE.ORG", true, "capitals and digits"},
        {"a@b..c", true, "full stops in a row after the at sign's first"},
        {"jane doe@example.com", false, "a blank"},
        {"jane@example.com ", false, "a trailing blank"},
        {"jane\t@example.com", false, "a control character"},
        {"jane@doe@example.com", false, "two at signs"},
        {"@example.com", false, "the at sign first"},
        {"jane@.example.com", false, "a full stop right after the at sign"},
        {"jane@example", false, "no full stop after the at sign"},
        {"jane.doe@example", false, "a full stop only before the at sign"},
        {".jane@example.com", false, "beginning with a full stop"},
        {"jane@example.com.", false, "ending with a full stop"},
        {"jane", false, "no at sign"},
        {"", false, "empty"},
        {"j\xe4ne@example.com", false, "a letter beyond A to Z"},
        {"jane,doe@example.com", false, "a comma"},
        {"jane@exa!mple.com", false, "another sign"},
    };
    for (const auto& c : cases) EXPECT_EQ(EmailAddressPasses(c.text), c.passes) << c.why << ": \"" << c.text << '"';
}

}  // namespace
}  // namespace crashrep
