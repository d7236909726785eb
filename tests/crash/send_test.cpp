// "send bug report" end to end with real input: the real program's refused
// write (and the crash program where its window must be minimised), the send
// assistant's pages, the mail that the tests' recording mapi32.dll receives,
// and what follows the mail library's answer: the saved report, the error
// box, and "close application" waiting for a send that is still open.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "crash_fixture.h"
#include "e2e/capture.h"
#include "e2e/ink.h"
#include "e2e/input.h"
#include "e2e/page_numbers.h"
#include "e2e/paths.h"
#include "e2e/scancode_value.h"
#include "mail_recorder_beside.h"
#include "e2e/png_reader.h"
#include "unmanaged_program.h"

namespace crash_e2e {
namespace {

using library = mail_recorder_beside::library;

constexpr wchar_t kOfferDisable[] = L"Click Here To DISABLE Caps Lock";
constexpr char kContactKey[] = "Software\\Tarnwick\\crashRep";
const std::wstring kName = L"Jane Doe";
const std::wstring kEmail = L"jane@example.com";
const std::vector<std::string> kDetails{"I clicked the big button", "and the box came up."};
const std::string kLogBytes = "12:00:01 switched\r\n12:00:02 refused\r\n";
const std::string kEarlierReport = "an earlier report, the starting point\r\n";
constexpr wchar_t kSendFailed[] = L"Sorry, sending the bug report didn't work.";

std::optional<std::string> remembered(const char* value) {
    char text[256] = {};
    DWORD size = sizeof text;
    if (::RegGetValueA(HKEY_CURRENT_USER, kContactKey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}
void forget_contact() { ::RegDeleteKeyA(HKEY_CURRENT_USER, kContactKey); }

void write_file(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}
bool file_exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string narrow(const std::wstring& ascii) { return {ascii.begin(), ascii.end()}; }

const mapi_record::Attachment* attachment(const mapi_record::Call& call, const std::string& name) {
    for (const auto& a : call.attachments)
        if (a.name == name) return &a;
    return nullptr;
}

// What every mail of the program's settings holds.
void expect_mail_of_the_settings(const mapi_record::Call& call) {
    EXPECT_EQ(call.flags, 0x9u) << "MAPI_LOGON_UI | MAPI_DIALOG";
    ASSERT_EQ(call.recipients.size(), 1u) << "one per MailAddr entry";
    EXPECT_EQ(call.recipients[0].recipientClass, 1u) << "MAPI_TO";
    EXPECT_EQ(call.recipients[0].name, "Tarnwick bug reports");
    EXPECT_EQ(call.recipients[0].address, "SMTP:bugs@tarnwick.example");
    EXPECT_EQ(call.subject, "bug report");
    EXPECT_EQ(call.body, "please find the bug report attached");
    EXPECT_FALSE(call.originator);
}

// The sent report: this exception's, completed, with the assistant's entries.
void expect_sent_report(const bug_report& sent, const std::string& exception_class) {
    EXPECT_EQ(sent.field("exception class"), exception_class);
    EXPECT_EQ(sent.field("contact name"), narrow(kName));
    EXPECT_EQ(sent.field("contact email"), narrow(kEmail));
    ASSERT_FALSE(sent.sections.empty());
    EXPECT_EQ(sent.sections.back().name, "error details") << "the assistant's section after the report's own";
    EXPECT_EQ(sent.sections.back().lines, kDetails);
    EXPECT_NE(sent.section("disassembling"), nullptr) << "the report was completed before it went";
}

// The sent screenshot: an 8-bit PNG with a palette, the program's window as it
// showed before the click. The glow button is left out: it was hot under the
// pointer at the click, and the pointer is drawn in there.
void expect_picture_of_window(const std::string& png, const e2e::image& window, const RECT& button) {
    const std::optional<e2e::decoded_png> decoded = e2e::decode_png(png);
    ASSERT_TRUE(decoded) << "WIC decodes screenshot.png";
    EXPECT_EQ(decoded->format, GUID_WICPixelFormat8bppIndexed);
    EXPECT_GT(decoded->palette_colours, 0u);
    EXPECT_LE(decoded->palette_colours, 256u);
    ASSERT_EQ(decoded->picture.width, window.width) << "the window's size";
    ASSERT_EQ(decoded->picture.height, window.height);
    int outside = 0, same = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            if (x >= button.left && x < button.right && y >= button.top && y < button.bottom) continue;
            ++outside;
            if (e2e::colour_distance(decoded->picture.at(x, y), window.at(x, y)) <= 16) ++same;
        }
    EXPECT_GE(same, outside * 98 / 100) << same << " of " << outside << " pixels as the window showed them";
}

// Wine gives the error box no MB_TOPMOST, so that it may open below the
// exception box that the assistant's end activated; the user brings it up first.
void click_ok_in_front(HWND message) {
    const HWND ok = box_button(message, L"OK");
    ASSERT_NE(ok, nullptr);
    RECT r{};
    ::GetWindowRect(ok, &r);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ASSERT_TRUE(e2e::bring_to_front(message));
    ASSERT_TRUE(e2e::wait_until([&] { return ::WindowFromPoint(middle) == ok; })) << "the OK button in sight";
    ASSERT_FALSE(e2e::capture_settled(message).pixels.empty());
    click(ok);
}

// How the user goes through the send assistant.
struct walk {
    int pages = 3;
    bool remember = false;  // checks "remember me" on the contact page
    bool attach = true;     // leaves "attach a screenshot to the bug report" checked
    const wchar_t* pictures = nullptr;  // when set, the pages' screenshots are written under this stem
};

class Send : public CrashProgramTest {
protected:
    void SetUp() override {
        CrashProgramTest::SetUp();
        forget_contact();
    }
    void TearDown() override {
        CrashProgramTest::TearDown();
        recorder_.reset();
        unmanaged_.reset();
        forget_contact();
    }

    // The real program whose registry refuses the write, with the mail library that the case chooses.
    void use_tarnwick(library which = library::recorder) {
        unmanaged_.emplace(L"tarnwick.exe");
        ASSERT_NO_FATAL_FAILURE(use_program(e2e::windows_path(REFUSED_WRITE_EXE), L"tarnwick.exe"));
        recorder_.emplace(exe_, which);
    }
    void use_crash_program() { recorder_.emplace(exe_, library::recorder); }

    // Starts the program and clicks its glow button: the refused write brings the box.
    void raise_in_tarnwick() {
        e2e::remove_scancode_map();
        ASSERT_NO_FATAL_FAILURE(start(L""));
        main_ = app_->wait_for_window(L"Tftarnwick", 10s);
        ASSERT_NE(main_, nullptr);
        const HWND button = ::FindWindowExW(main_, nullptr, L"TGlowButton", nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(e2e::wait_until([&] { return e2e::window_text(button) == kOfferDisable; }));
        // Active, as it is when the click arrives, so that its caption looks the same.
        ASSERT_TRUE(e2e::bring_to_front(main_));
        window_before_ = e2e::capture_settled(main_);
        ASSERT_FALSE(window_before_.pixels.empty());
        RECT window{}, glow{};
        ::GetWindowRect(main_, &window);
        ::GetWindowRect(button, &glow);
        button_in_window_ = {glow.left - window.left, glow.top - window.top, glow.right - window.left,
                             glow.bottom - window.top};
        click(button);
        box_ = wait_box();
        ASSERT_NE(box_, nullptr) << "the crash reporter's box";
    }

    void expect_page_number(HWND page, const walk& w, int number) const {
        const e2e::page_numbers shown = e2e::page_numbers_shown(page);
        EXPECT_EQ(shown.count, w.pages);
        EXPECT_EQ(shown.current, number);
    }
    void picture(HWND page, const walk& w, const wchar_t* which) const {
        if (w.pictures) save_screenshot(page, (std::wstring(w.pictures) + which + L".png").c_str());
    }

    // A name, then an address that fails (Continue stays disabled), then one that passes.
    void pass_contact_page(const walk& w) {
        const HWND page = wait_page(*app_, page_kind::contact);
        ASSERT_NE(page, nullptr) << "the contact page";
        expect_page_number(page, w, 1);
        const std::vector<HWND> edits = edits_of(page);
        ASSERT_EQ(edits.size(), 2u);
        const HWND continue_button = box_button(page, L"Continue");
        ASSERT_NE(continue_button, nullptr);
        ASSERT_TRUE(e2e::wait_until([&] { return focus_on_thread_of(page) == edits[0]; })) << "the name first";
        e2e::type_text(kName);
        e2e::press_keys({VK_TAB});
        ASSERT_TRUE(e2e::wait_until([&] { return focus_on_thread_of(page) == edits[1]; }));
        e2e::type_text(L"jane@example");
        ASSERT_TRUE(e2e::wait_until([&] { return text_of(edits[1]) == L"jane@example"; }));
        EXPECT_FALSE(::IsWindowEnabled(continue_button)) << "no full stop after the at sign";
        e2e::type_text(L".com");
        ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(continue_button) != FALSE; }));
        EXPECT_EQ(text_of(edits[0]), kName);
        if (w.remember) {
            const HWND remember = box_button(page, L"remember me");
            ASSERT_NE(remember, nullptr);
            EXPECT_FALSE(shows_checked(remember));
            click(remember);
            ASSERT_TRUE(e2e::wait_until([&] { return shows_checked(remember); })) << "\"remember me\" checked";
        }
        picture(page, w, L"contact");
        click(continue_button);
    }

    void pass_details_page(const walk& w) {
        const HWND page = wait_page(*app_, page_kind::details);
        ASSERT_NE(page, nullptr) << "the details page";
        expect_page_number(page, w, 2);
        const std::vector<HWND> edits = edits_of(page);
        ASSERT_EQ(edits.size(), 1u);
        ASSERT_TRUE(e2e::wait_until([&] { return focus_on_thread_of(page) == edits[0]; }));
        e2e::type_text(std::wstring(kDetails[0].begin(), kDetails[0].end()));
        e2e::press_keys({VK_RETURN});  // a new line in the description
        e2e::type_text(std::wstring(kDetails[1].begin(), kDetails[1].end()));
        const std::wstring typed(kDetails[0].begin(), kDetails[0].end());
        ASSERT_TRUE(e2e::wait_until([&] {
            return text_of(edits[0]) == typed + L"\r\n" + std::wstring(kDetails[1].begin(), kDetails[1].end());
        }));
        const HWND continue_button = box_button(page, L"Continue");
        ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(continue_button) != FALSE; }));
        picture(page, w, L"details");
        click(continue_button);
    }

    void pass_screenshot_page(const walk& w) {
        const HWND page = wait_page(*app_, page_kind::screenshot);
        ASSERT_NE(page, nullptr) << "the screenshot page";
        expect_page_number(page, w, 3);
        const HWND attach = box_button(page, L"attach a screenshot to the bug report");
        ASSERT_NE(attach, nullptr);
        EXPECT_TRUE(shows_checked(attach));
        if (!w.attach) {
            click(attach);
            ASSERT_TRUE(e2e::wait_until([&] { return !shows_checked(attach); })) << "cleared";
        }
        picture(page, w, L"screenshot");
        click(box_button(page, L"Continue"));
    }

    // From "send bug report" to the last page's Continue.
    void send_through_assistant(const walk& w) {
        click(box_button(box_, L"send bug report"));
        ASSERT_NO_FATAL_FAILURE(pass_contact_page(w));
        ASSERT_NO_FATAL_FAILURE(pass_details_page(w));
        if (w.pages == 3) {
            ASSERT_NO_FATAL_FAILURE(pass_screenshot_page(w));
        } else {
            // No third page comes: the mail goes.
            EXPECT_TRUE(recorder_->wait_call(15s)) << "the send went without a screenshot page";
            EXPECT_EQ(any_page(*app_), nullptr);
        }
    }

    // The one call made.
    mapi_record::Call the_call() {
        EXPECT_TRUE(recorder_->wait_call(15s)) << "no MAPISendMail call";
        const std::vector<mapi_record::Call> calls = recorder_->calls();
        if (calls.size() != 1u) {
            ADD_FAILURE() << calls.size() << " calls, one expected";
            return {};
        }
        return calls[0];
    }

    // The assistant's entries are in the report when its run ended with Continue, not after a Cancel.
    void continue_and_expect_saved(bool with_entries) {
        click(box_button(box_, L"continue application"));
        EXPECT_TRUE(e2e::wait_until([&] { return report_file_written(); })) << "the report saved";
        const bug_report saved = read_report();
        if (with_entries) {
            EXPECT_EQ(saved.field("contact email"), narrow(kEmail)) << "with the assistant's entries";
        } else {
            EXPECT_EQ(saved.field("contact name"), std::nullopt) << "nothing of a cancelled run's pages";
            EXPECT_EQ(saved.field("contact email"), std::nullopt);
            EXPECT_EQ(saved.section("error details"), nullptr);
        }
    }

    // File > Exit, as the program always ends.
    void exit_tarnwick() {
        ASSERT_NO_FATAL_FAILURE(press_keys_on(main_, {VK_MENU, 'F'}));
        e2e::press_keys({'X'});
        EXPECT_EQ(app_->wait_exit(10s), 0u);
    }

    std::optional<unmanaged_while_alive> unmanaged_;
    std::optional<mail_recorder_beside> recorder_;
    HWND main_ = nullptr;
    HWND box_ = nullptr;
    e2e::image window_before_;
    RECT button_in_window_{};
};

// Mails that go: what is attached follows the log file, the screenshot's
// check and whether the program showed a window.
struct mail_case {
    const char* name;
    bool tarnwick;            // else the crash program, its window minimised
    bool log_beside;          // "tarnwick.log" beside the exe (AddAttachs)
    bool earlier_report;      // a "bugreport.txt" beside the exe before the send
    walk how;
    std::vector<std::string> attachments;
    friend void PrintTo(const mail_case& c, std::ostream* os) { *os << c.name; }
};

class SentMail : public Send, public ::testing::WithParamInterface<mail_case> {};

TEST_P(SentMail, HoldsTheReportItsEntriesAndTheAttachmentsAndIsNotSaved) {
    const mail_case& c = GetParam();
    if (c.tarnwick) {
        ASSERT_NO_FATAL_FAILURE(use_tarnwick());
    } else {
        ASSERT_NO_FATAL_FAILURE(use_crash_program());
    }
    if (c.log_beside) write_file(*folder_ / L"tarnwick.log", kLogBytes);
    if (c.earlier_report) write_file(report_path_, kEarlierReport);
    if (c.tarnwick) {
        ASSERT_NO_FATAL_FAILURE(raise_in_tarnwick());
        EXPECT_TRUE(::GetWindowLongPtrW(box_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    } else {
        ASSERT_NO_FATAL_FAILURE(start(L"cpp minimized"));
        box_ = wait_box();
        ASSERT_NE(box_, nullptr);
        EXPECT_TRUE(::IsIconic(app_->find_window(program_window_class)));
    }
    ASSERT_NO_FATAL_FAILURE(send_through_assistant(c.how));

    const mapi_record::Call call = the_call();
    EXPECT_TRUE(wait_send_end(call, 15s)) << "the send is over, with all that follows the answer";
    ASSERT_NO_FATAL_FAILURE(expect_mail_of_the_settings(call));
    EXPECT_EQ(call.result, 0u);
    std::vector<std::string> names;
    for (const auto& a : call.attachments) names.push_back(a.name.value_or("(null)"));
    EXPECT_EQ(names, c.attachments);
    for (const auto& a : call.attachments) {
        EXPECT_TRUE(a.bytes) << *a.name << " readable at the call";
        EXPECT_EQ(a.position, -1) << *a.name;
    }
    if (const auto* report = attachment(call, "bugreport.txt"); report && report->bytes) {
        expect_sent_report(parse_bug_report(*report->bytes), c.tarnwick ? "ERegistryException" : "EReadError");
        EXPECT_EQ(report->bytes->find("starting point"), std::string::npos) << "the current report replaced it";
    }
    if (const auto* png = attachment(call, "screenshot.png"); png && png->bytes) {
        expect_picture_of_window(*png->bytes, window_before_, button_in_window_);
        if (c.how.pictures) {
            const std::wstring dir = e2e::windows_path(SCREENSHOT_DIR);
            write_file(dir + L"\\" + c.how.pictures + L"sent-screenshot.png", *png->bytes);
        }
    }
    if (const auto* log = attachment(call, "tarnwick.log"); log) {
        EXPECT_EQ(log->path, e2e::utf8(*folder_ / L"tarnwick.log")) << "from the exe's folder";
        EXPECT_EQ(log->bytes, kLogBytes);
    }
    if (c.how.remember) {
        EXPECT_EQ(remembered("RememberName"), narrow(kName));
        EXPECT_EQ(remembered("RememberEmail"), narrow(kEmail));
    }
    if (c.tarnwick) {
        EXPECT_FALSE(::GetWindowLongPtrW(box_, GWL_EXSTYLE) & WS_EX_TOPMOST) << "the mail program may come above";
    }
    EXPECT_FALSE(file_exists(report_path_)) << "a starting point is deleted after the send; none is made";

    click(box_button(box_, L"continue application"));
    ASSERT_TRUE(e2e::wait_until([&] { return !::IsWindow(box_); }));
    if (c.tarnwick) {
        ASSERT_NO_FATAL_FAILURE(exit_tarnwick());
    } else {
        ASSERT_NO_FATAL_FAILURE(close_program_window(0));
    }
    EXPECT_FALSE(file_exists(report_path_)) << "a sent report is not saved";
    EXPECT_EQ(recorder_->calls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentMail,
    ::testing::Values(
        mail_case{"everything", true, true, true, {3, true, true, L"crashrep-e2e-send-"},
                  {"bugreport.txt", "screenshot.png", "tarnwick.log"}},
        mail_case{"no_log", true, false, false, {3, false, true, nullptr}, {"bugreport.txt", "screenshot.png"}},
        mail_case{"screenshot_cleared", true, true, false, {3, false, false, nullptr},
                  {"bugreport.txt", "tarnwick.log"}},
        mail_case{"window_minimised", false, false, false, {2, false, true, nullptr}, {"bugreport.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mail library's other answers, and none at all: not sent, so saved.
struct outcome_case {
    const char* name;
    library which;
    unsigned long answer;
    bool called;
    bool error_box;
    friend void PrintTo(const outcome_case& c, std::ostream* os) { *os << c.name; }
};

class SendOutcome : public Send, public ::testing::WithParamInterface<outcome_case> {};

TEST_P(SendOutcome, NotSentTheReportIsSavedAfterContinue) {
    const outcome_case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(use_tarnwick(c.which));
    recorder_->answer(c.answer);
    ASSERT_NO_FATAL_FAILURE(raise_in_tarnwick());
    ASSERT_NO_FATAL_FAILURE(send_through_assistant({}));
    std::optional<mapi_record::Call> call;
    if (c.called) {
        call = the_call();
        EXPECT_EQ(call->result, c.answer);
    }
    if (c.error_box) {
        HWND message = nullptr;
        ASSERT_TRUE(e2e::wait_until([&] { return (message = message_box_of(*app_)) != nullptr; }, 15s))
            << "the error box";
        EXPECT_EQ(message_box_text(message), kSendFailed);
        EXPECT_EQ(e2e::window_text(message), L"tarnwick.exe");
        EXPECT_EQ(button_captions(message), std::vector<std::wstring>{L"OK"});
        ASSERT_NO_FATAL_FAILURE(click_ok_in_front(message));
        EXPECT_TRUE(e2e::wait_until([&] { return message_box_of(*app_) == nullptr; })) << "dismissed";
    }
    if (call) {
        EXPECT_TRUE(wait_send_end(*call, 15s)) << "the send is over, with all that follows the answer";
    }
    if (!c.error_box) {
        EXPECT_EQ(message_box_of(*app_), nullptr) << e2e::utf8(message_box_text(message_box_of(*app_)));
    }
    EXPECT_EQ(recorder_->calls().size(), c.called ? 1u : 0u);
    ASSERT_NO_FATAL_FAILURE(continue_and_expect_saved(true));
    ASSERT_NO_FATAL_FAILURE(exit_tarnwick());
}

INSTANTIATE_TEST_SUITE_P(Cases, SendOutcome,
                         ::testing::Values(outcome_case{"user_abort", library::recorder, 1, true, false},
                                           outcome_case{"failure", library::recorder, 2, true, true},
                                           outcome_case{"no_mail_library", library::none, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Send, CloseWaitsForTheSendThatTheMailProgramHoldsOpen) {
    ASSERT_NO_FATAL_FAILURE(use_tarnwick());
    const std::wstring hold = *folder_ / L"hold";
    write_file(hold, "");
    recorder_->hold_while_exists(hold);
    ASSERT_NO_FATAL_FAILURE(raise_in_tarnwick());
    ASSERT_NO_FATAL_FAILURE(send_through_assistant({}));
    ASSERT_TRUE(recorder_->wait_call(15s)) << "the mail program has the mail";

    click(box_button(box_, L"close application"));
    EXPECT_FALSE(app_->wait_exit(500ms)) << "ended while the send was open";
    ASSERT_TRUE(::DeleteFileW(hold.c_str()));
    EXPECT_EQ(app_->wait_exit(15s), 1u) << "ends once the send is over";
    // The send was still running when the report was saved: it did not count as sent.
    EXPECT_TRUE(report_file_written());
    EXPECT_EQ(read_report().field("contact email"), narrow(kEmail));
}

// "remember me" on the first run fills the contact page of the next; Cancel
// in the assistant sends nothing, and the report is saved all the same.
TEST_F(Send, TheNextRunOpensWithTheRememberedDetailsAndCancelSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(use_tarnwick());
    ASSERT_NO_FATAL_FAILURE(raise_in_tarnwick());
    click(box_button(box_, L"send bug report"));
    ASSERT_NO_FATAL_FAILURE(pass_contact_page({.remember = true}));
    const HWND details = wait_page(*app_, page_kind::details);
    ASSERT_NE(details, nullptr);
    click(box_button(details, L"Cancel"));
    ASSERT_TRUE(e2e::wait_until([&] { return any_page(*app_) == nullptr; })) << "the assistant ended";
    EXPECT_EQ(remembered("RememberName"), narrow(kName)) << "written on the contact page's Continue";
    EXPECT_EQ(remembered("RememberEmail"), narrow(kEmail));
    ASSERT_NO_FATAL_FAILURE(continue_and_expect_saved(false));
    ASSERT_NO_FATAL_FAILURE(exit_tarnwick());

    // The next run: both edits filled, "remember me" checked, the focus on Continue.
    ::DeleteFileW(report_path_.c_str());
    ASSERT_NO_FATAL_FAILURE(raise_in_tarnwick());
    click(box_button(box_, L"send bug report"));
    const HWND contact = wait_page(*app_, page_kind::contact);
    ASSERT_NE(contact, nullptr);
    const std::vector<HWND> edits = edits_of(contact);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(text_of(edits[0]), kName);
    EXPECT_EQ(text_of(edits[1]), kEmail);
    const HWND remember = box_button(contact, L"remember me");
    EXPECT_TRUE(e2e::wait_until([&] { return shows_checked(remember); })) << "\"remember me\" checked";
    const HWND continue_button = box_button(contact, L"Continue");
    EXPECT_TRUE(e2e::wait_until([&] { return focus_on_thread_of(contact) == continue_button; }));
    click(box_button(contact, L"Cancel"));
    ASSERT_TRUE(e2e::wait_until([&] { return any_page(*app_) == nullptr; }));
    // "close application" waits for any send there is: none was made.
    click(box_button(box_, L"close application"));
    EXPECT_EQ(app_->wait_exit(15s), 1u);
    EXPECT_TRUE(recorder_->calls().empty()) << "Cancel sends nothing";
    EXPECT_TRUE(report_file_written()) << "saved before the end";
}

}  // namespace
}  // namespace crash_e2e
