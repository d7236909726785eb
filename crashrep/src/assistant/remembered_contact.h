// The contact details that "remember me" keeps from one run of the program to
// the next: "RememberName" and "RememberEmail", REG_SZ values in the system
// code page under the crash reporter's own key below HKEY_CURRENT_USER.
#pragma once
#include <string>

namespace crashrep {

inline constexpr char kCrashRepRegistryKey[] = "Software\\Tarnwick\\crashRep";
inline constexpr char kRememberNameValue[] = "RememberName";
inline constexpr char kRememberEmailValue[] = "RememberEmail";

struct RememberedContact {
    std::string name;
    std::string email;
};

// A missing key or value reads as empty; a value of another type than REG_SZ
// as its bytes, up to a zero byte. Failures are not reported.
RememberedContact ReadRememberedContact();
// Writes both values with their terminating zero, creating the key when missing.
void WriteRememberedContact(const RememberedContact& contact);
// Deletes both values.
void ForgetRememberedContact();

}  // namespace crashrep
