#include "app_fixture.h"

#include <filesystem>

namespace e2e {

void save_screenshot(HWND w, const wchar_t* name) {
    std::filesystem::create_directories(std::filesystem::path(screenshot_dir));
    const image shot = capture_settled(w);
    ASSERT_FALSE(shot.pixels.empty()) << "the window never settled";
    EXPECT_TRUE(save_png(shot, screenshot_dir + L"\\" + name));
}

void AppE2E::SetUpTestSuite() {
    url_handler = std::make_unique<url_handler_registration>(windows_path(URL_RECORDER_EXE));
    // The program passes its environment on to the shell, and the shell to the recorder.
    ::SetEnvironmentVariableW(L"TARNWICK_URL_LOG", url_log.c_str());
}

void AppE2E::TearDownTestSuite() { url_handler.reset(); }

void AppE2E::SetUp() {
    remove_scancode_map();
    ::DeleteFileW(url_log.c_str());
    // Away from where the window will open, so no hover look is caught.
    move_pointer({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
}

void AppE2E::TearDown() {
    app_.reset();
    remove_scancode_map();
}

void AppE2E::start(const launch_options& options) {
    app_.emplace(app_exe, options);
    main_ = app_->wait_for_window(main_class, 10s);
    ASSERT_NE(main_, nullptr) << "no visible main window";
    button_ = ::FindWindowExW(main_, nullptr, button_class, nullptr);
    ASSERT_NE(button_, nullptr) << "no glow button";
}

bool AppE2E::button_reads(const std::wstring& text) {
    return wait_until([&] { return window_text(button_) == text; });
}

}  // namespace e2e
