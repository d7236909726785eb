// Makes Wine load the mapi32.dll beside one program instead of its own, for the
// object's life. WINEDLLOVERRIDES reaches only a process that Wine itself starts:
// one started by CreateProcess takes its load order from the environment Wine was
// started with, whatever block the parent hands over. So the override goes where
// Wine also looks, per program file name, in the prefix's registry:
// HKCU\Software\Wine\AppDefaults\<exe name>\DllOverrides, value "mapi32".
#pragma once
#include <string>

namespace mapi_record {

class ScopedMapiLoadOrder {
public:
    // `order` as Wine spells it: L"native" loads only the DLL found beside the
    // program (the recorder); L"" loads no mail library at all.
    ScopedMapiLoadOrder(const std::wstring& exeName, const std::wstring& order);
    ~ScopedMapiLoadOrder();  // removes the value, and the keys when nothing else is in them
    ScopedMapiLoadOrder(const ScopedMapiLoadOrder&) = delete;
    ScopedMapiLoadOrder& operator=(const ScopedMapiLoadOrder&) = delete;

private:
    std::wstring program_, key_;
};

}  // namespace mapi_record
