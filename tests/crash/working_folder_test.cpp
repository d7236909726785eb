// The working folder "<exe name>.crashRep" in the user's temporary folder is
// removed at start-up without following a link, in its place or inside it:
// what a link points to stays as it is.
//
// Wine 8 makes no reparse point through Win32: FSCTL_SET_REPARSE_POINT answers
// ERROR_NOT_SUPPORTED and CreateSymbolicLinkW succeeds without making anything.
// Its links are Unix symbolic links, which it reports as reparse points by name
// (GetFileAttributesW) but opens through, and which it cannot remove through
// Win32 at all. So under Wine the test plants a Unix symbolic link and expects
// it left in place; on Windows it plants a junction and expects it gone.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "crash_fixture.h"
#include "e2e/paths.h"
#include "win32/handles.h"

namespace crash_e2e {
namespace {

enum class link_kind { junction, unix_symbolic_link };

// The layout of a mount point's reparse data (REPARSE_DATA_BUFFER, which MinGW's headers lack).
struct mount_point_data {
    DWORD tag;
    WORD data_length;
    WORD reserved;
    WORD substitute_offset, substitute_length, print_offset, print_length;
    wchar_t names[MAX_PATH * 2];
};

bool make_junction(const std::wstring& at, const std::wstring& target) {
    if (!::CreateDirectoryW(at.c_str(), nullptr)) return false;
    win32::unique_file link(::CreateFileW(at.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const std::wstring substitute = L"\\??\\" + target;
    mount_point_data data{};
    data.tag = IO_REPARSE_TAG_MOUNT_POINT;
    data.substitute_length = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    data.print_offset = static_cast<WORD>(data.substitute_length + sizeof(wchar_t));
    data.print_length = static_cast<WORD>(target.size() * sizeof(wchar_t));
    std::memcpy(data.names, substitute.data(), data.substitute_length);
    std::memcpy(reinterpret_cast<char*>(data.names) + data.print_offset, target.data(), data.print_length);
    data.data_length = static_cast<WORD>(4 * sizeof(WORD) + data.print_offset + data.print_length + sizeof(wchar_t));
    DWORD returned = 0;
    const bool made = link && ::DeviceIoControl(link.get(), FSCTL_SET_REPARSE_POINT, &data, 8 + data.data_length,
                                                nullptr, 0, &returned, nullptr);
    link.reset();
    if (!made) ::RemoveDirectoryW(at.c_str());
    return made;
}

// Wine's own export: the Unix path of a Windows path.
std::string unix_path(const std::wstring& path) {
    using to_unix = char*(CDECL*)(LPCWSTR);
    const auto convert = reinterpret_cast<to_unix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = convert ? convert(path.c_str()) : nullptr;
    if (!name) return {};
    std::string out = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return out;
}

// Runs a Unix program (Wine starts one like any other) and waits until `done` holds.
bool run_unix(const wchar_t* program, const std::vector<std::string>& arguments, const std::function<bool()>& done) {
    std::wstring command = std::filesystem::path(program).filename().wstring();
    for (const auto& a : arguments) command += L" \"" + std::wstring(a.begin(), a.end()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return e2e::wait_until(done);
}

bool exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool is_link(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool make_unix_symbolic_link(const std::wstring& at, const std::wstring& target) {
    const std::string from = unix_path(target), to = unix_path(at);
    return !from.empty() && !to.empty() && run_unix(L"Z:\\bin\\ln", {"-s", from, to}, [&] { return exists(at); });
}

// A link of either kind removed as a link, never through it.
void remove_link(const std::wstring& at) {
    if (!is_link(at) || ::RemoveDirectoryW(at.c_str())) return;
    if (const std::string unix = unix_path(at); !unix.empty())
        run_unix(L"Z:\\bin\\rm", {unix}, [&] { return !exists(at); });
}

std::optional<link_kind> plant_link(const std::wstring& at, const std::wstring& target) {
    if (make_junction(at, target)) return link_kind::junction;
    if (make_unix_symbolic_link(at, target)) return link_kind::unix_symbolic_link;
    return std::nullopt;
}

void write_file(const std::wstring& path, const std::string& text) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << text;
}

std::string read_file(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program name of its own, so that its working folder is this test's alone.
constexpr wchar_t kProgram[] = L"link_probe.exe";

class WorkingFolder : public CrashProgramTest {
protected:
    void SetUp() override {
        CrashProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(use_program(crash_program_exe(), kProgram));
        wchar_t temp[MAX_PATH + 1] = {};
        ::GetTempPathW(MAX_PATH + 1, temp);
        working_ = std::wstring(temp) + L"link_probe.crashRep";
        remove_working_folder();
        target_ = *folder_ / L"target";
        std::filesystem::create_directories(std::filesystem::path(target_ + L"\\inner"));
        write_file(target_ + L"\\keep.txt", "the test's own");
        write_file(target_ + L"\\inner\\deep.txt", "also the test's own");
    }
    void TearDown() override {
        app_.reset();
        remove_working_folder();
        CrashProgramTest::TearDown();
    }

    // What a test (or an earlier, failed run) left, never removed through a
    // link. Under Wine by rm, which also sees the links whose targets are gone.
    void remove_working_folder() {
        if (const std::string unix = unix_path(working_); !unix.empty()) {
            run_unix(L"Z:\\bin\\rm", {"-rf", unix}, [&] { return !exists(working_); });
            return;
        }
        remove_link(working_ + L"\\link");
        remove_link(working_);
        std::error_code ignored;
        if (!is_link(working_)) std::filesystem::remove_all(std::filesystem::path(working_), ignored);
    }

    // Starts the program and waits for its window: its initialisation has run.
    void start_program() {
        ASSERT_NO_FATAL_FAILURE(start(L"none"));
        ASSERT_NE(app_->wait_for_window(program_window_class, 10s), nullptr);
    }

    void expect_target_untouched() {
        EXPECT_EQ(read_file(target_ + L"\\keep.txt"), "the test's own");
        EXPECT_EQ(read_file(target_ + L"\\inner\\deep.txt"), "also the test's own");
    }

    std::wstring working_, target_;
};

TEST_F(WorkingFolder, ALinkInItsPlaceIsNeverFollowed) {
    const auto kind = plant_link(working_, target_);
    ASSERT_TRUE(kind.has_value()) << "no link could be made";
    ASSERT_TRUE(is_link(working_));
    ASSERT_NO_FATAL_FAILURE(start_program());
    if (*kind == link_kind::junction) EXPECT_FALSE(exists(working_)) << "the junction is removed as a link";
    else EXPECT_TRUE(is_link(working_)) << "Wine cannot remove a Unix link: it stays, as a link";
    expect_target_untouched();
}

TEST_F(WorkingFolder, ItsContentIsRemovedAndALinkInsideIsNeverFollowed) {
    std::filesystem::create_directories(std::filesystem::path(working_ + L"\\screenshots"));
    write_file(working_ + L"\\bugreport.txt", "left from before");
    write_file(working_ + L"\\screenshots\\shot.png", "left from before");
    const auto kind = plant_link(working_ + L"\\link", target_);
    ASSERT_TRUE(kind.has_value()) << "no link could be made";
    ASSERT_NO_FATAL_FAILURE(start_program());
    EXPECT_FALSE(exists(working_ + L"\\bugreport.txt"));
    EXPECT_FALSE(exists(working_ + L"\\screenshots")) << "folders inside are removed with their content";
    if (*kind == link_kind::junction) EXPECT_FALSE(exists(working_)) << "the folder and the junction in it are gone";
    else EXPECT_TRUE(is_link(working_ + L"\\link")) << "Wine cannot remove a Unix link: it stays, as a link";
    expect_target_untouched();
}

}  // namespace
}  // namespace crash_e2e
