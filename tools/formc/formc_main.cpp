// formc [-I dir]... [--int32] [--no-root-end] input.dfm output.bin
// Compiles a text form description into its binary component stream.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "form_text.h"

namespace {

// The 2 returned here marks a bad command line, while failures to read, compile or write return 1
// from main.
int Usage() {
    std::fprintf(stderr,
                 "usage: formc [-I dir]... [--int32] [--no-root-end] input.dfm output.bin\n"
                 "  -I dir         folder searched for the files of {@file} binaries (repeatable)\n"
                 "  --int32        store every integer as a 32-bit integer\n"
                 "  --no-root-end  leave out the zero byte that closes the root's child list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    formc::FormTextOptions options;
    bool noRootEnd = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-I") {
            // As the last argument, a bare -I leaves no folder to take, since ++i then equals
            // argc.
            if (++i == argc) return Usage();
            options.includeDirs.emplace_back(argv[i]);
        } else if (a.rfind("-I", 0) == 0) {
            // Handles the joined form, so -Iart adds "art". The exact test for "-I" has to come
            // first, because this prefix test matches a bare -I too and would add an empty folder.
            options.includeDirs.emplace_back(a.substr(2));
        } else if (a == "--int32") {
            options.int32Integers = true;
        } else if (a == "--no-root-end") {
            noRootEnd = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return Usage();
    const std::string& input = files[0];
    const std::string& output = files[1];

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "formc: cannot open %s\n", input.c_str());
        return 1;
    }
    // The parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<std::uint8_t> stream;
    try {
        stream = formstream::WriteStream(formc::ParseFormText(text, options));
    } catch (const formc::FormTextError& e) {
        // FormTextError derives from std::exception, so its handler must come first. It prints
        // message() because what() already carries the line number.
        std::fprintf(stderr, "formc: %s:%d: %s\n", input.c_str(), e.line(), e.message().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formc: %s: %s\n", input.c_str(), e.what());
        return 1;
    }
    if (noRootEnd) stream.pop_back();  // the writer always ends with that zero byte

    // Opening truncates the file, so it waits until the compile has succeeded; a bad input leaves
    // an earlier output untouched.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the test below,
    // which removes the partial file.
    out.close();
    if (!out) {
        std::fprintf(stderr, "formc: cannot write %s\n", output.c_str());
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}
