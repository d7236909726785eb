/*
 * Checked conversions from a parsed stream value to the C++ type a property needs. Each converter
 * tests the value's kind first and hands a mismatch to WrongType, which throws EReadError naming
 * the property and never returns. ThrowBadValue serves callers that find the text itself
 * unacceptable.
 */
#include "vcl/values.h"

#include "vcl/exceptions.h"
#include "widen.h"

namespace vcl {
namespace {
[[noreturn]] void WrongType(const std::string& property) {
    throw EReadError(L"Invalid property value for " + Widen(property));
}
}  // namespace

void ThrowBadValue(const std::string& property, const std::string& value) {
    throw EReadError(L"Invalid property value '" + Widen(value) + L"' for " + Widen(property));
}

std::int32_t IntValue(const std::string& property, const stream::Value& v) {
    // The range spans signed and unsigned 32-bit numbers. The cast keeps the low 32 bits, so
    // 4294967295 passes and comes back as -1.
    if (!v.IsInteger() || v.integer < INT32_MIN || v.integer > UINT32_MAX) WrongType(property);
    return static_cast<std::int32_t>(v.integer);
}

bool BoolValue(const std::string& property, const stream::Value& v) {
    if (v.type == stream::ValueType::True) return true;
    if (v.type == stream::ValueType::False) return false;
    WrongType(property);
}

std::wstring TextValue(const std::string& property, const stream::Value& v) {
    if (!v.IsString()) WrongType(property);
    const std::u16string text = stream::TextOf(v);
    return std::wstring(text.begin(), text.end());
}

std::string IdentValue(const std::string& property, const stream::Value& v) {
    if (v.type != stream::ValueType::Ident) WrongType(property);
    return v.text;
}

std::vector<std::string> SetValue(const std::string& property, const stream::Value& v) {
    if (v.type != stream::ValueType::Set) WrongType(property);
    return v.set;
}

// Returns a reference into v, which must outlive its use.
const std::vector<std::uint8_t>& BinaryValue(const std::string& property, const stream::Value& v) {
    if (v.type != stream::ValueType::Binary) WrongType(property);
    return v.bytes;
}

}  // namespace vcl
