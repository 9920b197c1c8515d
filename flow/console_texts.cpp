#include "flow/console_texts.h"

namespace morva {

// Lines end in LF then CR, in that order, byte for byte as the console prints them;
// runs of two spaces justify the paragraph to 60 columns.
const std::string_view kStartupNotice =
    "\n\r\n\n"
    "MORVA issue #2\n\r"
    "==============\n\r"
    "\n\r"
    "Unlike last issue, this issue includes a smooth scroller for\n\r"
    "the text. However, slower computers (286:s, 386SX:s and some\n\r"
    "386:s) might experience trouble with this scrolling  if  you\n\r"
    "choose too high a playing rate,  so  remember  to  choose  a\n\r"
    "playing rate appropriate to your hardware. (don't care about\n\r"
    "the recommendations in Goldplay!)  For example, for 286:s no\n\r"
    "music is the best alternative and for 386SX:s 4 Khz is best.\n\r"
    "If you want to hear music  at  a  higher  playing  rate,  go\n\r"
    "ahead, but use [PgUp] and [PgDn] instead  of  the  arrowkeys\n\r"
    "when reading  the  articles.\n\r"
    "The reason to why you must choose such a  low  playing  rate\n\r"
    "is NOT due to  the  code  in  Morva,  but  to  the  code  in\n\r"
    "Goldplay, which doesn't use the DMA.  But it works, which is\n\r"
    "more than one can say about our still  rather  buggy player.\n\r"
    "For the next issue  we'll try to fix the bugs in our player.\n\r"
    "\n\r"
    "So, o'mighty user, with these facts in mind, do you want music? (Y/N)"
    "\n\r\n\n";

const std::string_view kOutOfMemoryMessage = "\n\rNo Memory could be allocated!\n\r";
const std::string_view kModuleMissingMessage = "\r\n\n\aMORVA2.MOD not found!\r\n";
const std::string_view kDataFileMessage = "\r\nCan't open file!\r\n";

} // namespace morva
