#include "tests/support/test_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace morva::testing {

std::filesystem::path MakeTempFolder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("morva-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

TempFolder::TempFolder(const std::string& name) : path(MakeTempFolder(name)) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::Write(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
    Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TempFolder::Write(const std::string& file, std::string_view bytes) const {
    std::ofstream out(path / file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CurrentTestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::uint8_t> DumpedPlane(const std::string& dump, int plane) {
    constexpr std::size_t kPlaneBytes = 65536;
    const std::size_t start = 1 + static_cast<std::size_t>(plane) * kPlaneBytes;
    if (dump.size() < 1 + 4 * kPlaneBytes) return {};
    return {dump.begin() + static_cast<std::ptrdiff_t>(start),
            dump.begin() + static_cast<std::ptrdiff_t>(start + kPlaneBytes)};
}

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uint32_t LittleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

} // namespace morva::testing
