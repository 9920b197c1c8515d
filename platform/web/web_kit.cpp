#include "platform/web/web_kit.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/music/pc_speaker.h"
#include "platform/pc/dos_files.h"

namespace morva {

namespace {

// The module's bytes, refused from its size before anything is read when it is
// larger than any module; nothing, with what is wrong, otherwise.
std::optional<std::vector<std::uint8_t>> ReadModule(const std::filesystem::path& path,
                                                    std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        problem = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > kMostModuleBytes) {
        problem = "is " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(kMostModuleBytes) + " it may be";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

WebKit::~WebKit() {
    FreeModule();
}

void WebKit::SoundSetupDialog(Console& console) {
    // The page fetches the player while the questions are answered.
    page_.MusicWanted();
    choice_ = RunSoundSetup(console);
}

void WebKit::InitSoundDevice(Console& console) {
    if (deviceOpen_) return;
    const AudioFormat format = FormatFor(choice_);
    // 8-bit samples have 256 steps; the speaker's pulses fewer still.
    const int levels = choice_.device == SoundDevice::kPcSpeaker ? SpeakerLevels(format.rate) : 256;
    std::string error;
    deviceOpen_ = page_.OpenAudio(format.rate, format.channels, levels, error);
    if (!deviceOpen_) Warn(NoAudioDeviceWarning(error), console);
}

bool WebKit::LoadModule(std::string_view name, Console& console) {
    page_.AwaitFile(name);
    const auto path = FindDosFile(folder_, name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    std::string readProblem;
    const auto bytes = ReadModule(*path, readProblem);
    if (playing_) return true; // never replaced under a playing tune
    FreeModule();
    // Without a device there is nothing to play it on; the file still had to be there.
    if (!deviceOpen_) return true;
    std::string problem = bytes ? std::string() : "it " + readProblem;
    if (bytes && bytes->empty()) problem = "not a module the player knows";
    if (problem.empty()) problem = page_.LoadMusic(*bytes);
    if (!problem.empty()) {
        Warn(ModuleWarning(name, problem), console);
        return true;
    }
    loaded_ = true;
    return true;
}

void WebKit::Warn(const std::string& line, Console& console) {
    console.Write(line);
    std::string_view shown = line;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.remove_suffix(1);
    page_.Warning(shown);
}

void WebKit::StartMusic() {
    if (playing_ || !loaded_ || !deviceOpen_) return;
    page_.StartMusic();
    playing_ = true;
}

void WebKit::StopMusic() {
    if (playing_) page_.StopMusic();
    playing_ = false;
}

void WebKit::FreeModule() {
    StopMusic();
    if (loaded_) page_.FreeMusic();
    loaded_ = false;
}

} // namespace morva
