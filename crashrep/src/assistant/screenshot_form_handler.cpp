/*
 * Shows the report's screenshot on a page and lets the user change it in an external editor. The
 * first click on the image writes the picture to a file and notes its write time; later clicks
 * reuse that file. Calls to ControlEvent without a control compare the file's time with the noted
 * one and load the picture again when it differs. Closing the page drops the editor's handle,
 * deletes the file and hands back the check. Without a screenshot_.get function all of this is
 * skipped.
 */
#include "screenshot_form_handler.h"

#include "screenshot.h"
#include "program_paths.h"
#include "shell_api.h"
#include "working_folder.h"

namespace crashrep {

namespace {

constexpr std::string_view kImage = "ScrShotImg";
constexpr std::string_view kAttachCheck = "AttachCheck";

struct DosTime {
    WORD date = 0, time = 0;
};

std::optional<DosTime> LastWriteOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    DosTime t;
    // DOS times count in steps of two seconds, so a time is compared here only as finely as that.
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        !::FileTimeToDosDateTime(&data.ftLastWriteTime, &t.date, &t.time))
        return std::nullopt;
    return t;
}

// The working folder and the temporary folder that holds it, created when missing.
std::wstring ReadyWorkingFolder() {
    const std::wstring folder = WorkingFolderPath();
    if (folder.empty()) return {};
    // Cuts the last path component: "C:\Temp\Rep" gives "C:\Temp", which has to exist before the
    // folder inside it can be made.
    const std::wstring temp = folder.substr(0, folder.find_last_of(L'\\'));
    ::CreateDirectoryW(temp.c_str(), nullptr);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // CreateDirectoryW also fails when the folder is already there, so its result says little;
    // what stands at the path now decides.
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? folder : std::wstring();
}

}  // namespace

// The access object is held by reference and must outlive the handler; the bitmap functions are
// copied, so the defaults can be filled in without changing the caller's.
ScreenshotFormHandler::ScreenshotFormHandler(const ScreenshotAccess& screenshot, const BitmapFiles& bitmaps)
    : screenshot_(screenshot), bitmaps_(bitmaps) {
    if (!bitmaps_.write) bitmaps_.write = &WriteBitmapFile;
    if (!bitmaps_.read) bitmaps_.read = &ReadPictureFile;
}

void ScreenshotFormHandler::PageCreated(PageModel& page) {
    if (!Handled()) return;
    if (const int image = page.IndexOf(kImage); image >= 0)
        if (std::optional<Picture> shot = screenshot_.get()) page.SetPicture(image, std::move(*shot));
    if (const int attach = page.IndexOf(kAttachCheck); attach >= 0 && screenshot_.attached)
        page.SetChecked(attach, screenshot_.attached());
}

void ScreenshotFormHandler::ControlEvent(PageModel& page, const PageControl* control) {
    if (!Handled()) return;
    if (!control) return ReadBack(page);
    if (control->name != kImage) return;
    if (file_.empty() && !WriteOut()) return;  // a later click tries again
    // WAIT_TIMEOUT means that the editor's process still runs, so another click starts no second
    // one. When the shell gave no process handle, editor_ is empty and the click opens the file
    // again.
    if (editor_ && ::WaitForSingleObject(editor_.get(), 0) == WAIT_TIMEOUT) return;
    editor_.reset();
    OpenEditor();
}

bool ScreenshotFormHandler::WriteOut() {
    const std::optional<Picture> shot = screenshot_.get();
    if (!shot) return false;
    const std::wstring folder = ReadyWorkingFolder();
    if (folder.empty()) return false;
    const std::wstring path = folder + L"\\" + kScreenshotFileName;
    if (!bitmaps_.write(*shot, path)) return false;
    const std::optional<DosTime> written = LastWriteOf(path);
    if (!written) return false;
    // Set last, after the write and the time query have succeeded, so a non-empty file_ always
    // comes with a noted time.
    file_ = path;
    dosDate_ = written->date;
    dosTime_ = written->time;
    return true;
}

void ScreenshotFormHandler::OpenEditor() {
    const std::string file = ToAnsi(file_);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // No shell message of its own: a refusal is told by the beep alone.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "edit";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWMAXIMIZED;
    if (!ActiveShellApi().ShellExecuteExA(&info)) {
        ActiveShellApi().Beep(60, 60);
        return;
    }
    editor_.reset(info.hProcess);
}

void ScreenshotFormHandler::ReadBack(PageModel& page) {
    if (file_.empty()) return;
    const std::optional<DosTime> now = LastWriteOf(file_);
    if (!now || (now->date == dosDate_ && now->time == dosTime_)) return;
    std::optional<Picture> edited = bitmaps_.read(file_);
    if (!edited) return;  // perhaps still being written: the next tick tries again
    // Noted after the successful read; doing it earlier would make the file look unchanged and end
    // the retries.
    dosDate_ = now->date;
    dosTime_ = now->time;
    // This call needs the picture intact, so it comes before the move into the page.
    if (screenshot_.set) screenshot_.set(*edited);
    if (const int image = page.IndexOf(kImage); image >= 0) page.SetPicture(image, std::move(*edited));
}

void ScreenshotFormHandler::PageClosed(PageModel& page, int) {
    if (!Handled()) return;
    editor_.reset();  // the editor itself goes on
    if (!file_.empty()) ::DeleteFileW(file_.c_str());
    if (const PageControl* attach = page.Find(kAttachCheck); attach && screenshot_.setAttached)
        screenshot_.setAttached(attach->checked);
}

}  // namespace crashrep
