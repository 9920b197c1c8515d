// One second of the tune mixed by the kit, as the audio thread pulls it,
// for each kind of device at a low, a middle and the highest rate.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/music/xmp_kit.h"

namespace {

class KeyConsole final : public morva::Console {
  public:
    explicit KeyConsole(std::string keys) : keys_(keys.begin(), keys.end()) {}
    void Write(std::string_view) override {}
    unsigned char ReadCharacter() override {
        const unsigned char key = keys_.empty() ? 'C' : keys_.front();
        if (!keys_.empty()) keys_.pop_front();
        return key;
    }

  private:
    std::deque<char> keys_;
};

class PulledOutput final : public morva::AudioOutput {
  public:
    bool Open(const morva::AudioFormat& f, Source s, std::string&) override {
        format = f;
        source = std::move(s);
        return true;
    }
    void Start() override {}
    void Stop() override {}
    void Close() override {}
    morva::AudioFormat format;
    Source source;
};

// keys: the dialog's answers; the benchmark pulls one second in 1/70 s blocks.
void MixOneSecond(benchmark::State& state, const char* keys) {
    PulledOutput output;
    morva::XmpKit kit(MORVA_RUN_DIR, output);
    KeyConsole console(keys);
    kit.SoundSetupDialog(console);
    kit.InitSoundDevice(console);
    if (!kit.LoadModule("morva2.mod", console)) {
        state.SkipWithError("morva2.mod not found in the run folder");
        return;
    }
    kit.StartMusic();
    const std::size_t frameBytes =
        static_cast<std::size_t>(output.format.rate / 70 * output.format.channels);
    std::vector<std::uint8_t> block(frameBytes);
    for (auto _ : state) {
        for (int i = 0; i < 70; ++i)
            output.source(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["rate"] = output.format.rate;
    state.counters["channels"] = output.format.channels;
    kit.StopMusic();
    kit.FreeModule();
}

BENCHMARK_CAPTURE(MixOneSecond, dac_mono_8k, "12");
BENCHMARK_CAPTURE(MixOneSecond, sound_blaster_20k, "3115");
BENCHMARK_CAPTURE(MixOneSecond, sound_blaster_44k, "311C");
BENCHMARK_CAPTURE(MixOneSecond, pc_speaker_44k, "4C");
BENCHMARK_CAPTURE(MixOneSecond, sound_blaster_pro_44k, "611C");
BENCHMARK_CAPTURE(MixOneSecond, stereo_dac_49k, "7H");

} // namespace

BENCHMARK_MAIN();
