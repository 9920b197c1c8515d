// The one place a host's entry runs the program and learns how it ended.
#include "flow/program_run.h"

#include <memory>

#include "platform/pc/exit_codes.h"

namespace morva {

int RunProgramToExit(Pc& pc, const std::function<void(const Magazine&)>& starting) {
    // Off the stack: the magazine holds some 40 KB, more than a browser stack spares.
    const auto magazine = std::make_unique<Magazine>(pc);
    try {
        if (starting) starting(*magazine);
        RunMagazine(*magazine);
    } catch (const ProgramExit& exit) {
        return exit.code;
    } catch (const HostQuit&) {
        // Closing the window while the flow is running ends it as X does; this is
        // a close that came after the flow's own shutdown.
    }
    return kExitNormal;
}

} // namespace morva
