#include "platform/runtime/host_keys.h"

namespace morva {

std::optional<HostKey> HostKeyFor(int usage, KeyModifiers modifiers) {
    for (const HostKeyRow& row : kHostKeys) {
        if (row.usage == usage && (!row.alt || modifiers.alt) && (!row.ctrl || modifiers.ctrl))
            return row.key;
    }
    return std::nullopt;
}

} // namespace morva
