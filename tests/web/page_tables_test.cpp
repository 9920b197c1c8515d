// The page's tables as the build writes them from the program's own: every key of
// the key table that the browser names, the event kinds, the host keys, the
// screen unit the picture's shape comes from.
#include "tools/pagetables/page_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/key_codes.h"
#include "platform/runtime/display_layout.h"
#include "platform/runtime/host_keys.h"
#include "platform/web/page_events.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

// The lines between "export const NAME" and its closing bracket.
std::vector<std::string> Entries(const std::string& script, const std::string& name) {
    std::vector<std::string> entries;
    bool inside = false;
    for (const std::string& line : testing::SplitLines(script)) {
        if (line.rfind("export const " + name + " ", 0) == 0) {
            inside = true;
        } else if (inside && (line == "});" || line == "]);")) {
            break;
        } else if (inside) {
            entries.push_back(line);
        }
    }
    return entries;
}

std::string UsageLine(const KeyRow& row) {
    char line[64];
    std::snprintf(line, sizeof line, "  %.*s: 0x%02X,", static_cast<int>(row.code.size()),
                  row.code.data(), row.usage);
    return line;
}

TEST(PageTables, EveryKeyTheBrowserNamesIsInTheScriptWithItsUsage) {
    const std::string script = tools::PageTablesScript();
    std::vector<std::string> expected;
    for (const KeyRow& row : kKeyTable) {
        if (!row.code.empty()) expected.push_back(UsageLine(row));
    }
    EXPECT_GT(expected.size(), 90u) << "the browser names all but a few places";
    EXPECT_EQ(Entries(script, "kKeyUsages"), expected);
}

TEST(PageTables, TheEventKindsAndHostKeysAreTheProgramsOwn) {
    const std::string script = tools::PageTablesScript();
    std::vector<std::string> kinds;
    for (const PageEventKindName& entry : kPageEventKinds)
        kinds.push_back("  " + std::string(entry.name) + ": " +
                        std::to_string(static_cast<int>(entry.kind)) + ",");
    EXPECT_EQ(Entries(script, "kEventKinds"), kinds);
    const std::vector<std::string> hostKeys = {
        "  {code: 'Enter', alt: true, ctrl: false},",
        "  {code: 'NumpadEnter', alt: true, ctrl: false},",
        "  {code: 'F5', alt: false, ctrl: true},",
    };
    EXPECT_EQ(Entries(script, "kHostKeys"), hostKeys);
}

TEST(PageTables, TheScreenUnitIsTheLayoutsOwn) {
    const std::string line =
        "export const kScreenUnit = Object.freeze({width: " + std::to_string(kScreenUnitWidth) +
        ", height: " + std::to_string(kScreenUnitHeight) + "});";
    EXPECT_NE(tools::PageTablesScript().find(line), std::string::npos) << line;
}

} // namespace
} // namespace morva
