#pragma once
// A note in the window's title for a few seconds, such as where a screenshot went:
// the title with the note, the moment it is to go, and the plain title once that
// moment has come. It only says what the title is to be and when; the host sets
// it, once at each change, and wakes at that deadline rather than looking each frame.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/frame_clock.h"

namespace morva {

class TitleNote {
  public:
    using Clock = FrameClock::Clock;
    static constexpr std::chrono::seconds kShownFor{3};

    explicit TitleNote(std::string title) : title_(std::move(title)) {}

    // The title to set now, showing the note until kShownFor after now; a note
    // shown already gives way to it. Control bytes in the note are escaped.
    std::string Show(std::string_view note, Clock::time_point now);
    // When the plain title is due, or nothing while it shows.
    std::optional<Clock::time_point> Until() const { return until_; }
    // The plain title, once, when the note's time has come at now; else nothing.
    std::optional<std::string> Expire(Clock::time_point now);
    // The window is gone: no note is pending any more.
    void Drop() { until_.reset(); }

  private:
    std::string title_;
    std::optional<Clock::time_point> until_;
};

// The note for a screenshot saved at path: the whole path while it is short and
// plain ASCII, else only its name (the line on standard error gives it whole).
std::string SavedShotNote(const std::filesystem::path& path);
// The note for a screenshot that could not be saved.
inline constexpr std::string_view kShotNotSavedNote = "screenshot not saved";

} // namespace morva
