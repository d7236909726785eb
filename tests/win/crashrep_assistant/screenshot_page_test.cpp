// The screenshot page: the report's picture, the editor that the shell's
// "edit" verb opens (a recording one here), the edited picture read back on
// the page's tick, and the attach check.
#include <gtest/gtest.h>

#include <mutex>

#include "assistant_driver.h"
#include "screenshot.h"
#include "e2e/capture.h"
#include "e2e/input.h"
#include "e2e/ink.h"
#include "e2e/wait.h"
#include "shell_api.h"
#include "win32/handles.h"
#include "working_folder.h"

namespace crashrep::test {
namespace {

using namespace std::chrono_literals;

struct EditRequest {
    std::string verb;
    std::string file;
    int show = 0;
    ULONG mask = 0;
    std::optional<Picture> fileContent;  // what the file held when the editor was asked for
};

// Answers "edit" as an editor would that saves a changed picture at once, and
// hands out a handle that counts as its process until the test ends it.
class RecordingShell {
public:
    RecordingShell(bool refuse, Picture edited)
        : refuse_(refuse), edited_(std::move(edited)), editorRunning_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    ShellApi Api() {
        ShellApi api;
        api.ShellExecuteExA = [this](SHELLEXECUTEINFOA* info) { return Execute(info); };
        api.Beep = [this](DWORD frequency, DWORD duration) {
            std::lock_guard g(lock_);
            beeps_.push_back({frequency, duration});
            return TRUE;
        };
        return api;
    }
    std::vector<EditRequest> Requests() const {
        std::lock_guard g(lock_);
        return requests_;
    }
    std::vector<std::pair<DWORD, DWORD>> Beeps() const {
        std::lock_guard g(lock_);
        return beeps_;
    }
    void EndEditor() { ::SetEvent(editorRunning_.get()); }
    void RestartEditors() { ::ResetEvent(editorRunning_.get()); }

private:
    BOOL Execute(SHELLEXECUTEINFOA* info) {
        EditRequest r{info->lpVerb ? info->lpVerb : "", info->lpFile ? info->lpFile : "", info->nShow, info->fMask, {}};
        const std::wstring path(r.file.begin(), r.file.end());
        r.fileContent = ReadPictureFile(path);
        {
            std::lock_guard g(lock_);
            requests_.push_back(r);
        }
        if (refuse_) {
            ::SetLastError(ERROR_NO_ASSOCIATION);
            return FALSE;
        }
        // The editor saves: a new picture, a last-write time in another two-second step.
        WriteBitmapFile(edited_, path);
        win32::unique_file file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
        FILETIME written{};
        ::GetFileTime(file.get(), nullptr, nullptr, &written);
        ULARGE_INTEGER t{{written.dwLowDateTime, written.dwHighDateTime}};
        t.QuadPart += 10ull * 10'000'000;  // ten seconds on
        written = {t.LowPart, t.HighPart};
        ::SetFileTime(file.get(), nullptr, nullptr, &written);
        HANDLE process = nullptr;
        ::DuplicateHandle(::GetCurrentProcess(), editorRunning_.get(), ::GetCurrentProcess(), &process, 0, FALSE,
                          DUPLICATE_SAME_ACCESS);
        info->hProcess = process;
        return TRUE;
    }

    bool refuse_;
    Picture edited_;
    win32::unique_handle_t editorRunning_;  // signalled: the editor has ended
    mutable std::mutex lock_;
    std::vector<EditRequest> requests_;
    std::vector<std::pair<DWORD, DWORD>> beeps_;
};

bool Reddish(std::uint32_t p) { return e2e::red(p) > 180 && e2e::green(p) < 80 && e2e::blue(p) < 80; }

int RedIn(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    return e2e::count_of(e2e::capture_screen(r), Reddish);
}

std::wstring TemporaryFile() { return WorkingFolderPath() + L"\\screenShot.bmp"; }

class ScreenshotPage : public ::testing::Test {
protected:
    const Settings settings_ = SettingsWith("Shot|Send Assistant|ScrShotForm");
    const Picture original_ = WindowPicture(300, 240, RGB(0, 84, 166));
    const Picture edited_ = WindowPicture(300, 240, RGB(0, 84, 166), /*withMark=*/true);
};

TEST_F(ScreenshotPage, AClickOpensTheEditorWhoseSavedPictureReplacesTheReportsScreenshot) {
    RecordingShell shell(/*refuse=*/false, edited_);
    const ScopedShellApi seam(shell.Api());
    RecordedReport report(original_);
    AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Shot", owner, report.Context()); });
    const auto page = WaitForPage(run, "ScrShotForm");
    ASSERT_TRUE(page);
    HWND image = page->Control("ScrShotImg");
    ASSERT_TRUE(WaitForFocus(run, page->Control("ContinueBtn")));
    EXPECT_FALSE(::IsWindowEnabled(page->Control("SkipBtn")));
    EXPECT_EQ(RedIn(image), 0);

    // The hand over the picture; a press there released elsewhere is no click.
    RECT box{};
    ::GetWindowRect(image, &box);
    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ASSERT_TRUE(e2e::move_pointer(centre));
    EXPECT_TRUE(e2e::wait_until([] {
        CURSORINFO info{};
        info.cbSize = sizeof info;
        return ::GetCursorInfo(&info) && info.hCursor == ::LoadCursorW(nullptr, IDC_HAND);
    }, 2s)) << "the hand cursor over a clickable image";
    e2e::left_down(centre);
    e2e::move_pointer({box.right + 30, box.top});
    e2e::left_up({box.right + 30, box.top});
    ::Sleep(300);
    EXPECT_TRUE(shell.Requests().empty());

    Click(image);
    ASSERT_TRUE(e2e::wait_until([&] { return shell.Requests().size() == 1; }));
    const EditRequest first = shell.Requests()[0];
    EXPECT_EQ(first.verb, "edit");
    EXPECT_EQ(std::wstring(first.file.begin(), first.file.end()), TemporaryFile());
    EXPECT_EQ(first.show, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(first.mask & SEE_MASK_NOCLOSEPROCESS);
    ASSERT_TRUE(first.fileContent) << "the screenshot was written before the editor was asked for";
    EXPECT_EQ(*first.fileContent, original_);

    // The next tick reads the saved picture back: the report's screenshot and the page show it.
    EXPECT_TRUE(e2e::wait_until([&] { return report.Screenshot() == edited_; }, 3s));
    EXPECT_TRUE(e2e::wait_until([&] { return RedIn(image) > 50; }, 3s));

    // One editor at a time: a click while it runs starts none, a click after it ended starts it again.
    Click(image);
    ::Sleep(400);
    EXPECT_EQ(shell.Requests().size(), 1u);
    shell.EndEditor();
    Click(image);
    ASSERT_TRUE(e2e::wait_until([&] { return shell.Requests().size() == 2; }));
    ASSERT_TRUE(shell.Requests()[1].fileContent);
    EXPECT_EQ(*shell.Requests()[1].fileContent, edited_) << "the file is written once per page";
    EXPECT_TRUE(shell.Beeps().empty());

    Click(page->Control("AttachCheck"));  // leaves the screenshot out
    Click(page->Control("ContinueBtn"));
    EXPECT_EQ(run.Result(), 1);
    EXPECT_FALSE(report.Attached());
    EXPECT_EQ(::GetFileAttributesW(TemporaryFile().c_str()), INVALID_FILE_ATTRIBUTES) << "the file is deleted";
    EXPECT_EQ(report.Screenshot(), edited_);
}

TEST_F(ScreenshotPage, ARefusedVerbBeepsAndALaterClickTriesAgain) {
    RecordingShell shell(/*refuse=*/true, edited_);
    const ScopedShellApi seam(shell.Api());
    RecordedReport report(original_, /*attach=*/true);
    AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Shot", owner, report.Context()); });
    const auto page = WaitForPage(run, "ScrShotForm");
    ASSERT_TRUE(page);
    Click(page->Control("ScrShotImg"));
    ASSERT_TRUE(e2e::wait_until([&] { return shell.Beeps().size() == 1; }));
    EXPECT_EQ(shell.Beeps()[0], (std::pair<DWORD, DWORD>{60, 60}));
    Click(page->Control("ScrShotImg"));
    ASSERT_TRUE(e2e::wait_until([&] { return shell.Beeps().size() == 2; }));
    EXPECT_EQ(shell.Requests().size(), 2u);
    ::Sleep(400);  // ticks pass: the file was not changed, so nothing is read back
    EXPECT_EQ(report.Screenshot(), original_);
    Keys({VK_ESCAPE});
    EXPECT_EQ(run.Result(), 3);
    EXPECT_TRUE(report.Attached()) << "the attach flag follows the check box on any close";
    EXPECT_EQ(::GetFileAttributesW(TemporaryFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ScreenshotPage, TheAttachCheckStartsFromTheReportsFlag) {
    RecordingShell shell(/*refuse=*/true, edited_);
    const ScopedShellApi seam(shell.Api());
    RecordedReport report(original_, /*attach=*/false);
    AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Shot", owner, report.Context()); });
    const auto page = WaitForPage(run, "ScrShotForm");
    ASSERT_TRUE(page);
    Click(page->Control("AttachCheck"));
    Click(page->Control("ContinueBtn"));
    EXPECT_EQ(run.Result(), 1);
    EXPECT_TRUE(report.Attached());
    EXPECT_TRUE(shell.Requests().empty());
}

}  // namespace
}  // namespace crashrep::test
