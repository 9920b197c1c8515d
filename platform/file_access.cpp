#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace morva {
namespace {

std::string Why(int code) {
    return std::string(" (") + std::strerror(code) + ")";
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    return "is not a regular file (a device, a pipe or a socket)";
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit,
                                         std::string& error) {
    // O_NONBLOCK: opening a pipe with no writer must not wait for one.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = errno == EISDIR ? "is a folder" : "cannot be opened" + Why(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        error = "cannot be opened" + Why(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = NotRegular(status.st_mode);
        return std::nullopt;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > limit) {
        error = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
                " it may be";
        return std::nullopt;
    }
    // One byte more than the size, to notice a file that grows while it is read.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "read failed" + Why(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) {
        error = "grew past the " + std::to_string(limit) + " bytes it may be";
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

namespace {

// A name of its own beside the target, created here and now: O_EXCL never opens a
// file or follows a link that is already there.
std::optional<std::filesystem::path> CreateTemporary(const std::filesystem::path& path,
                                                     Descriptor& file, int& why) {
    std::random_device random;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (int attempt = 0; attempt < 64; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
        const std::filesystem::path temporary = folder / ("." + path.filename().string() + suffix);
        file.fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.fd >= 0) return temporary;
        why = errno;
        if (why != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Writes through the descriptor, flushes to the disk and closes it.
bool Fill(Descriptor& file, const FileFiller& fill, int& why) {
    std::FILE* stream = ::fdopen(file.fd, "wb");
    if (stream == nullptr) {
        why = errno;
        return false;
    }
    file.fd = -1; // the stream owns it now
    errno = 0;
    bool ok = fill(stream) && std::fflush(stream) == 0 && std::ferror(stream) == 0;
    if (!ok) why = errno != 0 ? errno : EIO;
    if (ok && ::fsync(::fileno(stream)) != 0 && errno != EINVAL) {
        why = errno;
        ok = false;
    }
    if (std::fclose(stream) != 0 && ok) {
        why = errno;
        ok = false;
    }
    return ok;
}

// Puts the temporary in the target's place: rename replaces whatever name is there
// (a link included, never followed); link, or on a file system without hard links
// a rename that may not replace, fails on any name that is there.
bool Publish(const std::filesystem::path& temporary, const std::filesystem::path& path,
             Existing existing, int& why) {
    if (existing == Existing::kReplace) {
        if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
        why = errno;
        return false;
    }
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    why = errno;
    if (why == EEXIST) return false;
#ifdef RENAME_NOREPLACE // Linux; the browser's file system has no such rename
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    why = errno;
#endif
    return false;
}

} // namespace

bool WriteFileSafely(const std::filesystem::path& path, const FileFiller& fill, std::string& error,
                     Existing existing) {
    const std::string name = path.string();
    int why = 0;
    Descriptor file;
    const auto temporary = CreateTemporary(path, file, why);
    if (!temporary) {
        error = name + ": cannot be created" + Why(why);
        return false;
    }
    if (!Fill(file, fill, why)) {
        ::unlink(temporary->c_str());
        error = name + ": write failed" + Why(why);
        return false;
    }
    if (!Publish(*temporary, path, existing, why)) {
        ::unlink(temporary->c_str());
        if (why == EEXIST)
            error = name + ": already exists";
        else if (existing == Existing::kKeep)
            error = name + ": cannot be created" + Why(why);
        else
            error = name + ": cannot be replaced" + Why(why);
        return false;
    }
    return true;
}

bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     Existing existing) {
    return WriteFileSafely(
        path,
        [bytes](std::FILE* out) {
            return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        },
        error, existing);
}

} // namespace morva
