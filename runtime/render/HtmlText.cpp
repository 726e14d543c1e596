#include "runtime/render/HtmlText.h"

namespace rt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

enum class Tag { None, BoldOn, BoldOff, ItalicOn, ItalicOff, Break };

// The tag starting at s[pos] == '<', if it is one of ours; `len` is its length.
Tag matchTag(std::string_view s, size_t pos, size_t& len) {
    constexpr size_t kLongest = 6;                   // "<br />"
    size_t end = s.substr(pos, kLongest).find('>');  // a bounded look, so "<<<<" stays linear
    if (end == std::string_view::npos) return Tag::None;
    end += pos;
    std::string name;
    for (size_t i = pos + 1; i < end; ++i) {
        char c = s[i];
        name += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    len = end - pos + 1;
    if (name == "b") return Tag::BoldOn;
    if (name == "/b") return Tag::BoldOff;
    if (name == "i") return Tag::ItalicOn;
    if (name == "/i") return Tag::ItalicOff;
    if (name == "br" || name == "br/" || name == "br /") return Tag::Break;
    return Tag::None;
}

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool HtmlText::matchEntity(std::string_view s, size_t pos, char32_t& cp, size_t& len) {
    constexpr size_t kLongest = 10;  // "&#x10FFFF;"
    size_t end = s.substr(pos, kLongest).find(';');
    if (end == std::string_view::npos) return false;
    end += pos;
    std::string_view name = s.substr(pos + 1, end - pos - 1);
    len = end - pos + 1;
    struct Named {
        const char* name;
        char32_t cp;
    };
    static const Named kNamed[] = {{"lt", '<'},   {"gt", '>'},    {"amp", '&'},
                                   {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    for (const Named& n : kNamed) {
        if (name == n.name) {
            cp = n.cp;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') return false;
    bool hex = name[1] == 'x' || name[1] == 'X';
    size_t first = hex ? 2 : 1;
    if (first >= name.size()) return false;
    uint32_t v = 0;
    for (size_t i = first; i < name.size(); ++i) {
        int d = digitValue(name[i], hex);
        if (d < 0) return false;
        v = v * (hex ? 16 : 10) + uint32_t(d);
        if (v > 0x10FFFF) return false;
    }
    if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
    cp = v;
    return true;
}

std::string HtmlText::decodeEntities(std::string_view text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        size_t len = 0;
        if (text[pos] == '&' && matchEntity(text, pos, cp, len)) {
            appendUtf8(out, cp);
            pos += len;
        } else {
            out += text[pos++];
        }
    }
    return out;
}

namespace {

// Collects characters into runs of one style, turning newlines into breaks.
class RunBuilder {
  public:
    void add(char32_t cp, bool bold, bool italic) {
        if (cp == '\n' || cp == '\r') {
            bool crlf = cp == '\n' && lastWasCr_;  // CRLF is one break
            if (!crlf) lineBreak();
            lastWasCr_ = cp == '\r';
            return;
        }
        lastWasCr_ = false;
        if (runs_.empty() || runs_.back().lineBreak || runs_.back().bold != bold ||
            runs_.back().italic != italic)
            runs_.push_back(TextRun{{}, bold, italic, false});
        runs_.back().text += cp;
    }
    void addAscii(std::string_view s, bool bold, bool italic) {
        for (char c : s) add(char32_t(static_cast<unsigned char>(c)), bold, italic);
    }
    void lineBreak() {
        lastWasCr_ = false;
        runs_.push_back(TextRun{{}, false, false, true});
    }
    std::vector<TextRun> take() { return std::move(runs_); }

  private:
    std::vector<TextRun> runs_;
    bool lastWasCr_ = false;
};

}  // namespace

std::vector<TextRun> HtmlText::parse(std::string_view html) {
    RunBuilder out;
    int boldDepth = 0, italicDepth = 0;  // nesting: <B><B>x</B>y</B> keeps y bold
    size_t pos = 0;
    while (pos < html.size()) {
        bool bold = boldDepth > 0, italic = italicDepth > 0;
        char c = html[pos];
        size_t len = 0;
        if (c == '<') {
            Tag tag = matchTag(html, pos, len);
            bool used = true;
            switch (tag) {
                case Tag::BoldOn:
                    ++boldDepth;
                    break;
                case Tag::ItalicOn:
                    ++italicDepth;
                    break;
                case Tag::BoldOff:
                    used = boldDepth > 0;
                    if (used) --boldDepth;
                    break;
                case Tag::ItalicOff:
                    used = italicDepth > 0;
                    if (used) --italicDepth;
                    break;
                case Tag::Break:
                    out.lineBreak();
                    break;
                case Tag::None:
                    used = false;
                    break;
            }
            if (used) {
                pos += len;
                continue;
            }
            // Not markup (or an unmatched close): shown as typed.
            if (tag != Tag::None) {
                out.addAscii(html.substr(pos, len), bold, italic);
                pos += len;
                continue;
            }
        } else if (c == '&') {
            char32_t cp = 0;
            if (matchEntity(html, pos, cp, len)) {
                out.add(cp, bold, italic);
                pos += len;
                continue;
            }
        }
        out.add(decodeUtf8(html, pos), bold, italic);
    }
    return out.take();
}

std::string HtmlText::escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string HtmlText::plainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (r.lineBreak) out += '\n';
        for (char32_t cp : r.text) appendUtf8(out, cp);
    }
    return out;
}

char32_t HtmlText::decodeUtf8(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra;
    char32_t cp, min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // A sequence that breaks off replaces only its lead byte, so what follows is kept.
    for (int i = 1; i <= extra; ++i) {
        if (pos + size_t(i) >= s.size() || (byte(pos + size_t(i)) & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(pos + size_t(i)) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += size_t(extra) + 1;
    return cp;
}

void HtmlText::appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace rt
