// What every crash report must hold, checked against what the test knows of
// the crash: the header fields, the raising thread's top frames with their
// source lines, the sections, and the file's CR LF layout and final empty line.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "bug_report_reader.h"

namespace crash_e2e {

struct expected_frame {
    std::string function;  // as plain_function_name gives it
    std::string source_file;
    int line = 0;
    int last_line = 0;     // when set, any line from `line` to this one
};

// "(anonymous namespace)::Raise(std::string const&)" becomes "Raise",
// "Tftarnwick::WriteScancodeMap()" "Tftarnwick::WriteScancodeMap".
std::string plain_function_name(const std::string& reported);

struct expected_report {
    std::string exception_class;
    std::string message;                        // a regular expression for the whole message
    std::optional<std::string> exception_number;
    bool language_exception = true;             // thrown (its address is a return address), else a fault
    DWORD process_id = 0;
    DWORD thread_id = 0;                        // the raising thread
    DWORD main_thread_id = 0;
    std::wstring executable;                    // the program's path
    // The frames that come first, by name (the library's code the raise went through)...
    std::vector<std::string> above;
    // ...then these, in order, each with its source line.
    std::vector<expected_frame> frames;
};

void expect_report(const bug_report& report, const expected_report& expected);

// The frames of the first section: the raising thread's call stack.
std::vector<stack_line> raising_thread_frames(const bug_report& report);

// An address as the report writes it.
std::string hex_address(std::uint64_t address);

}  // namespace crash_e2e
