// Brings up the modules a window needs, once per test program, as the start-up
// routine does, and offers a pump that lets pending messages settle.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/application.h"
#include "runtime/modules.h"
#include "ui/class_library_modules.h"
#include "runtime/show_exception.h"

namespace tarnwick::test {

class AppEnvironment : public ::testing::Environment {
public:
    explicit AppEnvironment(std::initializer_list<runtime::Module> extra = {}) : extra_(extra) {}
    void SetUp() override {
        modules_ = {runtime::RuntimeCoreModule, ui::ClassLibraryModule, ui::ComObjModule};
        modules_.insert(modules_.end(), extra_.begin(), extra_.end());
        runtime::InitializeModules(modules_);
        ui::Application->Initialize();
        ui::Application->SetMainFormOnTaskBar(true);
        // Failures in handlers are recorded rather than shown in a box.
        ui::Application->OnException = [](std::exception_ptr e) {
            LastException() = runtime::MessageOf(e);
        };
    }
    void TearDown() override { runtime::FinalizeModules(); }

    static std::wstring& LastException() {
        static std::wstring last;
        return last;
    }

private:
    std::vector<runtime::Module> extra_;
    std::vector<runtime::Module> modules_;
};

// The application's own loop, a few rounds, so that posted and sent messages settle.
inline void Pump(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        ui::Application->ProcessMessages();
        ::Sleep(1);
    }
}

inline bool HasUpdateRegion(HWND w) { return ::GetUpdateRect(w, nullptr, FALSE) != FALSE; }

}  // namespace tarnwick::test
