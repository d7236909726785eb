// Typed access to stream values for the components' property readers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formstream/component_stream.h"

namespace ui {

// Each raises runtime::EReadError naming the property when the value has the wrong type.
std::int32_t IntValue(const std::string& property, const formstream::Value& v);
bool BoolValue(const std::string& property, const formstream::Value& v);
std::wstring TextValue(const std::string& property, const formstream::Value& v);
std::string IdentValue(const std::string& property, const formstream::Value& v);
std::vector<std::string> SetValue(const std::string& property, const formstream::Value& v);
const std::vector<std::uint8_t>& BinaryValue(const std::string& property, const formstream::Value& v);

[[noreturn]] void ThrowBadValue(const std::string& property, const std::string& value);

// An identifier from a fixed table, e.g. "bsSingle"; runtime::EReadError when unknown.
template <typename E, std::size_t N>
E EnumValue(const std::string& property, const formstream::Value& v,
            const std::pair<const char*, E> (&table)[N]) {
    const std::string id = IdentValue(property, v);
    for (const auto& [name, value] : table)
        if (id == name) return value;
    ThrowBadValue(property, id);
}

}  // namespace ui
