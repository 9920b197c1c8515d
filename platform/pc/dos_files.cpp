#include "platform/pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace morva {

namespace {

bool IsBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F;
    });
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The file opened for reading if it is still a regular file once open: a name
// swapped for a pipe or a device after the look-up is never waited on or read.
std::FILE* OpenRegular(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    std::FILE* file = nullptr;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

} // namespace

std::optional<std::filesystem::path> FindDosFile(const std::filesystem::path& folder,
                                                 std::string_view name) {
    if (!IsBareName(name)) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && SameIgnoringCase(entry.path().filename().string(), name)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

std::optional<FileHandle> DosFiles::Open(std::string_view name) {
    const auto path = FindDosFile(folder_, name);
    if (!path) return std::nullopt;
    std::unique_ptr<std::FILE, Closer> file(OpenRegular(*path));
    if (!file) return std::nullopt;
    const FileHandle handle = nextHandle_++;
    files_.emplace(handle, std::move(file));
    return handle;
}

bool DosFiles::Seek(FileHandle file, std::uint32_t offset) {
    const auto it = files_.find(file);
    return it != files_.end() &&
           std::fseek(it->second.get(), static_cast<long>(offset), SEEK_SET) == 0;
}

std::size_t DosFiles::Read(FileHandle file, std::span<std::uint8_t> destination) {
    const auto it = files_.find(file);
    if (it == files_.end()) return 0;
    // DOS reads at most 65,535 bytes in one call.
    const std::size_t count = std::min<std::size_t>(destination.size(), 65535);
    return std::fread(destination.data(), 1, count, it->second.get());
}

bool DosFiles::Close(FileHandle file) {
    return files_.erase(file) == 1;
}

} // namespace morva
