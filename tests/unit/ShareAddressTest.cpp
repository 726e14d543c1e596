// The addresses a share is handed over in: exact encodings (CRLF line breaks, UTF-8 bytes,
// nothing in a value able to start a parameter or header of its own), HTML bodies read as
// plain text, and the mailto: form check that admits what the builder makes and nothing
// looser.
#include <gtest/gtest.h>

#include "runtime/share/ShareAddress.h"

using rt::ShareAddress;
using Mail = rt::SocialSharing::Mail;

TEST(ShareAddress, MailAddresses) {
    struct Case {
        Mail mail;
        const char* address;
    };
    const Case cases[] = {
        {{"", "Hi there", "Line one\nLine two\r\nthree\rfour", false, nullptr},
         "mailto:?subject=Hi%20there&body=Line%20one%0D%0ALine%20two%0D%0Athree%0D%0Afour"},
        {{"", "It\xE2\x80\x99s 100%", "", false, nullptr}, "mailto:?subject=It%E2%80%99s%20100%25"},
        {{"a@example.org,b@example.org", "", "", false, nullptr},
         "mailto:a@example.org,b@example.org"},
        {{"J\xC3\xB6rg <j@example.org>", "", "", false, nullptr},
         "mailto:J%C3%B6rg%20%3Cj@example.org%3E"},
        // A recipient cannot smuggle in a header of its own, nor a subject its own body.
        {{"a@example.org?bcc=x@evil.example", "s&body=x", "", false, nullptr},
         "mailto:a@example.org%3Fbcc%3Dx@evil.example?subject=s%26body%3Dx"},
        {{"", "",
          "<p>Try <b>this</b> &amp; that</p><p><a href=\"https://example.org/a?x=e\">here</a></p>",
          true, nullptr},
         "mailto:?body=Try%20this%20%26%20that%0D%0A%0D%0Ahere%20%28https%3A%2F%2Fexample.org%2Fa%"
         "3Fx%3De%29"},
    };
    for (const Case& c : cases) {
        std::string address = ShareAddress::mail(c.mail);
        EXPECT_EQ(address, c.address);
        EXPECT_TRUE(ShareAddress::isMailAddress(address)) << address;
    }
}

TEST(ShareAddress, WebShareAddresses) {
    EXPECT_EQ(ShareAddress::tweet("Try it \xE2\x80\x99s great https://example.org/P?x=e", ""),
              "https://twitter.com/intent/"
              "tweet?text=Try%20it%20%E2%80%99s%20great%20https%3A%2F%2Fexample.org%2FP%3Fx%3De");
    EXPECT_EQ(ShareAddress::tweet("a&url=https://evil.example", "https://example.org/P?x=e&y=1"),
              "https://twitter.com/intent/tweet?text=a%26url%3Dhttps%3A%2F%2Fevil.example"
              "&url=https%3A%2F%2Fexample.org%2FP%3Fx%3De%26y%3D1");
    EXPECT_EQ(ShareAddress::facebook("https://example.org/Periodic-Table?x=e"),
              "https://www.facebook.com/sharer/"
              "sharer.php?u=https%3A%2F%2Fexample.org%2FPeriodic-Table%3Fx%3De");
}

TEST(ShareAddress, MailFormCheck) {
    for (const char* ok :
         {"mailto:", "mailto:a@b.org", "mailto:?subject=a%20b&body=%0D%0A", "mailto:a@b,c@d"})
        EXPECT_TRUE(ShareAddress::isMailAddress(ok)) << ok;
    for (const char* bad : {"", "mailto", "MAILTO:a@b.org", "https://example.org", " mailto:a@b",
                            "mailto:a b", "mailto:a%2", "mailto:a%zz", "mailto:a\n", "mailto:a;b",
                            "mailto:a'b", "mailto:$(id)", "mailto:a#b", "mailto:a/b"})
        EXPECT_FALSE(ShareAddress::isMailAddress(bad)) << bad;
    // Whatever the texts hold, the builder's output passes the check.
    std::string awkward = "\"'`$(id);|&<>\\ \t\r\n%#?=\x01\x7F\xFF";
    EXPECT_TRUE(ShareAddress::isMailAddress(
        ShareAddress::mail({awkward, awkward, awkward, false, nullptr})));
    EXPECT_TRUE(ShareAddress::isMailAddress(
        ShareAddress::mail({awkward, awkward, awkward, true, nullptr})));
}

TEST(ShareAddress, HtmlReadsAsPlainText) {
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"  many   spaces\n\tand\nlines  ", "many spaces and lines"},
        {"<p>One</p><p>Two</p>", "One\n\nTwo"},
        {"<P>One</P>\n  <P>Two</P>\n", "One\n\nTwo"},
        {"a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
        {"<b>Bold</b> and <i>italic</i>", "Bold and italic"},
        {"&lt;b&gt; &amp;amp; &quot;q&quot; &apos;a&apos; x&nbsp;y &copy;",
         "<b> &amp; \"q\" 'a' x y &copy;"},
        {"Go <a href=\"https://example.org/\">https://example.org/</a> now",
         "Go https://example.org/ now"},
        {"Learn more at <a href='https://example.org/?a=1&amp;b=2'>example.org</a>",
         "Learn more at example.org (https://example.org/?a=1&b=2)"},
        {"<a class=\"x\" HREF=\"https://example.org/\">site</a>.", "site (https://example.org/)."},
        {"<a>no address</a>", "no address"},
        {"1 < 2 and no tag", "1 < 2 and no tag"},
        {"<p></p><br>", ""},
        // Numeric entities as text fields decode them; malformed ones stay as written.
        {"Wait&#8230; &#x2014; <a href=\"https://example.org/?a=1&#38;b=2\">here</a>",
         "Wait\xE2\x80\xA6 \xE2\x80\x94 here (https://example.org/?a=1&b=2)"},
        {"&#0; &#xD800; &#12a; &#", "&#0; &#xD800; &#12a; &#"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShareAddress::plainText(c.html), c.text) << c.html;
}
