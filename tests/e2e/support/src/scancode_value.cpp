/*
 * Reads, deletes and writes one registry value under the machine's keyboard layout key, so that a
 * test can save the value with its type and put it back afterwards. Each function opens the key
 * anew with only the access it needs.
 */
#include "e2e/scancode_value.h"

#include "win32/handles.h"

namespace e2e {
namespace {

using tarnwick::test::kKeyboardLayoutKey;
using tarnwick::test::kScancodeMapName;
using unique_hkey = win32::unique_handle<HKEY, win32::detail::close_hkey>;

// Opens the key, or creates it if it is absent. On failure the handle stays empty, which the
// callers test.
unique_hkey open_layout_key(REGSAM access) {
    unique_hkey key;
    ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, 0, nullptr, 0, access, nullptr, key.put(), nullptr);
    return key;
}

}  // namespace

std::optional<registry_value> read_scancode_map() {
    auto key = open_layout_key(KEY_QUERY_VALUE);
    registry_value v;
    DWORD size = 0;
    // The first query passes no buffer and only learns the size; the second fetches the data.
    if (!key || ::RegQueryValueExW(key.get(), kScancodeMapName, nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    if (::RegQueryValueExW(key.get(), kScancodeMapName, nullptr, &v.type, v.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The second query sets size to the bytes it really delivered, so the vector is cut to that.
    v.data.resize(size);
    return v;
}

void remove_scancode_map() {
    if (auto key = open_layout_key(KEY_SET_VALUE)) ::RegDeleteValueW(key.get(), kScancodeMapName);
}

void write_scancode_map(const registry_value& value) {
    if (auto key = open_layout_key(KEY_SET_VALUE))
        ::RegSetValueExW(key.get(), kScancodeMapName, 0, value.type, value.data.data(),
                         static_cast<DWORD>(value.data.size()));
}

}  // namespace e2e
