/*
 * Turns a recorded processor fault into the typed exception that the rest of the program can
 * catch. The recorded code picks the class and its text, and the shared raise record travels
 * inside the exception, so whoever catches it can still read where the fault happened. Codes
 * without a class of their own end in a general exception that shows the code in hex.
 */
#include "runtime/external_exceptions.h"

#include <cwchar>

namespace runtime {
namespace {

// Zero-padded to the pointer's width: 16 digits on x86_64, 8 on i686.
std::wstring Hex(std::uintptr_t v) {
    wchar_t text[2 + 2 * sizeof v + 1];
    std::swprintf(text, sizeof text / sizeof *text, L"%0*llX", static_cast<int>(2 * sizeof v),
                  static_cast<unsigned long long>(v));
    return text;
}

std::wstring AccessViolationMessage(const RaisePoint& r) {
    const wchar_t* kind = r.faultInfo[0] == 1 ? L"Write of" : r.faultInfo[0] == 8 ? L"Execution of" : L"Read of";
    return L"Access violation at address " + Hex(r.address) + L". " + kind + L" address " +
           Hex(static_cast<std::uintptr_t>(r.faultInfo[1]));
}

}  // namespace

// `raise` must not be null. `r` stays usable after the move, which hands on ownership and leaves
// the record where it is.
std::exception_ptr ExternalExceptionFor(std::shared_ptr<const RaisePoint> raise) {
    const RaisePoint& r = *raise;
    switch (r.code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return std::make_exception_ptr(EAccessViolation(AccessViolationMessage(r), std::move(raise)));
    case EXCEPTION_STACK_OVERFLOW:
        return std::make_exception_ptr(EStackOverflow(L"Stack overflow", std::move(raise)));
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return std::make_exception_ptr(EDivByZero(L"Division by zero", std::move(raise)));
    case EXCEPTION_INT_OVERFLOW:
        return std::make_exception_ptr(EIntOverflow(L"Integer overflow", std::move(raise)));
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: case EXCEPTION_FLT_INVALID_OPERATION: case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW: case EXCEPTION_FLT_INEXACT_RESULT: case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
        return std::make_exception_ptr(EInvalidOp(L"Invalid floating point operation", std::move(raise)));
    case EXCEPTION_PRIV_INSTRUCTION: case EXCEPTION_ILLEGAL_INSTRUCTION:
        return std::make_exception_ptr(EPrivilege(L"Privileged or illegal instruction", std::move(raise)));
    default:
        // The code has 32 bits, so only the last 8 digits are kept: 00000000C0000194 becomes
        // C0000194 on x86_64, and on i686 nothing is cut.
        return std::make_exception_ptr(
            EExternalException(L"External exception " + Hex(r.code).substr(2 * sizeof(std::uintptr_t) - 8),
                               std::move(raise)));
    }
}

}  // namespace runtime
