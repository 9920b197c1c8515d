#pragma once
// Files for tests: a folder of their own, whole files read back, commands run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morva::testing {

// An empty folder of its own under the temporary folder, "morva-NAME-PID", so that
// parallel test runs share none; left in place.
std::filesystem::path MakeTempFolder(const std::string& name);

// The same folder, removed with the object.
struct TempFolder {
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    void Write(const std::string& file, const std::vector<std::uint8_t>& bytes) const;
    void Write(const std::string& file, std::string_view bytes) const;
    std::filesystem::path operator/(const std::string& file) const { return path / file; }
    std::filesystem::path path;
};

// The name of the test now running, to tell its folder from those of the others.
std::string CurrentTestName();

// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// The text cut at each line feed (the line feeds dropped; a last line without one kept).
std::vector<std::string> SplitLines(const std::string& text);

// The unsigned little-endian number of `count` bytes at `at` (a WAV header's fields).
std::uint32_t LittleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int count);

// Plane p of a dump the scripted runner wrote (the mode byte, then planes 0..3 of
// 64 KiB each, then the DAC and the registers); empty when the dump is shorter.
std::vector<std::uint8_t> DumpedPlane(const std::string& dump, int plane);

// Runs a shell command line; its exit code, or -1 when it did not exit normally.
int RunCommand(const std::string& command);

} // namespace morva::testing
