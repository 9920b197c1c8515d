#pragma once
// The page's script as the program's tables make it: the browser's key names with
// their USB usages (from the key table), the kinds of event it posts, and the host's
// own keys, which the browser must not act on itself.
#include <string>

namespace morva::tools {

// The whole of page_tables.js.
std::string PageTablesScript();

} // namespace morva::tools
