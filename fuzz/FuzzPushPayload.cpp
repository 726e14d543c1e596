// libFuzzer target: any bytes as the payload of a push notification and as a device token,
// handled as the root handles them: the payload read, its alert text escaped for the alert's
// HTML label and shown. It must never crash, and the label must show the text as sent (its
// markup as characters, each line break - LF, CR or CRLF - as one break); a cleaned token
// holds no white space or angle brackets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/PushPayload.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/PushNotifications.h"
#include "runtime/render/HtmlText.h"

namespace {

// The text as a label shows it: every CRLF and lone CR is a line break, written as "\n".
std::string asShown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    rt::Event event(rt::PushNotifications::RECEIVED_IN_FOREGROUND);
    event.text = bytes;
    const std::string text = PushPayload::alertText(rt::PushNotifications::payload(event));
    if (!text.empty()) {
        const std::string html = rt::HtmlText::escape(text);
        if (rt::HtmlText::plainText(rt::HtmlText::parse(html)) != asShown(text)) std::abort();
        rt::TextField field;
        field.setWidth(200);
        field.setHtmlText(html);
        (void)field.textWidth();
    }

    const std::string token = PushPayload::cleanIosToken(bytes);
    if (token.find_first_of(" \t\r\n\v\f<>") != std::string::npos) std::abort();
    return 0;
}
