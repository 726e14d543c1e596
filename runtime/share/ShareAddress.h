// The addresses that hand a share to programs outside the app where no system composer
// exists: a mailto: address for the mail program, and the public web share pages of Twitter
// and Facebook for the browser. Every value is percent-encoded as HTTP queries are (UTF-8
// bytes), so the result is plain printable ASCII whatever the texts hold.
#pragma once

#include <string>
#include <string_view>

#include "runtime/platform/SocialSharing.h"

namespace rt {

class ShareAddress {
  public:
    // mailto:TO?subject=...&body=... with line breaks as CRLF; an HTML body goes as its
    // plain text (plainText), since a mailto: address carries no HTML. The picture cannot go.
    static std::string mail(const SocialSharing::Mail& mail);
    // https://twitter.com/intent/tweet?text=...[&url=...]
    static std::string tweet(const std::string& text, const std::string& link);
    // https://www.facebook.com/sharer/sharer.php?u=... (the page itself supplies the title
    // and description the post shows).
    static std::string facebook(const std::string& link);

    // Whether an address has the form `mail` builds: "mailto:" followed by nothing but
    // unreserved characters, %XX escapes and the separators it puts in.
    static bool isMailAddress(std::string_view address);

    // The text a reader sees in simple HTML: tags dropped, <br> a line break, the end of a
    // paragraph a blank line, a link's address after its text (unless the text is the
    // address), entities decoded as in text fields (&nbsp; as a space), runs of white space as one
    // space.
    static std::string plainText(std::string_view html);
};

}  // namespace rt
