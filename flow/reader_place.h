#pragma once
// Where the reader is, for a page that tells a screen reader: the article under the
// menu's cursor and whether the reader shows it.
#include "flow/magazine.h"

namespace morva {

struct MagazinePlace {
    int article = -1; // its number in the directory; -1 where the cursor is on no title
    bool open = false;
};

MagazinePlace PlaceOf(const Magazine& magazine);

} // namespace morva
