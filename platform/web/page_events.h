#pragma once
// What the page's script posts to the program, as the browser hands it over: keys
// going down and up (by their place on the keyboard), the focus or the tab lost, the
// picture's stage resized, a frame of the display begun (an animation frame). The
// script only forwards these; what they mean is decided by the web host and the
// real-time core. The script learns the kinds' numbers from the table the build
// makes from this one.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/pc/key_codes.h"

namespace morva {

enum class PageEventKind { KeyDown, KeyUp, FocusLost, Hidden, Resized, DisplayFrame };

struct PageEventKindName {
    PageEventKind kind;
    std::string_view name; // the script's name for it
};

inline constexpr PageEventKindName kPageEventKinds[] = {
    {PageEventKind::KeyDown, "keyDown"},     {PageEventKind::KeyUp, "keyUp"},
    {PageEventKind::FocusLost, "focusLost"}, {PageEventKind::Hidden, "hidden"},
    {PageEventKind::Resized, "resized"},     {PageEventKind::DisplayFrame, "displayFrame"},
};

struct PageEvent {
    PageEventKind kind = PageEventKind::KeyDown;
    int usage = 0;       // keys: the USB HID usage of the key's place, 0 for one the table lacks
    bool repeat = false; // keys: the browser's own repeat of a held key
    KeyModifiers modifiers;
    int width = 0; // resized: the stage in device pixels
    int height = 0;
    double ageMs = 0; // displayFrame: how long ago the frame began, as the program reads it
};

// The fields as the script writes them: kind, usage, repeat, shift, ctrl, alt, caps
// lock, num lock, width, height.
inline constexpr std::size_t kPageEventFields = 10;
using PageEventFields = std::array<int, kPageEventFields>;

// The event the fields describe (and, for a display frame, its age in milliseconds);
// nothing for a kind the program does not know or a usage, size or age out of range.
std::optional<PageEvent> PageEventFromFields(const PageEventFields& fields, double ageMs = 0);

} // namespace morva
