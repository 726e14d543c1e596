#include "runtime/render/HtmlText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using rt::HtmlText;
using rt::TextRun;

namespace {

// Runs in a compact form: bold "B(...)", italic "I(...)", both "BI(...)", a break "/".
std::string describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (r.lineBreak) {
            out += "/";
            continue;
        }
        std::string text = HtmlText::plainText({r});
        std::string style = std::string(r.bold ? "B" : "") + (r.italic ? "I" : "");
        out += style.empty() ? text : style + "(" + text + ")";
    }
    return out;
}

struct Case {
    const char* what;
    const char* html;
    const char* runs;
};

const Case kCases[] = {
    {"plain", "Carbon 12", "Carbon 12"},
    {"named entities", "&lt;&gt;&amp;&quot;&apos;&nbsp;", "<>&\"'\xC2\xA0"},
    {"numeric entities", "&#65;&#x42;&#X43;&#x20AC;", "ABC\xE2\x82\xAC"},
    {"bold", "a<B>b</B>c", "aB(b)c"},
    {"italic, lower case", "a<i>b</i>c", "aI(b)c"},
    {"bold italic overlapping", "<B>a<I>b</B>c</I>", "B(a)BI(b)I(c)"},
    {"nested bold stays bold to the outer close", "<B><b>a</B>b</b>c", "B(ab)c"},
    {"unclosed bold runs to the end", "<B>ab", "B(ab)"},
    {"breaks in every spelling", "a<BR>b<br/>c<Br />d", "a/b/c/d"},
    {"break keeps the style", "<B>a<BR>b</B>", "B(a)/B(b)"},
    {"newline characters break", "a\nb\r\nc\rd", "a/b/c/d"},
    {"numeric newline breaks too", "a&#10;b", "a/b"},
    {"unknown tag shown", "<font color=red>x</font>", "<font color=red>x</font>"},
    {"tag with attribute shown", "<B class=x>y</B>", "<B class=x>y</B>"},
    {"self-closed bold shown", "<B/>x", "<B/>x"},
    {"unmatched close shown, bold not flipped on", "a</B>b", "a</B>b"},
    {"unmatched italic close inside bold", "<B>a</I>b</B>", "B(a</I>b)"},
    {"close after its pair is unmatched", "<I>a</I></I>b", "I(a)</I>b"},
    {"unclosed <", "a<b", "a<b"},
    {"< at the end", "x<", "x<"},
    {"lone < and >", "1 < 2 > 0", "1 < 2 > 0"},
    {"stray &", "a & b", "a & b"},
    {"& at the end", "a&", "a&"},
    {"unknown entity", "&copy;x", "&copy;x"},
    {"entity without ;", "&amp x", "&amp x"},
    {"entities are case-sensitive", "&LT;", "&LT;"},
    {"numeric zero", "&#0;", "&#0;"},
    {"numeric surrogate", "&#xD800;", "&#xD800;"},
    {"numeric beyond Unicode", "&#x110000;", "&#x110000;"},
    {"numeric without digits", "&#;&#x;", "&#;&#x;"},
    {"numeric with junk", "&#12a;", "&#12a;"},
    {"escaped tags are text, not markup", "&lt;B&gt;x&lt;/B&gt;", "<B>x</B>"},
    {"UTF-8",
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE6\x97\xA5 \xF0\x9F\x98\x80",
     "Gr\xC3\xB6\xC3\x9F"
     "e \xE6\x97\xA5 \xF0\x9F\x98\x80"},
    {"invalid byte",
     "a\xFF"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"cut sequence keeps what follows", "a\xE2\x82<B>b</B>",
     "a\xEF\xBF\xBD\xEF\xBF\xBD"
     "B(b)"},
    {"overlong encoding", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"sequence cut at the end", "x\xF0\x9F", "x\xEF\xBF\xBD\xEF\xBF\xBD"},
};

}  // namespace

TEST(HtmlText, ParsesTagsEntitiesAndShowsEverythingElse) {
    for (const Case& c : kCases) {
        EXPECT_EQ(describe(HtmlText::parse(c.html)), c.runs) << c.what << ": " << c.html;
    }
}

TEST(HtmlText, DecodesEntitiesAsTheTextFieldsDoAndLeavesTagsAlone) {
    // The decoder the share texts use: the same entities as the text fields, tags untouched.
    for (const char* html : {"&lt;&gt;&amp;&quot;&apos;&nbsp;", "&#65;&#x42;&#X43;&#x20AC;",
                             "&#8230; &#0; &#xD800; &#12a; &copy; &amp &", "a&#10;b"})
        EXPECT_EQ(HtmlText::decodeEntities(html), HtmlText::plainText(HtmlText::parse(html)))
            << html;
    EXPECT_EQ(HtmlText::decodeEntities("<b>&#8230;</b>"), "<b>\xE2\x80\xA6</b>");
}

TEST(HtmlText, EmptyTextHasNoRuns) {
    EXPECT_TRUE(HtmlText::parse("").empty());
}

// Escaped plain text must come back exactly, whatever markup-like characters it holds.
TEST(HtmlText, EscapedPlainTextShowsExactly) {
    const std::string alphabet = "<>&;#x/bBiIrR0a ";
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        std::string plain;
        int n = int(rng() % 12);
        for (int k = 0; k < n; ++k) plain += alphabet[rng() % alphabet.size()];
        std::vector<TextRun> runs = HtmlText::parse(HtmlText::escape(plain));
        EXPECT_EQ(HtmlText::plainText(runs), plain);
        for (const TextRun& r : runs) EXPECT_FALSE(r.bold || r.italic || r.lineBreak) << plain;
    }
}

TEST(HtmlText, Utf8RoundTripsEveryCodePoint) {
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string s;
        HtmlText::appendUtf8(s, cp);
        size_t pos = 0;
        char32_t back = HtmlText::decodeUtf8(s, pos);
        if (back != cp || pos != s.size()) FAIL() << "U+" << std::hex << uint32_t(cp);
    }
}

TEST(HtmlText, ArbitraryBytesNeverFailAndLoseNoText) {
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes;
        int n = int(rng() % 40);
        for (int k = 0; k < n; ++k) bytes += char(rng() % 256);
        std::vector<TextRun> runs = HtmlText::parse(bytes);
        size_t chars = 0;
        for (const TextRun& r : runs) {
            chars += r.text.size();
            EXPECT_EQ(r.lineBreak, r.text.empty());
        }
        // Each character shown or tag consumed comes from at least one input byte.
        EXPECT_LE(chars, bytes.size());
    }
}
