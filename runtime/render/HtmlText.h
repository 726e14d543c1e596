// The text fields' markup: turns HTML text into styled runs and line breaks. Only <B>, <I>,
// <BR> (any case, <BR/> too) and the entities (the XML five, &nbsp;, numeric &#NN; / &#xNN;)
// are markup; everything else, unmatched closing tags included, is kept as the characters it is
// made of. Input is UTF-8; invalid bytes become U+FFFD. Never fails, whatever the bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct TextRun {
    std::u32string text;
    bool bold = false;
    bool italic = false;
    bool lineBreak = false;  // a break before the next run; its text is empty
    bool operator==(const TextRun&) const = default;
};

class HtmlText {
  public:
    // Runs of HTML text; adjacent characters of the same style share a run. A newline
    // character (LF, CR or CRLF) breaks the line as <BR> does.
    static std::vector<TextRun> parse(std::string_view html);
    // The HTML text that shows `plain` exactly: &, < and > escaped.
    static std::string escape(std::string_view plain);
    // The plain text of runs, breaks as "\n", in UTF-8.
    static std::string plainText(const std::vector<TextRun>& runs);
    // `text` with its entities decoded (to UTF-8) and nothing else changed: the one decoder
    // of text fields and share texts alike. A malformed entity stays as written.
    static std::string decodeEntities(std::string_view text);
    // The entity starting at s[pos] == '&', if well formed: its code point and its length.
    static bool matchEntity(std::string_view s, size_t pos, char32_t& cp, size_t& len);

    // One code point of UTF-8 at `pos` (advanced past it); U+FFFD for a byte that does not
    // start a well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut short).
    static char32_t decodeUtf8(std::string_view s, size_t& pos);
    static void appendUtf8(std::string& out, char32_t cp);
};

}  // namespace rt
