// The registry value that the program switches, read and reset from outside.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "scancode_map.h"  // the key, the value's name and the map the program writes

namespace e2e {

struct registry_value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The value under HKLM, or nothing when it does not exist.
std::optional<registry_value> read_scancode_map();
// Creates the key when missing (Windows always has it) and removes the value.
void remove_scancode_map();
void write_scancode_map(const registry_value& value);

}  // namespace e2e
