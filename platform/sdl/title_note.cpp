#include "platform/sdl/title_note.h"

#include "platform/files/file_access.h"

namespace morva {

namespace {

// Longer than this a path would push the title off a title bar.
constexpr std::size_t kLongestPathShown = 60;

} // namespace

std::string TitleNote::Show(std::string_view note, Clock::time_point now) {
    until_ = now + kShownFor;
    return title_ + " \u2014 " + Printable(note);
}

std::optional<std::string> TitleNote::Expire(Clock::time_point now) {
    if (!until_ || now < *until_) return std::nullopt;
    until_.reset();
    return title_;
}

std::string SavedShotNote(const std::filesystem::path& path) {
    const std::string whole = path.string();
    if (whole.size() <= kLongestPathShown) return "saved " + whole;
    return "saved \u2026/" + path.filename().string();
}

} // namespace morva
