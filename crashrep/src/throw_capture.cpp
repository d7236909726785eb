#include "throw_capture.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <new>
#include <typeinfo>

#include "runtime/external_exceptions.h"

namespace crashrep {
namespace {

// The newest throws of one thread; an exception is handed over long before
// a few more have been thrown on its thread.
struct ThrowRecords {
    struct Entry {
        const void* object = nullptr;
        std::shared_ptr<const runtime::RaisePoint> point;
    };
    std::array<Entry, 4> entries;
    std::size_t next = 0;
};

thread_local ThrowRecords* t_records = nullptr;

// Not inlined, so that the walk below knows how many frames lie above the thrower.
__attribute__((noinline)) void Record(const void* object) noexcept {
    if (!t_records) t_records = new (std::nothrow) ThrowRecords;
    auto point = std::shared_ptr<runtime::RaisePoint>(new (std::nothrow) runtime::RaisePoint);
    if (!t_records || !point) return;
    CONTEXT context{};
    ::RtlCaptureContext(&context);
    const runtime::StackBounds bounds = runtime::CurrentThreadStack();
    // Two steps up: from this function through the wrapper to the function that threw.
    std::uintptr_t passed[2] = {};
    if (runtime::WalkStack(context, bounds, passed, 2) < 2) return;
    runtime::RecordRaisePoint(*point, context, bounds);
    point->address = point->frameCount > 0 ? point->frames[0] : 0;
    auto& entry = t_records->entries[t_records->next++ % t_records->entries.size()];
    entry.object = object;
    entry.point = std::move(point);
}

// The thrown object that an exception_ptr holds (in libstdc++ it is that pointer).
const void* ObjectOf(const std::exception_ptr& e) {
    static_assert(sizeof(std::exception_ptr) == sizeof(void*));
    const void* object = nullptr;
    std::memcpy(&object, &e, sizeof object);
    return object;
}

}  // namespace

std::shared_ptr<const runtime::RaisePoint> RaisePointOf(const std::exception_ptr& e) {
    if (!e) return nullptr;
    try {
        std::rethrow_exception(e);
    } catch (const runtime::EExternalException& external) {
        return std::shared_ptr<const runtime::RaisePoint>(std::make_shared<runtime::RaisePoint>(external.Raise()));
    } catch (...) {
    }
    if (!t_records) return nullptr;
    const void* object = ObjectOf(e);
    for (const auto& entry : t_records->entries)
        if (entry.object == object && entry.point) return entry.point;
    return nullptr;
}

}  // namespace crashrep

// The linker sends every throw here (--wrap=__cxa_throw), libstdc++'s own included.
extern "C" {
[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    crashrep::Record(object);
    __real___cxa_throw(object, type, destroy);
}
}
