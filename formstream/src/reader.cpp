/*
 * Parses a component stream by recursive descent into a tree that owns copies of all its data. One
 * cursor moves forward through the caller's bytes; the small read helpers check the remaining
 * length before they touch anything and advance it afterwards. Components read their properties
 * and children, properties read values, and values may nest further lists or collections, with the
 * depth passed down explicitly. Any violation throws with a byte offset, so no partial tree
 * reaches the caller.
 */
#include <cstring>
#include <string>

#include "extended.h"
#include "formstream/component_stream.h"

namespace formstream {

namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    Component ReadRoot() {
        if (data_.size() < 4 || std::memcmp(data_.data(), "TPF0", 4) != 0)
            Fail(0, "bad signature (expected \"TPF0\")");
        pos_ = 4;
        // The root starts at depth 0, so its property values and its direct children are at depth
        // 1.
        Component root = ReadComponent(0, /*isRoot=*/true);
        if (pos_ != data_.size())
            Fail(pos_, std::to_string(data_.size() - pos_) + " trailing byte(s) after the root component");
        return root;
    }

private:
    // Being noreturn, it lets the switch in ReadValue end a case with a call to it, without a
    // break.
    [[noreturn]] static void Fail(std::size_t at, const std::string& what) {
        throw StreamError("TPF0 stream: " + what + " at byte " + std::to_string(at));
    }

    // Cannot wrap below zero: the cursor moves only after a length check, so it never passes the
    // end of the data.
    std::size_t Left() const { return data_.size() - pos_; }

    void Need(std::size_t n, const char* what) const {
        if (Left() < n) Fail(pos_, std::string("stream truncated while reading ") + what);
    }

    // Called before descending further, so the recursion stays bounded however the stream nests.
    // Depth 64 is still accepted, 65 is refused.
    void CheckDepth(int depth) const {
        if (depth > kMaxDepth) Fail(pos_, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }

    // Looks without consuming, for places where the byte is either a terminator or the first byte
    // of the next element. The caller must step over the terminator itself.
    std::uint8_t Peek(const char* what) const {
        Need(1, what);
        return data_[pos_];
    }

    std::uint64_t Unsigned(std::size_t n, const char* what) {
        Need(n, what);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
        pos_ += n;
        return v;
    }

    // Rebuilds the bit pattern of T, so one helper serves floats and signed integers. The byte
    // 0xFF read as int8_t gives -1, which then widens to -1 in the 64-bit field and not to 255.
    template <typename T>
    T Fixed(const char* what) {
        static_assert(sizeof(T) <= 8);
        std::uint64_t raw = Unsigned(sizeof(T), what);
        std::uint8_t bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(raw >> (8 * i));
        T v;
        std::memcpy(&v, bytes, sizeof v);  // little-endian hosts and targets only
        return v;
    }

    // `length` counted from the current position; checked before anything is allocated.
    void NeedLength(std::uint64_t length, const char* what, std::size_t lengthAt) const {
        if (length > Left())
            Fail(lengthAt, std::string(what) + " length " + std::to_string(length) +
                               " runs past the end of the stream (" + std::to_string(Left()) + " bytes left)");
    }

    // Throws before the string is built, so a forged length of 4 GB costs no memory. An error is
    // reported at lengthAt, the place of the length field, rather than at the characters.
    std::string Chars(std::uint64_t n, const char* what, std::size_t lengthAt) {
        NeedLength(n, what, lengthAt);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return s;
    }

    // One length byte, then that many characters. Length 0 gives an empty string, which the
    // callers use as the end mark of sets and property lists.
    std::string ShortString(const char* what) {
        std::size_t at = pos_;
        std::uint8_t n = Byte(what);
        return Chars(n, what, at);
    }

    std::string LongChars(const char* what) {
        std::size_t at = pos_;
        auto n = Unsigned(4, what);
        return Chars(n, what, at);
    }

    // Reads the type byte and then the content that this type calls for. The depth is that of the
    // value itself; list elements are read one level deeper.
    Value ReadValue(int depth) {
        CheckDepth(depth);
        std::size_t at = pos_;
        std::uint8_t t = Byte("value type");
        Value v;
        v.type = static_cast<ValueType>(t);
        switch (v.type) {
        case ValueType::Null:
            Fail(at, "end-of-list marker where a value was expected");
        case ValueType::List:
            while (Peek("list") != 0) v.list.push_back(ReadValue(depth + 1));
            // Steps over the zero that ended the list, which Peek left unread. Without this the
            // zero would be taken for the next element of the enclosing structure.
            ++pos_;
            break;
        case ValueType::Int8: v.integer = Fixed<std::int8_t>("8-bit integer"); break;
        case ValueType::Int16: v.integer = Fixed<std::int16_t>("16-bit integer"); break;
        case ValueType::Int32: v.integer = Fixed<std::int32_t>("32-bit integer"); break;
        case ValueType::Int64: v.integer = Fixed<std::int64_t>("64-bit integer"); break;
        case ValueType::Currency: v.integer = Fixed<std::int64_t>("currency"); break;
        case ValueType::Single: v.real = Fixed<float>("single float"); break;
        case ValueType::Double: v.real = Fixed<double>("double float"); break;
        case ValueType::Date: v.real = Fixed<double>("date"); break;
        case ValueType::Extended: {
            Need(10, "extended float");
            detail::ExtendedBytes b{};
            std::memcpy(b.data(), data_.data() + pos_, b.size());
            pos_ += b.size();
            // Keeps the original bytes beside the double, since the 64-bit mantissa can hold more
            // than a double's 53 bits.
            v.bytes.assign(b.begin(), b.end());
            v.real = detail::DoubleFromExtended(b);
            break;
        }
        case ValueType::String: v.text = ShortString("string"); break;
        case ValueType::Ident: v.text = ShortString("identifier"); break;
        case ValueType::LString: v.text = LongChars("long string"); break;
        case ValueType::Utf8String: v.text = LongChars("UTF-8 string"); break;
        case ValueType::Binary: {
            std::string raw = LongChars("binary");
            v.bytes.assign(raw.begin(), raw.end());
            break;
        }
        case ValueType::WString: {
            std::size_t lengthAt = pos_;
            auto units = Unsigned(4, "wide string");
            NeedLength(units * 2, "wide string", lengthAt);  // units < 2^32: no overflow
            // Resized only after the length check. Three units need 6 bytes; with 5 left the
            // stream is refused before anything is allocated.
            v.wide.resize(static_cast<std::size_t>(units));
            for (auto& c : v.wide) c = static_cast<char16_t>(Unsigned(2, "wide string"));
            break;
        }
        case ValueType::Set:
            for (;;) {
                std::string id = ShortString("set");
                // An empty identifier ends the set, so a set without members is a single zero
                // byte.
                if (id.empty()) break;
                v.set.push_back(std::move(id));
            }
            break;
        case ValueType::Collection:
            // Checked even if no item follows, so an empty collection at depth 64 is refused.
            // Items count as one level and their property values as another: a collection at depth
            // 3 has items at 4 and values at 5.
            CheckDepth(depth + 1);
            // Each item opens with a list marker, so that an empty item differs from the end.
            for (;;) {
                std::size_t itemAt = pos_;
                std::uint8_t marker = Byte("collection");
                if (marker == 0) break;
                if (marker != static_cast<std::uint8_t>(ValueType::List))
                    Fail(itemAt, "collection item does not begin with a list marker");
                v.items.push_back(ReadProperties(depth + 1));
            }
            break;
        // The type byte is the whole value; no content follows.
        case ValueType::False: case ValueType::True: case ValueType::Nil:
            break;
        default:
            Fail(at, "unknown value type " + std::to_string(t));
        }
        return v;
    }

    // Reads name and value pairs until an empty name, which is consumed. Serves both components
    // and collection items; duplicate names are kept in stream order.
    std::vector<Property> ReadProperties(int depth) {
        std::vector<Property> props;
        for (;;) {
            std::string name = ShortString("property name");
            if (name.empty()) return props;
            Value value = ReadValue(depth + 1);
            props.push_back({std::move(name), std::move(value)});
        }
    }

    Component ReadComponent(int depth, bool isRoot) {
        CheckDepth(depth);
        Component c;
        std::size_t at = pos_;
        std::uint8_t first = Peek("component");
        // A high nibble of 0xF marks an optional prefix whose low nibble holds the flags. 0xF2,
        // for example, announces a child position. Any other byte is already the length of the
        // class name and must stay unread for ShortString.
        if ((first & 0xF0) == 0xF0) {
            ++pos_;
            c.flags = first & 0x0F;
            if (c.flags & ~0x07) Fail(at, "unknown component flags " + std::to_string(first));
            if (c.flags & 2) {
                std::size_t valueAt = pos_;
                Value pos = ReadValue(depth + 1);
                // Int64 is refused as well, because the position is stored in 32 bits and the cast
                // below would cut it.
                if (pos.type != ValueType::Int8 && pos.type != ValueType::Int16 && pos.type != ValueType::Int32)
                    Fail(valueAt, "child position is no integer");
                c.childPos = static_cast<std::int32_t>(pos.integer);
            }
        }
        c.className = ShortString("class name");
        if (c.className.empty()) Fail(at, "empty class name");
        c.name = ShortString("object name");
        c.properties = ReadProperties(depth);
        for (;;) {
            // The root's closing zero byte may be left out: the end of the data stands for it.
            if (isRoot && Left() == 0) break;
            if (Peek("child list") == 0) {
                ++pos_;
                break;
            }
            c.children.push_back(ReadComponent(depth + 1, false));
        }
        return c;
    }

    // A view of the caller's bytes, which must stay valid while the reader runs.
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

}  // namespace

Component ReadStream(std::span<const std::uint8_t> data) {
    return Reader(data).ReadRoot();
}

}  // namespace formstream
