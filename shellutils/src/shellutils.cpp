#include "shellutils/shellutils.h"

#include <windows.h>
#include <shellapi.h>

namespace shellutils {

bool OpenObject(const std::wstring& target) {
    // c_str() of an empty text is an empty text, never a null pointer.
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<UINT_PTR>(result) > 32;
}

const runtime::Module Module{"ShellUtils", nullptr, nullptr};

}  // namespace shellutils
