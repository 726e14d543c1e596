// libFuzzer target: any bytes as HTML text, parsed, laid out (wrapped and not) and drawn at
// an odd scale into a small picture. It must never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"
#include "runtime/render/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string html(reinterpret_cast<const char*>(data), size);
    std::vector<rt::TextRun> runs = rt::HtmlText::parse(html);
    (void)rt::HtmlText::plainText(runs);

    // The first byte picks the field's setup, so the fuzzer explores alignment and wrapping.
    uint8_t knobs = size > 0 ? data[0] : 0;
    rt::TextField field;
    rt::TextFormat format;
    format.size = 8 + (knobs & 15);
    format.align = rt::TextAlign((knobs >> 4) % 3);
    format.bold = (knobs & 64) != 0;
    field.setFormat(format);
    field.setWidth(knobs & 128 ? 3 : 90);
    field.setHeight(40);
    field.setWordWrap((knobs & 32) != 0);
    field.setHtmlText(html);
    (void)field.textWidth();
    (void)field.textHeight();

    static rt::BitmapData target(64, 48);
    field.drawContent(target, rt::Transform2{0.7, 1.3, -5, 3}, 0.8, target.rect());
    return 0;
}
