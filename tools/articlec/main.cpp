// articlec: compiles the 22 article sources into the data file, or takes a data
// file apart into its texts. See data-format.md.
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_access.h"
#include "screen/font_data.h"
#include "tools/articlec/data_file.h"

namespace {

using namespace morva;
using namespace morva::articlec;

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

int Usage() {
    std::fputs("usage: articlec compile SOURCE_FOLDER OUTPUT.DAT\n"
               "       articlec decode DATA_FILE OUTPUT_FOLDER\n"
               "       articlec check SOURCE_FILE...\n",
               stderr);
    return kExitUsage;
}

int Report(const std::vector<Diagnostic>& problems) {
    for (const auto& problem : problems)
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
    std::fprintf(stderr, "articlec: %zu problem(s), nothing written\n", problems.size());
    return kExitBadInput;
}

void PrintUse(const SlotUse& slot) {
    std::printf("%-34.*s %5zu of %5zu bytes (%5.1f%%)\n", static_cast<int>(slot.name.size()),
                slot.name.data(), slot.used, slot.length,
                100.0 * static_cast<double>(slot.used) / static_cast<double>(slot.length));
}

// The 22 article files of a folder.
std::vector<std::filesystem::path> ArticleFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    files.reserve(std::size(kArticleSourceNames));
    for (const auto name : kArticleSourceNames)
        files.push_back(folder / name);
    return files;
}

int Compile(const GlyphLookup& glyphs, const std::filesystem::path& folder,
            const std::filesystem::path& output) {
    if (const auto refused = OutputOntoInput(output, ArticleFiles(folder))) {
        std::fprintf(stderr, "articlec: %s\n", refused->c_str());
        return kExitBadInput;
    }
    std::vector<Diagnostic> problems;
    const auto data = CompileDataFile(folder, glyphs, problems);
    if (!data) return Report(problems);
    const std::string_view bytes(reinterpret_cast<const char*>(data->bytes.data()),
                                 data->bytes.size());
    if (std::string error; !WriteFileSafely(output, bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitBadInput;
    }
    // The build runs this on every change to an article: a good run says nothing
    // (check prints each article's use of its slot).
    return kExitOk;
}

// Checks sources one by one, as a writer does before the build; writes nothing.
int Check(const GlyphLookup& glyphs, std::span<char*> paths) {
    std::vector<Diagnostic> problems;
    for (const char* path : paths)
        if (const auto use = CheckSource(path, glyphs, problems)) PrintUse(*use);
    for (const auto& problem : problems)
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
    return problems.empty() ? kExitOk : kExitBadInput;
}

int Decode(const GlyphLookup& glyphs, const std::filesystem::path& input,
           const std::filesystem::path& folder) {
    const std::filesystem::path inputs[] = {input};
    for (const auto& output : ArticleFiles(folder)) {
        if (const auto refused = OutputOntoInput(output, inputs)) {
            std::fprintf(stderr, "articlec: %s\n", refused->c_str());
            return kExitBadInput;
        }
    }
    // A data file is exactly kDataFileSize bytes: a larger one is refused unread,
    // a shorter one once it is read, with its size.
    std::string error;
    const auto bytes = ReadWholeFile(input, kDataFileSize, error);
    if (!bytes) {
        std::fprintf(stderr, "%s: %s\n", input.string().c_str(), error.c_str());
        return kExitBadInput;
    }
    std::vector<Diagnostic> problems;
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    const auto texts = DecodeDataFile(input.string(), data, glyphs, problems);
    if (!texts) return Report(problems);
    std::error_code ignored; // a folder that cannot be made fails at the first write
    std::filesystem::create_directories(folder, ignored);
    // All 22 texts or none: each is written in full before the first takes its place.
    std::vector<OutputFile> outputs;
    for (std::size_t i = 0; i < texts->size(); ++i)
        outputs.push_back({folder / kArticleSourceNames[i], WriteBytes((*texts)[i])});
    if (std::string message; !WriteFilesSafely(outputs, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return kExitBadInput;
    }
    std::printf("wrote %zu texts into %s\n", texts->size(), folder.string().c_str());
    return kExitOk;
}

int Dispatch(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string_view command = argv[1];
    const GlyphLookup glyphs{CharTable(kCharTable)};
    if (const auto problem = CharTableProblem(glyphs); !problem.empty()) {
        std::fprintf(stderr, "articlec: %s\n", problem.c_str());
        return kExitBadInput;
    }
    if (command == "check")
        return Check(glyphs, std::span(argv + 2, static_cast<std::size_t>(argc - 2)));
    if (argc != 4) return Usage();
    if (command == "compile") return Compile(glyphs, argv[2], argv[3]);
    if (command == "decode") return Decode(glyphs, argv[2], argv[3]);
    return Usage();
}

} // namespace

// What was printed counts as written only once standard output takes it.
int main(int argc, char** argv) {
    const int code = Dispatch(argc, argv);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("articlec: standard output: write failed\n", stderr);
        return kExitBadInput;
    }
    return code;
}
