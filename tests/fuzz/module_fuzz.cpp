// The music kit over any bytes as morva2.mod: the first byte picks the device of the
// set-up dialog, the second its replay rate, the rest is the module. The kit loads
// it (or warns that it cannot play it), plays it into buffers of a few sizes, stops,
// starts again and frees it; after a stop and after the free every pull is silence.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/music/xmp_kit.h"

namespace {

// The folder the module is written to, one for the process, removed at its end.
struct ModuleFolder {
    ModuleFolder() { std::filesystem::create_directories(path); }
    ~ModuleFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("morva-fuzz-module-" + std::to_string(::getpid()));
};

const std::filesystem::path& Folder() {
    static const ModuleFolder folder;
    return folder.path;
}

// The dialog's answers: the chosen keys, then '1' for every question after them (a
// valid answer to each: the first port, the first IRQ, 4 kHz).
class AnsweringConsole final : public morva::Console {
  public:
    explicit AnsweringConsole(std::string keys) : keys_(keys.begin(), keys.end()) {}
    void Write(std::string_view bytes) override { written_ += bytes.size(); }
    unsigned char ReadCharacter() override {
        if (keys_.empty()) return '1';
        const char key = keys_.front();
        keys_.pop_front();
        return static_cast<unsigned char>(key);
    }

  private:
    std::deque<char> keys_;
    std::size_t written_ = 0;
};

// An output the fuzzer pulls by hand, as the device's thread would.
class PulledOutput final : public morva::AudioOutput {
  public:
    bool Open(const morva::AudioFormat& format, Source source, std::string&) override {
        format_ = format;
        source_ = std::move(source);
        return true;
    }
    void Start() override {}
    void Stop() override {}
    void Close() override { source_ = nullptr; }
    std::vector<std::uint8_t> Pull(std::size_t bytes) {
        std::vector<std::uint8_t> out(bytes, 0x55);
        if (source_) source_(out);
        return out;
    }

  private:
    morva::AudioFormat format_;
    Source source_;
};

bool Silent(const std::vector<std::uint8_t>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0x80; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static constexpr char kRates[] = "123456789CH";
    const std::string keys{static_cast<char>('1' + data[0] % 8), '1', '1',
                           kRates[data[1] % (sizeof kRates - 1)]};
    const std::span<const std::uint8_t> module(data + 2, size - 2);
    std::ofstream(Folder() / "morva2.mod", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(module.data()),
               static_cast<std::streamsize>(module.size()));

    PulledOutput output;
    morva::XmpKit kit(Folder(), output);
    AnsweringConsole console(keys);
    kit.SoundSetupDialog(console);
    kit.InitSoundDevice(console);
    if (!kit.LoadModule("morva2.mod", console)) __builtin_trap(); // the file is there
    kit.StartMusic();
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{333}, std::size_t{4096}})
        (void)output.Pull(bytes);
    kit.StopMusic();
    if (!Silent(output.Pull(512))) __builtin_trap();
    kit.StartMusic();
    (void)output.Pull(2048);
    kit.StopMusic();
    kit.FreeModule();
    kit.StartMusic();
    if (!Silent(output.Pull(512))) __builtin_trap();
    return 0;
}
