#pragma once
// The program as every host runs it: the magazine's state made, the flow run from
// its entry, and each way out turned into the code the program ends with.
#include <functional>

#include "flow/magazine.h"
#include "platform/pc/pc.h"

namespace morva {

// Runs the magazine on pc until it ends; its exit code. That is the code of
// ExitProgram or of a host's own end (ProgramExit), or kExitNormal when the window
// was closed once the flow had shut down. starting, when given, sees the program's
// state before the flow begins (the runner's trace reads it); a host's end thrown
// from it ends the run as well.
int RunProgramToExit(Pc& pc, const std::function<void(const Magazine&)>& starting = {});

} // namespace morva
