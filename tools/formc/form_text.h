// The readable text form of a component stream ("object Name: TClass ... end"),
// parsed into the stream's value tree.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "formstream/component_stream.h"

namespace formc {

class FormTextError : public std::runtime_error {
public:
    FormTextError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line), message_(what) {}
    int line() const { return line_; }
    const std::string& message() const { return message_; }  // without the line

private:
    int line_;
    std::string message_;
};

struct FormTextOptions {
    std::vector<std::filesystem::path> includeDirs;  // searched in order for a binary {@file}
    bool int32Integers = false;                      // every integer stored as a 32-bit integer
};

// Throws FormTextError, naming the line, on anything it cannot read.
formstream::Component ParseFormText(std::string_view text, const FormTextOptions& options = {});

}  // namespace formc
