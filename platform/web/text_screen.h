#pragma once
// The DOS console as a text screen of 80x25 cells, as the program's output leaves it:
// carriage return, line feed, backspace and tab move the cursor, the bell sounds
// nothing, every other byte is a character; the last line scrolls up.
#include <array>
#include <cstdint>
#include <string_view>

namespace morva {

class TextScreen {
  public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;

    TextScreen() { cells_.fill(' '); }

    void Write(std::string_view bytes);
    const std::array<std::uint8_t, kColumns * kRows>& Cells() const { return cells_; }
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }

  private:
    void Put(std::uint8_t character);
    void LineFeed();

    std::array<std::uint8_t, kColumns * kRows> cells_{};
    int row_ = 0;
    int column_ = 0;
};

} // namespace morva
