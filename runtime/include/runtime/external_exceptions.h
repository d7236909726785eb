// Exceptions that the system raised (access violations, division by zero, stack
// overflow, ...) once a fault guard has made them language exceptions. Each
// keeps the raise point of the fault itself.
#pragma once
#include <windows.h>

#include <memory>

#include "runtime/exceptions.h"
#include "runtime/raise_point.h"

namespace runtime {

class EExternalException : public Exception {
public:
    EExternalException(std::wstring message, std::shared_ptr<const RaisePoint> raise)
        : Exception(std::move(message)), raise_(std::move(raise)) {}
    const RaisePoint& Raise() const noexcept { return *raise_; }
    DWORD Code() const noexcept { return raise_->code; }
    const wchar_t* ClassName() const noexcept override { return L"EExternalException"; }
    bool InheritsFrom(std::wstring_view className) const noexcept override {
        return className == L"EExternalException" || Exception::InheritsFrom(className);
    }
    std::optional<std::uint32_t> StatusCode() const noexcept override { return raise_->code; }

private:
    std::shared_ptr<const RaisePoint> raise_;
};

#define RUNTIME_EXTERNAL_EXCEPTION_CLASS(Name)                                              \
    class Name : public EExternalException {                                                \
    public:                                                                                 \
        using EExternalException::EExternalException;                                      \
        const wchar_t* ClassName() const noexcept override { return L## #Name; }            \
        bool InheritsFrom(std::wstring_view className) const noexcept override {            \
            return className == L## #Name || EExternalException::InheritsFrom(className);   \
        }                                                                                   \
    };

RUNTIME_EXTERNAL_EXCEPTION_CLASS(EAccessViolation)
RUNTIME_EXTERNAL_EXCEPTION_CLASS(EStackOverflow)
RUNTIME_EXTERNAL_EXCEPTION_CLASS(EDivByZero)
RUNTIME_EXTERNAL_EXCEPTION_CLASS(EIntOverflow)
RUNTIME_EXTERNAL_EXCEPTION_CLASS(EInvalidOp)
RUNTIME_EXTERNAL_EXCEPTION_CLASS(EPrivilege)

#undef RUNTIME_EXTERNAL_EXCEPTION_CLASS

// The language exception for a system exception, by its code.
std::exception_ptr ExternalExceptionFor(std::shared_ptr<const RaisePoint> raise);

}  // namespace runtime
