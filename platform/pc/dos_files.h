#pragma once
// DOS file services for read-only files in one folder, looked up by bare name and
// regardless of letter case as DOS does.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/pc.h"

namespace morva {

// The file in folder that a DOS name means: an exact match first, else the one
// entry whose name matches ignoring case. Names with a drive, a path, "." or ".."
// or control characters mean no file.
std::optional<std::filesystem::path> FindDosFile(const std::filesystem::path& folder,
                                                 std::string_view name);

class DosFiles {
  public:
    explicit DosFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<FileHandle> Open(std::string_view name);
    bool Seek(FileHandle file, std::uint32_t offset);
    std::size_t Read(FileHandle file, std::span<std::uint8_t> destination);
    bool Close(FileHandle file);
    std::size_t OpenCount() const { return files_.size(); }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path folder_;
    std::map<FileHandle, std::unique_ptr<std::FILE, Closer>> files_;
    // Handles 0..4 are the standard devices on DOS.
    FileHandle nextHandle_ = 5;
};

} // namespace morva
