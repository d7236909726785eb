/*
 * Turns stream values into typed property values and throws EReadError naming the property when
 * the type does not fit. Kinds are not converted into each other: an integer is not taken as a
 * boolean.
 */
#include "ui/values.h"

#include "runtime/exceptions.h"
#include "widen.h"

namespace ui {
namespace {
[[noreturn]] void WrongType(const std::string& property) {
    throw runtime::EReadError(L"Invalid property value for " + Widen(property));
}
}  // namespace

void ThrowBadValue(const std::string& property, const std::string& value) {
    throw runtime::EReadError(L"Invalid property value '" + Widen(value) + L"' for " + Widen(property));
}

std::int32_t IntValue(const std::string& property, const formstream::Value& v) {
    // Accepts signed and unsigned 32-bit values; those above INT32_MAX wrap, so 4294967295 becomes
    // -1.
    if (!v.IsInteger() || v.integer < INT32_MIN || v.integer > UINT32_MAX) WrongType(property);
    return static_cast<std::int32_t>(v.integer);
}

bool BoolValue(const std::string& property, const formstream::Value& v) {
    if (v.type == formstream::ValueType::True) return true;
    if (v.type == formstream::ValueType::False) return false;
    WrongType(property);
}

std::wstring TextValue(const std::string& property, const formstream::Value& v) {
    if (!v.IsString()) WrongType(property);
    const std::u16string text = formstream::TextOf(v);
    // Copies UTF-16 units one by one; wchar_t is 16 bits on Windows, so surrogate pairs stay
    // intact.
    return std::wstring(text.begin(), text.end());
}

std::string IdentValue(const std::string& property, const formstream::Value& v) {
    if (v.type != formstream::ValueType::Ident) WrongType(property);
    return v.text;
}

std::vector<std::string> SetValue(const std::string& property, const formstream::Value& v) {
    if (v.type != formstream::ValueType::Set) WrongType(property);
    return v.set;
}

// Returns a reference into v, so v must outlive its use; SetValue and IdentValue return copies.
const std::vector<std::uint8_t>& BinaryValue(const std::string& property, const formstream::Value& v) {
    if (v.type != formstream::ValueType::Binary) WrongType(property);
    return v.bytes;
}

}  // namespace ui
