#pragma once
// Reading and writing whole files so that no file can be turned against the program:
// reads are bounded and take regular files only; writes go through a temporary file
// of their own, so a failed write leaves the old file as it was and no write ever
// goes through a link or a name planted beforehand.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morva {

// The whole content of a regular file of at most limit bytes. Nothing otherwise, with
// what is wrong in error for the caller to put after the file's name ("is a folder",
// "is not a regular file (...)", "is N bytes, more than the M it may be", "cannot be
// opened (why)"). The size is checked before anything is read, and a pipe or device
// is never waited on.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit,
                                         std::string& error);

// What becomes of a file already at the target.
enum class Existing {
    kReplace, // the new file takes its place (a link there is replaced, not followed)
    kKeep,    // the write fails with "FILE: already exists"
};

// Fills an open temporary file; false when it could not.
using FileFiller = std::function<bool(std::FILE*)>;

// Creates a temporary file of its own in the target's folder, lets fill write into
// it, flushes it to the disk and then puts it in the target's place. On any failure
// the temporary is removed, a file already at the target is untouched, and error says
// what went wrong ("FILE: cannot be created (why)", "FILE: write failed (why)", "FILE:
// cannot be replaced (why)").
bool WriteFileSafely(const std::filesystem::path& path, const FileFiller& fill, std::string& error,
                     Existing existing = Existing::kReplace);
bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     Existing existing = Existing::kReplace);

} // namespace morva
