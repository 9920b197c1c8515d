#include "flow/trace_probe.h"

namespace morva {

TraceProbe ProbeMagazine(const Magazine& magazine) {
    TraceProbe probe;
    probe.cursor[0] = magazine.menu.cursor.line;
    probe.cursor[1] = magazine.menu.cursor.column;
    probe.cursor[2] = magazine.menu.cursor.topRow;
    probe.reader[0] = magazine.reader.topLine;
    probe.reader[1] = magazine.reader.lastTopLine;
    probe.reader[2] = magazine.reader.ringTop;
    return probe;
}

} // namespace morva
