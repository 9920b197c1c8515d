// Oscillator, then envelope, then the low-pass filter, then 8-bit conversion. A
// looped sample repeats whole cycles of its sustained part, so the loop is seamless.
// Every waveform is centred on zero: a sample with an offset moves the channel's
// mean level each time a note starts or its volume changes, and that is a click.
#include "tools/modc/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>

namespace morva::modc {
namespace {

double MsToSamples(double ms) {
    return ms * kC2Rate / 1000.0;
}

// One step of a 16-bit Galois shift register: deterministic noise.
double NextNoise(std::uint32_t& state) {
    state = (state >> 1) ^ (-(state & 1u) & 0xB400u);
    return (static_cast<double>(state & 0xFFFF) / 32767.5) - 1.0;
}

// A pulse high for the fraction duty of its cycle, moved so that its mean is zero
// (high 2 - 2·duty, low -2·duty) and scaled so that its larger side reaches 1.
double Pulse(double duty, double phase) {
    const double high = 2 - 2 * duty, low = -2 * duty;
    return (phase < duty ? high : low) / std::max(high, -low);
}

double Waveform(const Instrument& in, double phase, std::uint32_t& noise) {
    switch (in.wave) {
    case Wave::kSine: return std::sin(2 * std::numbers::pi * phase);
    case Wave::kSquare: return Pulse(in.duty / 100.0, phase);
    case Wave::kSaw: return 2 * phase - 1;
    case Wave::kTriangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::kNoise: return NextNoise(noise);
    }
    return 0;
}

// The cycle-per-sample step at sample i: fixed by the cycle, or swept
// exponentially from the first to the second frequency over the attack and decay.
double PhaseStep(const Instrument& in, int i) {
    if (!in.sweep) return 1.0 / in.cycle;
    const double span = std::max(MsToSamples(in.attackMs + in.decayMs), 1.0);
    const double t = std::min(i / span, 1.0);
    const double hz = (*in.sweep)[0] * std::pow((*in.sweep)[1] / (*in.sweep)[0], t);
    return hz / kC2Rate;
}

double Envelope(const Instrument& in, int i, int length) {
    const double attack = MsToSamples(in.attackMs);
    const double decay = MsToSamples(in.decayMs);
    const double sustain = in.sustain / 100.0;
    double level = sustain;
    if (i < attack) {
        level = i / attack;
    } else if (i < attack + decay) {
        level = 1.0 - (1.0 - sustain) * ((i - attack) / decay);
    }
    const double release = MsToSamples(in.releaseMs);
    if (!in.loop && release > 0 && i > length - release) level *= (length - i) / release;
    return level;
}

// Where the loop lies: from the first whole cycle after the attack and decay to
// the last whole cycle that fits, both on even bytes.
void PlaceLoop(const Instrument& in, Sample& sample) {
    const int step =
        in.sweep || in.wave == Wave::kNoise ? 2 : (in.cycle % 2 ? 2 * in.cycle : in.cycle);
    const int settled = static_cast<int>(std::ceil(MsToSamples(in.attackMs + in.decayMs)));
    const int start = (settled + step - 1) / step * step;
    const int length = (in.length - start) / step * step;
    if (length >= 2) {
        sample.loopStart = start;
        sample.loopLength = length;
    }
}

// Removes what is left of an offset over the loop (the rounding of the phase to whole
// samples, the noise's own imbalance) from the whole sample, so the sound the
// sample holds while it repeats averages zero and the attack joins it unchanged.
// Where that lifts a peak past full level the sample is scaled back, not clipped:
// clipping one side would bring an offset back.
void CentreOnLoop(std::vector<double>& wave, const Sample& sample) {
    if (!sample.loopLength) return;
    const auto first = wave.begin() + sample.loopStart;
    const double mean = std::accumulate(first, first + sample.loopLength, 0.0) / sample.loopLength;
    double peak = 1.0;
    for (double& v : wave) {
        v -= mean;
        peak = std::max(peak, std::abs(v));
    }
    for (double& v : wave)
        v /= peak;
}

void LowPass(std::vector<double>& wave, int from, int to, double hz, double& state) {
    const double alpha = 1.0 - std::exp(-2 * std::numbers::pi * hz / kC2Rate);
    for (int i = from; i < to; ++i) {
        state += alpha * (wave[static_cast<std::size_t>(i)] - state);
        wave[static_cast<std::size_t>(i)] = state;
    }
}

} // namespace

Sample Synthesise(const Instrument& in, int seed) {
    Sample sample;
    if (in.loop) PlaceLoop(in, sample);
    std::vector<double> wave(static_cast<std::size_t>(in.length));
    std::uint32_t noise = 0xACE1u ^ static_cast<std::uint32_t>(seed * 7919);
    if (noise == 0) noise = 1;
    double phase = 0;
    for (int i = 0; i < in.length; ++i) {
        wave[static_cast<std::size_t>(i)] = Waveform(in, phase, noise) * Envelope(in, i, in.length);
        phase += PhaseStep(in, i);
        phase -= std::floor(phase);
    }
    if (in.lowpassHz) {
        double state = 0;
        const int loopStart = sample.loopLength ? sample.loopStart : in.length;
        LowPass(wave, 0, loopStart, *in.lowpassHz, state);
        if (sample.loopLength) {
            // Filter the loop as the endless repetition it becomes: one pass to
            // settle, then the pass that is kept.
            const int loopEnd = sample.loopStart + sample.loopLength;
            std::vector<double> settle(wave.begin() + loopStart, wave.begin() + loopEnd);
            double loopState = 0;
            LowPass(settle, 0, static_cast<int>(settle.size()), *in.lowpassHz, loopState);
            LowPass(wave, loopStart, loopEnd, *in.lowpassHz, loopState);
            for (int i = loopEnd; i < in.length; ++i)
                wave[static_cast<std::size_t>(i)] = 0;
        }
    }
    CentreOnLoop(wave, sample);
    sample.data.resize(wave.size());
    const double scale = 127.0 * in.amplitude / 100.0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        sample.data[i] =
            static_cast<std::int8_t>(std::lround(std::clamp(wave[i] * scale, -128.0, 127.0)));
    }
    if (sample.loopLength)
        sample.data.resize(static_cast<std::size_t>(sample.loopStart + sample.loopLength));
    return sample;
}

} // namespace morva::modc
