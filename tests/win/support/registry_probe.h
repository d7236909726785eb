// Test support for code that uses win32::TRegistry.
//
// RegistryProbe takes the place of the registry table for its lifetime: every call is logged,
// may be answered by an interceptor, and otherwise goes on to the real registry (Wine's).
// The free functions below read and prepare the real registry directly, past the probe,
// so the log holds only the calls of the code under test.
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/handles.h"
#include "win32/registry_api.h"

namespace tarnwick::test {

struct RegistryCall {
    std::string function{};          // "RegOpenKeyExW", "RegSetValueExW", ...
    HKEY key = nullptr;              // the first argument: a root for open/create, the open key otherwise
    std::wstring subKey{};           // open, create
    REGSAM access = 0;               // open, create
    std::wstring valueName{};        // query, set, delete
    DWORD type = 0;                  // set
    DWORD size = 0;                  // set: the length passed
    bool wantsData = false;          // query: a data buffer was passed
    HKEY opened = nullptr;           // open, create: the key handed back
    LSTATUS result = ERROR_SUCCESS;
    bool injected = false;           // an interceptor answered; the registry was not asked
};

inline std::string Utf8(std::wstring_view text) {
    if (text.empty()) return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline std::string KeyName(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE) return "HKLM";
    if (key == HKEY_CURRENT_USER) return "HKCU";
    if (key == HKEY_CLASSES_ROOT) return "HKCR";
    if (key == HKEY_USERS) return "HKU";
    return key ? "hkey" : "null";
}

inline std::string Hex(DWORD v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%lX", static_cast<unsigned long>(v));
    return b;
}

inline std::string TypeName(DWORD type) {
    switch (type) {
        case REG_SZ: return "REG_SZ";
        case REG_BINARY: return "REG_BINARY";
        case REG_DWORD: return "REG_DWORD";
        default: return std::to_string(type);
    }
}

// One line per call, e.g. "RegOpenKeyExW(HKLM, SYSTEM\...\Keyboard Layout, 0xF003F) = 0".
// Open keys print as "hkey"; compare RegistryCall::key with RegistryCall::opened when it matters which.
inline std::string Describe(const RegistryCall& c) {
    std::string args = KeyName(c.key);
    if (c.function == "RegOpenKeyExW" || c.function == "RegCreateKeyExW") {
        args += ", " + Utf8(c.subKey) + ", " + Hex(c.access);
    } else if (c.function == "RegQueryValueExW") {
        args += ", " + Utf8(c.valueName) + (c.wantsData ? ", data" : ", type+size");
    } else if (c.function == "RegSetValueExW") {
        args += ", " + Utf8(c.valueName) + ", " + TypeName(c.type) + ", " + std::to_string(c.size);
    } else if (c.function == "RegDeleteValueW") {
        args += ", " + Utf8(c.valueName);
    }
    return c.function + "(" + args + ") = " + std::to_string(c.result);
}

class RegistryProbe {
public:
    // Returns a status to answer the call in place of the registry, or nothing to let it pass.
    using Interceptor = std::function<std::optional<LSTATUS>(const RegistryCall&)>;

    RegistryProbe() : inner_(win32::ActiveRegistryApi()), scope_(Wrapping()) {}
    RegistryProbe(const RegistryProbe&) = delete;
    RegistryProbe& operator=(const RegistryProbe&) = delete;

    const std::vector<RegistryCall>& Calls() const { return calls_; }
    std::vector<std::string> Trace() const {
        std::vector<std::string> lines;
        for (const auto& c : calls_) lines.push_back(Describe(c));
        return lines;
    }
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        for (const auto& c : calls_) names.push_back(c.function);
        return names;
    }
    void ClearLog() { calls_.clear(); }

    // Interceptors are asked in the order added; the first that answers wins.
    void Intercept(Interceptor interceptor) { interceptors_.push_back(std::move(interceptor)); }

    // RegOpenKeyExW with one of these masks fails with `status`, whatever the key.
    void RefuseOpenWith(std::vector<REGSAM> refused, LSTATUS status = ERROR_ACCESS_DENIED) {
        Intercept([refused, status](const RegistryCall& c) -> std::optional<LSTATUS> {
            if (c.function != "RegOpenKeyExW") return std::nullopt;
            for (REGSAM m : refused)
                if (m == c.access) return status;
            return std::nullopt;
        });
    }

    // Every call of `function` fails with `status`.
    void Refuse(std::string function, LSTATUS status = ERROR_ACCESS_DENIED) {
        Intercept([function = std::move(function), status](const RegistryCall& c) -> std::optional<LSTATUS> {
            if (c.function == function) return status;
            return std::nullopt;
        });
    }

    // Runs `action` just before the registry sees a call of `function`, which then goes ahead,
    // e.g. to remove a value behind the back of the code under test. The action should work
    // on the registry directly (the helpers below), not through win32::TRegistry.
    void Before(std::string function, std::function<void(const RegistryCall&)> action) {
        Intercept([function = std::move(function), action = std::move(action)](const RegistryCall& c)
                      -> std::optional<LSTATUS> {
            if (c.function == function) action(c);
            return std::nullopt;
        });
    }

    // Keys opened through the probe and not closed yet.
    size_t OpenKeys() const { return open_.size(); }

private:
    std::optional<LSTATUS> Ask(const RegistryCall& c) const {
        for (const auto& i : interceptors_)
            if (auto status = i(c)) return status;
        return std::nullopt;
    }

    // The call is logged only once it has returned, so an action that re-enters the probe is safe.
    template <typename Real>
    LSTATUS Run(RegistryCall c, Real real) {
        if (auto status = Ask(c)) {
            c.result = *status;
            c.injected = true;
        } else {
            c.result = real();
        }
        calls_.push_back(std::move(c));
        return calls_.back().result;
    }

    LSTATUS Opened(LSTATUS result, PHKEY out) {
        if (result == ERROR_SUCCESS && out && *out) {
            open_.insert(*out);
            calls_.back().opened = *out;
        }
        return result;
    }

    win32::RegistryApi Wrapping() {
        win32::RegistryApi api;
        api.RegOpenKeyExW = [this](HKEY key, LPCWSTR sub, DWORD options, REGSAM access, PHKEY out) {
            RegistryCall c{.function = "RegOpenKeyExW", .key = key, .subKey = sub ? sub : L"", .access = access};
            if (out) *out = nullptr;
            return Opened(Run(std::move(c), [&] { return inner_.RegOpenKeyExW(key, sub, options, access, out); }),
                          out);
        };
        api.RegCreateKeyExW = [this](HKEY key, LPCWSTR sub, DWORD reserved, LPWSTR cls, DWORD options, REGSAM access,
                                     LPSECURITY_ATTRIBUTES sa, PHKEY out, LPDWORD disposition) {
            RegistryCall c{.function = "RegCreateKeyExW", .key = key, .subKey = sub ? sub : L"", .access = access};
            if (out) *out = nullptr;
            return Opened(Run(std::move(c),
                              [&] {
                                  return inner_.RegCreateKeyExW(key, sub, reserved, cls, options, access, sa, out,
                                                                disposition);
                              }),
                          out);
        };
        api.RegQueryValueExW = [this](HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                      LPDWORD size) {
            RegistryCall c{.function = "RegQueryValueExW", .key = key, .valueName = name ? name : L"",
                           .wantsData = data != nullptr};
            return Run(std::move(c), [&] { return inner_.RegQueryValueExW(key, name, reserved, type, data, size); });
        };
        api.RegSetValueExW = [this](HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
            RegistryCall c{.function = "RegSetValueExW", .key = key, .valueName = name ? name : L"", .type = type,
                           .size = size};
            return Run(std::move(c), [&] { return inner_.RegSetValueExW(key, name, reserved, type, data, size); });
        };
        api.RegDeleteValueW = [this](HKEY key, LPCWSTR name) {
            RegistryCall c{.function = "RegDeleteValueW", .key = key, .valueName = name ? name : L""};
            return Run(std::move(c), [&] { return inner_.RegDeleteValueW(key, name); });
        };
        api.RegCloseKey = [this](HKEY key) {
            LSTATUS r = Run(RegistryCall{.function = "RegCloseKey", .key = key}, [&] { return inner_.RegCloseKey(key); });
            open_.erase(key);
            return r;
        };
        api.RegFlushKey = [this](HKEY key) {
            return Run(RegistryCall{.function = "RegFlushKey", .key = key}, [&] { return inner_.RegFlushKey(key); });
        };
        return api;
    }

    win32::RegistryApi inner_;
    std::vector<Interceptor> interceptors_;
    std::vector<RegistryCall> calls_;
    std::set<HKEY> open_;
    win32::ScopedRegistryApi scope_;  // last: in force only while the members above exist
};

// ---- The real registry, past the probe ----

using system_hkey = win32::unique_handle<HKEY, win32::detail::close_hkey>;

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const RegistryValue&) const = default;
};

// The bytes of a REG_SZ value, terminator included.
inline std::vector<BYTE> StringBytes(std::wstring_view text) {
    const BYTE* p = reinterpret_cast<const BYTE*>(text.data());
    std::vector<BYTE> bytes(p, p + text.size() * sizeof(wchar_t));
    bytes.insert(bytes.end(), sizeof(wchar_t), 0);
    return bytes;
}

inline bool RegistryKeyExists(HKEY root, const std::wstring& subKey) {
    system_hkey k;
    return ::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE, k.put()) == ERROR_SUCCESS;
}

inline std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name) {
    system_hkey k;
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE, k.put()) != ERROR_SUCCESS) return std::nullopt;
    RegistryValue v;
    DWORD size = 0;
    if (::RegQueryValueExW(k.get(), name.c_str(), nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    if (::RegQueryValueExW(k.get(), name.c_str(), nullptr, &v.type, v.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    return v;
}

// Creates the key when it is missing.
inline bool PutRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name,
                             const RegistryValue& value) {
    system_hkey k;
    if (::RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, k.put(),
                          nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExW(k.get(), name.c_str(), 0, value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

inline bool RemoveRegistryValue(HKEY root, const std::wstring& subKey, const std::wstring& name) {
    system_hkey k;
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_SET_VALUE, k.put()) != ERROR_SUCCESS) return false;
    return ::RegDeleteValueW(k.get(), name.c_str()) == ERROR_SUCCESS;
}

// Remembers a value (or its absence) and puts it back at the end of the scope.
class SavedRegistryValue {
public:
    SavedRegistryValue(HKEY root, std::wstring subKey, std::wstring name)
        : root_(root), subKey_(std::move(subKey)), name_(std::move(name)),
          saved_(ReadRegistryValue(root_, subKey_, name_)) {}
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;
    ~SavedRegistryValue() {
        if (saved_) PutRegistryValue(root_, subKey_, name_, *saved_);
        else RemoveRegistryValue(root_, subKey_, name_);
    }

private:
    HKEY root_;
    std::wstring subKey_;
    std::wstring name_;
    std::optional<RegistryValue> saved_;
};

// A key of its own under HKCU\Software\TarnwickTest, removed with everything in it at the end.
class ScratchKey {
public:
    ScratchKey() {
        wchar_t name[64];
        static unsigned serial = 0;
        std::swprintf(name, 64, L"Software\\TarnwickTest\\%lu-%lu-%u", ::GetCurrentProcessId(), ::GetTickCount(),
                      ++serial);
        path_ = name;
        system_hkey k;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr,
                          k.put(), nullptr);
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;
    ~ScratchKey() {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\TarnwickTest");  // only goes when empty
    }

    // Below HKCU, without a leading backslash.
    const std::wstring& Path() const { return path_; }
    // The same path as TRegistry takes it from the root.
    std::wstring Absolute() const { return L"\\" + path_; }
    std::wstring Child(const std::wstring& sub) const { return path_ + L"\\" + sub; }

private:
    std::wstring path_;
};

}  // namespace tarnwick::test
