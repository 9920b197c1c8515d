#include "app/data_folders.h"

#include <algorithm>
#include <system_error>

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

std::optional<fs::path> RunningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) return std::nullopt;
    return program.parent_path();
}

} // namespace morva
