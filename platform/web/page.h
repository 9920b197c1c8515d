#pragma once
// The web page as the browser host sees it: a canvas, a text screen, the keyboard
// events that arrived, a wait that hands control back to the browser, and an audio
// graph. The browser build talks to the page's script (browser_page.cpp); tests can
// put a page of their own in its place.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace morva {

// What happened on the page since the host last looked.
struct PageEvent {
    enum class Kind { KeyDown, KeyUp, FocusLost, Resized };
    Kind kind = Kind::KeyDown;
    int usage = 0; // the key's USB HID usage (keyboard page), 0 for keys we do not know
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

struct DrawableSize {
    int width = 0;
    int height = 0;
};

// The part of the picture the page draws into, from the window host's layout.
struct PageLayout {
    int x = 0, y = 0, w = 0, h = 0;
    int prescaleX = 1, prescaleY = 1;
};

class Page {
  public:
    virtual ~Page() = default;

    // The canvas for a graphics mode, or the text screen (graphics = false).
    virtual void ShowGraphics(bool graphics) = 0;
    // One frame: width x height pixels, 4 bytes each (R, G, B, 255), and the border.
    virtual void Present(std::span<const std::uint8_t> rgba, int width, int height,
                         const std::uint8_t (&border)[3], const PageLayout& layout) = 0;
    // The canvas's size in device pixels, for the layout.
    virtual DrawableSize Drawable() = 0;
    // The 80x25 text screen as CP437 codes, row after row, and where its cursor is.
    virtual void ShowText(std::span<const std::uint8_t> cells, int cursorRow, int cursorColumn) = 0;

    // Waits until an event has arrived or the time (milliseconds from now, none:
    // for ever) has passed; the browser runs meanwhile.
    virtual void Wait(std::optional<double> milliseconds) = 0;
    virtual std::optional<PageEvent> NextEvent() = 0;

    // What the page shows for its tests and tools: frames so far, and whether the
    // program sits waiting for a key with nothing in the buffer.
    virtual void Status(std::uint64_t frames, bool waitingForKey) = 0;
    // The program has ended with this code.
    virtual void Ended(int code) = 0;

    // Audio: an output at the rate, mono or stereo, with samples kept to `levels`
    // steps (256 for 8 bits); false with a reason when the page cannot have sound.
    virtual bool OpenAudio(int rate, int channels, int levels, std::string& error) = 0;
    // Hands the module to the player; empty when it took it, else why not.
    virtual std::string LoadMusic(std::span<const std::uint8_t> module) = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void FreeMusic() = 0;
};

} // namespace morva
