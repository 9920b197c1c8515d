#pragma once
// Where the programs find their files from wherever it is started: the
// current folder first (a copy of the files there wins), then the installed data
// folder, then the folder that holds the program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morva {

struct DataFolderPlaces {
    std::filesystem::path current;
    std::optional<std::filesystem::path> programFolder; // unknown when it cannot be read
    // The data folder as seen from the program's folder ("../share/games/morva2"), so a
    // copy installed under another prefix finds its own files first.
    std::filesystem::path fromProgram;
    std::filesystem::path installed; // where the build installs the data
};

// The folders to look in, in order, each once.
std::vector<std::filesystem::path> DataFolders(const DataFolderPlaces& places);

// The folders the programs look in: DataFolders of the current folder, the running
// program's and the data folder the build installs to.
std::vector<std::filesystem::path> LookInFolders();

// The first folder that has the file (DOS name rules: any case), if any.
std::optional<std::filesystem::path>
FirstFolderWith(const std::vector<std::filesystem::path>& folders, std::string_view name);

// The line for a user when no folder has the file, said by the program named.
std::string NotFoundLine(std::string_view name, const std::vector<std::filesystem::path>& folders,
                         std::string_view program = "morva2");

// The lines for a user when the program could not open the file: where a folder
// has it (found), why it cannot be opened; else what is at its name in each folder
// where something other than a file is ("FOLDER/NAME is a pipe, not a file"), then
// NotFoundLine.
std::vector<std::string> CannotOpenLines(std::string_view name,
                                         const std::vector<std::filesystem::path>& folders,
                                         const std::optional<std::filesystem::path>& found,
                                         std::string_view program = "morva2");
// The folders as --help lists them: "Files: ..." and then one folder a line.
std::string FilesSection(const std::vector<std::filesystem::path>& folders);

// The folder of the running program, from /proc/self/exe.
std::optional<std::filesystem::path> RunningProgramFolder();

} // namespace morva
