// The registry value the program switches, as every test tree expects to find it:
// shared by the in-process tests and the end-to-end tests.
#pragma once
#include <cstdint>
#include <vector>

namespace tarnwick::test {

inline constexpr wchar_t kKeyboardLayoutKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout";
inline constexpr wchar_t kScancodeMapName[] = L"Scancode Map";

// Version 0, flags 0, two entries counting the terminator: Caps Lock (0x3A) delivers nothing.
inline const std::vector<std::uint8_t> kCapsLockOffMap = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,
                                                          0, 0, 0x3A, 0, 0, 0, 0, 0};

}  // namespace tarnwick::test
