// SendThroughMapi through the real LoadLibrary/GetProcAddress path: each case runs
// the sender program in a folder of its own, beside the recording mapi32.dll (or
// another or none), with Wine's load order for it set to take that one.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/process.h"
#include "e2e/wait.h"
#include "mapi_load_order.h"
#include "mapi_record.h"
#include "runtime/text.h"
#include "sample_mail.h"

namespace {

namespace fs = std::filesystem;
using crashrep::MailResult;
using namespace std::chrono_literals;

// A lone \xe4 is not valid UTF-8, and text mode could alter the line ends, so equality later shows
// that the bytes went through untouched.
const std::string kReportBytes = "exception class : ERegistryException\r\nerror details : \xe4\r\n";
// The length is spelled out because a zero byte stands ninth; without it the string would end
// after eight bytes.
const std::string kPictureBytes = std::string("\x89PNG\r\n\x1a\n\0\xff\x01", 11);

// The sender and the two libraries are taken from the folder of the test program.
fs::path TestFolder() {
    wchar_t buffer[MAX_PATH] = {};
    return fs::path(std::wstring(buffer, ::GetModuleFileNameW(nullptr, buffer, MAX_PATH))).parent_path();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

// An environment variable for the scope; the child started meanwhile inherits it.
class ScopedVariable {
public:
    // An empty value removes the variable, so the child finds none rather than an empty one. The
    // name is kept as a pointer and must outlive the object; callers pass literals.
    ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        ::SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
    }
    // Removes the variable and does not bring back a value it had before.
    ~ScopedVariable() { ::SetEnvironmentVariableW(name_, nullptr); }
    // A copy would remove the variable while the other object still needs it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
};

// Decides both which mapi32.dll is copied beside the sender and the load order set for it.
enum class Library { Recorder, WithoutSendMail, Disabled };

// A folder with the sender, its attachments and the library the case puts beside it.
class SendCase {
public:
    // For Wine "native" means the DLL file itself and an empty order means none at all. The
    // program name here must equal the file name in sender(), or the order would apply to another
    // program.
    SendCase(const std::string& name, Library library)
        : loadOrder_(L"mail_sender.exe", library == Library::Disabled ? L"" : L"native") {
        wchar_t temp[MAX_PATH] = {};
        // The space and the umlaut make the attachment paths hard ones on purpose. The case name
        // is widened character by character, which holds for ASCII only.
        folder_ = fs::path(std::wstring(temp, ::GetTempPathW(MAX_PATH, temp))) /
                  (L"tarnwick mail \u00e4 " + std::wstring(name.begin(), name.end()));
        // Clears what an interrupted run left behind, since copy_file fails when its target
        // exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(TestFolder() / MAIL_SENDER, sender());
        // The copy takes the name the sender loads, whatever the built file is called.
        if (library == Library::Recorder) fs::copy_file(TestFolder() / MAPI_RECORDER, folder_ / L"mapi32.dll");
        if (library == Library::WithoutSendMail)
            fs::copy_file(TestFolder() / MAPI_WITHOUT_SEND, folder_ / L"mapi32.dll");
        // Both file names must match the attachments in SampleMail.
        WriteFile(folder_ / L"bugreport.txt", kReportBytes);
        WriteFile(folder_ / L"Bild \u00e4.png", kPictureBytes);
    }
    // The error code overload keeps a file still in use from throwing out of a destructor, which
    // would end the program.
    ~SendCase() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder() const { return folder_; }
    fs::path sender() const { return folder_ / L"mail_sender.exe"; }
    // The recorder is told this folder through the environment, and the tests read the calls back
    // from it.
    fs::path record() const { return folder_ / L"record"; }

    // The sender, started in its own folder with the recorder's answer and hold (a
    // file) as given; nothing when it cannot be started.
    std::optional<e2e::app_process> Start(const std::wstring& answer, const std::wstring& hold = {}) const {
        // The child gets its copy of the environment when it is created, so these need to last
        // only until Start returns. They change the whole process, so two cases must not start at
        // once.
        const ScopedVariable dir(L"TARNWICK_MAPI_RECORD_DIR", record().wstring());
        const ScopedVariable result(L"TARNWICK_MAPI_RESULT", answer);
        const ScopedVariable held(L"TARNWICK_MAPI_HOLD", hold);
        e2e::launch_options options;
        options.folder = folder_.wstring();
        try {
            // Built in place, so the process object need not be moved.
            return std::optional<e2e::app_process>(std::in_place, sender().wstring(), options);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }
    // Gives the sender's exit code, which is its MailResult. It is empty when the sender could not
    // start or is still running after 60 seconds, and an empty value equals no expected code.
    std::optional<DWORD> Run(const std::wstring& answer) const {
        const auto child = Start(answer);
        if (!child) return std::nullopt;
        return child->wait_exit(std::chrono::seconds(60));
    }

private:
    mapi_record::ScopedMapiLoadOrder loadOrder_;
    fs::path folder_;
};

// The expected values repeat SampleMail and must change with it. A failed ASSERT leaves only this
// function, and the calling test goes on.
void ExpectSampleMail(const mapi_record::Call& call, const fs::path& folder) {
    // 0x9 is 0x1 for MAPI_LOGON_UI and 0x8 for MAPI_DIALOG.
    EXPECT_EQ(call.flags, 0x9u) << "MAPI_LOGON_UI | MAPI_DIALOG";
    EXPECT_EQ(call.session, 0u);
    EXPECT_EQ(call.uiParam, 0u);
    EXPECT_EQ(call.reserved, 0u);
    EXPECT_EQ(call.subject, "bug report");
    EXPECT_EQ(call.body, "please find the bug report attached\r\n\tsecond line");
    EXPECT_EQ(call.messageFlags, 0u);
    EXPECT_FALSE(call.originator);
    // The size checks here and below protect the indexing that follows them.
    ASSERT_EQ(call.recipients.size(), 2u);
    EXPECT_EQ(call.recipients[0].recipientClass, 1u) << "MAPI_TO";
    EXPECT_EQ(call.recipients[0].name, "Tarnwick Support");
    EXPECT_EQ(call.recipients[0].address, "SMTP:support@example.com");
    EXPECT_EQ(call.recipients[1].recipientClass, 1u);
    EXPECT_EQ(call.recipients[1].name, "bugs@example.org") << "a bare address is its own display name";
    EXPECT_EQ(call.recipients[1].address, "SMTP:bugs@example.org");
    ASSERT_EQ(call.attachments.size(), 2u);
    // The second file is sent under a name unlike its own, so a mix-up of path and name would
    // show.
    const struct {
        std::wstring file;
        const char* sendAs;
        const std::string& bytes;
    } expected[] = {{L"bugreport.txt", "bugreport.txt", kReportBytes},
                    {L"Bild \u00e4.png", "screenshot.png", kPictureBytes}};
    for (size_t i = 0; i < 2; ++i) {
        const mapi_record::Attachment& a = call.attachments[i];
        EXPECT_EQ(a.path, runtime::ToUtf8((folder / expected[i].file).wstring())) << i;
        EXPECT_EQ(a.name, expected[i].sendAs) << i;
        // In MAPI -1 means that the attachment has no place within the message text.
        EXPECT_EQ(a.position, -1) << i;
        EXPECT_EQ(a.flags, 0u) << i;
        EXPECT_EQ(a.bytes, expected[i].bytes) << i;
    }
}

// `answer` is the MAPI code as decimal text, the form the environment variable needs. `name`
// becomes part of both the test's name and the folder's, so it keeps to letters and underscores.
struct AnswerCase {
    const char* name;
    const wchar_t* answer;
    MailResult expected;
};

class MailAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MailAnswerTest, HandsTheWholeMailOverAndMapsTheAnswer) {
    const SendCase c(GetParam().name, Library::Recorder);
    LARGE_INTEGER before{}, after{};
    ::QueryPerformanceCounter(&before);
    ASSERT_EQ(c.Run(GetParam().answer), static_cast<DWORD>(GetParam().expected));
    ::QueryPerformanceCounter(&after);
    // Read after the child has ended, so no call can still be added.
    const auto calls = mapi_record::ReadCalls(c.record().wstring());
    ASSERT_EQ(calls.size(), 1u);
    ExpectSampleMail(calls[0], c.folder());
    // Shows that the recorder really gave the case's answer, for example 14 from L"14", and that
    // the sender mapped that one.
    EXPECT_EQ(calls[0].result, std::wcstoul(GetParam().answer, nullptr, 10));
    EXPECT_NE(calls[0].threadId, 0u) << "the calling thread";
    // The counter is system-wide: the call's stamp lies within the child's run.
    EXPECT_GT(calls[0].counter, before.QuadPart);
    EXPECT_LT(calls[0].counter, after.QuadPart);
}

// 0 is success and 1 the user's abort; 2 and 14 stand for the other codes, which all count as
// failure.
INSTANTIATE_TEST_SUITE_P(Answers, MailAnswerTest,
                         testing::Values(AnswerCase{"success", L"0", MailResult::Sent},
                                         AnswerCase{"user_abort", L"1", MailResult::Cancelled},
                                         AnswerCase{"failure", L"2", MailResult::Failed},
                                         AnswerCase{"unknown_recipient", L"14", MailResult::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two ways a send can fail before any call: the library does not load, or it loads without the
// function.
struct MissingCase {
    const char* name;
    Library library;
};

class MailMissingTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MailMissingTest, FailsWithoutCallingAnything) {
    const SendCase c(GetParam().name, GetParam().library);
    // The answer 0 would come back as Sent if a recorder were reached after all, so Failed cannot
    // be its doing.
    EXPECT_EQ(c.Run(L"0"), static_cast<DWORD>(MailResult::Failed));
    EXPECT_TRUE(mapi_record::ReadCalls(c.record().wstring()).empty());
}

INSTANTIATE_TEST_SUITE_P(Missing, MailMissingTest,
                         testing::Values(MissingCase{"no_library", Library::Disabled},
                                         MissingCase{"no_send_function", Library::WithoutSendMail}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recorder's hold, which the end-to-end tests use to keep a send running.
TEST(MailHoldTest, SendReturnsOnlyOnceTheHoldFileIsGone) {
    const SendCase c("hold", Library::Recorder);
    const fs::path hold = c.folder() / L"hold";
    // The file has to exist before the sender starts, or there would be nothing to hold the call.
    WriteFile(hold, "");
    const auto child = c.Start(L"0", hold.wstring());
    ASSERT_TRUE(child);
    // The outcome is not looked at here; if the 30 seconds run out, the next line fails.
    e2e::wait_until([&] { return !mapi_record::ReadCalls(c.record().wstring()).empty(); }, 30s);
    ASSERT_EQ(mapi_record::ReadCalls(c.record().wstring()).size(), 1u);
    // An empty result means still running. The call is on record by now, so the recorder writes it
    // before it holds.
    EXPECT_FALSE(child->wait_exit(std::chrono::milliseconds(200))) << "returned while held";
    // Deleting the file is the release; the sender then gets the answer 0 and exits with Sent.
    fs::remove(hold);
    EXPECT_EQ(child->wait_exit(std::chrono::seconds(30)), static_cast<DWORD>(MailResult::Sent));
}

}  // namespace
