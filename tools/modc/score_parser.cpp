// The score reader: one statement per line, instrument settings and pattern rows
// belong to the block that the last "instrument" or "pattern" line opened.
#include "tools/modc/score_parser.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "tools/modc/periods.h"

namespace morva::modc {
namespace {

// Turns score text into a Score, or into the first error met with its line and column. ParseScore
// runs a Parser, which cuts each line into tokens and dispatches on the first word; block_ and
// pattern_ remember which block later lines belong to. Any helper can stop the whole parse by
// throwing a Failure through Fail, and ParseScore turns that into the returned error. References
// to instruments, patterns and order positions may point forward, so they are collected with their
// positions and resolved by Check after the last line.
struct Token {
    std::string_view text;
    int column = 0; // 1-based
};

// Thrown only to unwind to ParseScore. It does not derive from std::exception, so a handler for
// that type would not catch it.
struct Failure {
    ScoreError error;
};

// Being noreturn, it lets callers dereference an optional right after the failed case without an
// else branch.
[[noreturn]] void Fail(int line, int column, std::string message) {
    throw Failure{ScoreError{line, column, std::move(message)}};
}

// Splits at white space; a "quoted text" is one token (quotes included).
std::vector<Token> Tokens(std::string_view text, int line, int firstColumn = 1) {
    // The views point into the caller's text, which must outlive the tokens. firstColumn is the
    // column of text[0] in the whole line, so tokens cut from one cell of a row still report their
    // true place.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        // A quote counts only at the start of a token; inside a word it is an ordinary character.
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                Fail(line, firstColumn + static_cast<int>(i), "a quoted name has no closing quote");
            }
            // The token ends right at the closing quote, so text glued behind it becomes a token
            // of its own, which Quoted then rejects.
            i = close + 1;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
        }
        tokens.push_back({text.substr(start, i - start), firstColumn + static_cast<int>(start)});
    }
    return tokens;
}

// A comment runs from a '#' that begins a word to the end of the line (the '#' in
// a note such as F#2 is part of the note).
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The whole text must be consumed, so "12ms" gives nothing instead of 12.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Accepts a leading minus but no plus, no blanks and no "0x" prefix. Leading zeros are harmless in
// base 10: "08" is 8, which the two-digit row numbers rely on. Overflow of int gives nothing, so
// callers report it like any other malformed number.
std::optional<int> WholeNumber(std::string_view text, int base = 10) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A reference kept until the end of the text, with the place to blame if it cannot be resolved.
// What number counts depends on the list it is in: an instrument, a pattern or a position in the
// order list.
struct Use {
    int number;
    int line;
    int column;
};

// Good for one Run only, since the finished score is moved out and the state is not reset. At most
// one of block_ and pattern_ is set at a time, and that decides whether settings or rows are
// accepted.
class Parser {
  public:
    Parser(int mostInstruments) : mostInstruments_(mostInstruments) {}

    Score Run(std::string_view text) {
        int line = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line;
            std::string_view content = text.substr(start, end - start);
            content = WithoutComment(content);
            if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
            Statement(content, line);
            // Set after the statement so that Check can place an error that belongs to no
            // particular line, such as a missing order list.
            lastLine_ = line;
            start = end + 1;
        }
        // Must wait until all lines are read, because a row may use an instrument that is defined
        // further down.
        Check();
        return std::move(score_);
    }

  private:
    void Statement(std::string_view content, int line) {
        const auto tokens = Tokens(content, line);
        if (tokens.empty()) return;
        const std::string_view word = tokens[0].text;
        // Rows are recognised by their first digit alone. RowLine gets the uncut content instead
        // of the tokens because it splits at '|', which need not have blanks around it.
        if (std::isdigit(static_cast<unsigned char>(word[0]))) {
            if (!pattern_) Fail(line, tokens[0].column, "a row outside any pattern");
            RowLine(content, line);
        } else if (word == "title") {
            // Closing both blocks means that a setting or row after this line is an error until a
            // new block is opened.
            block_ = nullptr;
            pattern_ = nullptr;
            score_.title = Quoted(tokens, 1, line, 20, "title");
        } else if (word == "instrument") {
            InstrumentLine(tokens, line);
        } else if (word == "pattern") {
            PatternLine(tokens, line);
        } else if (word == "order") {
            block_ = nullptr;
            pattern_ = nullptr;
            OrderLine(tokens, line);
        } else if (block_) {
            // Reached only for words that open no statement, so the statement words cannot serve
            // as setting names.
            Setting(tokens, line);
        } else {
            Fail(line, tokens[0].column, "unknown statement '" + std::string(word) + "'");
        }
    }

    // The quoted text must be the last token of the line. The limits passed in, 20 for the title
    // and 22 for an instrument, equal the field sizes in the module writer, so accepted names are
    // not cut there. The length is counted in bytes.
    std::string Quoted(const std::vector<Token>& tokens, std::size_t index, int line,
                       std::size_t longest, const char* what) {
        if (tokens.size() <= index || tokens[index].text.front() != '"') {
            // With no token at that index, the error points just behind the last one, where the
            // name was expected.
            const int column =
                tokens.size() > index
                    ? tokens[index].column
                    : tokens.back().column + static_cast<int>(tokens.back().text.size());
            Fail(line, column, std::string("the ") + what + " needs a name in quotes");
        }
        // Dropping two characters cannot underflow: Tokens yields a token that begins with a quote
        // only if it found the closing one. An empty name "" is accepted.
        const std::string_view text = tokens[index].text.substr(1, tokens[index].text.size() - 2);
        if (text.size() > longest) {
            Fail(line, tokens[index].column,
                 std::string("a ") + what + " name holds at most " + std::to_string(longest) +
                     " characters");
        }
        if (tokens.size() > index + 1) Fail(line, tokens[index + 1].column, "unexpected text");
        return std::string(text);
    }

    // Both bounds are allowed values, and they also appear in the message, so changing a limit at
    // the call updates the error text as well.
    int NumberIn(const Token& token, int line, int lowest, int highest, const char* what) {
        const auto value = WholeNumber(token.text);
        if (!value || *value < lowest || *value > highest) {
            Fail(line, token.column,
                 std::string(what) + " must be a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest));
        }
        return *value;
    }

    // The bounds are printed as integers, since to_string on a double would show 1 as 1.000000;
    // callers should therefore pass whole-numbered bounds.
    double RealIn(const Token& token, int line, double lowest, double highest, const char* what) {
        const auto value = Number(token.text);
        if (!value || *value < lowest || *value > highest) {
            Fail(line, token.column,
                 std::string(what) + " must be a number from " +
                     std::to_string(static_cast<int>(lowest)) + " to " +
                     std::to_string(static_cast<int>(highest)));
        }
        return *value;
    }

    void InstrumentLine(const std::vector<Token>& tokens, int line) {
        pattern_ = nullptr;
        // "instrument" has 10 letters, so the column is the one just behind the word.
        if (tokens.size() < 2) Fail(line, tokens[0].column + 10, "the instrument needs a number");
        const auto number = WholeNumber(tokens[1].text);
        const std::string range = "1 to " + std::to_string(mostInstruments_);
        if (!number) {
            Fail(line, tokens[1].column,
                 "'" + std::string(tokens[1].text) + "' is no instrument number (" + range + ")");
        }
        if (*number < 1) {
            Fail(line, tokens[1].column, "there is no instrument 0: they are numbered " + range);
        }
        if (*number > mostInstruments_) {
            Fail(line, tokens[1].column,
                 "more than " + std::to_string(mostInstruments_) +
                     " instruments: they are numbered " + range);
        }
        if (score_.instruments.count(*number)) {
            Fail(line, tokens[1].column,
                 "instrument " + std::to_string(*number) + " is defined twice");
        }
        Instrument instrument;
        instrument.name = Quoted(tokens, 2, line, 22, "instrument");
        // Elements of a std::map keep their address when others are inserted, so block_ stays
        // valid as more instruments are added. The name is checked before the insertion.
        block_ = &(score_.instruments[*number] = instrument);
    }

    void Setting(const std::vector<Token>& tokens, int line) {
        Instrument& in = *block_;
        const std::string_view key = tokens[0].text;
        // The number of tokens the line must have, keyword included: "loop" stands alone, "sweep"
        // takes two frequencies and the rest take one value. An unknown key is also held to two
        // tokens before it is reported as unknown.
        const std::size_t wanted = key == "loop" ? 1 : key == "sweep" ? 3 : 2;
        if (tokens.size() < wanted) {
            Fail(line, tokens.back().column + static_cast<int>(tokens.back().text.size()),
                 "'" + std::string(key) + "' needs a value");
        }
        if (tokens.size() > wanted) Fail(line, tokens[wanted].column, "unexpected text");
        // Null only for "loop", whose branch does not use it; for the other keys the count check
        // above guarantees a second token.
        const Token* value = tokens.size() > 1 ? &tokens[1] : nullptr;
        if (key == "wave") {
            static const std::map<std::string_view, Wave> kWaves = {{"sine", Wave::kSine},
                                                                    {"square", Wave::kSquare},
                                                                    {"saw", Wave::kSaw},
                                                                    {"triangle", Wave::kTriangle},
                                                                    {"noise", Wave::kNoise}};
            const auto found = kWaves.find(value->text);
            if (found == kWaves.end()) {
                Fail(line, value->column,
                     "unknown wave '" + std::string(value->text) +
                         "' (sine, square, saw, triangle, noise)");
            }
            in.wave = found->second;
        } else if (key == "duty") {
            in.duty = NumberIn(*value, line, 1, 99, "the duty");
        } else if (key == "cycle") {
            in.cycle = NumberIn(*value, line, 2, 4096, "the cycle");
        } else if (key == "sweep") {
            // Neither frequency has to be the larger, so a sweep may rise or fall.
            in.sweep = {RealIn(tokens[1], line, 1, 20'000, "a sweep frequency"),
                        RealIn(tokens[2], line, 1, 20'000, "a sweep frequency")};
        } else if (key == "length") {
            const auto bytes = WholeNumber(value->text);
            if (!bytes || *bytes < 2)
                Fail(line, value->column, "the length must be a whole number from 2");
            // The ceiling is what the header can hold: 131070 bytes are 65535 words, the largest
            // 16-bit count.
            if (*bytes > kLongestSample) {
                Fail(line, value->column,
                     "sample too long: " + std::to_string(*bytes) + " bytes, at most 131070");
            }
            // The header stores length / 2, so an odd byte would not be counted there and the
            // following samples would be read one byte off.
            if (*bytes % 2)
                Fail(line, value->column, "the length must be even (samples are kept in words)");
            in.length = *bytes;
        } else if (key == "attack") {
            in.attackMs = RealIn(*value, line, 0, 10'000, "the attack");
        } else if (key == "decay") {
            in.decayMs = RealIn(*value, line, 0, 10'000, "the decay");
        } else if (key == "sustain") {
            in.sustain = NumberIn(*value, line, 0, 100, "the sustain");
        } else if (key == "release") {
            in.releaseMs = RealIn(*value, line, 0, 10'000, "the release");
        } else if (key == "lowpass") {
            in.lowpassHz = RealIn(*value, line, 10, 4'000, "the low-pass cut-off");
        } else if (key == "amplitude") {
            in.amplitude = NumberIn(*value, line, 0, 100, "the amplitude");
        } else if (key == "volume") {
            in.volume = NumberIn(*value, line, 0, 64, "the volume");
        } else if (key == "finetune") {
            // WholeNumber takes no plus sign, so it is removed first and "+3" reads as 3.
            const auto tune =
                WholeNumber(value->text[0] == '+' ? value->text.substr(1) : value->text);
            if (!tune || *tune < -8 || *tune > 7)
                Fail(line, value->column, "the finetune must be from -8 to 7");
            in.finetune = *tune;
        } else if (key == "loop") {
            in.loop = true;
        } else {
            Fail(line, tokens[0].column, "unknown instrument setting '" + std::string(key) + "'");
        }
    }

    void PatternLine(const std::vector<Token>& tokens, int line) {
        block_ = nullptr;
        if (tokens.size() < 2) Fail(line, tokens[0].column + 7, "the pattern needs a number");
        const int number = NumberIn(tokens[1], line, 0, kMostPatterns - 1, "a pattern number");
        // Checked before the source is looked up, so a pattern that names itself as its source is
        // reported as not defined yet.
        if (score_.patterns.count(number)) {
            Fail(line, tokens[1].column, "pattern " + std::to_string(number) + " is defined twice");
        }
        Pattern pattern{};
        copied_ = false;
        if (tokens.size() > 2) {
            if (tokens[2].text != "from" || tokens.size() != 4) {
                Fail(line, tokens[2].column, "expected 'from' and a pattern number");
            }
            const int source = NumberIn(tokens[3], line, 0, kMostPatterns - 1, "a pattern number");
            const auto found = score_.patterns.find(source);
            if (found == score_.patterns.end()) {
                Fail(line, tokens[3].column,
                     "pattern " + std::to_string(source) + " is not defined yet");
            }
            // A copy by value: rows given below change only the new pattern, and the source must
            // stand earlier in the text.
            pattern = found->second;
            copied_ = true;
        }
        // The map keeps the address stable, so RowLine can write through pattern_ while other
        // patterns are added.
        pattern_ = &(score_.patterns[number] = pattern);
        // One below the first row, so that row 0 passes the rising-order test in each new pattern.
        lastRow_ = -1;
    }

    // Cuts the line at its bars into the row number and one part per channel, with the column of
    // each part. For "00|C-2 01|||" the five parts begin at columns 1, 4, 11, 12 and 13, and the
    // last three are empty.
    void RowLine(std::string_view content, int line) {
        std::vector<std::pair<std::string_view, int>> parts; // text and its first column
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = content.find('|', start);
            parts.emplace_back(
                content.substr(start, bar == std::string_view::npos ? bar : bar - start),
                static_cast<int>(start) + 1);
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        // Exactly one token may stand before the first bar. Passing the part's own column keeps
        // error positions relative to the whole line.
        const auto rowTokens = Tokens(parts[0].first, line, parts[0].second);
        if (rowTokens.size() != 1)
            Fail(line, parts[0].second, "a row begins with its number and a '|'");
        const auto row = WholeNumber(rowTokens[0].text);
        if (!row) Fail(line, rowTokens[0].column, "a row number is a decimal number");
        if (*row >= kRows) {
            Fail(line, rowTokens[0].column, "more than 64 rows in a pattern (rows are 00 to 63)");
        }
        // Gaps are allowed: a skipped row stays empty, or keeps its copied content in a pattern
        // made with "from". A repeated row is rejected because the test includes equality.
        if (*row <= lastRow_) Fail(line, rowTokens[0].column, "rows must be given in rising order");
        lastRow_ = *row;
        // Four channels need five parts, the first being the row number, so empty cells still need
        // their bars.
        if (parts.size() != kChannels + 1) {
            Fail(line, parts.back().second,
                 "a row has " + std::to_string(kChannels) + " channels separated by '|'");
        }
        for (int channel = 0; channel < kChannels; ++channel) {
            const auto& [text, column] = parts[static_cast<std::size_t>(channel) + 1];
            const auto cellTokens = Tokens(text, line, column);
            Cell& cell =
                (*pattern_)[static_cast<std::size_t>(*row)][static_cast<std::size_t>(channel)];
            // Only a cell with no text at all is kept. Writing "---" clears a copied cell, because
            // it has a token and parses to a blank Cell.
            if (cellTokens.empty() && copied_) continue; // keeps the copied cell
            cell = ParseCell(cellTokens, line);
        }
    }

    // Fields are told apart by position, so an omitted one needs its placeholder when another
    // follows; trailing fields can be left out. "C-2 01 32" gives period 428, instrument 1, effect
    // 0xC and parameter 32.
    Cell ParseCell(const std::vector<Token>& tokens, int line) {
        Cell cell;
        if (tokens.size() > 4)
            Fail(line, tokens[4].column, "a cell holds note, instrument, volume, effect");
        if (tokens.size() > 0 && tokens[0].text != "---") {
            const auto period = PeriodOf(tokens[0].text);
            if (!period) {
                Fail(line, tokens[0].column,
                     "unknown note '" + std::string(tokens[0].text) +
                         "' (C-1 to B-3, or --- for none)");
            }
            cell.period = *period;
        }
        if (tokens.size() > 1 && tokens[1].text != "..") {
            const auto number = WholeNumber(tokens[1].text);
            // Only the range is tested here. Whether the instrument is really defined is left to
            // Check, through uses_.
            if (!number || *number < 1 || *number > mostInstruments_) {
                Fail(line, tokens[1].column,
                     "unknown instrument '" + std::string(tokens[1].text) + "'");
            }
            cell.instrument = *number;
            uses_.push_back({*number, line, tokens[1].column});
        }
        std::optional<int> volume;
        if (tokens.size() > 2 && tokens[2].text != "..") {
            volume = WholeNumber(tokens[2].text);
            if (!volume || *volume > 64) Fail(line, tokens[2].column, "a volume is 00 to 64");
            // A Cell has no volume field, so the volume column is stored as effect C. That takes
            // the cell's only effect slot, which is why a volume and an effect exclude each other.
            cell.effect = 0xC;
            cell.parameter = *volume;
        }
        if (tokens.size() > 3 && tokens[3].text != "...") {
            if (volume)
                Fail(line, tokens[3].column, "a cell has room for a volume or an effect, not both");
            Effect(tokens[3], line, cell);
        }
        return cell;
    }

    void Effect(const Token& token, int line, Cell& cell) {
        // The length is tested first, so shorter or longer hex numbers are refused. For "A04" the
        // code is 0xA04: effect 0xA, x 0, y 4 and parameter 0x04.
        const auto code = token.text.size() == 3 ? WholeNumber(token.text, 16) : std::nullopt;
        if (!code) Fail(line, token.column, "an effect is three hex digits, e.g. A04");
        const int effect = *code >> 8;
        const int x = (*code >> 4) & 0xF;
        const int y = *code & 0xF;
        const int parameter = *code & 0xFF;
        // Ends in Fail, so a rejected effect leaves this method before the cell is written.
        const auto outOfRange = [&](const std::string& why) {
            Fail(line, token.column, "effect " + std::string(token.text) + " out of range: " + why);
        };
        switch (effect) {
        case 0x8: outOfRange("effect 8 is not used in 4-channel modules"); break;
        case 0xA:
            if (x && y) outOfRange("a volume slide goes up or down, not both");
            break;
        // The order list may still grow or come later in the text, so the target is tested in
        // Check.
        case 0xB: jumps_.push_back({parameter, line, token.column}); break;
        case 0xC:
            // The parameter is hexadecimal here, so the limit of 64 is written C40, unlike the
            // volume column, which is decimal.
            if (parameter > 64) outOfRange("the volume is 00 to 40 (hex)");
            break;
        case 0xD:
            // The two digits are read as decimal: D32 means row 32 and is stored as 0x32. D1A
            // fails because y is 10, and D64 because 64 is not below kRows.
            if (x > 9 || y > 9 || x * 10 + y >= kRows) outOfRange("the row is written 00 to 63");
            break;
        case 0xF:
            if (parameter == 0) outOfRange("speed 0 would stop the song");
            break;
        default: break;
        }
        cell.effect = effect;
        cell.parameter = parameter;
    }

    // Each order line appends to the same list, so a long order can be spread over several lines.
    void OrderLine(const std::vector<Token>& tokens, int line) {
        if (tokens.size() < 2) Fail(line, tokens[0].column + 5, "the order needs pattern numbers");
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            // Tested before each push, so the list stops at 128 entries, a count that still fits
            // the single length byte in the module.
            if (score_.order.size() == kMostOrders)
                Fail(line, tokens[i].column, "more than 128 orders");
            const int number = NumberIn(tokens[i], line, 0, kMostPatterns - 1, "a pattern number");
            orderUses_.push_back({number, line, tokens[i].column});
            score_.order.push_back(number);
        }
    }

    // Resolves what the lines could only record. Problems are reported by kind, not by place: an
    // undefined instrument near the end is named before an undefined pattern near the top.
    void Check() {
        for (const Use& use : uses_) {
            if (!score_.instruments.count(use.number)) {
                Fail(use.line, use.column, "unknown instrument " + std::to_string(use.number));
            }
        }
        for (const Use& use : orderUses_) {
            if (!score_.patterns.count(use.number)) {
                Fail(use.line, use.column,
                     "the order names pattern " + std::to_string(use.number) +
                         ", which is not defined");
            }
        }
        // WriteModule depends on this, as it takes the largest entry of the order list without
        // testing for an empty one.
        if (score_.order.empty()) Fail(lastLine_, 1, "the score has no order list");
        for (const Use& jump : jumps_) {
            // Positions count from 0, so B05 needs at least six orders.
            if (jump.number >= static_cast<int>(score_.order.size())) {
                Fail(jump.line, jump.column, "position jump past the end of the order list");
            }
        }
    }

    int mostInstruments_;
    Score score_;
    // Points into score_.instruments while an instrument block is open, otherwise null. The map
    // owns the object.
    Instrument* block_ = nullptr;
    // The counterpart for score_.patterns; null means that a row line is an error.
    Pattern* pattern_ = nullptr;
    // Whether the open pattern began as a copy, which changes what an empty cell means in RowLine.
    bool copied_ = false;
    // Highest row given so far in the open pattern, or -1 before the first.
    int lastRow_ = -1;
    int lastLine_ = 1;
    std::vector<Use> uses_;
    std::vector<Use> orderUses_;
    std::vector<Use> jumps_;
};

} // namespace

// The returned Score owns its strings, so text may be released afterwards. On a fault the partly
// built score is discarded with the Parser. Only Failure is caught; other exceptions, such as one
// from a failed allocation, pass to the caller.
std::variant<Score, ScoreError> ParseScore(std::string_view text, int mostInstruments) {
    try {
        return Parser(mostInstruments).Run(text);
    } catch (const Failure& failure) {
        return failure.error;
    }
}

} // namespace morva::modc
