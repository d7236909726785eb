/*
 * Formats numbers as hex and cuts paths to file names, keeping no state.
 */
#include "report_format.h"

#include <cstdio>

namespace crashrep::report {

std::string Hex(std::uint64_t value, int digits) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*llx", digits, static_cast<unsigned long long>(value));
    return buffer;
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    // The result points into the caller's characters and must not outlive them.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace crashrep::report
