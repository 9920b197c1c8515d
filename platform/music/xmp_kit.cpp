// The player over libxmp. The module is rendered in the output's own thread, which
// pulls samples through Render; the libxmp context is guarded by the player's mutex
// and is never touched by the program.
#include "platform/music/xmp_kit.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/music/pc_speaker.h"
#include "platform/music/sound_setup.h"

namespace morva {
namespace {

std::string LoadFailure(int code) {
    switch (-code) {
    case XMP_ERROR_FORMAT: return "not a module libxmp knows";
    case XMP_ERROR_LOAD: return "the module's data is damaged";
    case XMP_ERROR_SYSTEM: return "a system error while loading";
    default: return "libxmp refused it (code " + std::to_string(code) + ")";
    }
}

// Why a module libxmp has loaded cannot play, or empty: an order past the patterns
// it has plays nothing, and neither does a module whose samples are all silence.
std::string PlayProblem(xmp_context context) {
    xmp_module_info info{};
    xmp_get_module_info(context, &info);
    const xmp_module* module = info.mod;
    if (module == nullptr || module->len <= 0) return "it has no order list";
    for (int i = 0; i < module->len; ++i) {
        // 0xFE and 0xFF mark skipped and ending orders in some layouts.
        const int pattern = module->xxo[i];
        if (pattern < 0xFE && pattern >= module->pat)
            return "order " + std::to_string(i) + " is pattern " + std::to_string(pattern) +
                   ", which it does not have";
    }
    // A module cut short after its patterns loads with its samples' lengths but
    // nothing in them: it would play silence.
    for (int i = 0; i < module->smp; ++i) {
        const xmp_sample& sample = module->xxs[i];
        if (sample.data == nullptr || sample.len <= 0) continue;
        const auto bytes =
            static_cast<std::size_t>(sample.len) * ((sample.flg & XMP_SAMPLE_16BIT) != 0 ? 2 : 1);
        const unsigned char* data = sample.data;
        if (std::any_of(data, data + bytes, [](unsigned char b) { return b != 0; })) return "";
    }
    return "its samples hold no sound";
}

// libxmp's context (a pointer under its typedef), freed with it.
struct XmpContextFree {
    void operator()(char* context) const { xmp_free_context(context); }
};
using XmpContextHandle = std::unique_ptr<char, XmpContextFree>;
static_assert(std::is_same_v<xmp_context, char*>);

class XmpPlayer final : public ModulePlayer {
  public:
    explicit XmpPlayer(AudioOutput& output) : output_(output) {}
    ~XmpPlayer() override;

    bool Open(const SoundChoice& choice, const AudioFormat& format, std::string& error) override;
    std::string Load(std::span<const std::uint8_t> module) override;
    bool Start() override;
    void Stop() override;
    void Free() override;

  private:
    // The output's thread: the next samples, or silence while nothing plays.
    void Render(std::span<std::uint8_t> bytes);

    AudioOutput& output_;
    bool open_ = false;
    std::mutex mutex_; // guards everything below that the audio thread reads
    XmpContextHandle context_{xmp_create_context()};
    bool loaded_ = false;
    bool playing_ = false;
    SoundChoice choice_;
    AudioFormat format_;
};

XmpPlayer::~XmpPlayer() {
    if (open_) {
        output_.Stop();
        output_.Close();
    }
    std::lock_guard lock(mutex_);
    if (playing_) xmp_end_player(context_.get());
    if (loaded_) xmp_release_module(context_.get());
}

bool XmpPlayer::Open(const SoundChoice& choice, const AudioFormat& format, std::string& error) {
    {
        std::lock_guard lock(mutex_);
        choice_ = choice;
        format_ = format;
    }
    open_ = output_.Open(
        format, [this](std::span<std::uint8_t> bytes) { Render(bytes); }, error);
    return open_;
}

std::string XmpPlayer::Load(std::span<const std::uint8_t> module) {
    std::lock_guard lock(mutex_);
    if (!context_) return "libxmp did not start";
    const int result = module.empty()
                           ? -XMP_ERROR_FORMAT
                           : xmp_load_module_from_memory(context_.get(), module.data(),
                                                         static_cast<long>(module.size()));
    if (result != 0) return LoadFailure(result);
    if (std::string problem = PlayProblem(context_.get()); !problem.empty()) {
        xmp_release_module(context_.get());
        return problem;
    }
    loaded_ = true;
    return {};
}

bool XmpPlayer::Start() {
    {
        std::lock_guard lock(mutex_);
        int flags = XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED;
        if (format_.bits != 8) flags = 0;
        if (format_.channels == 1) flags |= XMP_FORMAT_MONO;
        if (xmp_start_player(context_.get(), format_.rate, flags) != 0) return false;
        playing_ = true;
    }
    output_.Start();
    return true;
}

void XmpPlayer::Stop() {
    output_.Stop();
    std::lock_guard lock(mutex_);
    if (playing_) xmp_end_player(context_.get());
    playing_ = false;
}

void XmpPlayer::Free() {
    std::lock_guard lock(mutex_);
    if (loaded_) xmp_release_module(context_.get());
    loaded_ = false;
}

void XmpPlayer::Render(std::span<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const std::uint8_t silence = format_.bits == 8 ? 0x80 : 0x00;
    if (!playing_ || bytes.empty()) {
        std::memset(bytes.data(), silence, bytes.size());
        return;
    }
    // loop = 0: the module plays on from its restart position for ever.
    if (xmp_play_buffer(context_.get(), bytes.data(), static_cast<int>(bytes.size()), 0) != 0) {
        std::memset(bytes.data(), silence, bytes.size());
        return;
    }
    if (choice_.device == SoundDevice::kPcSpeaker) {
        QuantiseToLevels(bytes, SpeakerLevels(format_.rate));
    }
}

} // namespace

XmpKit::XmpKit(std::filesystem::path folder, AudioOutput& output, DeviceOpened opened)
    : ModuleKit(std::move(folder), std::make_unique<XmpPlayer>(output), std::move(opened)) {}

} // namespace morva
