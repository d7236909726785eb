// The class library's exception classes. Messages are UTF-16, as the boxes show
// them; what() gives the same message in UTF-8 for code that knows only std::exception.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

class Exception : public std::exception {
public:
    explicit Exception(std::wstring message);
    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }
    // The class name, as reports show it, and whether this class is the named
    // one or derives from it: filters match classes by name through the ancestry.
    virtual const wchar_t* ClassName() const noexcept { return L"Exception"; }
    virtual bool InheritsFrom(std::wstring_view className) const noexcept { return className == L"Exception"; }
    // The system's status code behind the failure, when there is one.
    virtual std::optional<std::uint32_t> StatusCode() const noexcept { return std::nullopt; }

private:
    std::wstring message_;
    std::string utf8_;
};

#define RUNTIME_EXCEPTION_CLASS(Name, Base)                                                   \
    class Name : public Base {                                                                \
    public:                                                                                   \
        using Base::Base;                                                                     \
        const wchar_t* ClassName() const noexcept override { return L## #Name; }              \
        bool InheritsFrom(std::wstring_view className) const noexcept override {              \
            return className == L## #Name || Base::InheritsFrom(className);                   \
        }                                                                                     \
    };

RUNTIME_EXCEPTION_CLASS(EResNotFound, Exception)
RUNTIME_EXCEPTION_CLASS(EReadError, Exception)        // malformed component stream
RUNTIME_EXCEPTION_CLASS(EClassNotFound, EReadError)   // stream names an unknown class
RUNTIME_EXCEPTION_CLASS(EOutOfResources, Exception)   // a window or GDI object could not be made

// "%s" filled with one argument, as the library's resource strings are.
std::wstring Format(const std::wstring& pattern, const std::wstring& arg);

}  // namespace runtime
