/*
 * Checks how the text of mail recipients is split at commas into pairs of name and address. A bare
 * address gets an empty name.
 */
#include <gtest/gtest.h>

#include "crashrep/mail_recipients.h"
#include "test_support.h"

namespace crashrep {
namespace {

using R = MailRecipient;

TEST(MailRecipients, EntriesAreBareAddressesOrNamesWithAnAddressInAngleBrackets) {
    const struct {
        const char* mailAddr;
        std::vector<R> recipients;
    } cases[] = {
        {"bugs@tarnwick.example", {{"", "bugs@tarnwick.example"}}},
        {"Tarnwick bug reports <bugs@tarnwick.example>", {{"Tarnwick bug reports", "bugs@tarnwick.example"}}},
        {" a@x.example , Bea B <b@x.example>,c@x.example ",
         {{"", "a@x.example"}, {"Bea B", "b@x.example"}, {"", "c@x.example"}}},
        {"<only@x.example>", {{"", "only@x.example"}}},
        {"Name < spaced@x.example > ", {{"Name", "spaced@x.example"}}},
        {"Open <open@x.example", {{"Open", "open@x.example"}}},
        {"a@x.example,, ,b@x.example,", {{"", "a@x.example"}, {"", "b@x.example"}}},
        {"Nobody <>", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMailRecipients(c.mailAddr), c.recipients) << c.mailAddr;
}

TEST(MailRecipients, TheProgramMailsOneNamedRecipient) {
    // The name contains blanks but no comma, so it stays one recipient.
    EXPECT_EQ(ParseMailRecipients(test::ProgramSettings().Text("MailAddr")),
              (std::vector<R>{{"Tarnwick bug reports", "bugs@tarnwick.example"}}));
}

}  // namespace
}  // namespace crashrep
