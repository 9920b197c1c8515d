#include "platform/web/browser_page.h"

#include <array>

// Implemented in page_library.js. morva_wait, morva_await_file and morva_load_music
// are asynchronous:
// the program's stack is put aside while the browser runs.
extern "C" {
void morva_show_graphics(int graphics);
void morva_present(const std::uint8_t* rgba, int width, int height, int firstRow, int rowCount,
                   int red, int green, int blue);
void morva_warning(const char* text, int length);
void morva_show_text(const std::uint8_t* cells, int cursorRow, int cursorColumn);
void morva_wait(double milliseconds);
int morva_next_event(int* fields, int count, double* ageMs);
void morva_place_picture(int x, int y, int width, int height, int prescaleX, int prescaleY,
                         int whole);
void morva_toggle_fullscreen();
void morva_save_shot();
void morva_status(double frames, int waitingForKey);
void morva_ended(int code);
void morva_music_wanted();
void morva_place(int article, int open);
void morva_await_file(const char* name, int length);
int morva_open_audio(int rate, int channels, int levels, char* error, int errorSize);
int morva_load_music(const std::uint8_t* module, int size, char* error, int errorSize);
void morva_start_music();
void morva_stop_music();
void morva_free_music();
}

namespace morva {

namespace {
constexpr int kErrorSize = 256;
}

void BrowserPage::ShowGraphics(bool graphics) {
    morva_show_graphics(graphics ? 1 : 0);
}

void BrowserPage::Present(std::span<const std::uint8_t> rgba, int width, int height, int firstRow,
                          int rowCount, const std::uint8_t (&border)[3]) {
    morva_present(rgba.data(), width, height, firstRow, rowCount, border[0], border[1], border[2]);
}

void BrowserPage::Warning(std::string_view line) {
    morva_warning(line.data(), static_cast<int>(line.size()));
}

void BrowserPage::ShowText(std::span<const std::uint8_t> cells, int cursorRow, int cursorColumn) {
    morva_show_text(cells.data(), cursorRow, cursorColumn);
}

void BrowserPage::Wait(std::optional<double> milliseconds) {
    morva_wait(milliseconds ? *milliseconds : -1.0);
}

std::optional<PageEvent> BrowserPage::NextEvent() {
    // An event of a kind or with fields the program does not know is passed over.
    for (;;) {
        PageEventFields fields{};
        double ageMs = 0;
        if (!morva_next_event(fields.data(), static_cast<int>(fields.size()), &ageMs))
            return std::nullopt;
        if (auto event = PageEventFromFields(fields, ageMs)) return event;
    }
}

void BrowserPage::PlacePicture(const DisplayLayout& layout) {
    const PixelRect& p = layout.picture;
    morva_place_picture(p.x, p.y, p.w, p.h, layout.prescaleX, layout.prescaleY,
                        layout.whole ? 1 : 0);
}

void BrowserPage::ToggleFullscreen() {
    morva_toggle_fullscreen();
}

void BrowserPage::SaveShot() {
    morva_save_shot();
}

void BrowserPage::Status(std::uint64_t frames, bool waitingForKey) {
    if (waitingForKey && place_) {
        const ReaderPlace place = place_();
        morva_place(place.article, place.open ? 1 : 0);
    }
    morva_status(static_cast<double>(frames), waitingForKey ? 1 : 0);
}

void BrowserPage::Ended(int code) {
    morva_ended(code);
}

void BrowserPage::MusicWanted() {
    morva_music_wanted();
}

void BrowserPage::AwaitFile(std::string_view name) {
    morva_await_file(name.data(), static_cast<int>(name.size()));
}

bool BrowserPage::OpenAudio(int rate, int channels, int levels, std::string& error) {
    std::array<char, kErrorSize> reason{};
    if (morva_open_audio(rate, channels, levels, reason.data(), kErrorSize)) return true;
    error = reason.data();
    return false;
}

std::string BrowserPage::LoadMusic(std::span<const std::uint8_t> module) {
    std::array<char, kErrorSize> reason{};
    if (morva_load_music(module.data(), static_cast<int>(module.size()), reason.data(),
                         kErrorSize)) {
        return {};
    }
    return reason.data();
}

void BrowserPage::StartMusic() {
    morva_start_music();
}

void BrowserPage::StopMusic() {
    morva_stop_music();
}

void BrowserPage::FreeMusic() {
    morva_free_music();
}

} // namespace morva
