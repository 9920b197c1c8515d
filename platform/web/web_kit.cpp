#include "platform/web/web_kit.h"

#include <memory>
#include <string>

#include "platform/music/pc_speaker.h"

namespace morva {

namespace {

// The page's player. Without an output the page has nothing to read a module with:
// it is taken as it is and never played.
class PagePlayer final : public ModulePlayer {
  public:
    explicit PagePlayer(Page& page) : page_(page) {}

    bool Open(const SoundChoice& choice, const AudioFormat& format, std::string& error) override {
        // 8-bit samples have 256 steps; the speaker's pulses fewer still.
        const int levels =
            choice.device == SoundDevice::kPcSpeaker ? SpeakerLevels(format.rate) : 256;
        open_ = page_.OpenAudio(format.rate, format.channels, levels, error);
        return open_;
    }
    std::string Load(std::span<const std::uint8_t> module) override {
        if (!open_) return {};
        if (module.empty()) return "not a module the player knows";
        std::string problem = page_.LoadMusic(module);
        onPage_ = problem.empty();
        return problem;
    }
    bool Start() override {
        if (!onPage_) return false;
        page_.StartMusic();
        return true;
    }
    void Stop() override { page_.StopMusic(); }
    void Free() override {
        if (onPage_) page_.FreeMusic();
        onPage_ = false;
    }
    void Warned(std::string_view line) override { page_.Warning(line); }
    // The page fetches the player while the questions are answered, and the module
    // (which it fetches after the first question) is in the folder before it is read.
    void MusicWanted() override { page_.MusicWanted(); }
    void BeforeLookingFor(std::string_view name) override { page_.AwaitFile(name); }

  private:
    Page& page_;
    bool open_ = false;
    bool onPage_ = false; // the page's player holds the module
};

} // namespace

WebKit::WebKit(std::filesystem::path folder, Page& page)
    : ModuleKit(std::move(folder), std::make_unique<PagePlayer>(page)) {}

} // namespace morva
