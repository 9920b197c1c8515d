#pragma once
// Writing a whole file so that a failed write leaves nothing half-written.
#include <filesystem>
#include <string>
#include <string_view>

namespace morva::tools {

// Writes bytes to path + ".part" and renames that over path; on failure removes the
// temporary, says what went wrong in error ("FILE: cannot be created", "FILE: write
// failed" or "FILE: cannot be replaced") and gives false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

} // namespace morva::tools
