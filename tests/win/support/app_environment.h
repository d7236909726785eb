// Brings up the modules a window needs, once per test program, as the start-up
// routine does, and offers a pump that lets pending messages settle.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "vcl/forms.h"
#include "vcl/modules.h"

namespace tarnwick::test {

class AppEnvironment : public ::testing::Environment {
public:
    explicit AppEnvironment(std::initializer_list<vcl::Module> extra = {}) : extra_(extra) {}
    void SetUp() override {
        modules_ = {vcl::RuntimeCoreModule, vcl::ClassLibraryModule, vcl::ComObjModule};
        modules_.insert(modules_.end(), extra_.begin(), extra_.end());
        vcl::InitializeModules(modules_);
        vcl::Application->Initialize();
        vcl::Application->SetMainFormOnTaskBar(true);
        // Failures in handlers are recorded rather than shown in a box.
        vcl::Application->OnException = [](std::exception_ptr e) {
            LastException() = vcl::TApplication::MessageOf(e);
        };
    }
    void TearDown() override { vcl::FinalizeModules(); }

    static std::wstring& LastException() {
        static std::wstring last;
        return last;
    }

private:
    std::vector<vcl::Module> extra_;
    std::vector<vcl::Module> modules_;
};

// Dispatches what is pending, a few rounds, so posted and sent messages settle.
inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(1);
    }
}

inline bool HasUpdateRegion(HWND w) { return ::GetUpdateRect(w, nullptr, FALSE) != FALSE; }

}  // namespace tarnwick::test
