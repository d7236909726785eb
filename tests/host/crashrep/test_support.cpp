#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace crashrep::test {

std::vector<std::uint8_t> SettingsResource() {
    std::ifstream in(TARNWICK_CRASHREP_SETTINGS, std::ios::binary);
    EXPECT_TRUE(in) << "the compiled settings resource " << TARNWICK_CRASHREP_SETTINGS << " is missing";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Settings ProgramSettings() { return Settings(SettingsResource()); }

std::vector<std::uint8_t> SettingsStream(std::vector<formstream::Property> properties, const std::string& className) {
    formstream::Component root;
    root.className = className;
    root.name = "crashRep";
    root.properties = std::move(properties);
    return formstream::WriteStream(root);
}

formstream::Property Prop(const std::string& name, formstream::Value value) { return {name, std::move(value)}; }
formstream::Property Prop(const std::string& name, const char* text) { return {name, formstream::Value::Str(text)}; }

}  // namespace crashrep::test
