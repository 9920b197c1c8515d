#include "platform/sdl/title_note.h"

#include <algorithm>

#include "platform/files/file_access.h"

namespace morva {

namespace {

// Longer than this a path would push the title off a title bar.
constexpr std::size_t kLongestPathShown = 60;

// SDL hands the title to X in the program's locale, the C one: a byte beyond ASCII
// there leaves the title the window manager shows (_NET_WM_NAME) as it was.
bool Ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string TitleNote::Show(std::string_view note, Clock::time_point now) {
    until_ = now + kShownFor;
    return title_ + " - " + Printable(note);
}

std::optional<std::string> TitleNote::Expire(Clock::time_point now) {
    if (!until_ || now < *until_) return std::nullopt;
    until_.reset();
    return title_;
}

std::string SavedShotNote(const std::filesystem::path& path) {
    const std::string whole = path.string();
    if (whole.size() <= kLongestPathShown && Ascii(whole)) return "saved " + whole;
    return "saved .../" + path.filename().string();
}

} // namespace morva
