// What the crash reporter's tests share: the compiled settings resource and
// settings streams of a test's own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "crashrep/settings.h"
#include "formstream/component_stream.h"

namespace crashrep::test {

// The bytes of TCRASHREP as the build compiled them; fails the test when the
// file is missing.
std::vector<std::uint8_t> SettingsResource();
Settings ProgramSettings();

// A settings stream holding just these properties.
std::vector<std::uint8_t> SettingsStream(std::vector<formstream::Property> properties,
                                         const std::string& className = "TCrashRep");

formstream::Property Prop(const std::string& name, formstream::Value value);
formstream::Property Prop(const std::string& name, const char* text);

}  // namespace crashrep::test
