/*
 * Quotes the words into one shell command line, reads its output to the end and returns it only if
 * the exit status is 0.
 */
#include "run_tool.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tarnwick::symgen {

namespace {

std::string Quoted(const std::string& word) {
    std::string q = "'";
    // A quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct PipeCloser {
    void operator()(FILE* f) const noexcept { pclose(f); }
};

}  // namespace

std::string RunTool(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& w : command) {
        if (!line.empty()) line += ' ';
        line += Quoted(w);
    }
    std::unique_ptr<FILE, PipeCloser> pipe(popen(line.c_str(), "r"));
    if (!pipe) throw std::runtime_error("cannot start: " + line);
    std::string out;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    // Releasing the pointer first keeps PipeCloser from closing the pipe again; it serves only
    // when an exception leaves the loop above.
    const int status = pclose(pipe.release());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("failed: " + line);
    return out;
}

}  // namespace tarnwick::symgen
