#include "app/data_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "flow/magazine_files.h"
#include "platform/files/file_access.h"
#include "platform/pc/dos_files.h"

namespace morva {
namespace fs = std::filesystem;

std::vector<fs::path> DataFolders(const DataFolderPlaces& places) {
    std::vector<fs::path> candidates{places.current};
    if (places.programFolder) candidates.push_back(*places.programFolder / places.fromProgram);
    candidates.push_back(places.installed);
    if (places.programFolder) candidates.push_back(*places.programFolder);

    std::vector<fs::path> folders;
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        fs::path folder = fs::weakly_canonical(candidate, ec);
        if (ec) folder = candidate.lexically_normal();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<fs::path> LookInFolders() {
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    if (ec) current = ".";
    return DataFolders(
        {current, RunningProgramFolder(), MORVA_DATA_DIR_FROM_BIN, MORVA_INSTALLED_DATA_DIR});
}

std::optional<fs::path> FirstFolderWith(const std::vector<fs::path>& folders,
                                        std::string_view name) {
    for (const fs::path& folder : folders) {
        const auto file = FindDosFile(folder, name);
        std::error_code ec;
        if (file && fs::is_regular_file(*file, ec)) return folder;
    }
    return std::nullopt;
}

std::string NotFoundLine(std::string_view name, const std::vector<fs::path>& folders,
                         std::string_view program) {
    std::string line =
        std::string(program) + ": " + std::string(name) + " is in none of these folders: ";
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) line += ", ";
        line += folders[i].string();
    }
    return line;
}

std::vector<std::string> CannotOpenLines(std::string_view name,
                                         const std::vector<fs::path>& folders,
                                         const std::optional<fs::path>& found,
                                         std::string_view program) {
    const std::string who = std::string(program) + ": ";
    if (found) {
        const fs::path file = FindDosFile(*found, name).value_or(*found / std::string(name));
        // Asked again: O_NONBLOCK, as a pipe put there meanwhile must not hold it up.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        const int why = errno;
        if (fd >= 0) ::close(fd);
        return {who + file.string() + " cannot be opened" +
                (fd < 0 ? std::string(" (") + std::strerror(why) + ")" : std::string())};
    }
    std::vector<std::string> lines;
    for (const fs::path& folder : folders) {
        const fs::path at = folder / std::string(name);
        struct stat status {};
        if (::stat(at.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            lines.push_back(who + at.string() + " is " + FileKind(status.st_mode) + ", not a file");
    }
    lines.push_back(NotFoundLine(name, folders, program));
    return lines;
}

std::string FilesSection(const std::vector<fs::path>& folders) {
    std::string text = "Files: " + std::string(kDataFileName) + " and " + std::string(kModuleName) +
                       ", each read from the first of these\nfolders that has it:\n";
    for (const fs::path& folder : folders)
        text += "  " + folder.string() + "\n";
    return text;
}

std::optional<fs::path> RunningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return std::nullopt;
    return program.parent_path();
}

} // namespace morva
