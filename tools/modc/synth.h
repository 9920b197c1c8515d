#pragma once
// Synthesises an instrument's sample from its score settings.
#include "tools/modc/score.h"

namespace morva::modc {

// The rate at which a sample plays as C-2 (period 428 on a PAL machine's
// 7,093,789.2 Hz clock): the synthesis runs at this rate, so a cycle of 32 samples
// sounds close to middle C when played as C-2.
inline constexpr double kC2Rate = 7'093'789.2 / (428 * 2);

Sample Synthesise(const Instrument& instrument, int seed);

} // namespace morva::modc
