// libFuzzer target: any bytes as the payload of a push notification and as a device token,
// handled as the root handles them: the payload read, its alert text escaped for the alert's
// HTML label and shown. It must never crash, and the label must show the text exactly as
// sent (its markup as characters); a cleaned token holds no white space or angle brackets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/PushPayload.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/PushNotifications.h"
#include "runtime/render/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    rt::Event event(rt::PushNotifications::RECEIVED_IN_FOREGROUND);
    event.text = bytes;
    const std::string text = PushPayload::alertText(rt::PushNotifications::payload(event));
    if (!text.empty()) {
        const std::string html = rt::HtmlText::escape(text);
        if (rt::HtmlText::plainText(rt::HtmlText::parse(html)) != text) std::abort();
        rt::TextField field;
        field.setWidth(200);
        field.setHtmlText(html);
        (void)field.textWidth();
    }

    const std::string token = PushPayload::cleanIosToken(bytes);
    if (token.find_first_of(" \t\r\n\v\f<>") != std::string::npos) std::abort();
    return 0;
}
