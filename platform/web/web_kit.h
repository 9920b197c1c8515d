#pragma once
// The music kit in the browser: the kit's rules (module_kit.h) with the page's module
// player, an audio output on the page at the chosen rate with the device's 8-bit mono
// or stereo character. Its warnings are shown by the page as well.
#include <filesystem>

#include "platform/music/module_kit.h"
#include "platform/web/page.h"

namespace morva {

class WebKit final : public ModuleKit {
  public:
    // folder: where the module is looked up (DOS name rules).
    WebKit(std::filesystem::path folder, Page& page);
};

} // namespace morva
