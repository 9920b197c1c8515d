/*
 * Writes the bytes to a neighbouring temporary file, closes it, and only then renames it over the
 * target. Until that rename the target keeps its old contents.
 */
#include "tools/common/atomic_file.h"

#include <fstream>
#include <system_error>

namespace morva::tools {

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error) {
    auto temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = temporary.string() + ": cannot be created";
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a late write error shows in the stream's
        // state before the rename; the destructor would swallow it.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = temporary.string() + ": write failed";
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, path, failed);
    if (failed) {
        std::filesystem::remove(temporary, failed);
        error = path.string() + ": cannot be replaced";
        return false;
    }
    return true;
}

} // namespace morva::tools
