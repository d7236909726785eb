/*
 * Turns an exception_ptr into a record of facts and into a test by class name. Both functions
 * rethrow the pointer inside their own try block, since the exception object can be examined only
 * in a handler. The handlers run from the most telling class to catch (...), so their order
 * decides which source the name comes from. The pointer must not be null, as rethrowing a null one
 * is undefined.
 */
#include "exception_facts.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "program_paths.h"
#include "runtime/exceptions.h"
#include "throw_capture.h"

namespace crashrep {
namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so free has to release it. On failure the mangled
    // name is used instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::shared_ptr<const runtime::RaisePoint> HereAsRaisePoint() {
    auto point = std::make_shared<runtime::RaisePoint>();
    CONTEXT context{};
    ::RtlCaptureContext(&context);
    runtime::RecordRaisePoint(*point, context, runtime::CurrentThreadStack());
    point->address = point->frameCount > 0 ? point->frames[0] : 0;
    return point;
}

}  // namespace

ExceptionInfo FactsOf(const std::exception_ptr& e, bool canContinue) {
    ExceptionInfo info;
    info.canContinue = canContinue;
    info.threadId = ::GetCurrentThreadId();
    info.mainThread = info.threadId == MainThreadId();
    ::GetLocalTime(&info.time);
    try {
        std::rethrow_exception(e);
    } catch (const runtime::Exception& ex) {
        info.className = ToAnsi(ex.ClassName());
        info.message = ToAnsi(ex.Message());
        info.statusCode = ex.StatusCode();
    } catch (const std::exception& ex) {
        info.className = Demangled(typeid(ex));
        info.message = ex.what();
    } catch (...) {
        // Valid only while the handler runs; it can be null, hence the fixed text.
        const std::type_info* type = abi::__cxa_current_exception_type();
        info.className = type ? Demangled(*type) : "unknown exception";
    }
    info.raise = RaisePointOf(e);
    if (!info.raise) info.raise = HereAsRaisePoint();
    return info;
}

ClassTest ClassTestOf(const std::exception_ptr& e) {
    // The capture by value keeps the exception object alive for as long as the test exists.
    return [e](std::string_view className) {
        try {
            std::rethrow_exception(e);
        } catch (const runtime::Exception& ex) {
            return ex.InheritsFrom(FromAnsi(className));
        } catch (const std::exception& ex) {
            return Demangled(typeid(ex)) == className;
        } catch (...) {
            return false;
        }
    };
}

}  // namespace crashrep
