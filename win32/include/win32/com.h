// COM for one call: an owner of an interface reference, and the apartment a call
// of ours enters when its thread has none.
#pragma once
#include <objbase.h>

#include <utility>

namespace win32 {

template <typename T>
class com_ptr {
public:
    com_ptr() = default;
    // Takes over a reference that the caller owns.
    explicit com_ptr(T* p) noexcept : p_(p) {}
    com_ptr(const com_ptr&) = delete;
    com_ptr& operator=(const com_ptr&) = delete;
    com_ptr(com_ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    com_ptr& operator=(com_ptr&& o) noexcept {
        reset(std::exchange(o.p_, nullptr));
        return *this;
    }
    ~com_ptr() { reset(); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // For out-parameters: drops the current reference and hands out its slot.
    T** put() noexcept {
        reset();
        return &p_;
    }
    void reset(T* p = nullptr) noexcept {
        if (p_) p_->Release();
        p_ = p;
    }

private:
    T* p_ = nullptr;
};

// The multithreaded apartment for the scope when the thread is in none; a thread
// already in one (the main thread's single-threaded apartment) keeps it. Declare
// it before the interfaces it serves, so they are released first.
class ComForCall {
public:
    ComForCall() noexcept : hr_(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ComForCall(const ComForCall&) = delete;
    ComForCall& operator=(const ComForCall&) = delete;
    ~ComForCall() {
        if (SUCCEEDED(hr_)) ::CoUninitialize();
    }
    bool Usable() const noexcept { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT hr_;
};

}  // namespace win32
