// The crash program under Wine, one kind of exception per run, dealt with by
// real input on the crash reporter's box: the box and its buttons, the bug
// report that is saved, and how the program goes on or ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crash_fixture.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "report_expectations.h"

namespace crash_e2e {
namespace {

// The test compares this list as a whole with the captions read from the box, so a button that is
// added, dropped or moved fails every case.
const std::vector<std::wstring> kButtons{L"send bug report", L"show bug report", L"continue application",
                                         L"restart application", L"close application"};

// How the user deals with the box.
enum class choice { continue_button, escape, alt_f4, close_box, restart, close };

// The key and close-box helpers use fatal assertions, which leave only the function they stand in.
// A caller therefore has to wrap this call in ASSERT_NO_FATAL_FAILURE, or the test would go on as
// if the box had been dealt with.
void choose(HWND box, choice c) {
    switch (c) {
    case choice::continue_button: return click(box_button(box, L"continue application"));
    case choice::restart: return click(box_button(box, L"restart application"));
    case choice::close: return click(box_button(box, L"close application"));
    case choice::escape: return press_keys_on(box, {VK_ESCAPE});
    case choice::alt_f4: return press_keys_on(box, {VK_MENU, VK_F4});
    case choice::close_box: return click_close_box(box);
    }
}

// A function of the crash program at the line marked "// line: MARK".
expected_frame own(const char* function, const std::string& mark, const std::string& last_mark = {}) {
    // The line numbers come from the program's source when the cases are built, so code may move
    // in crash_program.cpp as long as each mark stays at the end of its line. "Raise cpp", for
    // example, finds the line that ends with "// line: Raise cpp". Without a last mark the frame
    // gets 0 as its last line.
    const auto line = [](const std::string& m) { return line_ending_with(crash_program_source(), "// line: " + m); };
    return {function, "crash_program.cpp", line(mark), last_mark.empty() ? 0 : line(last_mark)};
}

// One run of the program and what it should lead to. The exit code also selects the path through
// the test: 0 means that the program goes on after the box and is closed through its window,
// anything else that it ends by itself with that code.
struct crash_case {
    const char* name;
    const wchar_t* arguments;
    std::string exception_class;
    // Literal brackets and dots in the text need a backslash, as in kOutOfRange.
    std::string message;  // a regular expression
    std::optional<std::string> exception_number;
    bool language_exception;
    // Functions outside crash_program.cpp that the first of the program's own frames called,
    // innermost first.
    std::vector<std::string> above;
    std::vector<expected_frame> frames;
    // Checked against the enabled state of the "continue application" button.
    bool can_continue;
    choice how;
    DWORD exit_code;  // the program's, after the choice (after continue: once its window is closed)
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the object's bytes.
    friend void PrintTo(const crash_case& c, std::ostream* os) { *os << c.name; }
};

const std::string kOwnFailure = "The crash program's own failure";
// RaiseStandardException calls at(3) on an empty vector, hence the 3 and the 0. The wording is
// that of libstdc++, so another standard library would need another pattern.
const std::string kOutOfRange = R"(vector::_M_range_check: __n \(which is 3\) >= this->size\(\) \(which is 0\))";
// The address of the faulting instruction varies, so any 16 hexadecimal digits will do. The
// address read is the null g_nowhere, so it must be 16 zeros.
const std::string kAccessViolation = "Access violation at address ([0-9A-F]{16})\\. Read of address 0{16}";
const std::vector<std::string> kVectorAt{"std::__throw_out_of_range_fmt", "std::vector<int, std::allocator<int> >::at"};
const std::vector<std::string> kTerminating{"crashrep::Terminate", "__cxxabiv1::__terminate", "std::terminate"};

// The frames run from the innermost outwards: RaiseLibraryException, then Raise at the line that
// called it. The default code of 0 suits the choices that let the program go on; a restart passes
// 2.
crash_case library(const char* name, const wchar_t* args, choice how, DWORD code = 0) {
    return {name, args, "EReadError", kOwnFailure, std::nullopt, true, {},
            {own("RaiseLibraryException", "RaiseLibraryException"), own("Raise", "Raise cpp")}, true, how, code};
}
crash_case standard(const char* name, const wchar_t* args, choice how) {
    return {name, args, "std::out_of_range", kOutOfRange, std::nullopt, true, kVectorAt,
            {own("RaiseStandardException", "RaiseStandardException"), own("Raise", "Raise std")}, true, how, 0};
}
// A hardware fault rather than a thrown C++ object: the case carries an exception number and sets
// language_exception to false.
crash_case access_violation(const char* name, const wchar_t* args, choice how, DWORD code = 0) {
    return {name, args, "EAccessViolation", kAccessViolation, "0xc0000005", false, {},
            {own("ReadNowhere", "ReadNowhere"), own("Raise", "Raise av")}, true, how, code};
}
crash_case division(const char* name, const wchar_t* args, choice how) {
    return {name, args, "EDivByZero", "Division by zero", "0xc0000094", false, {},
            {own("DivideByZero", "DivideByZero"), own("Raise", "Raise div")}, true, how, 0};
}
// The first frame accepts a range of lines, from the mark at the function's head to the one at its
// closing brace; the second must be at the recursive call itself.
crash_case overflow(const char* name, const wchar_t* args, choice how) {
    // The fault comes on the first touch of a new stack page: somewhere in Recurse, called from Recurse.
    return {name, args, "EStackOverflow", "Stack overflow", "0xc00000fd", false, {},
            {own("Recurse", "Recurse begins", "Recurse ends"), own("Recurse", "Recurse")}, true, how, 0};
}
// Whether the program can continue depends on the thread here: the case on the main thread expects
// a disabled button, the one on a thread of its own an enabled one.
crash_case terminate(const char* name, const wchar_t* args, bool can_continue, choice how, DWORD code) {
    return {name, args, "Exception", "The program called terminate without an exception", std::nullopt, true,
            kTerminating, {own("CallTerminate", "CallTerminate"), own("Raise", "Raise terminate")}, can_continue,
            how, code};
}
// Before the message loop (the last chance): the program cannot go on.
crash_case startup(const char* name, choice how, DWORD code) {
    // CrashProgram calls RaiseLibraryException directly in this mode, so no Raise frame stands
    // between the two.
    return {name, L"startup", "EReadError", kOwnFailure, std::nullopt, true, {},
            {own("RaiseLibraryException", "RaiseLibraryException"), own("CrashProgram", "CrashProgram startup")},
            false, how, code};
}

class CrashCase : public CrashProgramTest, public ::testing::WithParamInterface<crash_case> {};

// The checks on the box come before the choice, because the choice takes the box away. Either way
// of ending then waits for the process to exit, which is what allows the report to be read
// afterwards.
TEST_P(CrashCase, ShowsTheBoxSavesTheReportAndGoesOnOrEndsAsChosen) {
    const crash_case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.arguments));
    const HWND box = wait_box();
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(e2e::window_text(box), L"crash_program.exe");
    EXPECT_EQ(button_captions(box), kButtons);
    EXPECT_EQ(::IsWindowEnabled(box_button(box, L"continue application")) != FALSE, c.can_continue);
    // The file check ran before the exception on the crash reporter's thread: an intact file shows nothing.
    EXPECT_EQ(message_box_of(*app_), nullptr) << e2e::utf8(message_box_text(message_box_of(*app_)));
    // The startup cases raise before the window is created and skip this. WM_NULL has no effect,
    // but its answer within two seconds shows that the window's thread still handles messages.
    if (const HWND window = app_->find_window(program_window_class)) {
        DWORD_PTR ignored = 0;
        EXPECT_TRUE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored))
            << "the program's window keeps working while the box shows";
    }
    // Just one case meets both conditions, LastChanceEscapeCloses, so the picture is written once
    // per run of the suite.
    if (c.how == choice::escape && !c.can_continue) {
        ASSERT_NO_FATAL_FAILURE(save_screenshot(box, L"crashrep-e2e-box-cannot-continue.png"));
    }

    ASSERT_NO_FATAL_FAILURE(choose(box, c.how));
    // The program logs a raise before it throws, so both lines are in the log by the time a box
    // shows.
    const program_log log = this->log();
    ASSERT_EQ(log.starts.size(), 1u);
    ASSERT_EQ(log.raises.size(), 1u);
    if (c.exit_code == 0) {
        // The report may still be on its way to the disk when the box has gone, so its file is
        // waited for before the window is closed.
        ASSERT_TRUE(e2e::wait_until([&] { return report_file_written(); })) << "no report after the box";
        EXPECT_TRUE(app_->running()) << "the program goes on";
        ASSERT_NO_FATAL_FAILURE(close_program_window(0));
    } else {
        ASSERT_NO_FATAL_FAILURE(expect_exit(c.exit_code));
    }

    // The thread numbers come from the program's own log. In the cases with "thread" the raising
    // thread and the main thread differ, which checks that the report keeps them apart.
    expect_report(read_report(), {.exception_class = c.exception_class,
                                  .message = c.message,
                                  .exception_number = c.exception_number,
                                  .language_exception = c.language_exception,
                                  .process_id = app_->pid(),
                                  .thread_id = log.raises[0].thread,
                                  .main_thread_id = log.starts[0].thread,
                                  .executable = exe_,
                                  .above = c.above,
                                  .frames = c.frames});

    if (c.how == choice::restart) {
        // The same program with the same command line, which raises again.
        ASSERT_TRUE(e2e::wait_until([&] { return this->log().starts.size() == 2; }, 10s)) << "no new instance";
        const program_log after = this->log();
        // The program appends to the log, so entry 0 is the first instance and entry 1 the
        // restarted one.
        EXPECT_NE(after.starts[1].pid, after.starts[0].pid);
        EXPECT_EQ(after.starts[1].command_line, after.starts[0].command_line);
        auto next = e2e::app_process::attach(after.starts[1].pid);
        ASSERT_TRUE(next.has_value());
        const HWND next_box = wait_box(*next);
        ASSERT_NE(next_box, nullptr) << "the new instance shows its own box";
        // The same arguments raise the same exception again, so the new instance waits at a box of
        // its own until it is closed, with code 1 as in the other close cases.
        click(box_button(next_box, L"close application"));
        EXPECT_EQ(next->wait_exit(10s), 1u);
    }
}

// The codes follow the choice: 0 to go on, 1 to close, 2 to restart. Escape, Alt+F4 and the close
// box count as going on where that is possible; in the startup cases Escape and the close box end
// the program with 1. The names become part of the test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CrashCase,
    ::testing::Values(library("LibraryException", L"cpp", choice::continue_button),
                      library("LibraryExceptionOnAThread", L"cpp thread", choice::continue_button),
                      library("LibraryExceptionRestart", L"cpp", choice::restart, 2),
                      standard("StandardExceptionEscape", L"std", choice::escape),
                      standard("StandardExceptionOnAThread", L"std thread", choice::continue_button),
                      access_violation("AccessViolationAltF4", L"av", choice::alt_f4),
                      access_violation("AccessViolationOnAThread", L"av thread", choice::continue_button),
                      access_violation("AccessViolationClose", L"av", choice::close, 1),
                      division("DivisionByZeroCloseBox", L"div", choice::close_box),
                      division("DivisionByZeroOnAThread", L"div thread", choice::continue_button),
                      overflow("StackOverflow", L"stack", choice::continue_button),
                      overflow("StackOverflowOnAThread", L"stack thread", choice::continue_button),
                      terminate("TerminateCannotContinue", L"terminate", false, choice::close, 1),
                      terminate("TerminateOnAThread", L"terminate thread", true, choice::continue_button, 0),
                      startup("LastChanceEscapeCloses", choice::escape, 1),
                      startup("LastChanceCloseBoxCloses", choice::close_box, 1),
                      startup("LastChanceRestart", choice::restart, 2)),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crash_e2e
