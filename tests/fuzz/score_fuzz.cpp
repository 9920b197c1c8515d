// modc's score parser over arbitrary text, in both module layouts; a score it takes
// is written out as a module too.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/modc/mod_writer.h"
#include "tools/modc/score_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morva::modc;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Layout layout : {Layout::kThirtyOne, Layout::kFifteen}) {
        const int most = layout == Layout::kThirtyOne ? kMostInstruments : kOldLayoutInstruments;
        const auto parsed = ParseScore(text, most);
        if (const auto* score = std::get_if<Score>(&parsed)) {
            // Silent samples: the synthesiser is not what is under test here.
            const std::vector<Sample> samples(kMostInstruments + 1);
            (void)WriteModule(*score, samples, layout);
        }
    }
    return 0;
}
