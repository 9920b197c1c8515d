// Synthesised samples: loops that join without a click, drums whose pitch falls,
// envelopes that shape the level.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>

#include "tools/modc/synth.h"

namespace morva::modc {
namespace {

int Level(const Sample& s, int from, int to) {
    int peak = 0;
    for (int i = from; i < to; ++i)
        peak = std::max(peak, std::abs(int{s.data[static_cast<std::size_t>(i)]}));
    return peak;
}

int LargestStep(const Sample& s, int from, int to) {
    int largest = 0;
    for (int i = from + 1; i < to; ++i) {
        largest = std::max(largest, std::abs(s.data[static_cast<std::size_t>(i)] -
                                             s.data[static_cast<std::size_t>(i - 1)]));
    }
    return largest;
}

int ZeroCrossings(const Sample& s, int from, int to) {
    int count = 0;
    for (int i = from + 1; i < to; ++i) {
        if ((s.data[static_cast<std::size_t>(i - 1)] < 0) !=
            (s.data[static_cast<std::size_t>(i)] < 0))
            ++count;
    }
    return count;
}

const char* WaveName(Wave wave) {
    constexpr const char* kNames[] = {"sine", "square", "saw", "triangle", "noise"};
    return kNames[static_cast<int>(wave)];
}

struct LoopCase {
    Wave wave;
    int cycle;
    bool lowpass;
};

// Names the case in test listings and failures.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << WaveName(c.wave) << ", cycle " << c.cycle << (c.lowpass ? ", low-passed" : "");
}

class SynthLoop : public ::testing::TestWithParam<LoopCase> {};

// The step from the loop's last sample back to its first is no larger than any
// step inside the loop: the repetition has no seam.
TEST_P(SynthLoop, JoinsWithoutASeam) {
    Instrument in;
    in.wave = GetParam().wave;
    in.cycle = GetParam().cycle;
    in.attackMs = 5;
    in.decayMs = 90;
    in.sustain = 60;
    in.length = 4000;
    in.loop = true;
    if (GetParam().lowpass) in.lowpassHz = 700;
    const Sample s = Synthesise(in, 1);
    ASSERT_GT(s.loopLength, 0);
    EXPECT_EQ(s.loopStart % 2, 0);
    EXPECT_EQ(s.loopLength % 2, 0);
    EXPECT_GE(s.loopStart, static_cast<int>(95 * kC2Rate / 1000)); // after attack and decay
    const int end = s.loopStart + s.loopLength;
    EXPECT_EQ(static_cast<int>(s.data.size()), end);
    const int seam = std::abs(s.data[static_cast<std::size_t>(s.loopStart)] -
                              s.data[static_cast<std::size_t>(end - 1)]);
    EXPECT_LE(seam, LargestStep(s, s.loopStart, end) + 1);
    // The sustained part holds its level the whole way.
    EXPECT_NEAR(Level(s, s.loopStart, s.loopStart + 200), Level(s, end - 200, end), 2);
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthLoop,
                         ::testing::Values(LoopCase{Wave::kSaw, 64, true},
                                           LoopCase{Wave::kSquare, 33, false},
                                           LoopCase{Wave::kTriangle, 32, true},
                                           LoopCase{Wave::kSine, 50, false}));

struct CentreCase {
    Wave wave;
    int duty;
    int cycle;
    bool lowpass;
};

// Names the case in test listings and failures.
void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << WaveName(c.wave) << ", duty " << c.duty << ", cycle " << c.cycle
        << (c.lowpass ? ", low-passed" : "");
}

class SynthCentre : public ::testing::TestWithParam<CentreCase> {};

// A looped sample averages zero over its loop, so a note's start or a change of its
// volume does not move the channel's mean level (a click); a narrow or wide pulse
// still reaches full level on its larger side and is not clipped.
TEST_P(SynthCentre, LoopAveragesZeroAndTheLargerSideReachesFullLevel) {
    Instrument in;
    in.wave = GetParam().wave;
    in.duty = GetParam().duty;
    in.cycle = GetParam().cycle;
    in.attackMs = 5;
    in.decayMs = 90;
    in.sustain = 100;
    in.length = 6000;
    in.loop = true;
    if (GetParam().lowpass) in.lowpassHz = 2200;
    const Sample s = Synthesise(in, 5);
    ASSERT_GT(s.loopLength, 0);
    long sum = 0;
    int high = 0, low = 0;
    for (int i = s.loopStart; i < s.loopStart + s.loopLength; ++i) {
        const std::int8_t sample = s.data[static_cast<std::size_t>(i)];
        const int v = sample;
        sum += v;
        high = std::max(high, v);
        low = std::min(low, v);
    }
    EXPECT_LE(std::abs(static_cast<double>(sum) / s.loopLength), 0.5);
    if (in.wave != Wave::kNoise) {
        EXPECT_GE(std::max(high, -low), GetParam().lowpass ? 100 : 122);
    }
    EXPECT_LT(high, 128);
    EXPECT_GT(low, -128);
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthCentre,
                         ::testing::Values(CentreCase{Wave::kSquare, 25, 32, true},
                                           CentreCase{Wave::kSquare, 25, 32, false},
                                           CentreCase{Wave::kSquare, 12, 33, false},
                                           CentreCase{Wave::kSquare, 75, 32, false},
                                           CentreCase{Wave::kSquare, 50, 33, false},
                                           CentreCase{Wave::kSaw, 50, 64, true},
                                           CentreCase{Wave::kTriangle, 50, 31, false},
                                           CentreCase{Wave::kNoise, 50, 32, true}));

TEST(Synth, SweptDrumFallsInPitchAndDiesAway) {
    Instrument kick;
    kick.wave = Wave::kSine;
    kick.sweep = {{200.0, 40.0}};
    kick.decayMs = 200;
    kick.sustain = 0;
    kick.length = 2000;
    const Sample s = Synthesise(kick, 1);
    EXPECT_EQ(s.loopLength, 0);
    EXPECT_GT(ZeroCrossings(s, 0, 400), 2 * ZeroCrossings(s, 1200, 1600));
    EXPECT_GT(Level(s, 0, 200), 100);
    EXPECT_LT(Level(s, 1700, 2000), 10);
}

TEST(Synth, EnvelopeAttackRiseDecayAndRelease) {
    Instrument in;
    in.wave = Wave::kSquare;
    in.cycle = 16;
    in.attackMs = 20; // ~166 samples
    in.decayMs = 20;
    in.sustain = 50;
    in.releaseMs = 20;
    in.length = 1000;
    const Sample s = Synthesise(in, 1);
    EXPECT_LT(Level(s, 0, 40), 40);         // still rising
    EXPECT_GT(Level(s, 150, 200), 115);     // the peak at the attack's end
    EXPECT_NEAR(Level(s, 400, 600), 64, 2); // the sustain at half scale
    EXPECT_LT(Level(s, 990, 1000), 10);     // released at the end
}

TEST(Synth, NoiseIsTheSameOnEveryRunAndDiffersBetweenInstruments) {
    Instrument in;
    in.wave = Wave::kNoise;
    in.length = 512;
    EXPECT_EQ(Synthesise(in, 3).data, Synthesise(in, 3).data);
    EXPECT_NE(Synthesise(in, 3).data, Synthesise(in, 4).data);
    EXPECT_GT(ZeroCrossings(Synthesise(in, 3), 0, 512), 100);
}

} // namespace
} // namespace morva::modc
