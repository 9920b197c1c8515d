// morva2 in a web browser: the magazine on the page's canvas, its console as a text
// screen on the page, its music through the page's audio. The page's script has put
// MORVA002.DAT and morva2.mod into the folder below before the program starts.
#include <string>

#include "flow/magazine_files.h"
#include "flow/program_run.h"
#include "flow/reader_place.h"
#include "platform/pc/assembled_pc.h"
#include "platform/pc/exit_codes.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_host.h"
#include "platform/web/web_kit.h"

namespace {

using namespace morva;

constexpr const char* kMagazineFolder = "/magazine";
// Said after "Can't open file!", as the desktop program names the file it looked for.
std::string DataFileMissingLine() {
    return "morva2: " + std::string(kDataFileName) +
           " did not reach the page: it is not in the page's folder on the server\r\n";
}

// The magazine on the page until it ends; its exit code. All but the page is gone
// before the page hears of the end.
int RunOnPage(BrowserPage& page) {
    AssembledPc<WebHost, WebKit> machine(
        {kMagazineFolder}, [&] { return WebKit(kMagazineFolder, page); },
        [&](KeyboardBuffer& keys, const VgaAdapter& adapter) {
            return WebHost(keys, adapter, page);
        });
    const int code = RunProgramToExit(machine.pc, [&page](const Magazine& magazine) {
        page.SetPlace([&magazine] {
            const MagazinePlace place = PlaceOf(magazine);
            return ReaderPlace{place.article, place.open};
        });
    });
    page.SetPlace({});
    if (code == kExitDataFileMissing) machine.host.Write(DataFileMissingLine());
    return code;
}

} // namespace

int main() {
    BrowserPage page;
    const int code = RunOnPage(page);
    page.Ended(code);
    return code;
}
