#include "tools/pagetables/page_tables.h"

#include <cstdint>
#include <string_view>

#include "platform/pc/key_codes.h"
#include "platform/runtime/display_layout.h"
#include "platform/runtime/host_keys.h"
#include "platform/web/page_events.h"
#include "tools/common/generated_source.h"

namespace morva::tools {

namespace {

std::string_view CodeOfUsage(int usage) {
    for (const KeyRow& row : kKeyTable) {
        if (row.usage == usage && !row.code.empty()) return row.code;
    }
    return {};
}

std::string KeyUsages() {
    std::string out = "// KeyboardEvent.code: the USB HID usage of every key the program knows.\n"
                      "export const kKeyUsages = Object.freeze({\n";
    for (const KeyRow& row : kKeyTable) {
        if (!row.code.empty())
            out += "  " + std::string(row.code) + ": " +
                   HexByte(static_cast<std::uint8_t>(row.usage)) + ",\n";
    }
    return out + "});\n";
}

std::string EventKinds() {
    std::string out = "// The kinds of event the page posts, by the numbers the program reads.\n"
                      "export const kEventKinds = Object.freeze({\n";
    for (const PageEventKindName& entry : kPageEventKinds)
        out += "  " + std::string(entry.name) + ": " +
               std::to_string(static_cast<int>(entry.kind)) + ",\n";
    return out + "});\n";
}

std::string HostKeys() {
    std::string out =
        "// The window's own keys (full screen, a shot): the browser must not act on\n"
        "// them, whatever it does with the key otherwise.\n"
        "export const kHostKeys = Object.freeze([\n";
    for (const HostKeyRow& row : kHostKeys) {
        const std::string_view code = CodeOfUsage(row.usage);
        if (code.empty()) continue;
        out += "  {code: '" + std::string(code) + "', alt: " + (row.alt ? "true" : "false") +
               ", ctrl: " + (row.ctrl ? "true" : "false") + "},\n";
    }
    return out + "]);\n";
}

std::string ScreenUnit() {
    return "// The screen and its border at one unit: the picture's shape wherever it is shown.\n"
           "export const kScreenUnit = Object.freeze({width: " +
           std::to_string(kScreenUnitWidth) + ", height: " + std::to_string(kScreenUnitHeight) +
           "});\n";
}

} // namespace

std::string PageTablesScript() {
    return "// Made by the build from the program's key table, its page events, its host\n"
           "// keys and its screen unit (tools/pagetables): change those, not this.\n" +
           KeyUsages() + EventKinds() + HostKeys() + ScreenUnit();
}

} // namespace morva::tools
