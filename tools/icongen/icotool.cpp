/*
 * Writes the pictures to numbered files in a temporary directory, runs icotool on them as a child
 * process and reads its output back. A failure in any of these steps leaves as an exception, and
 * the directory is removed on that path as well.
 */
#include "icotool.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "file_bytes.h"

extern char** environ;

namespace tarnwick::icon {

namespace {

namespace fs = std::filesystem;

// Owns the directory and deletes it with its contents. Copying is disabled because a second owner
// would delete it again.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "icongen.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        // Takes the error code overload so that a failed removal cannot throw from the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Starts the program and waits for it to end. The pointers in argv refer to the strings in args,
// so args must not change once they are collected.
void run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Does not search PATH, so args[0] has to be a path; the error comes back as the result, not
    // in errno.
    if (const int err = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ); err != 0) {
        throw std::system_error(err, std::generic_category(), "cannot start " + args[0]);
    }
    int status = 0;
    // A signal may interrupt the wait before the child has ended, so EINTR means waiting again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
}

}  // namespace

art::Bytes icotool_create(const std::vector<IcoSource>& images) {
    const TempDir dir;
    const fs::path ico = dir.path() / "out.ico";
    std::vector<std::string> args{TARNWICK_ICOTOOL, "--create", "--alpha-threshold=0", "--output=" + ico.string()};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const fs::path png = dir.path() / (std::to_string(i + 1) + ".png");
        tools::WriteBytes(png, images[i].png);
        // Each picture's bit depth stands directly before its file name, so the two have to be
        // added as a pair.
        args.push_back("--bit-depth=" + std::to_string(images[i].bits_per_pixel));
        args.push_back(png.string());
    }
    run(std::move(args));
    return tools::ReadBytes(ico);
}

}  // namespace tarnwick::icon
