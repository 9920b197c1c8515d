#pragma once
// The PC speaker has no DAC: a sample is played by pulse-width modulation, the
// width of each pulse counted in ticks of the 1,193,182 Hz system timer. So one
// sample period holds only (timer clock / rate) distinct widths, and never more
// than 64 were usable (narrower pulses vanish in the speaker). The kit mixes as
// usual and then keeps only that many levels, which gives the speaker its coarse,
// hissing sound.
#include <cstdint>
#include <span>

namespace morva {

inline constexpr int kSystemTimerHz = 1'193'182; // the PIT's input clock
inline constexpr int kMostSpeakerLevels = 64;

// The number of levels a speaker sample can take at this replay rate.
int SpeakerLevels(int rate);

// Rounds every 8-bit unsigned sample to the nearest of `levels` evenly spaced
// levels over 0..255 (levels from 2 to 256).
void QuantiseToLevels(std::span<std::uint8_t> samples, int levels);

} // namespace morva
