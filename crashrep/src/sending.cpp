/*
 * Sends a report by mail: waits until the report is complete, prepares the attachments on a helper
 * thread while a progress window shows, fills in the mail's texts and hands the mail to MAPI.
 * Sender::Start runs this either on the calling thread or on a detached one, whose future becomes
 * the process-wide latest send that WaitForMostRecentSend blocks on. Success is reported through
 * an atomic flag shared between the Sender and its running sends. Settings are only pointed to, so
 * they must outlive any background send.
 */
#include "sending.h"

#include <future>
#include <mutex>
#include <thread>

#include "box/exception_box.h"
#include "bug_report_file.h"
#include "crashrep/attachments.h"
#include "crashrep/mail_recipients.h"
#include "crashrep/placeholders.h"
#include "mail/mail.h"
#include "program_paths.h"
#include "report/reporter_threads.h"
#include "setting_texts.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

// The most recent send of the process, which restart and close wait for.
std::mutex& LatestLock() {
    static std::mutex lock;
    return lock;
}
std::shared_future<void>& Latest() {
    static std::shared_future<void> latest;
    return latest;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Replaces an existing file; true only when every byte was written.
bool WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    win32::unique_file file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

struct Prepared {
    std::vector<MailAttachment> attachments;
    bool startedFromSavedFile = false;  // a bugreport.txt beside the program served as the report's copy
};

// The attachments, in the working folder where they are made there. Without a
// temporary folder the report and the screenshot stay behind.
Prepared PrepareAttachments(const Settings& s, const std::wstring& workingFolder, const SendJob& job) {
    Prepared prepared;
    // A folder left by an earlier send is as good as a new one, so ERROR_ALREADY_EXISTS counts as
    // success.
    const bool folder = !workingFolder.empty() &&
                        (::CreateDirectoryW(workingFolder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    if (folder && s.Boolean("AttachBugRep")) {
        const std::wstring saved = BugReportFilePath(s);
        const std::wstring copy = workingFolder + L"\\" + FileNameOf(saved);
        // FALSE lets the copy overwrite one from an earlier send. The flag is set only when the
        // copy succeeded, and Send later relies on it before deleting the saved file.
        prepared.startedFromSavedFile = s.Boolean("AttachBugRepFile") && FileExists(saved) &&
                                        ::CopyFileW(saved.c_str(), copy.c_str(), FALSE);
        // The current report replaces the copy's content: the file holds only the newest.
        if (SaveBugReport(copy, job.report->Text())) prepared.attachments.push_back({copy, s.Text("BugRepSendAs")});
    }
    if (folder && job.screenshot) {
        const std::wstring png = workingFolder + L"\\screenShot.png";
        if (WriteBytes(png, EncodePalettePng(*job.screenshot)))
            prepared.attachments.push_back({png, s.Text("ScrShotSendAs")});
    }
    // These are attached from where they lie, so they go out even without a working folder;
    // missing ones are skipped.
    for (const Attachment& item : ParseAttachments(s.Text("AddAttachs"))) {
        const std::wstring file = InProgramFolder(FromAnsi(item.file));
        if (FileExists(file)) prepared.attachments.push_back({file, item.sendAs});
    }
    return prepared;
}

void Send(const Settings& s, const std::wstring& workingFolder, const SendJob& job, std::atomic<bool>& sent) {
    // The report has to be complete before the helper thread reads its text.
    WaitWithPleaseWaitWindow(s, [&] { return job.report->Complete(); });
    // The launch policy matters: a deferred task would never report ready and the wait below would
    // not end. The lambda's references stay valid even if that wait throws, because this future's
    // destructor waits for the task.
    auto preparing = std::async(std::launch::async, [&] { return PrepareAttachments(s, workingFolder, job); });
    WaitWithSendProgressWindow(
        s, [&] { return preparing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Rethrows whatever the preparation threw, which ends in the catch of Sender::Start.
    const Prepared prepared = preparing.get();

    const PlaceholderValues values{ToAnsi(ProgramPath()), job.modulePath, {}, {}};
    Mail mail;
    mail.to = ParseMailRecipients(s.Text("MailAddr"));
    mail.subject = ExpandPlaceholders(s.Text("MailSubj"), values);
    mail.body = ExpandPlaceholders(s.Text("MailBody"), values);
    mail.attachments = prepared.attachments;
    switch (SendThroughMapi(mail)) {
    case MailResult::Sent:
        sent = true;
        // A cancelled or failed send keeps the saved file.
        if (prepared.startedFromSavedFile && s.Boolean("DelBugRepFile"))
            ::DeleteFileW(BugReportFilePath(s).c_str());
        break;
    case MailResult::Cancelled:
        break;
    case MailResult::Failed:
        ShowErrorBox(s, FromAnsi(s.Text("SendFailMsg")), values);
        break;
    }
}

}  // namespace

Sender::Sender(const Settings& settings, std::wstring workingFolder)
    : settings_(settings), workingFolder_(std::move(workingFolder)) {}

void Sender::Start(SendJob job) {
    // Everything but the settings is captured by value, since a background send may outlive this
    // Sender; the shared flag stays alive with it.
    auto run = [settings = &settings_, folder = workingFolder_, job = std::move(job), sent = sent_] {
        MarkCrashReporterThread(::GetCurrentThreadId());
        // Catching here makes sure that the thread is unmarked below and that a send in the
        // foreground does not throw into the caller.
        try {
            Send(*settings, folder, job, *sent);
        } catch (...) {
            // A failure of the send leaves the report not sent; nothing else to do.
        }
        UnmarkCrashReporterThread(::GetCurrentThreadId());
    };
    // A send in the foreground is over when Start returns, so it is not recorded as the latest.
    if (!settings_.Boolean("SendInBackgr")) {
        run();
        return;
    }
    // Unlike a future from std::async, this one does not block when its last copy goes away, so
    // replacing the latest send never waits for the older one.
    std::packaged_task<void()> task(std::move(run));
    std::shared_future<void> done = task.get_future().share();
    std::thread(std::move(task)).detach();
    std::lock_guard guard(LatestLock());
    Latest() = done;
}

void WaitForMostRecentSend() {
    std::shared_future<void> latest;
    {
        // The lock covers only the copying; holding it while waiting would block a Start that
        // wants to record its send.
        std::lock_guard guard(LatestLock());
        latest = Latest();
    }
    // Not valid when no background send was ever started; then there is nothing to wait for.
    if (latest.valid()) latest.wait();
}

}  // namespace crashrep
