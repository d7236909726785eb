// A TCrashRep settings stream of a test's own, holding just the properties it
// gives: shared by the host tests of the core and the Windows tests.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formstream/component_stream.h"

namespace crashrep::test {

inline std::vector<std::uint8_t> SettingsStream(std::vector<formstream::Property> properties,
                                                const std::string& className = "TCrashRep") {
    formstream::Component root;
    root.className = className;
    root.name = "crashRep";
    root.properties = std::move(properties);
    return formstream::WriteStream(root);
}

inline formstream::Property Prop(const std::string& name, formstream::Value value) { return {name, std::move(value)}; }
inline formstream::Property Prop(const std::string& name, const char* text) {
    return {name, formstream::Value::Str(text)};
}

}  // namespace crashrep::test
