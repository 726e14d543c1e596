#include "runtime/share/ShareAddress.h"

#include <cctype>

#include "runtime/net/HttpClient.h"
#include "runtime/render/HtmlText.h"

namespace rt {

namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Line breaks in a mail body travel as CRLF, whatever the caller wrote.
std::string crlf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of attribute `name` in a tag's inside (`a href="x"`), "" when absent.
std::string attribute(std::string_view tag, std::string_view name) {
    std::string t = lower(tag);
    for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
        bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(t[at - 1]));
        size_t i = at + name.size();
        while (i < t.size() && t[i] == ' ') ++i;
        if (!wordStart || i >= t.size() || t[i] != '=') continue;
        ++i;
        while (i < t.size() && t[i] == ' ') ++i;
        if (i >= t.size()) return "";
        char quote = t[i];
        size_t start = quote == '"' || quote == '\'' ? i + 1 : i;
        size_t end = quote == '"' || quote == '\'' ? tag.find(quote, start) : tag.find(' ', start);
        return std::string(tag.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
    }
    return "";
}

// Entities decoded as the text fields decode them; a non-breaking space is a plain space in a
// mail body, where lines are wrapped by the reader's program anyway.
std::string decodeEntities(std::string_view s) {
    std::string out = HtmlText::decodeEntities(s);
    constexpr std::string_view kNbsp = "\xC2\xA0";
    for (size_t at = out.find(kNbsp); at != std::string::npos; at = out.find(kNbsp, at + 1))
        out.replace(at, kNbsp.size(), " ");
    return out;
}

}  // namespace

std::string ShareAddress::mail(const SocialSharing::Mail& mail) {
    // Addresses keep their @ and the commas between them; everything else is escaped, so a
    // "?" or "&" in a recipient cannot start a header of its own.
    std::string to = HttpClient::percentEncode(mail.to);
    for (auto [escaped, plain] : {std::pair<std::string_view, char>{"%40", '@'}, {"%2C", ','}}) {
        for (size_t at = to.find(escaped); at != std::string::npos; at = to.find(escaped, at + 1))
            to.replace(at, escaped.size(), 1, plain);
    }
    HttpParams headers;
    if (!mail.subject.empty()) headers.push_back({"subject", mail.subject});
    if (!mail.body.empty())
        headers.push_back({"body", crlf(mail.html ? plainText(mail.body) : mail.body)});
    return "mailto:" + to + (headers.empty() ? "" : "?" + HttpClient::formEncode(headers));
}

std::string ShareAddress::tweet(const std::string& text, const std::string& link) {
    HttpParams query = {{"text", text}};
    if (!link.empty()) query.push_back({"url", link});
    return "https://twitter.com/intent/tweet?" + HttpClient::formEncode(query);
}

std::string ShareAddress::facebook(const std::string& link) {
    return "https://www.facebook.com/sharer/sharer.php?" + HttpClient::formEncode({{"u", link}});
}

bool ShareAddress::isMailAddress(std::string_view address) {
    constexpr std::string_view kScheme = "mailto:";
    if (address.substr(0, kScheme.size()) != kScheme) return false;
    for (size_t i = kScheme.size(); i < address.size(); ++i) {
        auto c = static_cast<unsigned char>(address[i]);
        if (c == '%') {
            if (i + 2 >= address.size() ||
                !std::isxdigit(static_cast<unsigned char>(address[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(address[i + 2])))
                return false;
            i += 2;
        } else if (!isUnreserved(c) &&
                   std::string_view("@,?=&").find(char(c)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string ShareAddress::plainText(std::string_view html) {
    std::string out;
    std::string href;          // of the link being read
    size_t linkTextStart = 0;  // where its text began in `out`
    bool pendingSpace = false;
    auto breakLine = [&](const char* breaks) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (!out.empty()) out += breaks;
        pendingSpace = false;
    };
    auto addText = [&](std::string_view raw) {
        for (char c : decodeEntities(raw)) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                pendingSpace = !out.empty() && out.back() != '\n';
                continue;
            }
            if (pendingSpace) out += ' ';
            pendingSpace = false;
            out += c;
        }
    };
    size_t i = 0;
    while (i < html.size()) {
        size_t open = html.find('<', i);
        addText(html.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
        if (open == std::string_view::npos) break;
        size_t close = html.find('>', open);
        if (close == std::string_view::npos) {  // a lone "<" is text
            addText(html.substr(open));
            break;
        }
        std::string_view inside = html.substr(open + 1, close - open - 1);
        size_t nameEnd =
            inside.find_first_of(" \t\r\n/", inside.empty() || inside[0] != '/' ? 0 : 1);
        std::string name = lower(inside.substr(0, nameEnd));
        if (name == "br") {
            breakLine("\n");
        } else if (name == "/p" || name == "/div" || name == "p" || name == "div") {
            if (!out.empty() && out.back() != '\n') breakLine("\n\n");
        } else if (name == "a") {
            href = decodeEntities(attribute(inside, "href"));
            linkTextStart = out.size() + (pendingSpace ? 1 : 0);
        } else if (name == "/a" && !href.empty()) {
            if (out.size() < linkTextStart ||
                out.compare(linkTextStart, std::string::npos, href) != 0) {
                if (pendingSpace || (!out.empty() && out.back() != '\n')) out += ' ';
                pendingSpace = false;
                out += "(" + href + ")";
            }
            href.clear();
        }
        i = close + 1;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out;
}

}  // namespace rt
