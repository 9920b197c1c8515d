#pragma once
// The web page as the browser host sees it: a canvas, a text screen, the keyboard
// events that arrived, a wait that hands control back to the browser, and an audio
// graph. The browser build talks to the page's script (browser_page.cpp); tests can
// put a page of their own in its place.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/display_layout.h"
#include "platform/runtime/frame_clock.h"
#include "platform/web/page_events.h"

namespace morva {

class Page {
  public:
    virtual ~Page() = default;

    // The canvas for a graphics mode, or the text screen (graphics = false).
    virtual void ShowGraphics(bool graphics) = 0;
    // One frame. `rgba` is the whole width x height frame, 4 bytes a pixel (R, G, B, 255 in memory
    // order), of which only rows firstRow .. firstRow + rowCount - 1 changed since the last call
    // (every row after a mode change or a repaint). border: the overscan colour, 8-bit RGB.
    virtual void Present(std::span<const std::uint8_t> rgba, int width, int height, int firstRow,
                         int rowCount, const std::uint8_t (&border)[3]) = 0;
    // A one-line warning of the music kit (no Web Audio, the player did not start, the module
    // cannot be played), also written to the text screen; the page keeps it readable.
    virtual void Warning(std::string_view line) = 0;
    // The 80x25 text screen as CP437 codes, row after row, and where its cursor is.
    virtual void ShowText(std::span<const std::uint8_t> cells, int cursorRow, int cursorColumn) = 0;

    // The time the host runs on (the browser's steady clock).
    virtual FrameClock::Clock::time_point Now() const = 0;
    // Waits until an event has arrived or the time (milliseconds from now, none:
    // for ever) has passed; the browser runs meanwhile.
    virtual void Wait(std::optional<double> milliseconds) = 0;
    // What the browser posted since the last look, oldest first.
    virtual std::optional<PageEvent> NextEvent() = 0;
    // Where the picture goes on the stage (in its device pixels) and how it is
    // enlarged: `layout.whole`, with sharp pixels alone; else sharp pixels to the
    // prescale, then smoothly to the last size.
    virtual void PlacePicture(const DisplayLayout& layout) = 0;
    // The host's own keys: full screen on or off; the display's pixels as a PNG for
    // the visitor to download.
    virtual void ToggleFullscreen() = 0;
    virtual void SaveShot() = 0;

    // What the page shows for its tests and tools: frames so far, and whether the
    // program sits waiting for a key with nothing in the buffer.
    virtual void Status(std::uint64_t frames, bool waitingForKey) = 0;
    // The program has ended with this code.
    virtual void Ended(int code) = 0;

    // Music was asked for: the page may now fetch what playing it needs.
    virtual void MusicWanted() = 0;
    // Waits until the page has put its copy of the magazine's file `name` into the
    // program's folder, or has given up on it (then the file is not there); the
    // browser runs meanwhile. The page fetches such a file only once it is asked
    // for, so that nothing but the program and the data file holds back the start.
    virtual void AwaitFile(std::string_view name) = 0;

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
