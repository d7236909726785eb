// The binary component-stream format that begins with "TPF0": a value tree,
// its reader and its writer. Pure C++: the host tools and the class library share it.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <string>
#include <vector>

namespace formstream {

enum class ValueType : std::uint8_t {
    Null = 0, List = 1, Int8 = 2, Int16 = 3, Int32 = 4, Extended = 5, String = 6,
    Ident = 7, False = 8, True = 9, Binary = 10, Set = 11, LString = 12, Nil = 13,
    Collection = 14, Single = 15, Currency = 16, Date = 17, WString = 18,
    Int64 = 19, Utf8String = 20, Double = 21,
};

struct Property;

struct Value {
    ValueType type = ValueType::Nil;
    std::int64_t integer = 0;            // Int8, Int16, Int32, Int64; Currency as its raw 64-bit count
    double real = 0;                     // Extended, Single, Double, Date
    std::string text;                    // String, LString, Ident, Utf8String (bytes as stored)
    std::u16string wide;                 // WString
    std::vector<std::uint8_t> bytes;     // Binary; for Extended also the 10 stored bytes
    std::vector<std::string> set;        // Set: the identifiers
    std::vector<Value> list;             // List
    std::vector<std::vector<Property>> items;  // Collection: each item's properties

    static Value Int(std::int64_t v);    // smallest of Int8/16/32/64 that holds v
    static Value Int32(std::int32_t v);  // always type Int32
    static Value Str(std::string s);     // String, or LString past 255 bytes
    static Value Ident(std::string s);
    static Value Bool(bool b);
    static Value Bin(std::vector<std::uint8_t> b);
    static Value SetOf(std::vector<std::string> ids);

    bool IsInteger() const;
    bool IsString() const;  // String, LString, Utf8String, WString
    // Same type and same content in the fields that the type uses; floats by their bits.
    bool operator==(const Value&) const;
};

struct Property {
    std::string name;  // dotted for nested objects: "Font.Name"
    Value value;
    bool operator==(const Property&) const = default;
};

struct Component {
    std::uint8_t flags = 0;       // 1 inherited, 2 child position, 4 inline
    std::int32_t childPos = 0;    // only with flag 2
    std::string className;
    std::string name;
    std::vector<Property> properties;
    std::vector<Component> children;
    bool operator==(const Component&) const = default;

    const Property* Find(std::string_view propertyName) const;
};

// Deeper nesting than any real form has. The reader refuses a deeper stream,
// bounding its recursion on hostile input; the writer refuses to write one.
inline constexpr int kMaxDepth = 64;

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws StreamError with a clear message on anything malformed: a bad signature,
// an unknown value type, a length past the end, trailing garbage. A stream whose
// final zero byte (the end of the root's child list) is missing is accepted.
Component ReadStream(std::span<const std::uint8_t> data);

// Int8/Int16/Int64 values are written in the smallest integer type that holds them,
// Int32 values always as type 4; String/LString by length (type 6 up to 255 bytes,
// else 12); everything else as the tree says. A collection item opens with a list
// byte (1) so that an empty item differs from the end of the collection. Throws
// StreamError for what the format cannot hold (a name past 255 bytes, an empty
// property name or class name, an end-of-list value) and for nesting that the
// reader would refuse (deeper than kMaxDepth, counted as the reader counts it).
std::vector<std::uint8_t> WriteStream(const Component& root);

// Text of a value as UTF-16 (String/LString/Ident as Windows-1252, Utf8String as
// UTF-8, WString as is). Throws StreamError for a value that is no text.
std::u16string TextOf(const Value& v);

}  // namespace formstream
