#include "platform/files/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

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
    return "is not a regular file (" + FileKind(mode) + ")";
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit,
                                         std::string& error) {
    // Looked at before it is opened: opening a device can do something (a tape
    // rewinds, a terminal becomes ours).
    if (struct stat named{}; ::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        error = NotRegular(named.st_mode);
        return std::nullopt;
    }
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

std::filesystem::path Folder(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

// The name of a temporary for the target: ".NAME.XXXXXXXX.part" in its folder.
std::filesystem::path TemporaryName(const std::filesystem::path& path, unsigned number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", number);
    return Folder(path) / ("." + path.filename().string() + suffix);
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + ".";
    constexpr std::size_t kNumber = 8;
    constexpr std::string_view kPart = ".part";
    if (name.size() != prefix.size() + kNumber + kPart.size() || !name.starts_with(prefix) ||
        !name.ends_with(kPart))
        return false;
    const std::string_view number(name.data() + prefix.size(), kNumber);
    return number.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the temporaries of this target that a killed run left: a temporary whose
// lock can be taken has no live writer. One being made right now is safe too: its
// maker takes the lock and then checks that its name still leads to it.
void RemoveLeftTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string target = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(Folder(path), ec)) {
        if (!IsTemporaryOf(entry.path().filename().string(), target)) continue;
        Descriptor left{::open(entry.path().c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        struct stat status {};
        if (left.fd < 0 || ::fstat(left.fd, &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (::flock(left.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.path().c_str());
    }
}

// Whether the name still leads to the file open on fd (no other run removed it).
bool NameLeadsTo(const std::filesystem::path& name, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A replaced file keeps its permission bits; a new one has the usual 0666 less umask.
void KeepPermissions(const std::filesystem::path& path, int fd) {
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
}

// Puts the temporary in the target's place: rename replaces whatever name is there
// (a link included, never followed); link, or on a file system without hard links
// a rename that may not replace, fails on any name that is there.
bool PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path,
                Existing existing, int& why) {
    if (existing != Existing::kKeep) {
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

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::move(other.temporary_)),
      stream_(std::exchange(other.stream_, nullptr)), lock_(std::exchange(other.lock_, -1)),
      direct_(other.direct_), existing_(other.existing_) {
    other.temporary_.clear();
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, {});
        stream_ = std::exchange(other.stream_, nullptr);
        lock_ = std::exchange(other.lock_, -1);
        direct_ = other.direct_;
        existing_ = other.existing_;
    }
    return *this;
}

PendingFile::~PendingFile() {
    Discard();
}

void PendingFile::Discard() {
    if (stream_) std::fclose(std::exchange(stream_, nullptr));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    if (lock_ >= 0) ::close(std::exchange(lock_, -1));
}

bool PendingFile::Create(const std::filesystem::path& path, std::string& error, Existing existing) {
    Discard();
    path_ = path;
    direct_ = false;
    existing_ = existing;
    if (existing == Existing::kReplaceFile && !CheckRegularTarget(error)) return false;
    if (struct stat target{}; existing == Existing::kReplace &&
                              ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
                              !S_ISDIR(target.st_mode)) {
        return CreateDirect(error);
    }
    RemoveLeftTemporaries(path_);
    std::random_device random;
    int why = EEXIST;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::filesystem::path name = TemporaryName(path_, static_cast<unsigned>(random()));
        Descriptor file{
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
        if (file.fd < 0) {
            why = errno;
            if (why != EEXIST) break;
            continue;
        }
        if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 || !NameLeadsTo(name, file.fd)) continue;
        KeepPermissions(path_, file.fd);
        lock_ = ::dup(file.fd);
        stream_ = lock_ >= 0 ? ::fdopen(file.fd, "wb") : nullptr;
        if (stream_ == nullptr) {
            why = errno;
            ::unlink(name.c_str());
            if (lock_ >= 0) ::close(std::exchange(lock_, -1));
            break;
        }
        file.fd = -1; // the stream owns it now
        temporary_ = name;
        return true;
    }
    error = path.string() + ": cannot be created" + Why(why);
    return false;
}

// Only a regular file is replaced: a link to one leads to the file that is
// replaced (path_ becomes it, so the link stays a link); nothing else at the name is
// touched, and nothing is opened to find out.
bool PendingFile::CheckRegularTarget(std::string& error) {
    const std::string name = path_.string();
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0) return true; // nothing there: a new file
    if (S_ISLNK(named.st_mode)) {
        std::error_code ec;
        std::filesystem::path leadsTo = std::filesystem::canonical(path_, ec);
        if (ec || ::stat(leadsTo.c_str(), &named) != 0) {
            error = name + ": is a link that leads to no file, left as it is";
            return false;
        }
        path_ = std::move(leadsTo);
    }
    if (!S_ISREG(named.st_mode)) {
        error = name + ": is " + (S_ISDIR(named.st_mode) ? "a folder" : FileKind(named.st_mode)) +
                ", left as it is";
        return false;
    }
    const bool readOnly =
        (named.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
    if (readOnly) {
        error = name + ": is read-only, left as it is";
        return false;
    }
    return true;
}

bool PendingFile::CreateDirect(std::string& error) {
    Descriptor file{::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = path_.string() + ": cannot be created" + Why(errno);
        return false;
    }
    // Non-blocking only to open a pipe without waiting; writes may wait.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    stream_ = ::fdopen(file.fd, "wb");
    if (stream_ == nullptr) {
        error = path_.string() + ": cannot be created" + Why(errno);
        return false;
    }
    file.fd = -1;
    direct_ = true;
    return true;
}

bool PendingFile::Finish(std::string& error) {
    if (stream_ == nullptr) {
        error = path_.string() + ": write failed" + Why(EBADF);
        return false;
    }
    errno = 0;
    bool ok = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    int why = ok ? 0 : (errno != 0 ? errno : EIO);
    if (ok && ::fsync(::fileno(stream_)) != 0 && errno != EINVAL) {
        why = errno;
        ok = false;
    }
    if (std::fclose(std::exchange(stream_, nullptr)) != 0 && ok) {
        why = errno;
        ok = false;
    }
    if (!ok) error = path_.string() + ": write failed" + Why(why);
    return ok;
}

bool PendingFile::Publish(std::string& error) {
    const Existing existing = existing_;
    int why = 0;
    if (direct_ && stream_ == nullptr) return true; // written where it is
    if (stream_ != nullptr || temporary_.empty()) {
        error = path_.string() + ": cannot be replaced" + Why(EBADF);
        return false;
    }
    if (!PutInPlace(temporary_, path_, existing, why)) {
        if (why == EEXIST)
            error = path_.string() + ": already exists";
        else if (existing == Existing::kKeep)
            error = path_.string() + ": cannot be created" + Why(why);
        else
            error = path_.string() + ": cannot be replaced" + Why(why);
        Discard();
        return false;
    }
    temporary_.clear();
    if (lock_ >= 0) ::close(std::exchange(lock_, -1));
    return true;
}

FileFiller WriteBytes(std::string_view bytes) {
    return [bytes](std::FILE* out) {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    };
}

bool WriteFileSafely(const std::filesystem::path& path, const FileFiller& fill, std::string& error,
                     Existing existing) {
    PendingFile file;
    if (!file.Create(path, error, existing)) return false;
    errno = 0;
    if (!fill(file.Stream())) {
        const int why = errno != 0 ? errno : EIO;
        error = path.string() + ": write failed" + Why(why);
        return false;
    }
    return file.Finish(error) && file.Publish(error);
}

bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     Existing existing) {
    return WriteFileSafely(path, WriteBytes(bytes), error, existing);
}

bool WriteFilesSafely(std::span<const OutputFile> files, std::string& error) {
    std::vector<PendingFile> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!pending[i].Create(files[i].path, error)) return false;
        errno = 0;
        if (!files[i].fill(pending[i].Stream())) {
            const int why = errno != 0 ? errno : EIO;
            error = files[i].path.string() + ": write failed" + Why(why);
            return false;
        }
        if (!pending[i].Finish(error)) return false;
    }
    for (PendingFile& file : pending)
        if (!file.Publish(error)) return false;
    return true;
}

std::optional<std::string> OutputOntoInput(const std::filesystem::path& output,
                                           std::span<const std::filesystem::path> inputs,
                                           std::string_view role) {
    struct stat out {};
    const bool exists = ::stat(output.c_str(), &out) == 0;
    std::error_code ec;
    // Absolute first: a relative name none of whose parts is there would be left
    // as it is ("out.wav" against "./out.wav").
    const auto named = [&ec](const std::filesystem::path& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    };
    const std::filesystem::path resolved = named(output);
    for (const std::filesystem::path& input : inputs) {
        struct stat in {};
        const bool same = exists ? ::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev &&
                                       in.st_ino == out.st_ino
                                 // Neither there yet (another output of the run): the same name.
                                 : !ec && named(input) == resolved && !ec;
        if (same)
            return Printable(output.string()) + ": is the " + std::string(role) + " " +
                   Printable(input.string()) + ", nothing written";
    }
    return std::nullopt;
}

std::string FileKind(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISLNK(mode)) return "a link";
    return "no regular file";
}

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

void WarnLine(std::string_view line) {
    const std::string shown = Printable(line) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

} // namespace morva
