/*
 * Finds and reads the running executable, locates byte runs in it and writes altered copies to the
 * temporary folder. A test passes OwnFile's path to ReadBytes, may pick a byte with UniqueOffset,
 * and puts the changed buffer on disk as a FileCopy, which lasts as long as the object.
 */
#include "program_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>

namespace crashrep::test {

std::filesystem::path OwnFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer size means the path was cut off, so the buffer doubles,
        // from 260 to 520, and the call is repeated.
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

FileCopy::FileCopy(std::span<const std::uint8_t> bytes) {
    static std::atomic<int> count{0};
    // The process id and the counter keep copies of parallel programs and of one test apart.
    path_ = std::filesystem::temp_directory_path() /
            (L"crashrep_program_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(count++) + L".exe");
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FileCopy::~FileCopy() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::ptrdiff_t UniqueOffset(std::span<const std::uint8_t> file, std::span<const std::uint8_t> bytes) {
    const auto first = std::search(file.begin(), file.end(), bytes.begin(), bytes.end());
    if (first == file.end()) return -1;
    // Starts one byte after the first match, so an overlapping second one counts too.
    if (std::search(first + 1, file.end(), bytes.begin(), bytes.end()) != file.end()) return -1;
    return first - file.begin();
}

}  // namespace crashrep::test
