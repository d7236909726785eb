/*
 * Checks how assistants are found in the settings and which of their pages are shown. A definition
 * is one text of name, title and pages, stored under a numbered property; FindAssistant goes
 * through the numbers and compares names, PageResourceName turns a page's name into that of its
 * resource, and PagesToShow drops the screenshot page where it has no use.
 */
#include <gtest/gtest.h>

#include "crashrep/assistants.h"
#include "test_support.h"

namespace crashrep {
namespace {

using test::Prop;
using Pages = std::vector<std::string>;

TEST(Assistants, TheProgramsButtonsFindTheirAssistants) {
    const Settings s = test::ProgramSettings();
    const struct {
        const char* setting;
        AssistantDefinition definition;
    } cases[] = {
        {"SendAssis", {"SendAssistant", "Send Assistant", {"ContactForm", "DetailsForm", "ScrShotForm"}}},
        {"SaveAssis", {"SaveAssistant", "Save Assistant", {"ContactForm", "DetailsForm"}}},
        {"PrintAssis", {"PrintAssistant", "Print Assistant", {"ContactForm", "DetailsForm"}}},
    };
    // The button's setting holds only a name, which is then looked up among the numbered
    // definitions.
    for (const auto& c : cases) EXPECT_EQ(FindAssistant(s, s.Text(c.setting)), c.definition) << c.setting;
    EXPECT_EQ(FindAssistant(s, "sendassistant"), std::nullopt);  // names match exactly
    EXPECT_EQ(FindAssistant(s, ""), std::nullopt);
}

// The properties are stored out of order on purpose. Both Assistant1 and Assistant2 are called
// Twin, and the lower number wins although it is stored later.
TEST(Assistants, DefinitionsAreLookedAtInNumberOrderUpToTheFirstMissingNumber) {
    const Settings s(test::SettingsStream({
        Prop("Assistant2", "Twin|Second|P2"),
        Prop("Assistant1", "Twin|First|P1"),
        Prop("Assistant3", "Third|Third|P3"),
        Prop("Assistant5", "Beyond|Gap|P5"),
    }));
    EXPECT_EQ(FindAssistant(s, "Twin"), (AssistantDefinition{"Twin", "First", {"P1"}}));
    EXPECT_EQ(FindAssistant(s, "Third"), (AssistantDefinition{"Third", "Third", {"P3"}}));
    EXPECT_EQ(FindAssistant(s, "Beyond"), std::nullopt);  // Assistant4 is missing
}

TEST(Assistants, ADefinitionIsNameTitleAndPages) {
    // Blanks around each part are trimmed and empty parts among the pages are dropped, so the
    // double bar and the one at the end add no page.
    EXPECT_EQ(ParseAssistantDefinition(" A | The A | P1 || P2 |"), (AssistantDefinition{"A", "The A", {"P1", "P2"}}));
    EXPECT_EQ(ParseAssistantDefinition("OnlyName"), (AssistantDefinition{"OnlyName", "", {}}));
}

TEST(Assistants, APageIsTheResourceTcrWithItsNameInCapitals) {
    EXPECT_EQ(PageResourceName("ContactForm"), "TCRCONTACTFORM");
    EXPECT_EQ(PageResourceName("DetailsForm"), "TCRDETAILSFORM");
    EXPECT_EQ(PageResourceName("ScrShotForm"), "TCRSCRSHOTFORM");
}

TEST(Assistants, TheScreenshotPageGoesWithoutAScreenshotOrAtDepthZero) {
    const Pages all{"ContactForm", "DetailsForm", "ScrShotForm"};
    const Pages two{"ContactForm", "DetailsForm"};
    EXPECT_EQ(PagesToShow(all, true, 8), all);
    EXPECT_EQ(PagesToShow(all, false, 8), two);
    EXPECT_EQ(PagesToShow(all, true, 0), two);
    // A list that never had the screenshot page comes back unchanged.
    EXPECT_EQ(PagesToShow(two, true, 8), two);
}

}  // namespace
}  // namespace crashrep
