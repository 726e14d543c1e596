#include "runtime/backend/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "runtime/diagnostics/Log.h"

namespace rt {

namespace {

// "noopener": the new page gets no handle on this one. A mailto: address goes to the mail
// program the browser knows, without leaving this page.
// clang-format off
EM_JS(int, pt_open_in_new_tab, (const char* address), {
    var url = UTF8ToString(address);
    try {
        if (url.lastIndexOf("mailto:", 0) === 0) {
            var a = document.createElement("a");
            a.href = url;
            a.rel = "noopener";
            a.click();
            return 1;
        }
        window.open(url, "_blank", "noopener");
        return 1;  // with noopener the browser returns no window, blocked or not
    } catch (e) {
        return 0;
    }
});

// The text is replaced (not appended), so each announcement is read once; the same text
// twice in a row is set again after a moment so it is read again.
EM_JS(void, pt_announce, (const char* text), {
    var region = document.getElementById("announce");
    if (!region) return;
    var said = UTF8ToString(text);
    if (region.textContent === said) {
        region.textContent = "";
        setTimeout(function() { region.textContent = said; }, 50);
    } else {
        region.textContent = said;
    }
});
// clang-format on

}  // namespace

void WebPlatform::announce(const std::string& text) {
    DevicePlatform::announce(text);
    pt_announce(text.c_str());
}

double WebPlatform::epochSeconds() const {
    return emscripten_date_now() / 1000.0;
}

bool WebPlatform::openInNewTab(const std::string& address) {
    return pt_open_in_new_tab(address.c_str()) != 0;
}

void WebPlatform::openAddress(const std::string& address) {
    if (!admitsAddress(address)) return;
    recordOpened(address);
    if (!openInNewTab(address)) Log::line("platform: the browser refused to open a new tab");
}

}  // namespace rt
