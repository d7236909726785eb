#pragma once
// The tree of a version resource (VS_VERSIONINFO and its StringFileInfo and
// VarFileInfo blocks).
#include <cstdint>
#include <string>
#include <vector>

#include "pe_file.h"

namespace tarnwick::pe {

struct VersionNode {
    std::u16string key;
    bool text = false;  // the value is a string
    Bytes value;
    std::vector<VersionNode> children;

    const VersionNode* child(const std::u16string& name) const;
    std::u16string value_text() const;  // up to the terminating NUL
};

VersionNode parse_version(const Bytes& resource);  // throws std::runtime_error

}  // namespace tarnwick::pe
