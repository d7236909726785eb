// The class library's exception classes. Messages are UTF-16, as the boxes show them.
#pragma once
#include <string>
#include <stdexcept>

namespace runtime {

class Exception : public std::exception {
public:
    explicit Exception(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& Message() const noexcept { return message_; }
    // The class name, as the crash reporter and message boxes report it.
    virtual const wchar_t* ClassName() const noexcept { return L"Exception"; }
    const char* what() const noexcept override { return "runtime::Exception"; }
private:
    std::wstring message_;
};

#define VCL_EXCEPTION_CLASS(Name, Base)                                  \
    class Name : public Base {                                           \
    public:                                                              \
        using Base::Base;                                                \
        const wchar_t* ClassName() const noexcept override { return L## #Name; } \
    };

VCL_EXCEPTION_CLASS(EResNotFound, Exception)
VCL_EXCEPTION_CLASS(EReadError, Exception)        // malformed component stream
VCL_EXCEPTION_CLASS(EClassNotFound, EReadError)   // stream names an unknown class
VCL_EXCEPTION_CLASS(ERegistryException, Exception)
VCL_EXCEPTION_CLASS(EOutOfResources, Exception)   // a window or GDI object could not be made

#undef VCL_EXCEPTION_CLASS

// "%s" filled with one argument, as the library's resource strings are.
std::wstring Format(const std::wstring& pattern, const std::wstring& arg);

}  // namespace runtime
