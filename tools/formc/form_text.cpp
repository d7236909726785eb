/*
 * Parses the text form of a component tree into formstream values by recursive descent.
 * ParseFormText runs a Parser over the caller's text; ParseRoot reads one object, and the methods
 * for objects, properties and values call each other for nested content. They share one cursor and
 * one line counter, which Next moves together. Syntax errors leave through Fail as a FormTextError
 * with the current line, so no partial tree is returned.
 */
#include "form_text.h"
#include "formstream/utf16.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace formc {

namespace vs = formstream;

namespace {

// Plain ASCII ranges, so the answer does not depend on the locale and bytes of UTF-8 sequences
// never count as letters.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything else, including the '\0' that Peek returns at the end, so digit loops stop
// there by themselves.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds ASCII letters only, which is enough for the keywords: END, End and end are the same word.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Windows-1252 byte of a UTF-16 unit, taken from the codec's own decoding table.
std::optional<char> To1252(char16_t unit) {
    // Built once, on the first call, by decoding each byte as a string of its own.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = vs::TextOf(vs::Value::Str(std::string(1, static_cast<char>(b))))[0];
        return t;
    }();
    for (int b = 0; b < 256; ++b)
        if (table[b] == unit) return static_cast<char>(b);
    return std::nullopt;
}

// Parses one text, once. The text and the options are held by view and reference, so both must
// outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const FormTextOptions& options) : s_(text), options_(options) {
        // Skips a UTF-8 byte order mark, which would otherwise be taken for the start of a bad
        // keyword.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    vs::Component ParseRoot() {
        SkipSpace();
        if (AtEnd()) Fail("no object in the input");
        vs::Component root = ParseObject();
        SkipSpace();
        // Only white space may follow the root, so a second object is an error rather than
        // silently dropped.
        if (!AtEnd()) Fail("text after the end of the root object");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw FormTextError(line_, what); }

    bool AtEnd() const { return pos_ >= s_.size(); }
    // The '\0' at the end lets callers compare without a bounds check. A real NUL byte looks the
    // same, so code that must tell the two apart asks AtEnd.
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }

    // The caller must know that a character is left. Only here does line_ go up, so code that sets
    // pos_ directly must either stay on one line or restore line_ as well.
    char Next() {
        char c = s_[pos_++];
        if (c == '\n') ++line_;
        return c;
    }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Next();
    }

    // Quotes what stands at the cursor for an error message: at most 20 bytes, cut at the end of
    // the line.
    std::string Shown() const {
        if (AtEnd()) return "the end of the input";
        std::size_t end = pos_;
        while (end < s_.size() && end - pos_ < 20 && s_[end] != '\n' && s_[end] != '\r') ++end;
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + std::string&&.
        std::string shown = "'";
        shown.append(s_.substr(pos_, end - pos_));
        shown += '\'';
        return shown;
    }

    void Expect(char c, const std::string& context) {
        SkipSpace();
        if (Peek() != c) Fail(std::string("expected '") + c + "' " + context + ", found " + Shown());
        Next();
    }

    // An identifier, dotted when `dotted` ("Font.Name", "Form1.Button1").
    std::string Word(const std::string& what, bool dotted) {
        SkipSpace();
        if (!IsIdentStart(Peek())) Fail("expected " + what + ", found " + Shown());
        std::size_t start = pos_;
        for (;;) {
            while (IsIdentChar(Peek())) Next();
            // A dot belongs to the word only if an identifier follows it: "Font.Name" is one word,
            // while "Font." stops before the dot and leaves it to the caller.
            if (dotted && Peek() == '.' && pos_ + 1 < s_.size() && IsIdentStart(s_[pos_ + 1])) {
                Next();
                continue;
            }
            break;
        }
        std::string w(s_.substr(start, pos_ - start));
        // The limit applies to the whole word, dots included.
        if (w.size() > 255) Fail(what + " is longer than 255 characters");
        return w;
    }

    // Skips space but leaves the word itself unread, so the caller can choose a method that reads
    // it again. The result is empty when no identifier character comes next.
    std::string PeekWord() {
        SkipSpace();
        std::size_t end = pos_;
        while (end < s_.size() && IsIdentChar(s_[end])) ++end;
        return std::string(s_.substr(pos_, end - pos_));
    }

    // Bounds the parser's recursion; the stream writer applies the reader's own
    // count of levels, which is never below this one, to what is parsed.
    struct Nest {
        // If this throws, the destructor does not run and depth_ stays raised; that does no harm,
        // because Fail ends the whole parse. Objects, lists and collections each take one level.
        explicit Nest(Parser& p) : p_(p) {
            if (++p_.depth_ > vs::kMaxDepth)
                p_.Fail("nesting deeper than " + std::to_string(vs::kMaxDepth) + " levels");
        }
        ~Nest() { --p_.depth_; }
        Parser& p_;
    };

    vs::Component ParseObject() {
        Nest nest(*this);
        vs::Component c;
        std::string keyword = Word("'object', 'inherited' or 'inline'", false);
        // The flags are bits: 1 for inherited, 4 for inline, and 2 is added below when a position
        // is given, so an inline object with a position has 6.
        if (SameWord(keyword, "inherited")) c.flags = 1;
        else if (SameWord(keyword, "inline")) c.flags = 4;
        else if (!SameWord(keyword, "object")) Fail("expected 'object', 'inherited' or 'inline', found '" + keyword + "'");
        // Whether this is the name or the class is known only once a ':' does or does not follow;
        // without one the object has no name.
        std::string first = Word("an object name or class name", false);
        SkipSpace();
        if (Peek() == ':') {
            Next();
            c.name = first;
            c.className = Word("a class name", false);
        } else {
            c.className = first;
        }
        SkipSpace();
        if (Peek() == '[') {
            Next();
            SkipSpace();
            vs::Value pos = ParseNumber();
            // With int32Integers set, $FFFFFFFF arrives here as -1 and passes; without it, it is
            // 4294967295 and is refused.
            if (!pos.IsInteger() || pos.integer < INT32_MIN || pos.integer > INT32_MAX)
                Fail("child position must be a 32-bit integer");
            c.flags |= 2;
            c.childPos = static_cast<std::int32_t>(pos.integer);
            Expect(']', "after the child position");
        }
        for (;;) {
            // PeekWord has skipped the space by the time AtEnd is asked, so trailing blanks do not
            // hide a missing 'end'.
            std::string w = PeekWord();
            if (AtEnd()) Fail("missing 'end' of object " + (c.name.empty() ? c.className : c.name));
            if (SameWord(w, "end")) {
                Word("'end'", false);
                return c;
            }
            // The keyword is still unread, as ParseObject expects. Children and properties may be
            // mixed in the text; each kind keeps its own order. These words cannot serve as
            // property names.
            if (SameWord(w, "object") || SameWord(w, "inherited") || SameWord(w, "inline")) {
                c.children.push_back(ParseObject());
            } else {
                c.properties.push_back(ParseProperty());
            }
        }
    }

    vs::Property ParseProperty() {
        vs::Property p;
        p.name = Word("a property name", true);
        Expect('=', "after the property name " + p.name);
        p.value = ParseValue();
        return p;
    }

    vs::Value ParseValue() {
        SkipSpace();
        // The first character alone settles the kind of value, so no branch has to back out and
        // try another.
        char c = Peek();
        if (c == '-' || c == '$' || IsDigit(c)) return ParseNumber();
        if (c == '\'' || c == '#') return ParseString();
        if (c == '[') return ParseSet();
        if (c == '(') return ParseList();
        if (c == '<') return ParseCollection();
        if (c == '{') return ParseBinary();
        if (IsIdentStart(c)) {
            // Dotted names are allowed here, as in Form1.Button1. The three special words are
            // matched in any case; everything else stays an identifier, unresolved.
            std::string w = Word("a value", true);
            if (SameWord(w, "true")) return vs::Value::Bool(true);
            if (SameWord(w, "false")) return vs::Value::Bool(false);
            if (SameWord(w, "nil")) return vs::Value{};
            return vs::Value::Ident(std::move(w));
        }
        Fail("expected a value, found " + Shown());
    }

    // Without int32Integers the full 64-bit value is kept. With it, a negated hex number goes
    // through the ordinary range check: -$80000000 fits, -$80000001 does not.
    vs::Value Integer(std::int64_t v, bool hex) {
        if (!options_.int32Integers) return vs::Value::Int(v);
        // Hex digits give bits: $FFFFFFFF is the 32-bit pattern -1.
        if (hex && v > INT32_MAX && v <= static_cast<std::int64_t>(UINT32_MAX))
            return vs::Value::Int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        if (v < INT32_MIN || v > INT32_MAX) Fail(std::to_string(v) + " does not fit a 32-bit integer");
        return vs::Value::Int32(static_cast<std::int32_t>(v));
    }

    // Reads integers, hex numbers and floats. Space is not skipped, so the cursor must already be
    // on the sign, the '$' or the first digit.
    vs::Value ParseNumber() {
        std::size_t start = pos_;
        bool negative = Peek() == '-';
        if (negative) Next();
        if (Peek() == '$') {
            Next();
            std::uint64_t v = 0;
            int digits = 0;
            for (; HexDigit(Peek()) >= 0; ++digits) {
                // Sixteen digits fill 64 bits; another would push the top ones out. Leading zeros
                // count too.
                if (digits == 16) Fail("hex number too long");
                v = (v << 4) | static_cast<std::uint64_t>(HexDigit(Next()));
            }
            if (digits == 0 || IsIdentChar(Peek())) Fail("bad hex number " + Shown());
            // The magnitude may be one larger when negative, as in two's complement.
            // $FFFFFFFFFFFFFFFF is therefore out of range and not read as -1.
            if (v > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0)) Fail("hex number out of range");
            auto sv = static_cast<std::int64_t>(v);
            // The cast has already produced the wanted value, and negating INT64_MIN would
            // overflow.
            if (negative && sv == INT64_MIN) return Integer(sv, true);
            return Integer(negative ? -sv : sv, true);
        }
        if (!IsDigit(Peek())) Fail("bad number " + Shown());
        while (IsDigit(Peek())) Next();
        bool isFloat = false;
        // The dot needs a digit after it, so "1." is the integer 1 with a dot left over.
        if (Peek() == '.' && pos_ + 1 < s_.size() && IsDigit(s_[pos_ + 1])) {
            isFloat = true;
            Next();
            while (IsDigit(Peek())) Next();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            // An 'e' without digits is given back, and the identifier checks below then reject it:
            // "2e" is a bad number, "1.5e" a bad float. No line end can lie in between, so line_
            // needs no restoring.
            std::size_t save = pos_;
            Next();
            if (Peek() == '+' || Peek() == '-') Next();
            if (IsDigit(Peek())) {
                isFloat = true;
                while (IsDigit(Peek())) Next();
            } else {
                pos_ = save;
            }
        }
        std::string_view digits = s_.substr(start, pos_ - start);
        if (!isFloat) {
            // This also refuses a type suffix on a plain integer: 5s is an error, 5.0s is a
            // single.
            if (IsIdentChar(Peek())) Fail("bad number " + Shown());
            std::int64_t v = 0;
            // from_chars takes the minus sign itself, so the lowest 64-bit integer parses without
            // a negation that would overflow. It ignores the locale.
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (ec != std::errc{} || end != digits.data() + digits.size())
                Fail("integer " + std::string(digits) + " out of range");
            return Integer(v, false);
        }
        double d = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d);
        if (ec != std::errc{} || end != digits.data() + digits.size()) Fail("bad float " + std::string(digits));
        vs::Value v;
        // The type of a float that has no suffix.
        v.type = vs::ValueType::Extended;
        v.real = d;
        // Suffixes choose the other float types: s single, d double-based date, c currency.
        if (Peek() == 's' || Peek() == 'S') v.type = vs::ValueType::Single, Next();
        else if (Peek() == 'd' || Peek() == 'D') v.type = vs::ValueType::Date, Next();
        else if (Peek() == 'c' || Peek() == 'C') {
            Next();
            v.type = vs::ValueType::Currency;
            // Currency is held as a whole number of ten-thousandths: 12.34c becomes 123400.
            // Rounding, not truncating, absorbs the error of the binary fraction.
            v.integer = std::llround(d * 10000);
            v.real = 0;
        }
        if (IsIdentChar(Peek())) Fail("bad float " + Shown());
        return v;
    }

    // Decodes one multi-byte character whose first byte the caller has already taken.
    void AppendUtf8(std::u16string& out, char first) {
        auto b = static_cast<unsigned char>(first);
        // The lead byte's high bits give the number of bytes to follow: 110 means one, 1110 two,
        // 11110 three.
        int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) Fail("text is not UTF-8");
        char32_t cp = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 0; k < extra; ++k) {
            if (AtEnd() || (static_cast<unsigned char>(Peek()) & 0xC0) != 0x80) Fail("text is not UTF-8");
            // Each further byte adds six bits: E2 82 AC starts as 2, becomes 130, then 8364, which
            // is U+20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(Next()) & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses characters written longer than needed (C0 80 decodes to 0, below 0x80),
        // surrogates, and values beyond Unicode.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("text is not UTF-8");
        formstream::AppendUtf16(out, cp);
    }

    // Pieces written without space between them ('a'#13#10'b') make one run.
    void ParseStringRun(std::u16string& out) {
        if (Peek() != '\'' && Peek() != '#') Fail("expected a string after '+', found " + Shown());
        while (Peek() == '\'' || Peek() == '#') {
            // Next takes the opening quote or the '#', so both branches start just behind it.
            if (Next() == '\'') {
                for (;;) {
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string");
                    char c = Next();
                    if (c == '\'') {
                        // A doubled quote stands for one: the second is skipped and the first
                        // falls through to be appended, so 'it''s' gives it's.
                        if (Peek() != '\'') break;
                        Next();
                    }
                    if (static_cast<unsigned char>(c) < 0x80) out.push_back(static_cast<char16_t>(c));
                    else AppendUtf8(out, c);
                }
            } else {
                std::uint32_t code = 0;
                bool hex = Peek() == '$';
                if (hex) Next();
                int digits = 0;
                for (;; ++digits) {
                    int d = hex ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
                    if (d < 0) break;
                    Next();
                    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                    // Checking after every digit also keeps code from overflowing, since the
                    // largest accepted value times 16 still fits 32 bits.
                    if (code > 0x10FFFF) Fail("character code out of range");
                }
                if (digits == 0) Fail("expected a character code after '#', found " + Shown());
                // The number is a Unicode code point, not a Windows-1252 byte: the euro sign is
                // #8364.
                formstream::AppendUtf16(out, code);
            }
        }
    }

    // Joins runs linked by '+', which may stand on different lines, then picks the narrow or the
    // wide string type for the whole text.
    vs::Value ParseString() {
        std::u16string text;
        ParseStringRun(text);
        for (;;) {
            std::size_t save = pos_;
            int saveLine = line_;
            SkipSpace();
            if (Peek() != '+') {
                // No '+' follows, so the skipped space is given back together with its line count;
                // a later error then still names the right line.
                pos_ = save, line_ = saveLine;
                break;
            }
            Next();
            SkipSpace();
            ParseStringRun(text);
        }
        std::string narrow;
        narrow.reserve(text.size());
        for (char16_t u : text) {
            auto b = To1252(u);
            // One character outside Windows-1252 makes the whole string wide. Moving text away
            // inside its own loop is fine only because the method returns at once.
            if (!b) {
                vs::Value w;
                w.type = vs::ValueType::WString;
                w.wide = std::move(text);
                return w;
            }
            narrow.push_back(*b);
        }
        return vs::Value::Str(std::move(narrow));
    }

    vs::Value ParseSet() {
        Next();
        std::vector<std::string> ids;
        SkipSpace();
        // An empty set is allowed, but a trailing comma is not: after each comma the loop requires
        // another name.
        if (Peek() != ']') {
            for (;;) {
                ids.push_back(Word("a set element", false));
                SkipSpace();
                if (Peek() == ']') break;
                Expect(',', "between set elements");
            }
        }
        Next();
        return vs::Value::SetOf(std::move(ids));
    }

    // Elements are separated by white space alone; a comma would reach ParseValue and fail there.
    // Lists may hold lists, hence the Nest.
    vs::Value ParseList() {
        Nest nest(*this);
        Next();
        vs::Value v;
        v.type = vs::ValueType::List;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail("missing ')' of a list");
            if (Peek() == ')') break;
            v.list.push_back(ParseValue());
        }
        Next();
        return v;
    }

    vs::Value ParseCollection() {
        Nest nest(*this);
        Next();
        vs::Value v;
        v.type = vs::ValueType::Collection;
        for (;;) {
            SkipSpace();
            if (Peek() == '>') break;
            // At the end of the input this fails as well, which is why the loop needs no AtEnd
            // test of its own.
            std::string w = Word("'item' or '>'", false);
            if (!SameWord(w, "item")) Fail("expected 'item' or '>', found '" + w + "'");
            SkipSpace();
            if (Peek() == '[') Fail("collection items with an order index are not supported");
            std::vector<vs::Property> props;
            for (;;) {
                // Looks ahead as ParseObject does: 'end' closes the item, and anything else must
                // be a property. An item without properties is kept as an empty one.
                std::string next = PeekWord();
                if (AtEnd()) Fail("missing 'end' of a collection item");
                if (SameWord(next, "end")) {
                    Word("'end'", false);
                    break;
                }
                props.push_back(ParseProperty());
            }
            v.items.push_back(std::move(props));
        }
        Next();
        return v;
    }

    // Reads either hex bytes in the braces or, after '@', the name of a file whose contents become
    // the value.
    vs::Value ParseBinary() {
        Next();
        SkipSpace();
        if (Peek() == '@') {
            Next();
            std::size_t start = pos_;
            while (!AtEnd() && Peek() != '}' && Peek() != '\n') Next();
            if (Peek() != '}') Fail("missing '}' after the file name");
            // The name runs up to the '}' on the same line and may contain spaces; blanks just
            // before the brace are trimmed off.
            std::string name(s_.substr(start, pos_ - start));
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.pop_back();
            Next();
            if (name.empty()) Fail("empty file name in {@...}");
            return vs::Value::Bin(Include(name));
        }
        std::vector<std::uint8_t> bytes;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail("missing '}' of binary data");
            if (Peek() == '}') break;
            int hi = HexDigit(Next());
            // Peek gives '\0' at the end, so half a byte is reported as a bad digit. Space may
            // stand between bytes but not inside one: "0A FF" is fine, "0 A" is not.
            int lo = HexDigit(Peek());
            if (hi < 0 || lo < 0) Fail("bad hex digit in binary data near " + Shown());
            Next();
            bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        Next();
        return vs::Value::Bin(std::move(bytes));
    }

    // The folders are tried in the order given and the first that holds a regular file of that
    // name wins.
    std::vector<std::uint8_t> Include(const std::string& name) {
        for (const auto& dir : options_.includeDirs) {
            std::filesystem::path file = dir / name;
            std::error_code ec;
            // The overload with an error code does not throw, so a folder that cannot be examined
            // is passed over like one without the file.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::ifstream in(file, std::ios::binary);
            std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) Fail("cannot read " + file.string());
            return data;
        }
        std::string dirs;
        for (const auto& dir : options_.includeDirs) dirs += (dirs.empty() ? "" : ", ") + dir.string();
        Fail("file " + name + " not found in the -I folders (" + (dirs.empty() ? "none given" : dirs) + ")");
    }

    std::string_view s_;
    const FormTextOptions& options_;
    std::size_t pos_ = 0;
    // Counted from 1, as the error messages show it.
    int line_ = 1;
    int depth_ = 0;
};

}  // namespace

vs::Component ParseFormText(std::string_view text, const FormTextOptions& options) {
    return Parser(text, options).ParseRoot();
}

}  // namespace formc
