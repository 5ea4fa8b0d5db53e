#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/file_descriptor.h"
#include "common/text.h"

namespace vantari {

Outcome replaceFileAtomically(const std::string& path, std::string_view text) {
    std::filesystem::path target(path);
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        target = std::filesystem::canonical(target, error);
        if (error) return Outcome::failure(path + ": " + error.message());
    }
    const std::filesystem::path folder = target.parent_path();
    std::filesystem::create_directories(folder, error);
    if (error) return Outcome::failure(folder.string() + ": " + error.message());

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return Outcome::failure(target.string() + " is not a regular file");
    // A file without write permission for its owner was made read-only on purpose; root's
    // power to write anyway is not a reason to override that.
    if (exists && (existing.st_mode & S_IWUSR) == 0)
        return Outcome::failure(target.string() + " is read-only");

    static std::atomic<unsigned> counter{0};
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter++);
    const std::string temporary = (folder / name).string();
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file.valid()) return Outcome::failure(errnoText(folder.string()));
    const bool written = writeAll(file.get(), text) &&
                         (!exists || ::fchmod(file.get(), existing.st_mode & 07777) == 0) &&
                         ::fsync(file.get()) == 0;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        Outcome failed = Outcome::failure(errnoText(target.string()));
        ::unlink(temporary.c_str());
        return failed;
    }
    // The rename itself must reach the disk too.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) (void)::fsync(dir.get());
    return Outcome::success();
}

}  // namespace vantari
