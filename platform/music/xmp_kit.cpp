// The kit over libxmp. The module is rendered in the output's own thread, which
// pulls samples through Render; the libxmp context is guarded by the kit's mutex
// and is never touched by the program.
#include "platform/music/xmp_kit.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/files/file_access.h"
#include "platform/music/pc_speaker.h"
#include "platform/music/sound_setup.h"
#include "platform/pc/dos_files.h"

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

} // namespace

struct XmpKit::Impl {
    Impl(std::filesystem::path moduleFolder, AudioOutput& audioOutput)
        : folder(std::move(moduleFolder)), output(audioOutput) {}

    std::filesystem::path folder;
    AudioOutput& output;
    DeviceOpened opened;

    std::mutex mutex; // guards everything below that the audio thread reads
    XmpContextHandle context{xmp_create_context()};
    bool loaded = false;
    bool playing = false;

    SoundChoice choice;
    AudioFormat format;
    bool deviceOpen = false;

    void Render(std::span<std::uint8_t> bytes);
    void Release();
};

void XmpKit::Impl::Render(std::span<std::uint8_t> bytes) {
    std::lock_guard lock(mutex);
    const std::uint8_t silence = format.bits == 8 ? 0x80 : 0x00;
    if (!playing || bytes.empty()) {
        std::memset(bytes.data(), silence, bytes.size());
        return;
    }
    // loop = 0: the module plays on from its restart position for ever.
    if (xmp_play_buffer(context.get(), bytes.data(), static_cast<int>(bytes.size()), 0) != 0) {
        std::memset(bytes.data(), silence, bytes.size());
        return;
    }
    if (choice.device == SoundDevice::kPcSpeaker) {
        QuantiseToLevels(bytes, SpeakerLevels(format.rate));
    }
}

void XmpKit::Impl::Release() {
    std::lock_guard lock(mutex);
    if (playing) xmp_end_player(context.get());
    playing = false;
    if (loaded) xmp_release_module(context.get());
    loaded = false;
}

XmpKit::XmpKit(std::filesystem::path folder, AudioOutput& output, DeviceOpened opened)
    : impl_(std::make_unique<Impl>(std::move(folder), output)) {
    impl_->opened = std::move(opened);
    impl_->format = FormatFor(impl_->choice);
}

XmpKit::~XmpKit() {
    if (impl_->deviceOpen) {
        impl_->output.Stop();
        impl_->output.Close();
    }
    impl_->Release();
}

void XmpKit::SoundSetupDialog(Console& console) {
    impl_->choice = RunSoundSetup(console);
}

void XmpKit::InitSoundDevice(Console& console) {
    Impl& kit = *impl_;
    if (kit.deviceOpen) return;
    kit.format = FormatFor(kit.choice);
    std::string error;
    kit.deviceOpen = kit.output.Open(
        kit.format, [&kit](std::span<std::uint8_t> bytes) { kit.Render(bytes); }, error);
    if (!kit.deviceOpen) {
        console.Write(NoAudioDeviceWarning(error));
    } else if (kit.opened) {
        kit.opened(kit.choice, kit.format);
    }
}

bool XmpKit::LoadModule(std::string_view name, Console& console) {
    Impl& kit = *impl_;
    const auto path = FindDosFile(kit.folder, name);
    if (!path) return false;
    // The size is checked before anything is read: a huge file is refused at once.
    std::string readProblem;
    const auto bytes = ReadWholeFile(*path, kMostModuleBytes, readProblem);
    // The file is read and closed; from here on the kit holds the module itself.
    const std::string shownName(name);
    std::lock_guard lock(kit.mutex);
    if (kit.playing) return true; // never replaced under a playing tune
    if (kit.loaded) xmp_release_module(kit.context.get());
    kit.loaded = false;
    if (!kit.context) {
        console.Write(ModuleWarning(shownName, "libxmp did not start"));
        return true;
    }
    if (!bytes) {
        console.Write(ModuleWarning(shownName, "it " + readProblem));
        return true;
    }
    const int result = bytes->empty()
                           ? -XMP_ERROR_FORMAT
                           : xmp_load_module_from_memory(kit.context.get(), bytes->data(),
                                                         static_cast<long>(bytes->size()));
    if (result != 0) {
        console.Write(ModuleWarning(shownName, LoadFailure(result)));
        return true;
    }
    if (const std::string problem = PlayProblem(kit.context.get()); !problem.empty()) {
        xmp_release_module(kit.context.get());
        console.Write(ModuleWarning(shownName, problem));
        return true;
    }
    kit.loaded = true;
    return true;
}

void XmpKit::StartMusic() {
    Impl& kit = *impl_;
    {
        std::lock_guard lock(kit.mutex);
        if (kit.playing || !kit.loaded || !kit.deviceOpen) return;
        int flags = XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED;
        if (kit.format.bits != 8) flags = 0;
        if (kit.format.channels == 1) flags |= XMP_FORMAT_MONO;
        if (xmp_start_player(kit.context.get(), kit.format.rate, flags) != 0) return;
        kit.playing = true;
    }
    kit.output.Start();
}

void XmpKit::StopMusic() {
    Impl& kit = *impl_;
    if (kit.deviceOpen) kit.output.Stop();
    std::lock_guard lock(kit.mutex);
    if (kit.playing) xmp_end_player(kit.context.get());
    kit.playing = false;
}

void XmpKit::FreeModule() {
    StopMusic(); // harmless when stopped; never leaves a tune playing without a module
    impl_->Release();
}

} // namespace morva
