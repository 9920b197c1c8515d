#include "flow/reader_place.h"

#include "articles/article_directory.h"
#include "menu/menu_page.h"

namespace morva {

MagazinePlace PlaceOf(const Magazine& magazine) {
    const MenuCursor& c = magazine.menu.cursor;
    const int word = MenuEntryWord(c.topRow + c.line, c.column);
    return {word < 0 ? -1 : word / static_cast<int>(kArticleEntryBytes), magazine.reader.showing};
}

} // namespace morva
