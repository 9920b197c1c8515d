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
#include <span>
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
    kReplace,     // the new file takes its place with its permissions (a link there is
                  // replaced, not followed); a device or pipe there is written straight
    kKeep,        // the write fails with "FILE: already exists"
    kReplaceFile, // only a regular file, or a link to one (followed: the file it leads
                  // to is replaced, the link stays), is replaced; anything else there
                  // (a device, a pipe, a socket, a folder, a link to nowhere) and a
                  // read-only file are left as they are, the write failing with
                  // "FILE: is WHAT, left as it is"; nothing is ever opened that could
                  // block
};

// Fills an open temporary file; false when it could not.
using FileFiller = std::function<bool(std::FILE*)>;

// A filler that writes these bytes (which must outlive it).
FileFiller WriteBytes(std::string_view bytes);

// One output in the making: a temporary file of its own in the target's folder,
// created with O_EXCL (never a name or link already there) and locked while it
// lives, so that the next write of the same target can tell it from one that a
// killed run left behind and remove only those. The temporary is removed unless it
// was put in the target's place. A target that is a device or a pipe (/dev/null, a
// terminal, /dev/stdout) is written straight, as nothing can take its place.
class PendingFile {
  public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    ~PendingFile();

    // Makes the temporary for path, for a target to be treated as existing says;
    // false with "FILE: cannot be created (why)" (or, for kReplaceFile, what is at
    // the name).
    bool Create(const std::filesystem::path& path, std::string& error,
                Existing existing = Existing::kReplace);
    // Where to write while it is open (null before Create and after Finish).
    std::FILE* Stream() const { return stream_; }
    // Flushes what was written to the disk and closes the stream; false with "FILE:
    // write failed (why)" when any write into it failed.
    bool Finish(std::string& error);
    // Puts the finished temporary in the target's place; false with "FILE: already
    // exists" or "FILE: cannot be replaced (why)".
    bool Publish(std::string& error);
    const std::filesystem::path& Target() const { return path_; }

  private:
    void Discard();
    bool CreateDirect(std::string& error);
    bool CheckRegularTarget(std::string& error);

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* stream_ = nullptr;
    int lock_ = -1;       // a second descriptor holding the lock until the end
    bool direct_ = false; // a device or pipe, written straight
    Existing existing_ = Existing::kReplace;
};

// Creates a temporary file of its own in the target's folder, lets fill write into
// it, flushes it to the disk and then puts it in the target's place. On any failure
// the temporary is removed, a file already at the target is untouched, and error says
// what went wrong ("FILE: cannot be created (why)", "FILE: write failed (why)", "FILE:
// cannot be replaced (why)").
bool WriteFileSafely(const std::filesystem::path& path, const FileFiller& fill, std::string& error,
                     Existing existing = Existing::kReplace);
bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     Existing existing = Existing::kReplace);

// Several outputs of one run, all or none: every one is written in full before the
// first is put in place, so a failed write leaves every target as it was.
struct OutputFile {
    std::filesystem::path path;
    FileFiller fill;
};
bool WriteFilesSafely(std::span<const OutputFile> files, std::string& error);

// Refuses an output that is one of the inputs (the same file, whatever links or names
// lead to either): the line to say, "OUTPUT: is the input INPUT, nothing written",
// or nothing when the output is none of them. The same for another output of the
// run, with role "output".
std::optional<std::string> OutputOntoInput(const std::filesystem::path& output,
                                           std::span<const std::filesystem::path> inputs,
                                           std::string_view role = "input");

// What a file that is not a regular one is, for a message: "a folder", "a pipe",
// "a socket", "a character device", "a block device".
std::string FileKind(unsigned mode);

// The text with control bytes and DEL written as \r, \t, \n or \xNN, so that a
// message shows a file's or a line's bytes whole and the terminal does nothing odd.
std::string Printable(std::string_view text);

// Writes one line for the user to standard error, its control bytes escaped as
// Printable does: every warning of the programs goes through here.
void WarnLine(std::string_view line);

} // namespace morva
