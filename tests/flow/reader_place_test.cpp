#include "flow/reader_place.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace morva {
namespace {

struct PlaceCase {
    const char* what;
    MenuCursor cursor;
    bool showing;
    int article;
};

// The article a page names for the menu's cursor: the directory number of the title
// in the cursor's row and column (rows counted from the page's top, scrolled or not).
TEST(ReaderPlace, NamesTheArticleUnderTheCursorAndWhetherItIsOpen) {
    const PlaceCase cases[] = {
        {"the first entry, as the menu starts", {3, 2, 0}, false, 0},
        {"the right column's first", {3, 40, 0}, false, 1},
        {"the left column's second", {4, 2, 0}, false, 2},
        {"the same, its article open", {4, 2, 0}, true, 2},
        {"the left column's last, the page scrolled", {19, 2, 7}, false, 21},
        {"a row without a title on the right", {5, 40, 0}, false, -1},
    };
    for (const PlaceCase& c : cases) {
        testing::TestMachine machine;
        Magazine magazine(machine.pc);
        magazine.menu.cursor = c.cursor;
        magazine.reader.showing = c.showing;
        const MagazinePlace place = PlaceOf(magazine);
        EXPECT_EQ(place.article, c.article) << c.what;
        EXPECT_EQ(place.open, c.showing) << c.what;
    }
}

} // namespace
} // namespace morva
