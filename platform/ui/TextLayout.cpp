// Word wrapping and shrinking of styled text.
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"

namespace velmora::platform::ui {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

struct Piece {
    size_t begin, end;  // bytes of one style within one token
    Font font;
    Colour colour;
    double width;
};

struct Token {
    std::vector<Piece> pieces;
    double width = 0;
    double trailingSpace = 0;  // width of the spaces at its end
    bool lineBreak = false;
};

Font scaled(Font f, double scale) {
    f.size *= scale;
    return f;
}

std::vector<Token> tokenize(const StyledText& st, const TextStyle& style, double scale) {
    const FontMetrics& m = FontMetrics::current();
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
            const bool boundary = b == spaces || (b > start && !(st.attributesAt(b) == st.attributesAt(start)));
            if (!boundary) continue;
            const TextAttributes a = st.attributesAt(start);
            Piece p{start, b, scaled(a.font ? *a.font : style.font, scale), a.foreground ? *a.foreground : style.colour, 0};
            p.width = m.textWidth(std::string_view(s).substr(start, b - start), p.font);
            tok.width += p.width;
            tok.pieces.push_back(p);
            start = b;
        }
        if (spaces > end && !tok.pieces.empty()) {
            const Piece& last = tok.pieces.back();
            tok.trailingSpace = m.textWidth(std::string_view(s).substr(end, spaces - end), last.font);
        }
        tokens.push_back(std::move(tok));
        i = spaces;
    }
    return tokens;
}

void finishLine(TextLine& line, const std::string& s, const std::vector<const Piece*>& pieces, const TextStyle& style,
                double scale) {
    const FontMetrics& m = FontMetrics::current();
    double x = 0;
    for (const Piece* p : pieces) {
        if (!line.runs.empty() && line.runs.back().font == p->font && line.runs.back().colour == p->colour &&
            line.runs.back().x + line.runs.back().width == x) {
            line.runs.back().text += s.substr(p->begin, p->end - p->begin);
            line.runs.back().width += p->width;
        } else {
            line.runs.push_back({s.substr(p->begin, p->end - p->begin), p->font, p->colour, x, p->width});
        }
        x += p->width;
        line.height = std::max(line.height, m.lineHeight(p->font));
        line.ascent = std::max(line.ascent, m.ascent(p->font));
    }
    // Trailing spaces do not count towards the width the line is aligned by.
    while (!line.runs.empty() && !line.runs.back().text.empty() && line.runs.back().text.back() == ' ') {
        TextRun& r = line.runs.back();
        r.text.pop_back();
        r.width = m.textWidth(r.text, r.font);
        if (r.text.empty()) line.runs.pop_back();
    }
    line.width = line.runs.empty() ? 0 : line.runs.back().x + line.runs.back().width;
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
    while (maxWidth > 0 && !line.runs.empty() && line.runs.back().x + line.runs.back().width + ellipsis > maxWidth) {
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

TextLayoutResult layoutAt(const StyledText& st, const TextStyle& style, double maxWidth, double scale) {
    TextLayoutResult result;
    result.fontScale = scale;
    const auto tokens = tokenize(st, style, scale);
    const bool wraps = style.numberOfLines != 1 && maxWidth > 0;
    std::vector<std::vector<const Piece*>> lines(1);
    double width = 0;
    for (const Token& tok : tokens) {
        if (tok.lineBreak) {
            lines.emplace_back();
            width = 0;
            continue;
        }
        if (wraps && width > 0 && width + tok.width - tok.trailingSpace > maxWidth) {
            lines.emplace_back();
            width = 0;
        }
        for (const Piece& p : tok.pieces) lines.back().push_back(&p);
        width += tok.width;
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
    if (r.truncated) return false;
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
        truncateTail(r.lines.back(), maxWidth > 0 ? std::max(0.0, maxWidth - 1e-9) : r.lines.back().width + 1e9);
    }
    return r;
}

}  // namespace velmora::platform::ui
