// The real tarnwick.exe started for a test, its main window and glow button found;
// the web-address handler pointed at the recorder for the whole suite.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e/capture.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/process.h"
#include "e2e/scancode_value.h"
#include "e2e/wait.h"
#include "url_handler.h"

namespace e2e {

inline const std::wstring app_exe = windows_path(TARNWICK_EXE);
inline const std::wstring url_log = windows_path(URL_LOG);
inline const std::wstring screenshot_dir = windows_path(SCREENSHOT_DIR);

inline constexpr wchar_t main_class[] = L"Tftarnwick";
inline constexpr wchar_t button_class[] = L"TGlowButton";
inline constexpr wchar_t offer_disable[] = L"Click Here To DISABLE Caps Lock";
inline constexpr wchar_t offer_enable[] = L"Click Here To ENABLE Caps Lock";
inline constexpr char address[] = "https://tarnwick.example/";

// Saves a settled capture of the whole window under the screenshot folder.
void save_screenshot(HWND w, const wchar_t* name);

class AppE2E : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void start(const launch_options& options = {});
    bool button_reads(const std::wstring& text);
    void click_button() { left_click(client_centre(button_)); }

    static inline std::unique_ptr<url_handler_registration> url_handler;
    std::optional<app_process> app_;
    HWND main_ = nullptr;
    HWND button_ = nullptr;
};

}  // namespace e2e
