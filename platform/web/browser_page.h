#pragma once
// The page as the browser build has it: each operation calls the page's script
// through the functions of page_library.js.
#include "platform/web/page.h"

namespace morva {

class BrowserPage final : public Page {
  public:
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
};

} // namespace morva
