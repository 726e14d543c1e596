// libFuzzer target: any bytes as the texts of a share (recipient, subject, body, link,
// plain or HTML). The addresses built from them must be printable ASCII of the form the
// mail program and the share pages expect, and the mail's plain text must never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/share/ShareAddress.h"

namespace {

bool printableAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The fields are separated by NUL bytes; the first byte says whether the body is HTML.
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool html = !bytes.empty() && (bytes[0] & 1);
    if (!bytes.empty()) bytes.remove_prefix(1);
    std::vector<std::string> fields;
    for (size_t at = 0; fields.size() < 4;) {
        size_t end = std::min(bytes.find('\0', at), bytes.size());
        fields.emplace_back(bytes.substr(std::min(at, bytes.size()), end - std::min(at, end)));
        at = end + 1;
    }
    rt::SocialSharing::Mail mail;
    mail.to = fields[0];
    mail.subject = fields[1];
    mail.body = fields[2];
    mail.html = html;
    const std::string address = rt::ShareAddress::mail(mail);
    if (!printableAscii(address) || !rt::ShareAddress::isMailAddress(address)) std::abort();
    if (!printableAscii(rt::ShareAddress::tweet(fields[1], fields[3]))) std::abort();
    if (!printableAscii(rt::ShareAddress::facebook(fields[3]))) std::abort();
    (void)rt::ShareAddress::plainText(fields[2]);
    return 0;
}
