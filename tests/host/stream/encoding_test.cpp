/*
 * Pins the binary form of a component tree in both directions. Helpers build values, Holding wraps
 * one in a small component, and the tests compare the written bytes with expected ones and the
 * tree read back with the original. Later tests cover the writer's choice of types, flags and
 * children, whole-tree round trips, a missing final zero and the nesting limit. The table of
 * encodings serves both the byte-exact test and the large round trip, so a new entry there is
 * checked in both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stream_test_util.h"

namespace vs = formstream;
using namespace stream_test;

namespace {

// Sets the type directly, so a test can build a value whose type is not the one the writer would
// pick. The helpers below fill the one field that goes with the type.
vs::Value Typed(vs::ValueType t) {
    vs::Value v;
    v.type = t;
    return v;
}
vs::Value Real(vs::ValueType t, double d) {
    vs::Value v = Typed(t);
    v.real = d;
    return v;
}
// The integer is stored unscaled and unchecked: Currency 1.5 is passed as 15000, and an Int8 may
// hold 1000.
vs::Value Raw(vs::ValueType t, std::int64_t i) {
    vs::Value v = Typed(t);
    v.integer = i;
    return v;
}
vs::Value Text(vs::ValueType t, std::string s) {
    vs::Value v = Typed(t);
    v.text = std::move(s);
    return v;
}
vs::Value Wide(std::u16string s) {
    vs::Value v = Typed(vs::ValueType::WString);
    v.wide = std::move(s);
    return v;
}

// One value with its exact encoding, without the component around it.
struct Encoding {
    const char* what;
    vs::Value value;
    Bytes bytes;  // the type byte and the data
};

// Each value here already has the type the writer picks, so reading its bytes must give back an
// equal value.
std::vector<Encoding> EncodingTable() {
    vs::Value list = Typed(vs::ValueType::List);
    // Elements follow the type byte directly and a zero ends the list, so no count is stored.
    list.list = {vs::Value::Int(1), vs::Value::Str("a")};
    vs::Value collection = Typed(vs::ValueType::Collection);
    // One item with a property and one empty item. In the bytes, 1 opens an item and 0 ends its
    // properties, so the empty item is 1, 0; a last 0 ends the collection.
    collection.items = {{{"A", vs::Value::Int(1)}}, {}};
    // Integers take the smallest of 1, 2, 4 or 8 bytes that keeps the sign: 127 fits one byte, but
    // 128 needs two, as 0x80 alone means -128. An extended float is an 8-byte mantissa with its
    // leading 1 stored, then sign and exponent: 1.5 has 0xC0 as top mantissa byte and exponent
    // 0x3FFF. Wide strings count 2-byte units, UTF-8 strings count bytes.
    return {
        {"int 0", vs::Value::Int(0), B({2, 0})},
        {"int 127", vs::Value::Int(127), B({2, 0x7F})},
        {"int -128", vs::Value::Int(-128), B({2, 0x80})},
        {"int 128", vs::Value::Int(128), B({3, 0x80, 0})},
        {"int -129", vs::Value::Int(-129), B({3, 0x7F, 0xFF})},
        {"int 32767", vs::Value::Int(32767), B({3, 0xFF, 0x7F})},
        {"int 32768", vs::Value::Int(32768), B({4, 0, 0x80, 0, 0})},
        {"int -32769", vs::Value::Int(-32769), B({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {"int 16117985", vs::Value::Int(16117985), B({4, 0xE1, 0xF0, 0xF5, 0})},
        {"int 2^31-1", vs::Value::Int(INT32_MAX), B({4, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"int 2^31", vs::Value::Int(0x80000000LL), B({19, 0, 0, 0, 0x80, 0, 0, 0, 0})},
        {"int -2^31-1", vs::Value::Int(-0x80000001LL), B({19, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"int32 5", vs::Value::Int32(5), B({4, 5, 0, 0, 0})},
        {"int32 -1", vs::Value::Int32(-1), B({4, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"extended 1.5", Real(vs::ValueType::Extended, 1.5), B({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {"extended -2", Real(vs::ValueType::Extended, -2), B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
        {"extended 0", Real(vs::ValueType::Extended, 0), B({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"string", vs::Value::Str("Hi"), B({6, 2, 'H', 'i'})},
        {"ident", vs::Value::Ident("clWhite"), Cat(B({7, 7}), Chars("clWhite"))},
        {"false", vs::Value::Bool(false), B({8})},
        {"true", vs::Value::Bool(true), B({9})},
        {"binary", vs::Value::Bin({0xDE, 0xAD}), B({10, 2, 0, 0, 0, 0xDE, 0xAD})},
        {"empty set", vs::Value::SetOf({}), B({11, 0})},
        {"set", vs::Value::SetOf({"fsBold", "a"}), Cat(Cat(B({11, 6}), Chars("fsBold")), B({1, 'a', 0}))},
        {"nil", Typed(vs::ValueType::Nil), B({13})},
        {"collection", collection, B({14, 1, 1, 'A', 2, 1, 0, 1, 0, 0})},
        {"single 1.5", Real(vs::ValueType::Single, 1.5), B({15, 0, 0, 0xC0, 0x3F})},
        {"currency 1.5", Raw(vs::ValueType::Currency, 15000), B({16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0})},
        {"date 1.5", Real(vs::ValueType::Date, 1.5), B({17, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"wide string", Wide(u"\u00E9\u20AC"), B({18, 2, 0, 0, 0, 0xE9, 0x00, 0xAC, 0x20})},
        {"utf-8 string", Text(vs::ValueType::Utf8String, "\xC3\xA9"), B({20, 2, 0, 0, 0, 0xC3, 0xA9})},
        {"double 1.5", Real(vs::ValueType::Double, 1.5), B({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"list", list, B({1, 2, 1, 6, 1, 'a', 0})},
    };
}

TEST(StreamEncoding, EachValueTypeWritesAndReadsItsBytes) {
    for (const auto& e : EncodingTable()) {
        SCOPED_TRACE(e.what);
        Bytes stream = Cat(Cat(kPrefix, e.bytes), kSuffix);
        // Writing and reading are compared with the fixed bytes separately, so two matching
        // mistakes cannot cancel out.
        EXPECT_EQ(vs::WriteStream(Holding(e.value)), stream);
        EXPECT_EQ(vs::ReadStream(stream), Holding(e.value));
    }
}

// Only Int32 is kept as it is; other integers and 8-bit strings get the smallest type.
TEST(StreamEncoding, WriterChoosesIntegerAndStringTypes) {
    // 255 is the longest text a one-byte length can hold; one more needs the long form with a
    // 4-byte length.
    const std::string s255(255, 'x'), s256(256, 'x');
    struct Case {
        vs::Value value;
        Bytes head;  // type byte and what follows up to the text
        std::string text;
    };
    // The declared type gives way to the content: an Int8 of 1000 is written as a 16-bit integer,
    // 0x03E8, and a long string "xy" in the short form.
    const Case cases[] = {
        {vs::Value::Str(s255), B({6, 255}), s255},
        {vs::Value::Str(s256), B({12, 0, 1, 0, 0}), s256},
        {Text(vs::ValueType::String, s256), B({12, 0, 1, 0, 0}), s256},
        {Text(vs::ValueType::LString, "xy"), B({6, 2}), "xy"},
        {Raw(vs::ValueType::Int64, 1), B({2, 1}), ""},
        {Raw(vs::ValueType::Int8, 1000), B({3, 0xE8, 3}), ""},
        {Raw(vs::ValueType::Int32, 1), B({4, 1, 0, 0, 0}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(vs::WriteStream(Holding(c.value)), Cat(Cat(Cat(kPrefix, c.head), Chars(c.text)), kSuffix));
    }
    EXPECT_EQ(vs::Value::Str(s255).type, vs::ValueType::String);
    EXPECT_EQ(vs::Value::Str(s256).type, vs::ValueType::LString);
    // A short long-string from elsewhere is still read as what it is.
    EXPECT_EQ(vs::ReadStream(Cat(Cat(kPrefix, B({12, 1, 0, 0, 0, 'z'})), kSuffix)),
              Holding(Text(vs::ValueType::LString, "z")));
    // Int32 is not widened, so a value beyond 32 bits is refused instead of being cut.
    EXPECT_THROW(vs::WriteStream(Holding(Raw(vs::ValueType::Int32, 1LL << 40))), vs::StreamError);
}

TEST(StreamEncoding, ComponentLayoutWithFlagsAndChildren) {
    vs::Component root;
    root.className = "TForm1";
    root.name = "F";
    root.properties = {{"Left", vs::Value::Int(1)}};
    vs::Component a;
    a.flags = 1;
    a.className = "TA";
    vs::Component b;
    // Bit 2 announces a child position; bit 4 adds no data of its own.
    b.flags = 2 | 4;
    b.childPos = 300;
    b.className = "TB";
    b.name = "b";
    root.children = {a, b};
    Bytes expected = Cat(Cat(Chars("TPF0"), B({6})), Chars("TForm1"));
    // The root has no flags, so no flag byte precedes its class name. The final 0 here ends its
    // properties.
    expected = Cat(expected, B({1, 'F', 4, 'L', 'e', 'f', 't', 2, 1, 0}));
    // The flag byte is 0xF0 with the flags in its low bits. The three zeros are the empty name,
    // the end of the properties and the end of the children.
    expected = Cat(expected, B({0xF1, 2, 'T', 'A', 0, 0, 0}));
    // 0xF0 | 2 | 4 = 0xF6, then the position as an ordinary integer value: type 3 and 0x012C =
    // 300.
    expected = Cat(expected, B({0xF6, 3, 0x2C, 0x01, 2, 'T', 'B', 1, 'b', 0, 0}));
    // Ends the root's child list.
    expected = Cat(expected, B({0}));
    EXPECT_EQ(vs::WriteStream(root), expected);
    EXPECT_EQ(vs::ReadStream(expected), root);
}

TEST(StreamEncoding, RoundTripOfATreeWithEveryValueType) {
    vs::Component root;
    root.className = "TRoot";
    root.name = "root";
    for (const auto& e : EncodingTable()) root.properties.push_back({e.what, e.value});
    vs::Value nested = Typed(vs::ValueType::List);
    // Index 5 is the entry for 32767; beside it stands an empty list, so a list end follows
    // directly on a list start.
    nested.list = {root.properties[5].value, Typed(vs::ValueType::List)};
    root.properties.push_back({"Nested.List", nested});
    // 70000 exceeds 65535, so lengths that were cut to 16 bits would show up.
    root.properties.push_back({"Big", vs::Value::Bin(Bytes(70000, 0x5A))});
    root.properties.push_back({"Huge", vs::Value::Str(std::string(70000, 'q'))});
    root.properties.push_back({"Inf", Real(vs::ValueType::Extended, std::numeric_limits<double>::infinity())});
    // The smallest double is subnormal, but the wider exponent of the extended format holds it
    // exactly.
    root.properties.push_back({"Tiny", Real(vs::ValueType::Extended, std::numeric_limits<double>::denorm_min())});
    root.properties.push_back({"Pi", Real(vs::ValueType::Extended, 3.141592653589793)});
    vs::Component child;
    child.className = "TChild";
    child.name = "c";
    child.properties = root.properties;
    vs::Component grandchild = child;
    grandchild.flags = 2;
    grandchild.childPos = -5;
    child.children.push_back(grandchild);
    // The same child twice shows that siblings with equal names are both kept, in order.
    root.children = {child, child};

    Bytes written = vs::WriteStream(root);
    vs::Component read = vs::ReadStream(written);
    EXPECT_EQ(read, root);
    // The tree read back must also write to the same bytes, which makes the encoding stable.
    EXPECT_EQ(vs::WriteStream(read), written);
    EXPECT_DOUBLE_EQ(read.Find("Pi")->value.real, 3.141592653589793);
    EXPECT_EQ(read.Find("Tiny")->value.real, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(read.Find("Nowhere"), nullptr);
}

TEST(StreamEncoding, FinalZeroByteOfTheRootMayBeMissing) {
    vs::Component root;
    root.className = "TPage";
    root.properties = {{"Caption", vs::Value::Str("x")}};
    for (bool withChild : {false, true}) {
        SCOPED_TRACE(withChild);
        if (withChild) {
            // The copy is taken while the root has no children. The child keeps its own closing
            // zero; just the root's is removed.
            vs::Component child = root;
            root.children.push_back(child);
        }
        Bytes shortened = vs::WriteStream(root);
        shortened.pop_back();
        EXPECT_EQ(vs::ReadStream(shortened), root);
    }
}

}  // namespace

namespace {

// A root whose one property holds `lists` nested lists, the innermost holding
// a collection with one item of one integer property when `collection` is set.
vs::Component DeepTree(int lists, bool collection) {
    vs::Value inner = vs::Value::Int(1);
    if (collection) {
        inner = vs::Value{};
        inner.type = vs::ValueType::Collection;
        inner.items = {{{"I", vs::Value::Int(1)}}};
    }
    // Wraps from the inside out, moving the previous value into each new list so that deep trees
    // are not copied at every step.
    for (int i = 0; i < lists; ++i) {
        vs::Value list;
        list.type = vs::ValueType::List;
        list.list = {std::move(inner)};
        inner = std::move(list);
    }
    vs::Component root;
    root.className = "TDeep";
    root.properties = {{"P", std::move(inner)}};
    return root;
}

}  // namespace

// What the writer puts out, the reader takes back: they count levels alike.
TEST(StreamEncoding, WriterRefusesNestingThatTheReaderRefuses) {
    for (bool collection : {false, true}) {
        // The range straddles the limit, so both outcomes occur. A tree may be refused, but then
        // with the nesting message.
        for (int lists = 55; lists <= 66; ++lists) {
            const vs::Component tree = DeepTree(lists, collection);
            bool written = true;
            std::vector<std::uint8_t> bytes;
            try {
                bytes = vs::WriteStream(tree);
            } catch (const vs::StreamError& e) {
                written = false;
                EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels"), std::string::npos) << e.what();
            }
            if (!written) continue;
            EXPECT_NO_THROW(EXPECT_EQ(vs::ReadStream(bytes), tree)) << lists << " lists, collection " << collection;
        }
    }
    // Without these two fixed points the loop would also pass for a writer that refuses every
    // tree.
    EXPECT_THROW(vs::WriteStream(DeepTree(62, true)), vs::StreamError) << "62 lists and a collection";
    EXPECT_NO_THROW(vs::WriteStream(DeepTree(60, true)));
}
