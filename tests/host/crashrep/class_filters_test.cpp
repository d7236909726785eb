// Which filter takes an exception, by the class test that the exception
// object answers (its class or any ancestor named).
#include <gtest/gtest.h>

#include <set>

#include "crashrep/class_filters.h"
#include "test_support.h"

namespace crashrep {
namespace {

using formstream::Value;
using test::Prop;

// An exception class of the test's own: the names of it and its ancestors.
ClassTest ClassChain(std::set<std::string, std::less<>> chain) {
    // The lambda owns the set, so the test can outlive this call. The set's transparent comparison
    // lets count take a string_view without building a string.
    return [chain = std::move(chain)](std::string_view name) { return chain.count(name) > 0; };
}

const ClassTest kRegistryError = ClassChain({"ERegistryException", "Exception"});
const ClassTest kDbEditError = ClassChain({"EDBEditError", "Exception"});
// EMaskError is named in no filter list here; this exception can only be taken through its
// ancestor EDBEditError.
const ClassTest kDerivedDbEditError = ClassChain({"EMaskError", "EDBEditError", "Exception"});

TEST(ClassFilters, TheProgramsFilterOneTakesEDBEditErrorAndItsDescendantsIntoTheShortOkBox) {
    const Settings settings = test::ProgramSettings();
    const ExceptionRule filter1{FilterId::Filter1, true, true, true, true, ShowConfig::ShortBoxOk, ""};
    // The registry error shares only the ancestor Exception with the other two, and filter 1 does
    // not name that, so the general rule with its full box is left.
    const ExceptionRule general{FilterId::General, false, false, false, false, ShowConfig::FullBox, ""};
    EXPECT_EQ(RuleFor(settings, kDbEditError), filter1);
    EXPECT_EQ(RuleFor(settings, kDerivedDbEditError), filter1);
    EXPECT_EQ(RuleFor(settings, kRegistryError), general);
}

TEST(ClassFilters, FilterOneBeforeFilterTwoBeforeTheGeneralRule) {
    // Every row is tried on kRegistryError, which answers to ERegistryException and Exception
    // only. In the first row both filters would take it, and filter 1 wins. In the second, filter
    // 1 names a class it does not have, so filter 2 takes it through Exception.
    const struct {
        const char* name;
        const char* f1Classes;
        const char* f2Classes;
        FilterId taken;
    } cases[] = {
        {"both name it: filter 1", "ERegistryException", "Exception", FilterId::Filter1},
        {"only filter 2 by an ancestor", "EDBEditError", "Exception", FilterId::Filter2},
        {"several classes, blanks and all separators", " EFoo ;EBar| ERegistryException , EBaz", "", FilterId::Filter1},
        {"empty lists take nothing", "", "", FilterId::General},
        {"lists of separators take nothing", " , ;| ", "|", FilterId::General},
        {"names match whole", "ERegistry", "RegistryException", FilterId::General},
    };
    for (const auto& c : cases) {
        // No general property is set; the general rule still applies as the last resort when
        // neither list matches.
        const Settings s(test::SettingsStream({Prop("F1Classes", c.f1Classes), Prop("F2Classes", c.f2Classes)}));
        EXPECT_EQ(RuleFor(s, kRegistryError).filter, c.taken) << c.name;
    }
}

TEST(ClassFilters, TheRuleCarriesTheFiltersOwnSettings) {
    // Filter 1 has no classes here, so filter 2 is reached. Its flags alternate between true and
    // false, so that mixing up two neighbours would show in the comparison.
    const Settings s(test::SettingsStream({
        Prop("F2Classes", "Exception"), Prop("F2NoBugRep", Value::Bool(true)), Prop("F2NoScrShot", Value::Bool(false)),
        Prop("F2NoHandlers", Value::Bool(true)), Prop("F2NoSuspend", Value::Bool(false)),
        Prop("F2ShowCfg", Value::Int32(2)), Prop("F2Assis", "Nobody"),
    }));
    const ExceptionRule want{FilterId::Filter2, true, false, true, false, ShowConfig::ShortBoxDetails, "Nobody"};
    EXPECT_EQ(RuleFor(s, kRegistryError), want);
}

// Settings out of the known range, such as 5 or -1, also lead to the full box, so a damaged value
// still shows the user something. The value 4 is valid and shows nothing.
TEST(ClassFilters, ShowSettingOneNeedsAnAssistantThatExistsElseTheFullBox) {
    const struct {
        const char* name;
        std::int32_t showCfg;
        const char* assis;
        ShowConfig show;
    } cases[] = {
        {"assistant defined", 1, "MyAssistant", ShowConfig::Assistant},
        {"assistant not defined", 1, "Other", ShowConfig::FullBox},
        {"no assistant named", 1, "", ShowConfig::FullBox},
        {"nothing at all", 4, "", ShowConfig::Nothing},
        {"short box with details", 2, "", ShowConfig::ShortBoxDetails},
        {"out of range", 5, "", ShowConfig::FullBox},
        {"negative", -1, "", ShowConfig::FullBox},
    };
    for (const auto& c : cases) {
        // Assistant1 is defined in every row; only the name in GnAssis decides whether the lookup
        // succeeds. With setting 1, "MyAssistant" is found and shown, while "Other" falls back to
        // the full box.
        const Settings s(test::SettingsStream({Prop("GnShowCfg", Value::Int32(c.showCfg)), Prop("GnAssis", c.assis),
                                               Prop("Assistant1", "MyAssistant|Mine|ContactForm")}));
        EXPECT_EQ(RuleFor(s, kRegistryError).show, c.show) << c.name;
    }
}

TEST(ClassFilters, ClassListsSplitAtCommaSemicolonAndBar) {
    EXPECT_EQ(ParseClassList(" EA , EB;EC|  ED  "), (std::vector<std::string>{"EA", "EB", "EC", "ED"}));
    // Separators in a row enclose empty names, which are dropped rather than kept as entries.
    EXPECT_EQ(ParseClassList("EA,,;|EB,"), (std::vector<std::string>{"EA", "EB"}));
    EXPECT_TRUE(ParseClassList("").empty());
}

}  // namespace
}  // namespace crashrep
