/*
 * Checks that TextOf gives UTF-16 for the value types that carry text and throws StreamError for
 * an integer or binary value.
 */
#include <gtest/gtest.h>

#include "formstream/component_stream.h"

namespace vs = formstream;

namespace {

vs::Value Of(vs::ValueType t, std::string text) {
    vs::Value v;
    v.type = t;
    v.text = std::move(text);
    return v;
}

TEST(StreamText, DecodesEachTextType) {
    struct Case {
        vs::Value value;
        std::u16string text;
    };
    // Of fills the text field, but a WString keeps its characters in wide, so this value is built
    // by hand.
    vs::Value wide;
    wide.type = vs::ValueType::WString;
    wide.wide = u"\u4E2D";
    // Byte 0x80 becomes U+20AC while 0x81 keeps its own number. In UTF-8 a stray 0xFF and a
    // sequence cut off at the end each become one U+FFFD.
    const Case cases[] = {
        {Of(vs::ValueType::String, "A\x80\x81\x9F\xE9\xFF"), u"A\u20AC\u0081\u0178\u00E9\u00FF"},
        {Of(vs::ValueType::LString, "\x93q\x94"), u"\u201Cq\u201D"},
        {Of(vs::ValueType::Ident, "clWhite"), u"clWhite"},
        {Of(vs::ValueType::Utf8String, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"\u00E9\u20AC\U0001F600"},
        {Of(vs::ValueType::Utf8String, "a\xFF" "b\xC3"), u"a\uFFFDb\uFFFD"},
        {wide, u"\u4E2D"},
    };
    for (const auto& c : cases) EXPECT_EQ(vs::TextOf(c.value), c.text);
}

TEST(StreamText, NonTextIsRefused) {
    EXPECT_THROW(vs::TextOf(vs::Value::Int(1)), vs::StreamError);
    EXPECT_THROW(vs::TextOf(vs::Value::Bin({65})), vs::StreamError);
}

}  // namespace
