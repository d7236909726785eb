/*
 * Turns a component tree into a TPF0 byte stream in memory. WriteStream starts at the root; a
 * component writes its optional flag prefix, names and properties, then its children by recursion,
 * and nested values recurse likewise. They all append to one buffer, so the order of calls is the
 * order of bytes. Input that fails a check throws StreamError, and the half-filled buffer is
 * dropped with its writer.
 */
#include <cstring>
#include <string>

#include "extended.h"
#include "formstream/component_stream.h"

namespace formstream {

namespace {

class Writer {
public:
    std::vector<std::uint8_t> out{'T', 'P', 'F', '0'};

    // Depths are counted exactly as the reader counts them.
    void WriteComponent(const Component& c, int depth) {
        // The root is at depth 0; its children and its property values are both at depth 1.
        CheckDepth(depth);
        if (c.flags & ~0x07) Fail("component " + c.name + " has unknown flags " + std::to_string(c.flags));
        // The prefix is left out when no flag is set. Flags 2 gives the byte F2, followed by the
        // child position as a tagged integer.
        if (c.flags != 0) {
            Byte(static_cast<std::uint8_t>(0xF0 | c.flags));
            if (c.flags & 2) WriteValue(Value::Int(c.childPos), "child position", depth + 1);
        }
        // Where a child could start, a zero byte means no more children, and an empty class name
        // would begin with that byte.
        if (c.className.empty()) Fail("component " + c.name + " has an empty class name");
        ShortString(c.className, "class name");
        ShortString(c.name, "object name");
        WriteProperties(c.properties, depth + 1);
        for (const auto& child : c.children) WriteComponent(child, depth + 1);
        // Ends the child list; a component without properties and children thus ends in two zero
        // bytes.
        Byte(0);
    }

private:
    [[noreturn]] static void Fail(const std::string& what) { throw StreamError("TPF0 writer: " + what); }

    static void CheckDepth(int depth) {
        if (depth > kMaxDepth) Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    void Byte(std::uint8_t b) { out.push_back(b); }

    void Unsigned(std::uint64_t v, std::size_t n) {
        // Low byte first: 300 in two bytes is 2C 01. Higher bytes are dropped, so -2 in one byte
        // is FE.
        for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    template <typename T>
    void Fixed(T v) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof v);  // little-endian hosts and targets only
        out.insert(out.end(), bytes, bytes + sizeof bytes);
    }

    void ShortString(const std::string& s, const char* what) {
        if (s.size() > 255) Fail(std::string(what) + " \"" + s.substr(0, 32) + "...\" is longer than 255 bytes");
        Byte(static_cast<std::uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }

    void Length(std::size_t n, const char* what) {
        if (n > UINT32_MAX) Fail(std::string(what) + " longer than a 32-bit length");
        Unsigned(n, 4);
    }

    void LongChars(const std::string& s, const char* what) {
        Length(s.size(), what);
        out.insert(out.end(), s.begin(), s.end());
    }

    // valueDepth: the depth of each property's value.
    void WriteProperties(const std::vector<Property>& props, int valueDepth) {
        for (const auto& p : props) {
            // A zero length byte ends the property list, so an empty name would cut it short.
            if (p.name.empty()) Fail("a property has an empty name");
            ShortString(p.name, "property name");
            WriteValue(p.value, p.name, valueDepth);
        }
        Byte(0);
    }

    void WriteInteger(std::int64_t v) {
        // The tag and the byte count both follow the type Value::Int gives, so they cannot
        // disagree.
        Value sized = Value::Int(v);
        Byte(static_cast<std::uint8_t>(sized.type));
        switch (sized.type) {
        case ValueType::Int8: Unsigned(static_cast<std::uint64_t>(v), 1); break;
        case ValueType::Int16: Unsigned(static_cast<std::uint64_t>(v), 2); break;
        case ValueType::Int32: Unsigned(static_cast<std::uint64_t>(v), 4); break;
        default: Unsigned(static_cast<std::uint64_t>(v), 8); break;
        }
    }

    void WriteValue(const Value& v, const std::string& owner, int depth) {
        CheckDepth(depth);
        switch (v.type) {
        case ValueType::Null:
            Fail("property " + owner + " holds an end-of-list marker as its value");
        case ValueType::Int8: case ValueType::Int16: case ValueType::Int64:
            WriteInteger(v.integer);
            return;
        case ValueType::Int32:
            // Explicitly 32-bit: kept at type 4 whatever its size.
            if (v.integer < INT32_MIN || v.integer > INT32_MAX)
                Fail("property " + owner + ": " + std::to_string(v.integer) + " does not fit a 32-bit integer");
            Byte(static_cast<std::uint8_t>(ValueType::Int32));
            Unsigned(static_cast<std::uint64_t>(v.integer), 4);
            return;
        case ValueType::String: case ValueType::LString:
            // The length picks the tag, whichever of the two types the value holds: 255 bytes go
            // out as String with a one-byte length, 256 as LString with a four-byte length.
            if (v.text.size() <= 255) {
                Byte(static_cast<std::uint8_t>(ValueType::String));
                ShortString(v.text, "string");
            } else {
                Byte(static_cast<std::uint8_t>(ValueType::LString));
                LongChars(v.text, "long string");
            }
            return;
        default:
            break;
        }
        // An unknown type throws only after its tag is in the buffer, which WriteStream then never
        // returns.
        Byte(static_cast<std::uint8_t>(v.type));
        switch (v.type) {
        case ValueType::List:
            for (const auto& item : v.list) WriteValue(item, owner, depth + 1);
            Byte(0);
            break;
        case ValueType::Extended: {
            auto b = detail::EffectiveExtended(v);
            out.insert(out.end(), b.begin(), b.end());
            break;
        }
        case ValueType::Ident: ShortString(v.text, "identifier"); break;
        case ValueType::Utf8String: LongChars(v.text, "UTF-8 string"); break;
        case ValueType::Binary:
            Length(v.bytes.size(), "binary");
            out.insert(out.end(), v.bytes.begin(), v.bytes.end());
            break;
        case ValueType::Set:
            for (const auto& id : v.set) {
                // An empty identifier would write the zero that ends the set.
                if (id.empty()) Fail("property " + owner + ": a set holds an empty identifier");
                ShortString(id, "set identifier");
            }
            Byte(0);
            break;
        case ValueType::Collection:
            // Items do not pass through WriteValue, so their level is checked here, even for an
            // empty collection. With the collection at depth 3, items are at 4 and their property
            // values at 5.
            CheckDepth(depth + 1);
            for (const auto& item : v.items) {
                Byte(static_cast<std::uint8_t>(ValueType::List));
                WriteProperties(item, depth + 2);
            }
            Byte(0);
            break;
        case ValueType::Single: Fixed(static_cast<float>(v.real)); break;
        case ValueType::Double: case ValueType::Date: Fixed(v.real); break;
        case ValueType::Currency: Unsigned(static_cast<std::uint64_t>(v.integer), 8); break;
        case ValueType::WString:
            // The length counts UTF-16 units, not bytes: three units give length 3 and six bytes.
            Length(v.wide.size(), "wide string");
            for (char16_t c : v.wide) Unsigned(c, 2);
            break;
        case ValueType::False: case ValueType::True: case ValueType::Nil:
            break;
        default:
            Fail("property " + owner + " has unknown value type " + std::to_string(static_cast<int>(v.type)));
        }
    }
};

}  // namespace

std::vector<std::uint8_t> WriteStream(const Component& root) {
    Writer w;
    w.WriteComponent(root, 0);
    // A member is not moved implicitly on return; without std::move the buffer would be copied.
    return std::move(w.out);
}

}  // namespace formstream
