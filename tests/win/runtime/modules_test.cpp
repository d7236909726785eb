// The module table: order at start-up, reverse order at the end, and the roll-back
// of a start-up that fails part way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/modules.h"

namespace {

std::vector<std::string> events;
bool failSecond = false;

void InitA() { events.push_back("init A"); }
void FiniA() { events.push_back("fini A"); }
void InitB() {
    events.push_back("init B");
    if (failSecond) throw std::runtime_error("B failed");
}
void FiniB() { events.push_back("fini B"); }
void InitC() { events.push_back("init C"); }
void FiniC() { events.push_back("fini C"); }

const runtime::Module kModules[] = {{"A", InitA, FiniA}, {"B", InitB, FiniB}, {"Silent", nullptr, nullptr}, {"C", InitC, FiniC}};

TEST(Modules, InitialiseInOrderAndFinaliseInReverse) {
    events.clear();
    failSecond = false;
    runtime::InitializeModules(kModules);
    runtime::FinalizeModules();
    runtime::FinalizeModules();  // a second call has nothing left to do
    EXPECT_EQ(events, (std::vector<std::string>{"init A", "init B", "init C", "fini C", "fini B", "fini A"}));
}

TEST(Modules, AFailingModuleIsFinalisedWithThoseBeforeIt) {
    events.clear();
    failSecond = true;
    EXPECT_THROW(runtime::InitializeModules(kModules), std::runtime_error);
    EXPECT_EQ(events, (std::vector<std::string>{"init A", "init B", "fini B", "fini A"}));
    runtime::FinalizeModules();
    EXPECT_EQ(events.size(), 4u) << "nothing is finalised twice";
}

}  // namespace
