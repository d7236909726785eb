/*
 * Checks the compiler that turns the text of a form into a component tree. ParseFormText reads the
 * text with the fixture's options, and the tests compare the tree with one built by hand, look at
 * the line and message of its errors, or send the tree through WriteStream and ReadStream. The
 * fixture supplies a small binary file, so that includes resolve without any real picture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "form_text.h"

namespace fs = std::filesystem;
namespace vs = formstream;

namespace {

// A folder of its own for the {@file} includes, removed afterwards.
class FormText : public ::testing::Test {
protected:
    // The test's own name is part of the folder name, so tests of this fixture don't remove each
    // other's files in TearDown.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("formc-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // The data holds a zero byte, so its length must come from sizeof and not from a string
        // function. Subtracting 1 drops the terminator that the literal adds, which leaves ten
        // bytes.
        std::ofstream(dir_ / "keycap.png", std::ios::binary).write(kPng, sizeof kPng - 1);
        // The first folder does not exist. An include is therefore found only if the search goes
        // on to the next folder instead of giving up.
        options_.includeDirs = {dir_ / "missing", dir_};
    }
    void TearDown() override { fs::remove_all(dir_); }

    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n\0\xff";
    fs::path dir_;
    formc::FormTextOptions options_;
};

vs::Value Wide(std::u16string s) {
    vs::Value v;
    v.type = vs::ValueType::WString;
    v.wide = std::move(s);
    return v;
}

vs::Value Typed(vs::ValueType t) {
    vs::Value v;
    v.type = t;
    return v;
}

TEST_F(FormText, ParsesEveryKindOfValueAndNesting) {
    // Line ends are mixed on purpose, CRLF first and then LF. In Caption, quoted pieces and #
    // codes join into one string and '+' continues it on the next line. The euro sign, as #$20AC
    // or as UTF-8 in Hint, becomes the single byte 0x80, while Other holds a character with no
    // such byte and so turns the whole value wide.
    const char* text =
        "object ftarnwick: Tftarnwick\r\n"
        "  Left = 0\r\n"
        "  Font.Height = -11\r\n"
        "  Color = $00FFEEDD\r\n"
        "  Caption = 'It''s'#13#10'ok'#$20AC +\n"
        "    ' more'\n"
        "  Hint = 'caf\xC3\xA9 \xE2\x82\xAC'\n"
        "  Other = '\xE4\xB8\xAD'#233\n"
        "  Font.Style = []\n"
        "  Anchors = [akLeft, akTop]\n"
        "  Enabled = True\n"
        "  Visible = false\n"
        "  Ref = nil\n"
        "  OnCreate = FormCreate\n"
        "  Link = Form2.Button1\n"
        "  Scale = 1.5\n"
        "  Ratio = 2.5s\n"
        "  Data = {\n"
        "    0A0b ff\n"
        "    00}\n"
        "  Picture.Data = {@keycap.png}\n"
        "  Strings = (\n"
        "    'a'\n"
        "    'b' 7)\n"
        "  Columns = <\n"
        "    item\n"
        "      Width = 300\n"
        "    end\n"
        "    item\n"
        "    end>\n"
        "  object Label1: TLabel\n"
        "    Caption = ''\n"
        "    object Inner: TPanel [3]\n"
        "    end\n"
        "  end\n"
        "  inherited Base: TBase\n"
        "  end\n"
        "  inline Frame1: TFrame1\n"
        "  end\n"
        "end\n";

    vs::Component expected;
    expected.name = "ftarnwick";
    expected.className = "Tftarnwick";
    vs::Value strings = Typed(vs::ValueType::List);
    strings.list = {vs::Value::Str("a"), vs::Value::Str("b"), vs::Value::Int(7)};
    vs::Value columns = Typed(vs::ValueType::Collection);
    // Two items, the second without properties: an empty item must still count as an item.
    columns.items = {{{"Width", vs::Value::Int(300)}}, {}};
    vs::Value scale = Typed(vs::ValueType::Extended);
    scale.real = 1.5;
    vs::Value ratio = Typed(vs::ValueType::Single);
    ratio.real = 2.5;
    expected.properties = {
        {"Left", vs::Value::Int(0)},
        {"Font.Height", vs::Value::Int(-11)},
        {"Color", vs::Value::Int(0xFFEEDD)},
        {"Caption", vs::Value::Str("It's\r\nok\x80 more")},
        {"Hint", vs::Value::Str("caf\xE9 \x80")},
        {"Other", Wide(u"\u4E2D\u00E9")},
        {"Font.Style", vs::Value::SetOf({})},
        {"Anchors", vs::Value::SetOf({"akLeft", "akTop"})},
        {"Enabled", vs::Value::Bool(true)},
        {"Visible", vs::Value::Bool(false)},
        {"Ref", Typed(vs::ValueType::Nil)},
        {"OnCreate", vs::Value::Ident("FormCreate")},
        {"Link", vs::Value::Ident("Form2.Button1")},
        {"Scale", scale},
        {"Ratio", ratio},
        {"Data", vs::Value::Bin({0x0A, 0x0B, 0xFF, 0x00})},
        {"Picture.Data", vs::Value::Bin(std::vector<std::uint8_t>(kPng, kPng + sizeof kPng - 1))},
        {"Strings", strings},
        {"Columns", columns},
    };
    vs::Component label;
    label.name = "Label1";
    label.className = "TLabel";
    label.properties = {{"Caption", vs::Value::Str("")}};
    vs::Component inner;
    inner.name = "Inner";
    inner.className = "TPanel";
    // The flags follow the way a component is introduced: 'inherited' gives 1, a position in
    // brackets gives 2 and 'inline' gives 4. The [3] after TPanel therefore sets both the flag and
    // childPos, while a plain object keeps the defaults.
    inner.flags = 2;
    inner.childPos = 3;
    label.children = {inner};
    vs::Component base;
    base.flags = 1;
    base.name = "Base";
    base.className = "TBase";
    vs::Component frame;
    frame.flags = 4;
    frame.name = "Frame1";
    frame.className = "TFrame1";
    expected.children = {label, base, frame};

    vs::Component got = formc::ParseFormText(text, options_);
    EXPECT_EQ(got, expected);
    // The expected tree was built with Value::Int, so the comparison above only shows that parser
    // and helper agree. These two lines fix the widths themselves: 0xFFEEDD needs 32 bits, -11
    // fits in 8.
    EXPECT_EQ(got.Find("Color")->value.type, vs::ValueType::Int32);
    EXPECT_EQ(got.Find("Font.Height")->value.type, vs::ValueType::Int8);
}

// With the option set, even 1 is stored in 32 bits. $FFFFFFFF fills all 32 and reads back as -1,
// but 4294967296 is 2 to the power of 32, one bit too wide, and is an error instead of being cut
// to 0.
TEST_F(FormText, Int32OptionStoresEveryIntegerAs32Bits) {
    options_.int32Integers = true;
    vs::Component c = formc::ParseFormText("object crashRep: TCrashRep\n A = 1\n B = $FFFFFFFF\nend\n", options_);
    EXPECT_EQ(c.Find("A")->value, vs::Value::Int32(1));
    EXPECT_EQ(c.Find("B")->value, vs::Value::Int32(-1));
    EXPECT_THROW(formc::ParseFormText("object a: T\n A = 4294967296\nend", options_), formc::FormTextError);
}

TEST_F(FormText, BadInputNamesTheLine) {
    struct Bad {
        const char* text;
        int line;
        const char* message;
    };
    // Lines count from 1, and the one reported is where the parser stood when it gave up. After
    // 'a' + the 5 on the next line is at fault, hence 3, and a missing 'end' is noticed at the end
    // of the input, past the last line break. An odd number of hex digits gives the same message
    // as a letter that is no digit.
    const Bad table[] = {
        {"", 1, "no object in the input"},
        {"thing a: T\nend", 1, "expected 'object', 'inherited' or 'inline'"},
        {"object a: T\n  Left 5\nend", 2, "expected '=' after the property name Left"},
        {"object a: T\n  Caption = 'abc\nend", 2, "unterminated string"},
        {"object a: T\n  Caption = 'a' +\n  5\nend", 3, "expected a string after '+'"},
        {"object a: T\n  Data = {0G}\nend", 2, "bad hex digit"},
        {"object a: T\n  Data = {0A1}\nend", 2, "bad hex digit"},
        {"object a: T\n  Data = {@nothere.png}\nend", 2, "file nothere.png not found in the -I folders"},
        {"object a: T\n  S = [a b]\nend", 2, "expected ',' between set elements"},
        {"object a: T\n  V = 12abc\nend", 2, "bad number"},
        {"object a: T\n  V = ;\nend", 2, "expected a value"},
        {"object a: T\n  Left = 1\n", 3, "missing 'end' of object a"},
        {"object a: T\nend\nobject b: T\nend", 3, "text after the end of the root object"},
        {"object a: T\n  C = <\n  item [1]\n  end>\nend", 3, "order index"},
    };
    for (const auto& b : table) {
        SCOPED_TRACE(b.text);
        try {
            formc::ParseFormText(b.text, options_);
            ADD_FAILURE() << "accepted";
        } catch (const formc::FormTextError& e) {
            EXPECT_EQ(e.line(), b.line);
            // Only a part of the message has to match, so the text around it may change without
            // touching the table.
            EXPECT_NE(e.message().find(b.message), std::string::npos) << e.message();
        }
    }
}

TEST_F(FormText, CompilesTheMainWindowResource) {
    std::ifstream in(fs::path(TARNWICK_SOURCE_DIR) / "resources" / "tftarnwick.dfm", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    vs::Component form = formc::ParseFormText(text, options_);
    EXPECT_EQ(form.name, "ftarnwick");
    EXPECT_EQ(form.className, "Tftarnwick");
    std::vector<std::string> children;
    for (const auto& c : form.children) children.push_back(c.name);
    // Order matters here as well as the names, because the checks below reach the button and the
    // menu by index.
    EXPECT_EQ(children, (std::vector<std::string>{"status", "Label16", "Label1", "tarnwick_toggle_btn", "MainMenu1"}));
    const vs::Component& button = form.children[3];
    // The include resolves to the fixture's ten bytes, since only its folders are in the options.
    EXPECT_EQ(button.Find("Picture.Data")->value.bytes, std::vector<std::uint8_t>(kPng, kPng + sizeof kPng - 1));
    EXPECT_EQ(button.Find("OnClick")->value, vs::Value::Ident("tarnwick_toggle_btnClick"));
    EXPECT_EQ(form.children[4].children[0].children[0].Find("Caption")->value, vs::Value::Str("E&xit"));
    EXPECT_EQ(vs::ReadStream(vs::WriteStream(form)), form);
}

}  // namespace

// The compiler's output is loaded by the stream reader: what it would refuse
// must not compile either.
TEST_F(FormText, NestingTheReaderRefusesDoesNotCompile) {
    const auto text = [](int lists) {
        return "object a: TDeep\n  P = " + std::string(lists, '(') + "<\n  item\n    I = 1\n  end>" +
               std::string(lists, ')') + "\nend\n";
    };
    // Parsing stands outside the try block: the parser has to accept this depth, and the refusal
    // must come from WriteStream.
    const vs::Component deep = formc::ParseFormText(text(62), options_);
    try {
        vs::WriteStream(deep);
        ADD_FAILURE() << "62 nested lists and a collection compiled";
    } catch (const vs::StreamError& e) {
        EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels"), std::string::npos) << e.what();
    }
    // One list fewer must pass both writer and reader, which pins the limit from both sides.
    EXPECT_NO_THROW(vs::ReadStream(vs::WriteStream(formc::ParseFormText(text(61), options_))));
}
