/*
 * Builds values with the type that suits their content, classifies them and compares them.
 * Equality looks at the type first and then at the one field that type uses, so leftovers in other
 * fields do not matter. Extended values take a detour: the bytes they would write are worked out
 * first, and those are compared. Lists and collections compare recursively through the same
 * operator.
 */
#include <cstring>

#include "extended.h"
#include "formstream/component_stream.h"

namespace formstream {

namespace {

// Compares representations, not numbers: a NaN equals an identical NaN, while 0.0 and -0.0 differ.
// The == operator would answer the opposite in both cases.
template <typename T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

namespace detail {
// What an Extended value writes: its stored bytes while they still say `real`,
// else `real` converted.
ExtendedBytes EffectiveExtended(const Value& v) {
    // Stored bytes may carry mantissa bits that a double cannot, so they are preferred as long as
    // they decode to exactly the current real. Once real has been changed, or when there are not
    // 10 bytes, the double is converted instead.
    if (v.bytes.size() == 10) {
        ExtendedBytes stored{};
        std::memcpy(stored.data(), v.bytes.data(), stored.size());
        if (SameBits(DoubleFromExtended(stored), v.real)) return stored;
    }
    return ExtendedFromDouble(v.real);
}
}  // namespace detail

// The ranges are signed and tried from the smallest: 127 gives Int8, 128 gives Int16, and so does
// 255.
Value Value::Int(std::int64_t v) {
    Value r;
    r.integer = v;
    if (v >= INT8_MIN && v <= INT8_MAX) r.type = ValueType::Int8;
    else if (v >= INT16_MIN && v <= INT16_MAX) r.type = ValueType::Int16;
    else if (v >= INT32_MIN && v <= INT32_MAX) r.type = ValueType::Int32;
    else r.type = ValueType::Int64;
    return r;
}

// Does not compare equal to Int of the same small number, since Int(5) has type Int8 and the types
// differ.
Value Value::Int32(std::int32_t v) {
    Value r;
    r.type = ValueType::Int32;
    r.integer = v;
    return r;
}

Value Value::Str(std::string s) {
    Value r;
    // The size is taken before the string is moved away. 255 bytes is the most that a one-byte
    // length can express.
    r.type = s.size() <= 255 ? ValueType::String : ValueType::LString;
    r.text = std::move(s);
    return r;
}

Value Value::Ident(std::string s) {
    Value r;
    r.type = ValueType::Ident;
    r.text = std::move(s);
    return r;
}

Value Value::Bool(bool b) {
    Value r;
    r.type = b ? ValueType::True : ValueType::False;
    return r;
}

Value Value::Bin(std::vector<std::uint8_t> b) {
    Value r;
    r.type = ValueType::Binary;
    r.bytes = std::move(b);
    return r;
}

Value Value::SetOf(std::vector<std::string> ids) {
    Value r;
    r.type = ValueType::Set;
    r.set = std::move(ids);
    return r;
}

// Currency is left out although it uses the integer field, because that field then holds a raw
// count.
bool Value::IsInteger() const {
    switch (type) {
    case ValueType::Int8: case ValueType::Int16: case ValueType::Int32: case ValueType::Int64:
        return true;
    default:
        return false;
    }
}

// Ident is not counted as a string here, yet TextOf does convert it.
bool Value::IsString() const {
    switch (type) {
    case ValueType::String: case ValueType::LString: case ValueType::Utf8String: case ValueType::WString:
        return true;
    default:
        return false;
    }
}

// Equal when they would be written the same: only the fields that the type uses count.
bool Value::operator==(const Value& o) const {
    if (type != o.type) return false;
    switch (type) {
    case ValueType::Int8: case ValueType::Int16: case ValueType::Int32: case ValueType::Int64:
    case ValueType::Currency:
        return integer == o.integer;
    case ValueType::Extended:
        return detail::EffectiveExtended(*this) == detail::EffectiveExtended(o);
    case ValueType::Single:
        // Narrowed first, because a Single carries only float precision: 0.1 and the double
        // widened from 0.1f count as equal.
        return SameBits(static_cast<float>(real), static_cast<float>(o.real));
    case ValueType::Double: case ValueType::Date:
        return SameBits(real, o.real);
    case ValueType::String: case ValueType::LString: case ValueType::Ident: case ValueType::Utf8String:
        return text == o.text;
    case ValueType::WString:
        return wide == o.wide;
    case ValueType::Binary:
        return bytes == o.bytes;
    case ValueType::Set:
        return set == o.set;
    case ValueType::List:
        return list == o.list;
    case ValueType::Collection:
        return items == o.items;
    case ValueType::Null: case ValueType::False: case ValueType::True: case ValueType::Nil:
        return true;
    }
    // Reached only with a type outside the enumeration; such a value is unequal even to itself.
    return false;
}

// Matches the full dotted name, case included, and returns the first of any duplicates, or null.
// The pointer refers into the properties vector and is invalidated when that vector reallocates.
const Property* Component::Find(std::string_view propertyName) const {
    for (const auto& p : properties)
        if (p.name == propertyName) return &p;
    return nullptr;
}

}  // namespace formstream
