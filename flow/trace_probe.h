#pragma once
// What the trace shows of the program's state with each key read: the menu cursor
// and the reader's position.
#include "flow/magazine.h"
#include "platform/pc/trace.h"

namespace morva {

TraceProbe ProbeMagazine(const Magazine& magazine);

} // namespace morva
