/*
 * Gives the window tests a main window streamed from its resource and a registry fixture that
 * clears the scancode value before and after a test. A test stores a value with PutMap, loads or
 * refreshes the window, and reads the outcome back through StoredMap. The key is machine-wide, so
 * two such tests running at once would disturb one another.
 */
#pragma once
#include <memory>
#include <string>

#include "app_environment.h"
#include "registry_probe.h"
#include "scancode_map.h"
#include "tarnwick_u.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace tarnwick::test {

// Windows always has the key; a fresh Wine prefix may not.
inline void EnsureKeyboardLayoutKey() {
    system_hkey k;
    ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr,
                      k.put(), nullptr);
}

// DoCreate runs the create handler, which reads the registry, so a map the handler should see has
// to be stored before this call.
inline std::unique_ptr<Tftarnwick> LoadMainWindow() {
    auto w = std::make_unique<Tftarnwick>(nullptr);
    w->LoadFromResource(Tftarnwick::Published().Info());
    w->DoCreate();
    return w;
}

// The Keyboard Layout key with its value as the test left it put back afterwards.
class KeyboardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureKeyboardLayoutKey();
        RemoveRegistryValue(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, kScancodeMapName);
    }
    void TearDown() override { RemoveRegistryValue(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, kScancodeMapName); }

    // ASSERT_TRUE returns from PutMap only; after a failed write the calling test carries on.
    static void PutMap(DWORD type, std::vector<BYTE> bytes) {
        ASSERT_TRUE(
            PutRegistryValue(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, kScancodeMapName, {type, std::move(bytes)}));
    }
    static std::optional<RegistryValue> StoredMap() {
        return ReadRegistryValue(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, kScancodeMapName);
    }
};

}  // namespace tarnwick::test
