// Word wrapping and shrinking of styled text.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/FontMetrics.h"

namespace velmora::platform::ui {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

struct Piece {
    size_t begin, end;  // bytes of one style within one token
    Font font;
    Colour colour;
};

// A word with the spaces after it, or a line break.
struct Token {
    std::vector<Piece> pieces;
    bool lineBreak = false;
};

Font scaled(Font f, double scale) {
    f.size *= scale;
    return f;
}

std::vector<Token> tokenize(const StyledText& st, const TextStyle& style, double scale) {
    const std::string& s = st.text;
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < s.size()) {
        Token tok;
        if (s[i] == '\n') {
            tok.lineBreak = true;
            tokens.push_back(tok);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
        size_t spaces = end;
        while (spaces < s.size() && s[spaces] == ' ') ++spaces;
        // Split the token where the attributes change.
        size_t start = i;
        for (size_t b = i; b <= spaces; ++b) {
            const bool boundary =
                b == spaces || (b > start && !(st.attributesAt(b) == st.attributesAt(start)));
            if (!boundary) continue;
            const TextAttributes a = st.attributesAt(start);
            tok.pieces.push_back({start, b, scaled(a.font ? *a.font : style.font, scale),
                                  a.foreground ? *a.foreground : style.colour});
            start = b;
        }
        tokens.push_back(std::move(tok));
        i = spaces;
    }
    return tokens;
}

// The runs a line draws: neighbouring pieces of one style joined, trailing spaces dropped (they
// do not count towards the width the line is aligned by), each run measured whole. A run is drawn
// as one string, and kerning and rounding make it wider or narrower than the sum of its words, so
// wrapping and truncation must judge the very width that is drawn.
std::vector<TextRun> measuredRuns(const std::string& s, const std::vector<const Piece*>& pieces) {
    std::vector<TextRun> runs;
    for (const Piece* p : pieces) {
        const std::string text = s.substr(p->begin, p->end - p->begin);
        if (!runs.empty() && runs.back().font == p->font && runs.back().colour == p->colour)
            runs.back().text += text;
        else
            runs.push_back({text, p->font, p->colour, 0, 0});
    }
    while (!runs.empty()) {
        std::string& text = runs.back().text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty()) break;
        runs.pop_back();
    }
    const FontMetrics& m = FontMetrics::current();
    double x = 0;
    for (TextRun& r : runs) {
        r.x = x;
        r.width = m.textWidth(r.text, r.font);
        x += r.width;
    }
    return runs;
}

double drawnWidth(const std::vector<TextRun>& runs) {
    return runs.empty() ? 0 : runs.back().x + runs.back().width;
}

void finishLine(TextLine& line, const std::string& s, const std::vector<const Piece*>& pieces,
                const TextStyle& style, double scale) {
    const FontMetrics& m = FontMetrics::current();
    for (const Piece* p : pieces) {
        line.height = std::max(line.height, m.lineHeight(p->font));
        line.ascent = std::max(line.ascent, m.ascent(p->font));
    }
    line.runs = measuredRuns(s, pieces);
    line.width = drawnWidth(line.runs);
    if (line.height == 0) {
        const Font f = scaled(style.font, scale);
        line.height = m.lineHeight(f);
        line.ascent = m.ascent(f);
    }
}

void truncateTail(TextLine& line, double maxWidth) {
    const FontMetrics& m = FontMetrics::current();
    if (line.runs.empty()) return;
    TextRun& last = line.runs.back();
    const double ellipsis = m.textWidth(kEllipsis, last.font);
    while (maxWidth > 0 && !line.runs.empty() &&
           line.runs.back().x + line.runs.back().width + ellipsis > maxWidth) {
        TextRun& r = line.runs.back();
        if (r.text.empty()) {
            line.runs.pop_back();
            continue;
        }
        // Drop one code point from the end.
        size_t cut = r.text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(r.text[cut]) & 0xC0) == 0x80) --cut;
        r.text.erase(cut);
        r.width = m.textWidth(r.text, r.font);
    }
    if (line.runs.empty()) return;
    line.runs.back().text += kEllipsis;
    line.runs.back().width = m.textWidth(line.runs.back().text, line.runs.back().font);
    line.width = line.runs.back().x + line.runs.back().width;
}

double tokenWidth(const std::string& s, const Token& tok) {
    std::vector<const Piece*> pieces;
    for (const Piece& p : tok.pieces) pieces.push_back(&p);
    return drawnWidth(measuredRuns(s, pieces));
}

// The bytes [from, to) of a token, its pieces cut to them.
Token slice(const Token& tok, size_t from, size_t to) {
    Token part;
    for (const Piece& p : tok.pieces) {
        const size_t begin = std::max(p.begin, from), end = std::min(p.end, to);
        if (begin < end) part.pieces.push_back({begin, end, p.font, p.colour});
    }
    return part;
}

// Where a long word reads best broken: after a folder's separator, else inside a name.
constexpr const char* kBreaksAfter[] = {"/\\", ".-_"};

// How many bytes of `tok` (from `from`) go on one line of `maxWidth`: as many code points as
// fit, ending after a separator (kBreaksAfter, in that order) when one is in their second
// half, and at least one code point.
size_t fittingBytes(const std::string& s, const Token& tok, size_t from, double maxWidth) {
    const size_t end = tok.pieces.back().end;
    std::vector<size_t> cuts;  // code point ends after `from`
    for (size_t at = from + 1; at <= end; ++at)
        if (at == end || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) cuts.push_back(at);
    size_t lo = 0, hi = cuts.size() - 1;  // cuts[lo] always kept; find the last that fits
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (tokenWidth(s, slice(tok, from, cuts[mid])) <= maxWidth + 1e-9)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo + 1 == cuts.size()) return end - from;  // the rest fits whole
    for (const char* separators : kBreaksAfter)
        for (size_t i = lo + 1; i-- > lo / 2;)
            if (std::string_view(separators).find(s[cuts[i] - 1]) != std::string_view::npos)
                return cuts[i] - from;
    return cuts[lo] - from;
}

// A word wider than the whole line (a path, a long file name) is broken over as many lines
// as it needs rather than cut, preferably after a separator.
std::vector<Token> brokenToFit(const std::string& s, std::vector<Token> tokens, double maxWidth,
                               bool& broke) {
    std::vector<Token> fitted;
    for (Token& tok : tokens) {
        if (tok.lineBreak || tok.pieces.empty() || tokenWidth(s, tok) <= maxWidth + 1e-9) {
            fitted.push_back(std::move(tok));
            continue;
        }
        broke = true;
        const size_t end = tok.pieces.back().end;
        for (size_t from = tok.pieces.front().begin; from < end;) {
            const size_t to = from + fittingBytes(s, tok, from, maxWidth);
            fitted.push_back(slice(tok, from, to));
            if (to < end) fitted.push_back(Token{{}, true});
            from = to;
        }
    }
    return fitted;
}

TextLayoutResult layoutAt(const StyledText& st, const TextStyle& style, double maxWidth, double scale) {
    TextLayoutResult result;
    result.fontScale = scale;
    const bool wraps = style.numberOfLines != 1 && maxWidth > 0;
    auto tokens = tokenize(st, style, scale);
    if (wraps) tokens = brokenToFit(st.text, std::move(tokens), maxWidth, result.wordBroken);
    std::vector<std::vector<const Piece*>> lines(1);
    for (const Token& tok : tokens) {
        if (tok.lineBreak) {
            lines.emplace_back();
            continue;
        }
        std::vector<const Piece*> candidate = lines.back();
        for (const Piece& p : tok.pieces) candidate.push_back(&p);
        if (wraps && !lines.back().empty() &&
            drawnWidth(measuredRuns(st.text, candidate)) > maxWidth + 1e-9) {
            lines.emplace_back();
            for (const Piece& p : tok.pieces) lines.back().push_back(&p);
        } else {
            lines.back() = std::move(candidate);
        }
    }
    const size_t limit = style.numberOfLines > 0 ? static_cast<size_t>(style.numberOfLines) : lines.size();
    for (size_t i = 0; i < lines.size() && i < limit; ++i) {
        TextLine line;
        finishLine(line, st.text, lines[i], style, scale);
        result.lines.push_back(std::move(line));
    }
    const bool cut = lines.size() > limit;
    if (!result.lines.empty() && (cut || (maxWidth > 0 && result.lines.back().width > maxWidth))) {
        result.truncated = true;
    }
    for (const TextLine& l : result.lines) {
        result.size.width = std::max(result.size.width, l.width);
        result.size.height += l.height;
    }
    return result;
}

bool fits(const TextLayoutResult& r, double maxWidth, double maxHeight) {
    // A smaller font is tried before a word is broken.
    if (r.truncated || r.wordBroken) return false;
    if (maxWidth > 0 && r.size.width > maxWidth + 1e-9) return false;
    return !(maxHeight > 0 && r.size.height > maxHeight + 1e-9);
}

}  // namespace

TextLayoutResult layoutText(const StyledText& st, const TextStyle& style, double maxWidth, double maxHeight) {
    TextLayoutResult r = layoutAt(st, style, maxWidth, 1);
    if (style.adjustsFontSizeToFitWidth && style.minimumScaleFactor > 0 && style.minimumScaleFactor < 1) {
        double scale = 1;
        while (!fits(r, maxWidth, maxHeight) && scale > style.minimumScaleFactor) {
            scale = std::max(style.minimumScaleFactor, scale - 0.05);
            r = layoutAt(st, style, maxWidth, scale);
        }
    }
    if (maxWidth > 0) {
        for (TextLine& line : r.lines)
            if (line.width > maxWidth + 1e-9) truncateTail(line, maxWidth);
    }
    if (r.truncated && !r.lines.empty() && r.lines.back().runs.size() &&
        r.lines.back().runs.back().text.find(kEllipsis) == std::string::npos) {
        truncateTail(r.lines.back(),
                     maxWidth > 0 ? std::max(0.0, maxWidth - 1e-9) : r.lines.back().width + 1e9);
    }
    return r;
}

}  // namespace velmora::platform::ui
