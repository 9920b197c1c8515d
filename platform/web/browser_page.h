#pragma once
// The page as the browser build has it: each operation calls the page's script
// through the functions of page_library.js.
#include <functional>

#include "platform/web/page.h"

namespace morva {

// Where the reader is while the program waits for a key: the article under the menu's
// cursor (its number in the directory, -1 for none) and whether it is open.
struct ReaderPlace {
    int article = -1;
    bool open = false;
};

class BrowserPage final : public Page {
  public:
    // Asked each time the program begins to wait for a key; the page tells a screen
    // reader what changed and offers a link to the article.
    void SetPlace(std::function<ReaderPlace()> place) { place_ = std::move(place); }

    void ShowGraphics(bool graphics) override;
    void Present(std::span<const std::uint8_t> rgba, int width, int height, int firstRow,
                 int rowCount, const std::uint8_t (&border)[3]) override;
    void Warning(std::string_view line) override;
    void ShowText(std::span<const std::uint8_t> cells, int cursorRow, int cursorColumn) override;
    FrameClock::Clock::time_point Now() const override { return FrameClock::Clock::now(); }
    void Wait(std::optional<double> milliseconds) override;
    std::optional<PageEvent> NextEvent() override;
    void PlacePicture(const DisplayLayout& layout) override;
    void ToggleFullscreen() override;
    void SaveShot() override;
    void Status(std::uint64_t frames, bool waitingForKey) override;
    void Ended(int code) override;
    void MusicWanted() override;
    void AwaitFile(std::string_view name) override;
    bool OpenAudio(int rate, int channels, int levels, std::string& error) override;
    std::string LoadMusic(std::span<const std::uint8_t> module) override;
    void StartMusic() override;
    void StopMusic() override;
    void FreeMusic() override;

  private:
    std::function<ReaderPlace()> place_;
};

} // namespace morva
