#include "platform/web/text_screen.h"

#include <algorithm>

namespace morva {

void TextScreen::Write(std::string_view bytes) {
    for (const char byte : bytes) {
        const auto c = static_cast<std::uint8_t>(byte);
        switch (c) {
        case '\r': column_ = 0; break;
        case '\n': LineFeed(); break;
        case '\b':
            if (column_ > 0) --column_;
            break;
        case '\t':
            do
                Put(' ');
            while (column_ % 8 != 0);
            break;
        case '\a': break; // the bell: heard on a PC, nothing to show
        default: Put(c); break;
        }
    }
}

void TextScreen::Put(std::uint8_t character) {
    if (column_ == kColumns) {
        // The character after the last column goes to the start of the next line.
        column_ = 0;
        LineFeed();
    }
    cells_[static_cast<std::size_t>(row_ * kColumns + column_)] = character;
    ++column_;
}

void TextScreen::LineFeed() {
    if (row_ < kRows - 1) {
        ++row_;
        return;
    }
    std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kColumns, cells_.end(), ' ');
}

} // namespace morva
