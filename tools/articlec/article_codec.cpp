#include "tools/articlec/article_codec.h"

#include <cstdio>

namespace morva::articlec {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(text); // a last line without its LF still counts
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string CharacterProblem(char32_t cp) {
    std::string text = "character ";
    if (cp >= 0x20 && cp != 0x7F) {
        text += '\'';
        AppendUtf8(text, cp);
        text += "' ";
    }
    text += "(" + CodePointName(cp) + ") is not in the font";
    if (const auto hint = ReplacementHint(cp); !hint.empty())
        text += std::string(": ") + std::string(hint);
    return text;
}

std::string Format(const char* pattern, long a, long b = 0, long c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

} // namespace

std::string Diagnostic::Text() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    if (line > 0 && column > 0) text += ":" + std::to_string(column);
    return text + ": " + message;
}

std::optional<EncodedArticle> EncodeArticle(std::string_view fileName, std::string_view source,
                                            const ArticleEntry& entry, const GlyphLookup& glyphs,
                                            std::vector<Diagnostic>& problems) {
    const auto before = problems.size();
    const std::string file(fileName);
    const auto lines = SplitLines(source);
    std::vector<std::uint8_t> bytes;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNumber = static_cast<int>(n) + 1;
        const auto decoded = DecodeUtf8(lines[n]);
        for (const auto& ch : decoded.chars) {
            const auto code = Cp437FromUnicode(ch.codePoint);
            const auto glyph = code ? glyphs.GlyphOf(*code) : std::nullopt;
            if (glyph) {
                bytes.push_back(*glyph);
            } else {
                problems.push_back({file, lineNumber, ch.column, CharacterProblem(ch.codePoint)});
            }
        }
        if (decoded.badColumn) {
            problems.push_back({file, lineNumber, *decoded.badColumn, "not valid UTF-8"});
        } else if (decoded.chars.size() > static_cast<std::size_t>(kLineGlyphs)) {
            problems.push_back(
                {file, lineNumber, kLineGlyphs + 1,
                 Format("line is %ld characters long, at most %ld may stand in a line",
                        static_cast<long>(decoded.chars.size()), static_cast<long>(kLineGlyphs))});
        }
        bytes.push_back(kLineEndMark);
    }
    bytes.push_back(kArticleEndMark);

    const auto needed = static_cast<std::size_t>(entry.lastTopLine) + kWindowLines;
    if (lines.size() != needed) {
        problems.push_back(
            {file, 0, 0,
             Format("has %ld lines, the article needs exactly %ld (last top line %ld + 22)",
                    static_cast<long>(lines.size()), static_cast<long>(needed),
                    entry.lastTopLine)});
    }
    if (bytes.size() > entry.length) {
        problems.push_back({file, 0, 0,
                            Format("needs %ld bytes, %ld more than its slot of %ld",
                                   static_cast<long>(bytes.size()),
                                   static_cast<long>(bytes.size() - entry.length), entry.length)});
    }
    if (problems.size() != before) return std::nullopt;
    EncodedArticle article;
    article.used = bytes.size();
    article.slot = std::move(bytes);
    article.slot.resize(entry.length, 0);
    return article;
}

std::optional<std::string> DecodeArticle(std::string_view name, std::span<const std::uint8_t> slot,
                                         const GlyphLookup& glyphs,
                                         std::vector<Diagnostic>& problems) {
    const std::string file(name);
    std::string text;
    std::size_t p = 0;
    int lineNumber = 1;
    std::size_t lineLength = 0;
    auto fail = [&](const std::string& message) {
        problems.push_back({file, lineNumber, 0,
                            message + Format(" (byte %ld of the article)", static_cast<long>(p))});
        return std::nullopt;
    };
    if (slot.empty()) return fail("the article has no bytes");
    for (;;) {
        if (p >= slot.size()) return fail("the article ends without its end mark 254");
        const auto b = slot[p];
        if (b == kLineEndMark) {
            text += '\n';
            ++p;
            if (p < slot.size() && slot[p] == kArticleEndMark) return text;
            ++lineNumber;
            lineLength = 0;
            continue;
        }
        if (b >= kGlyphCount) return fail(Format("byte %ld is no glyph", b));
        const auto unicode = UnicodeFromCp437(glyphs.CodeOf(b));
        if (!unicode) return fail(Format("glyph %ld has no character in a source text", b));
        if (++lineLength > kLineGlyphs)
            return fail(Format("line is longer than %ld glyphs", long{kLineGlyphs}));
        AppendUtf8(text, *unicode);
        ++p;
    }
}

} // namespace morva::articlec
