#include "runtime/store/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

std::string sizeText(size_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> RegularFile::read(const std::string& path, size_t maxBytes,
                                             std::string& problem) {
    problem.clear();
    // Opening does not wait: a FIFO without a writer would block the open itself.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            problem = std::string("cannot read: ") + std::strerror(errno);
        return std::nullopt;
    }
    const std::string tooLarge = "larger than " + sizeText(maxBytes);
    struct stat info;
    if (::fstat(fd, &info) != 0)
        problem = std::string("cannot read: ") + std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = "not a regular file";
    else if (uint64_t(info.st_size) > maxBytes)
        problem = tooLarge;
    std::string bytes;
    char buffer[65536];
    while (problem.empty()) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::string("cannot read: ") + std::strerror(errno);
        if (n <= 0) break;
        bytes.append(buffer, size_t(n));
        if (bytes.size() > maxBytes) problem = tooLarge;  // it grew while being read
    }
    ::close(fd);
    if (!problem.empty()) return std::nullopt;
    return bytes;
}

}  // namespace rt
