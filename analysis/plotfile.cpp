#include "plotfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace analysis {

namespace fs = std::filesystem;

namespace {

// The file a name finally stands for: symbolic links followed, each relative to its own
// folder. A loop of links is left as it is for open() to report.
std::string target(std::string name)
{
    struct stat link{};
    for (int hop = 0; hop < 40 && ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode); ++hop) {
        std::error_code error;
        const fs::path to = fs::read_symlink(name, error);
        if (error)
            break;
        name = (to.is_absolute() ? to : fs::path(name).parent_path() / to).native();
    }
    return name;
}

struct Found
{
    bool exists = false;
    struct stat status{};

    // Only a regular file of one name is safely replaced by renaming a new one over it.
    bool inPlace() const
    {
        return exists && !(S_ISREG(status.st_mode) && status.st_nlink == 1);
    }
};

Found find(const std::string &file)
{
    Found found;
    found.exists = ::stat(file.c_str(), &found.status) == 0;
    return found;
}

// Creates a file of a fresh name beside `file` (never one that exists); -1 on failure.
int createBeside(const std::string &file, std::string &name)
{
    std::random_device entropy;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(entropy()));
        name = file + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of `bytes` and closes `fd`; returns errno of the first failure, or 0.
int writeAll(int fd, std::string_view bytes)
{
    int error = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

std::string PlotFile::check() const
{
    const std::string file = target(m_name);
    const Found found = find(file);
    if (found.exists && S_ISDIR(found.status.st_mode))
        return "it is a folder";
    if (found.inPlace())
        return ::access(file.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    std::string probe;
    const int fd = createBeside(file, probe);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string PlotFile::write(std::string_view bytes) const
{
    const std::string file = target(m_name);
    const Found found = find(file);
    if (found.inPlace()) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const int error = fd < 0 ? errno : writeAll(fd, bytes);
        return error == 0 ? std::string() : std::strerror(error);
    }
    std::string part;
    const int fd = createBeside(file, part);
    if (fd < 0)
        return std::strerror(errno);
    // A picture written over an existing one keeps its mode and, where allowed, its owner.
    if (found.exists) {
        [[maybe_unused]] const int owned = ::fchown(fd, found.status.st_uid, found.status.st_gid); // root only
        ::fchmod(fd, found.status.st_mode & 07777);
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && ::rename(part.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(part.c_str());
        return std::strerror(error);
    }
    return {};
}

} // namespace analysis
