/*
 * Parses a font's text form into codes, names and pixel rows, one glyph block at a time. The text
 * is first split into numbered lines; the parser then reads a header, records its index and code,
 * and packs the rows below it into bytes. The first error stops the parse and is the one reported,
 * with file, line and column. Only an error-free pass goes on to check that no glyph is missing,
 * so a font is returned only when it is complete.
 */
#include "tools/fontc/font_file.h"

#include <charconv>
#include <vector>

namespace morva::fontc {
namespace {

// A view into the caller's text, without its line end; numbers count from 1.
struct Line {
    std::string_view text;
    int number = 0;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    // A newline at the very end adds no empty line, so "a\n" is one line, while an empty text
    // gives none.
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({line, number++});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Good for one Run, since the tables and the error are not reset. It keeps views of the text and
// the file name, so both must outlive it.
class Parser {
  public:
    Parser(std::string_view text, std::string_view fileName)
        : lines_(SplitLines(text)), fileName_(fileName) {}

    ParseResult Run() {
        ParseResult result;
        FontFile font;
        std::size_t i = 0;
        while (!failed_ && i < lines_.size()) {
            const Line& line = lines_[i];
            // The blank test comes first because front() needs a line that is not empty.
            if (IsBlank(line.text) || line.text.front() == ';') {
                ++i;
                continue;
            }
            i = ReadGlyph(i, font);
        }
        if (!failed_) CheckAllPresent();
        if (failed_) {
            result.error = error_;
        } else {
            result.font = std::move(font);
        }
        return result;
    }

  private:
    void Fail(int lineNumber, std::size_t column, const std::string& what) {
        // Later failures are dropped, so the message names the earliest one.
        if (failed_) return;
        failed_ = true;
        error_ = std::string(fileName_) + ":" + std::to_string(lineNumber) + ":" +
                 std::to_string(column) + ": " + what;
    }

    // Reads the header at lines_[i] and the 20 rows after it; returns the next line.
    std::size_t ReadGlyph(std::size_t i, FontFile& font) {
        const Line& header = lines_[i];
        int index = 0;
        int code = 0;
        std::string name;
        if (!ReadHeader(header, index, code, name)) return lines_.size();
        // Line numbers start at 1, so 0 means that the glyph has not been seen.
        if (firstLine_[index] != 0) {
            // Position 5 is the blank after the word glyph; the search from there finds the index,
            // so the column points at its first digit.
            Fail(header.number, header.text.find_first_not_of(' ', 5) + 1,
                 "glyph " + std::to_string(index) + " is defined twice (first at line " +
                     std::to_string(firstLine_[index]) + ")");
            // Returning the line count ends the loop in Run, as every failure in this method does.
            return lines_.size();
        }
        if (codeLine_[code] != 0) {
            Fail(header.number, header.text.find("0x") + 1,
                 "code " + Hex(code) + " is already used by glyph " +
                     std::to_string(codeGlyph_[code]) + " (line " +
                     std::to_string(codeLine_[code]) + ")");
            return lines_.size();
        }
        firstLine_[index] = header.number;
        codeLine_[code] = header.number;
        codeGlyph_[code] = index;
        font.codes[index] = static_cast<std::uint8_t>(code);
        font.names[index] = name;
        for (int row = 0; row < kGlyphRows; ++row) {
            std::size_t at = i + 1 + static_cast<std::size_t>(row);
            // The rows must follow the header without a gap: a blank line, a comment or the next
            // header ends the glyph early. At the end of the file, the error goes to the line
            // after the last.
            if (at >= lines_.size() || !LooksLikeRow(lines_[at].text)) {
                int where = at < lines_.size() ? lines_[at].number : lines_.back().number + 1;
                Fail(where, 1,
                     "glyph " + std::to_string(index) + " has " + std::to_string(row) +
                         " rows, a glyph has 20");
                return lines_.size();
            }
            std::uint8_t bits = 0;
            if (!ReadRow(lines_[at], bits)) return lines_.size();
            // The glyphs lie one after another, a byte per row: row 3 of glyph 2 is byte 2 * 20 +
            // 3 = 43.
            font.glyphs[static_cast<std::size_t>(index * kGlyphRows + row)] = bits;
        }
        return i + 1 + kGlyphRows;
    }

    bool ReadHeader(const Line& line, int& index, int& code, std::string& name) {
        std::string_view text = line.text;
        constexpr std::string_view kWord = "glyph ";
        if (text.substr(0, kWord.size()) != kWord) {
            Fail(line.number, 1, "expected a glyph header 'glyph INDEX 0xCODE NAME'");
            return false;
        }
        std::size_t pos = text.find_first_not_of(' ', kWord.size());
        std::size_t indexAt = pos;
        if (!ReadNumber(line, pos, 10, "a glyph index 0..115", index)) return false;
        // Also catches a number too large for an int, which ReadNumber turns into a huge value.
        if (index < 0 || index >= kGlyphCount) {
            Fail(line.number, indexAt + 1,
                 "glyph index " + std::to_string(index) + " is outside 0..115");
            return false;
        }
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos || text.substr(pos, 2) != "0x") {
            Fail(line.number, pos == std::string_view::npos ? text.size() + 1 : pos + 1,
                 "expected the CP437 code as 0xHH");
            return false;
        }
        std::size_t codeAt = pos;
        // from_chars does not accept a 0x prefix in base 16, so it is stepped over first.
        pos += 2;
        if (!ReadNumber(line, pos, 16, "a hexadecimal code", code)) return false;
        if (code < 0 || code > 0xFF) {
            Fail(line.number, codeAt + 1,
                 "code " + std::string(text.substr(codeAt, pos - codeAt)) +
                     " does not fit in a byte");
            return false;
        }
        std::size_t nameAt = text.find_first_not_of(' ', pos);
        if (nameAt == std::string_view::npos) {
            Fail(line.number, text.size() + 1, "glyph " + std::to_string(index) + " has no name");
            return false;
        }
        name = std::string(text.substr(nameAt));
        // Blanks inside the name stay; only those at its end are cut.
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        return true;
    }

    // Reads digits at pos (which must end at a space or the line's end); pos moves past them.
    bool ReadNumber(const Line& line, std::size_t& pos, int base, const char* what, int& value) {
        std::string_view text = line.text;
        // A search that found nothing means the number is missing, and the error then points just
        // past the line's end.
        if (pos == std::string_view::npos) pos = text.size();
        const char* first = text.data() + pos;
        const char* last = text.data() + text.size();
        // The file's numbers have no sign: from_chars would take "-b" as minus eleven.
        if (first != last && *first == '-') {
            Fail(line.number, pos + 1, std::string("expected ") + what);
            return false;
        }
        auto [end, ec] = std::from_chars(first, last, value, base);
        if (ec == std::errc::result_out_of_range) {
            // from_chars leaves value untouched on overflow. This one fits an int and exceeds both
            // callers' limits, so their range checks report it.
            value = 1 << 30;
        } else if (ec != std::errc{} || (end != last && *end != ' ')) {
            // Points at the first character that does not belong: in "glyph 12x" that is the x,
            // column 9. With no digit at all, it is where the number should start.
            std::size_t bad = ec != std::errc{} ? pos : static_cast<std::size_t>(end - text.data());
            Fail(line.number, bad + 1, std::string("expected ") + what);
            return false;
        }
        pos = static_cast<std::size_t>(end - text.data());
        return true;
    }

    // Deliberately loose: other text counts as a row too, so that ReadRow can name the wrong
    // character instead of a short glyph being reported.
    static bool LooksLikeRow(std::string_view text) {
        return !text.empty() && text.substr(0, 5) != "glyph" && text.front() != ';' &&
               !IsBlank(text);
    }

    bool ReadRow(const Line& line, std::uint8_t& bits) {
        std::string_view text = line.text;
        for (std::size_t c = 0; c < text.size() && c < kGlyphColumns; ++c) {
            if (text[c] != '#' && text[c] != '.') {
                Fail(line.number, c + 1,
                     std::string("'") + text[c] + "' is not a pixel ('#' set, '.' clear)");
                return false;
            }
            // The leftmost pixel is the highest bit, so "#......#" gives 0x81. Bits are only
            // added, so the caller must pass zero.
            if (text[c] == '#') bits = static_cast<std::uint8_t>(bits | (0x80u >> c));
        }
        // Checked after the pixels, so a wrong character is reported before a wrong length. A row
        // of 6 points at column 7, one of 10 at column 9.
        if (text.size() != kGlyphColumns) {
            Fail(line.number, std::min<std::size_t>(text.size(), kGlyphColumns) + 1,
                 "a glyph row has 8 pixels, this one " + std::to_string(text.size()));
            return false;
        }
        return true;
    }

    void CheckAllPresent() {
        int endLine = lines_.empty() ? 1 : lines_.back().number;
        for (int g = 0; g < kGlyphCount; ++g) {
            if (firstLine_[g] == 0) {
                Fail(endLine, 1, "glyph " + std::to_string(g) + " is missing");
                return;
            }
        }
    }

    static std::string Hex(int code) {
        const char* digits = "0123456789ABCDEF";
        return std::string("0x") + digits[(code >> 4) & 15] + digits[code & 15];
    }

    std::vector<Line> lines_;
    std::string_view fileName_;
    // Header line of each glyph index, and below it of each code; 0 means not used yet.
    std::array<int, kGlyphCount> firstLine_{};
    std::array<int, 256> codeLine_{};
    // Meaningful only where codeLine_ is not 0, since glyph 0 is a valid entry.
    std::array<int, 256> codeGlyph_{};
    bool failed_ = false;
    std::string error_;
};

} // namespace

ParseResult ParseFontFile(std::string_view text, std::string_view fileName) {
    return Parser(text, fileName).Run();
}

} // namespace morva::fontc
