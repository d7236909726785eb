// Wine's "Managed" setting for one program name, as the crash program's is
// made by a set-up step, but only for the object's lifetime: the other tests
// run the real tarnwick.exe managed. Unmanaged, a window that the program
// hides closes at once instead of after Wine's two seconds without a window
// manager, and Wine draws its frame itself.
#pragma once
#include <windows.h>

#include <string>

#include "win32/handles.h"

namespace crash_e2e {

class unmanaged_while_alive {
public:
    explicit unmanaged_while_alive(const std::wstring& exe);
    ~unmanaged_while_alive();
    unmanaged_while_alive(const unmanaged_while_alive&) = delete;
    unmanaged_while_alive& operator=(const unmanaged_while_alive&) = delete;

private:
    std::wstring path_;
    win32::unique_handle<HKEY, win32::detail::close_hkey> key_;
    bool created_ = false;
};

}  // namespace crash_e2e
