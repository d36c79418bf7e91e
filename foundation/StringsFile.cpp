// StringsFile: a small recursive-descent reader with line-based recovery.
#include "foundation/StringsFile.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "foundation/TextCodec.h"

namespace velmora {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    StringsFile::Result run() {
        StringsFile::Result result;
        while (skipSpaceAndComments()) {
            const size_t start = pos_;
            const size_t startLine = line_;
            StringsFile::Entry entry;
            if (readEntry(entry)) {
                entry.line = startLine;
                result.entries.push_back(std::move(entry));
            } else {
                result.malformedLines.push_back(startLine);
                recoverAfter(start, startLine);
            }
        }
        if (unterminatedComment_) result.malformedLines.push_back(unterminatedCommentLine_);
        return result;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }

    // Skips blanks and comments; false at the end of the text.
    bool skipSpaceAndComments() {
        while (!atEnd()) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else if (c == '/' && peek(1) == '*') {
                const size_t commentLine = line_;
                advance();
                advance();
                while (!atEnd() && !(peek() == '*' && peek(1) == '/')) advance();
                if (atEnd()) {
                    unterminatedComment_ = true;
                    unterminatedCommentLine_ = commentLine;
                    return false;
                }
                advance();
                advance();
            } else {
                return true;
            }
        }
        return false;
    }

    bool expect(char c) {
        if (!skipSpaceAndComments() || peek() != c) return false;
        advance();
        return true;
    }

    bool readEntry(StringsFile::Entry& entry) {
        auto key = readQuoted();
        if (!key || !expect('=')) return false;
        if (!skipSpaceAndComments()) return false;
        auto value = readQuoted();
        if (!value || !expect(';')) return false;
        entry.key = std::move(*key);
        entry.value = std::move(*value);
        return true;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after \u or \U; none when they are not there.
    std::optional<char16_t> readHex4() {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(peek());
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(d);
            advance();
        }
        return static_cast<char16_t>(value);
    }

    // A quoted string at the current position, escapes resolved; none when malformed.
    std::optional<std::string> readQuoted() {
        if (peek() != '"' || atEnd()) return std::nullopt;
        advance();
        std::string out;
        std::u16string pendingUnits;  // \u escapes, joined into surrogate pairs before output
        const auto flushUnits = [&] {
            out += TextCodec::toUtf8(pendingUnits);
            pendingUnits.clear();
        };
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                advance();
                flushUnits();
                // Whatever bytes the file held, the table keeps whole UTF-8.
                return TextCodec::fromCodePoints(TextCodec::toCodePoints(out));
            }
            advance();
            if (c != '\\') {
                flushUnits();
                out += c;
                continue;
            }
            if (atEnd()) return std::nullopt;
            const char e = peek();
            advance();
            if (e == 'u' || e == 'U') {
                const auto unit = readHex4();
                if (!unit) return std::nullopt;
                pendingUnits += *unit;
                continue;
            }
            flushUnits();
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case '0':
                    out += '\0';
                    break;
                default:
                    out += e;
                    break;  // \" \\ \' and any other character stand for themselves
            }
        }
        return std::nullopt;
    }

    // Continues after the end of the line on which a malformed entry started.
    void recoverAfter(size_t start, size_t startLine) {
        const size_t newline = text_.find('\n', start);
        pos_ = newline == std::string_view::npos ? text_.size() : newline + 1;
        line_ = startLine + 1;
    }

    std::string_view text_;
    size_t pos_ = 0;
    size_t line_ = 1;
    bool unterminatedComment_ = false;
    size_t unterminatedCommentLine_ = 0;
};

}  // namespace

std::unordered_map<std::string, std::string> StringsFile::Result::table() const {
    std::unordered_map<std::string, std::string> map;
    for (const Entry& e : entries) map.insert_or_assign(e.key, e.value);
    return map;
}

StringsFile::Result StringsFile::parse(std::string_view text) {
    return Reader(text).run();
}

StringsFile::Result StringsFile::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str());
}

}  // namespace velmora
