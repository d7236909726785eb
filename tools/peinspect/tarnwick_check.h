#pragma once
// Checks that a built tarnwick.exe carries the resources Windows reads from
// it (manifest, version information, main icon) and the main form.
#include <string>
#include <vector>

#include "pe_file.h"

namespace tarnwick::pe {

struct CheckReport {
    int checks = 0;
    std::vector<std::string> failures;
};

// `arch` is the manifest's processor architecture: "X86" or "amd64".
CheckReport check_tarnwick(const PeImage& image, const std::string& arch);

}  // namespace tarnwick::pe
