/*
 * Feeds the stream reader broken input and checks how it fails. Hand-built streams must be refused
 * with a message that names the element and often its offset. Then a valid stream is cut at every
 * length and damaged at random, where StreamError is the sole exception tolerated. ErrorOf turns
 * the outcome into text, so accepted and refused streams can be compared alike.
 */
#include <gtest/gtest.h>

#include <random>

#include "stream_test_util.h"

namespace vs = formstream;
using namespace stream_test;

namespace {

// Catches StreamError alone; any other exception leaves the function and fails the test.
std::string ErrorOf(const Bytes& data) {
    try {
        vs::ReadStream(data);
    } catch (const vs::StreamError& e) {
        return e.what();
    }
    return "(accepted)";
}

// Opens the lists with type byte 1, puts a nil (13) in the innermost and closes each list with a
// zero.
Bytes Nested(int lists) {
    Bytes b = kPrefix;
    for (int i = 0; i < lists; ++i) b.push_back(1);
    b.push_back(13);
    for (int i = 0; i < lists; ++i) b.push_back(0);
    return Cat(b, kSuffix);
}

// Each component is a class name "T", an empty name and an empty property list. The next one
// starts where its children belong, and the zeros at the end close the child lists from the inside
// out.
Bytes NestedComponents(int depth) {
    Bytes b = Chars("TPF0");
    for (int i = 0; i < depth; ++i) b = Cat(b, B({1, 'T', 0, 0}));
    for (int i = 0; i < depth; ++i) b.push_back(0);
    return b;
}

struct Malformed {
    const char* what;
    Bytes data;
    std::string message;  // must appear in the error
};

TEST(StreamMalformed, RejectedWithAMessageNamingWhatAndWhere) {
    // kPrefix is nine bytes long, so a value's type byte is at 9 and its data starts at 10. A bad
    // length is reported at the length's own offset, with the bytes left after it: a wide string
    // of 2 units needs 4 bytes but has 3. Literals with embedded zeros carry an explicit length,
    // as they would otherwise end at the first zero.
    const Malformed table[] = {
        {"empty", {}, "bad signature (expected \"TPF0\") at byte 0"},
        {"bad signature", Cat(Chars("TPF1"), B({1, 'T', 0, 0, 0})), "bad signature"},
        {"unknown value type", Cat(Cat(kPrefix, B({22})), kSuffix), "unknown value type 22 at byte 9"},
        {"end marker as value", Cat(kPrefix, B({0, 0, 0})), "end-of-list marker where a value was expected at byte 9"},
        {"string past the end", Cat(kPrefix, B({6, 5, 'a', 0, 0})), "string length 5 runs past the end of the stream (3 bytes left) at byte 10"},
        {"identifier past the end", Cat(kPrefix, B({7, 9, 0})), "identifier length 9 runs past"},
        {"binary past the end", Cat(kPrefix, B({10, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0})), "binary length 4294967295 runs past the end of the stream (2 bytes left) at byte 10"},
        {"long string past the end", Cat(kPrefix, B({12, 3, 0, 0, 0, 'a', 0})), "long string length 3 runs past"},
        {"wide string past the end", Cat(kPrefix, B({18, 2, 0, 0, 0, 'a', 0, 0})), "wide string length 4 runs past the end of the stream (3 bytes left) at byte 10"},
        {"utf-8 string past the end", Cat(kPrefix, B({20, 7, 0, 0, 0})), "UTF-8 string length 7 runs past"},
        {"truncated after a property name", kPrefix, "stream truncated while reading value type at byte 9"},
        {"truncated in an integer", Cat(kPrefix, B({4, 1, 2})), "stream truncated while reading 32-bit integer at byte 10"},
        {"truncated in an extended", Cat(kPrefix, B({5, 1, 2, 3})), "stream truncated while reading extended float at byte 10"},
        {"truncated in a list", Cat(kPrefix, B({1, 2, 1})), "stream truncated while reading list at byte 12"},
        {"truncated in a set", Cat(kPrefix, B({11, 1, 'a'})), "stream truncated while reading set at byte 12"},
        {"truncated in a collection", Cat(kPrefix, B({14, 1, 1, 'A', 8})), "stream truncated while reading property name at byte 14"},
        {"collection item without marker", Cat(kPrefix, B({14, 2, 'A', 'B', 8, 0, 0, 0, 0})), "collection item does not begin with a list marker at byte 10"},
        {"truncated before the class name", Chars("TPF0"), "stream truncated while reading component at byte 4"},
        {"child without its end", Chars(std::string("TPF0\x01T\x00\x00\x01U\x00\x00", 12)), "stream truncated while reading child list at byte 12"},
        {"trailing bytes", Cat(Chars(std::string("TPF0\x01T\x00\x00\x00", 9)), B({7, 7})), "2 trailing byte(s) after the root component at byte 9"},
        {"unknown flags", Cat(Chars("TPF0"), B({0xF8, 1, 'T', 0, 0, 0})), "unknown component flags 248 at byte 4"},
        {"child position no integer", Cat(Chars("TPF0"), B({0xF2, 6, 0, 1, 'T', 0, 0, 0})), "child position is no integer at byte 5"},
        {"empty class name", Cat(Chars("TPF0"), B({0, 0, 0, 0})), "empty class name at byte 4"},
        {"lists nested too deep", Nested(70), "nesting deeper than 64 levels"},
        {"components nested too deep", NestedComponents(70), "nesting deeper than 64 levels"},
    };
    for (const auto& m : table) {
        SCOPED_TRACE(m.what);
        // The expected text may be a part of the message, so some entries leave out the offset.
        EXPECT_NE(ErrorOf(m.data).find(m.message), std::string::npos) << ErrorOf(m.data);
    }
    // Depth 60 must pass while 70 fails, so the limit cannot be tightened unnoticed to below 60.
    EXPECT_EQ(ErrorOf(Nested(60)), "(accepted)");
    EXPECT_EQ(ErrorOf(NestedComponents(60)), "(accepted)");
}

// Any cut or damage of a valid stream ends in a StreamError or a tree, never a crash.
TEST(StreamMalformed, CutsAndDamageNeverEscapeAsAnythingElse) {
    vs::Component root;
    root.className = "TForm";
    root.name = "f";
    vs::Value list;
    list.type = vs::ValueType::List;
    list.list = {vs::Value::Str("abc"), vs::Value::Bin({1, 2, 3}), vs::Value::SetOf({"x"})};
    vs::Value wide;
    wide.type = vs::ValueType::WString;
    wide.wide = u"wide";
    root.properties = {{"A", list}, {"B", wide}, {"C", vs::Value::Int(100000)}};
    // Copied before the root has children, so the child repeats the same properties and cuts fall
    // inside lists, sets and wide strings at two depths. Flag 2 adds a child position to cut
    // through as well.
    vs::Component child = root;
    child.flags = 2;
    child.childPos = 1;
    root.children = {child};
    const Bytes good = vs::WriteStream(root);
    vs::Component childless = root;
    childless.children.clear();
    // Cut just before the child or just before the last byte: a root whose final zero is missing.
    const std::size_t childAt = vs::WriteStream(childless).size() - 1;

    // Tries every proper prefix, from the empty stream to one byte short.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        if (n == childAt) EXPECT_EQ(vs::ReadStream(cut), childless);
        else if (n == good.size() - 1) EXPECT_EQ(vs::ReadStream(cut), root);
        else EXPECT_THROW(vs::ReadStream(cut), vs::StreamError);
    }
    // The fixed seed repeats the same damage in every run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    for (int round = 0; round < 20000; ++round) {
        Bytes bad = good;
        // The three positions may coincide, and a new byte may equal the old one. Some damaged
        // streams therefore stay valid, which is why the loop demands no particular outcome.
        for (int k = 0; k < 3; ++k) bad[rng() % bad.size()] = static_cast<std::uint8_t>(rng());
        try {
            vs::ReadStream(bad);
        } catch (const vs::StreamError&) {
        }
    }
}

}  // namespace
