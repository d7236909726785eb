/*
 * Checks a parsed bug report from the outside in: first the raw text, then the header fields, the
 * sections and the call stack. The top frame's address then becomes the reference that the
 * exception address, the registers and the marked instruction must agree with. EXPECT checks let
 * one run collect several mismatches, while ASSERT checks leave the current function where later
 * lines depend on them.
 */
#include "report_expectations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "e2e/paths.h"

namespace crash_e2e {
namespace {

// Gives "main thread (1234)" or "thread (1234)", so passing one id twice yields the main thread's
// heading.
std::string thread_section(DWORD thread, DWORD main) {
    return (thread == main ? "main thread (" : "thread (") + std::to_string(thread) + ")";
}

// A missing section counts as no match, so the caller's expectation fails and no null pointer is
// followed.
bool any_line(const report_section* s, const std::function<bool(const std::string&)>& holds) {
    if (!s) return false;
    for (const auto& line : s->lines)
        if (holds(line)) return true;
    return false;
}

// The marked instruction of the disassembly: its address and its size in bytes.
std::optional<std::pair<std::uint64_t, int>> marked_instruction(const report_section* s, std::string* text) {
    // Matches "> ", the address, two blanks, the instruction's bytes as hex pairs with a blank
    // after each, and then its text.
    static const std::regex form(R"(^> ([0-9a-f]+)  ((?:[0-9a-f]{2} )+) *\S.*$)");
    if (!s) return std::nullopt;
    for (const auto& line : s->lines) {
        std::smatch m;
        if (!std::regex_match(line, m, form)) continue;
        *text = line;
        // Each byte takes three characters, its blank included: "e8 10 20 00 00 " has 15, which
        // makes 5 bytes.
        return std::pair{std::stoull(m[1].str(), nullptr, 16), static_cast<int>(m[2].str().size() / 3)};
    }
    return std::nullopt;
}

// With one name in above and two own frames, frame 0 is checked by name only and frames 1 and 2
// with file and line; deeper frames are ignored. An ASSERT here ends this function but not
// expect_report.
void expect_top_frames(const std::vector<stack_line>& frames, const std::vector<std::string>& above,
                       const std::vector<expected_frame>& own) {
    ASSERT_GE(frames.size(), above.size() + own.size()) << "too few frames";
    for (std::size_t i = 0; i < above.size(); ++i)
        EXPECT_EQ(plain_function_name(frames[i].function), above[i]) << "frame " << i;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const stack_line& f = frames[above.size() + k];
        const expected_frame& e = own[k];
        SCOPED_TRACE("frame " + std::to_string(above.size() + k) + ": " + f.function);
        EXPECT_EQ(plain_function_name(f.function), e.function);
        EXPECT_EQ(f.source_file, e.source_file);
        ASSERT_GT(e.line, 0) << "the source has no mark for " << e.function;
        // A last_line of 0 asks for the exact line; 40 with a last_line of 43 accepts 40 to 43.
        if (e.last_line) {
            EXPECT_GE(f.line, e.line);
            EXPECT_LE(f.line, e.last_line);
        } else {
            EXPECT_EQ(f.line, e.line);
        }
    }
}

}  // namespace

std::string hex_address(std::uint64_t address) {
    char text[24];
    // The width follows the test's own pointer size: 16 digits in a 64-bit build, where 0x401000
    // becomes "0000000000401000".
    std::snprintf(text, sizeof text, "%0*llx", static_cast<int>(2 * sizeof(void*)),
                  static_cast<unsigned long long>(address));
    return text;
}

std::string plain_function_name(const std::string& reported) {
    std::string name = reported;
    // These prefixes must go before the cut at the first parenthesis, or a name that begins with
    // one would become empty. sizeof counts the literal's null, hence the - 1.
    for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;)
        name.erase(at, sizeof("(anonymous namespace)::") - 1);
    return name.substr(0, name.find('('));
}

std::vector<stack_line> raising_thread_frames(const bug_report& report) {
    return report.sections.empty() ? std::vector<stack_line>{} : parse_call_stack(report.sections.front());
}

void expect_report(const bug_report& report, const expected_report& e) {
    // The layout: CR LF lines, the report and one empty line at the end.
    const std::string& text = report.text;
    ASSERT_FALSE(text.empty()) << "no report";
    EXPECT_TRUE(text.ends_with("\r\n\r\n")) << "the file ends with the report and an empty line";
    EXPECT_FALSE(text.ends_with("\r\n\r\n\r\n")) << "and nothing after it";
    // Finds a line feed without a carriage return before it, or a carriage return without a line
    // feed after it.
    EXPECT_EQ(std::regex_search(text, std::regex("[^\r]\n|\r[^\n]")), false) << "every line ends with CR LF";
    const std::size_t last_section = text.rfind("\r\n\r\ndisassembling:\r\n");
    // Adding 4 steps over the empty line before the heading, so the next empty line found must be
    // the file's last four bytes: position 996 in a text of 1000.
    EXPECT_EQ(text.find("\r\n\r\n", last_section + 4), text.size() - 4)
        << "nothing after the last section, nothing left of an earlier report";

    EXPECT_EQ(report.field("exception class"), e.exception_class);
    const std::string message = report.field("exception message").value_or("(none)");
    // The whole message must match, so special characters in an expected message need escaping.
    EXPECT_TRUE(std::regex_match(message, std::regex(e.message))) << message;
    if (e.exception_number) {
        EXPECT_EQ(report.field("exception number"), e.exception_number);
    }
    EXPECT_EQ(report.field("process id"), std::to_string(e.process_id));
    EXPECT_EQ(report.field("thread id"), std::to_string(e.thread_id)) << "the raising thread";
    EXPECT_EQ(report.field("executable"), e2e::ansi(e.executable));
    // A missing field becomes an empty string, which the pattern rejects.
    EXPECT_TRUE(std::regex_match(report.field("callstack crc").value_or(""),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{8}-[0-9a-f]{8}")));

    // The sections: the raising thread's call stack first, the main thread's too, the lists and the machine's state last.
    ASSERT_GE(report.sections.size(), 7u);
    EXPECT_EQ(report.sections.front().name, thread_section(e.thread_id, e.main_thread_id)) << "the raising thread first";
    if (e.thread_id != e.main_thread_id) {
        EXPECT_NE(report.section(thread_section(e.main_thread_id, e.main_thread_id)), nullptr)
            << "the main thread's stack";
    }
    std::vector<std::string> last;
    for (auto s = report.sections.end() - 6; s != report.sections.end(); ++s) {
        last.push_back(s->name);
        EXPECT_FALSE(s->lines.empty()) << s->name;
    }
    EXPECT_EQ(last, (std::vector<std::string>{"modules", "processes", "hardware", "cpu registers", "stack dump",
                                              "disassembling"}));

    const std::vector<stack_line> frames = raising_thread_frames(report);
    // Needed even though expect_top_frames checks the count, because its ASSERT does not stop this
    // function and front needs a frame.
    ASSERT_FALSE(frames.empty()) << "the raising thread's call stack";
    expect_top_frames(frames, e.above, e.frames);

    // The raise point's address, everywhere the report tells it.
    const stack_line& top = frames.front();
    const std::string module = e2e::ansi(e.executable.substr(e.executable.find_last_of(L'\\') + 1));
    EXPECT_EQ(report.field("exception address"), hex_address(top.address) + " " + module + " " + top.function);
    EXPECT_TRUE(any_line(report.section("cpu registers"),
                         [&](const std::string& l) { return l.find("rip = " + hex_address(top.address)) != l.npos; }))
        << "the registers are the raise point's";
    std::string marked_text;
    const auto marked = marked_instruction(report.section("disassembling"), &marked_text);
    ASSERT_TRUE(marked.has_value()) << "no marked instruction";
    if (e.language_exception) {
        // A call of 5 bytes at 0x1400 returns to 0x1405, the address in the top frame. A faulting
        // instruction has not completed, so in the other branch the address is its own start.
        EXPECT_EQ(marked->first + marked->second, top.address) << "the throw's call ends at its return address";
        EXPECT_NE(marked_text.find(" call "), std::string::npos) << marked_text;
        EXPECT_NE(marked_text.find("; __wrap___cxa_throw"), std::string::npos) << marked_text;
    } else {
        EXPECT_EQ(marked->first, top.address) << "the faulting instruction";
    }

    EXPECT_TRUE(any_line(report.section("modules"), [&](const std::string& l) { return l.ends_with(e2e::ansi(e.executable)); }))
        << "the program among the modules";
    // The anchor and the blank after the id keep process 12 from matching a line for 112 or 123.
    EXPECT_TRUE(any_line(report.section("processes"), [&](const std::string& l) {
        return std::regex_search(l, std::regex("^ *" + std::to_string(e.process_id) + " .* " + module + "$"));
    })) << "the program among the processes";
}

}  // namespace crash_e2e
