#include "runtime/backend/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/automation/Automation.h"
#include "runtime/backend/Letterbox.h"
#include "runtime/backend/web/WebSoundDevice.h"
#include "runtime/backend/web/WebStorage.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/json/JsonText.h"
#include "runtime/store/LocalStore.h"

namespace {

// The page's element that takes the input: it covers the whole viewport, bars included, and
// holds the canvas. Listeners on an element (unlike the document's) may stop the browser's
// own gestures and its mouse copies of a touch.
constexpr const char* kSurface = "#surface";

// The mouse events a browser makes up after a touch come within this time of it.
constexpr double kTouchMouseMs = 800;

// clang-format off
EM_JS(void, pt_view, (double* numbers, char* userAgent, int userAgentSize), {
    HEAPF64[numbers >> 3] = window.innerWidth;
    HEAPF64[(numbers >> 3) + 1] = window.innerHeight;
    HEAPF64[(numbers >> 3) + 2] = window.devicePixelRatio || 1;
    HEAPF64[(numbers >> 3) + 3] = navigator.maxTouchPoints || 0;
    stringToUTF8(navigator.userAgent || "", userAgent, userAgentSize);
});
// clang-format on

// clang-format off
EM_JS(int, pt_canvas_open, (int width, int height), {
    var canvas = document.getElementById("canvas");
    if (!canvas) return 0;
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d", {alpha: false});
    if (!context) return 0;
    Module.ptCanvas = {canvas: canvas, context: context, image: null, buffer: null};
    return 1;
});
// clang-format on

// Copies one area of the frame (RGBA bytes, fully opaque) into the canvas. The image
// wraps the module's memory, made again only when that memory has grown.
// clang-format off
EM_JS(void, pt_canvas_put, (const unsigned char* pixels, int width, int height, int x, int y, int w, int h), {
    var c = Module.ptCanvas;
    if (!c.image || c.buffer !== HEAPU8.buffer || c.pixels !== pixels) {
        c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        c.buffer = HEAPU8.buffer;
        c.pixels = pixels;
    }
    c.context.putImageData(c.image, 0, 0, x, y, w, h);
});
// clang-format on

// The canvas's place in the viewport, in CSS pixels.
// clang-format off
EM_JS(void, pt_canvas_place, (double x, double y, double w, double h), {
    var style = Module.ptCanvas.canvas.style;
    style.left = x + "px";
    style.top = y + "px";
    style.width = w + "px";
    style.height = h + "px";
});
// clang-format on

// Tells the page the app is showing (it drops its loading screen).
// clang-format off
EM_JS(void, pt_first_frame, (), {
    window.ptFirstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

// Mounts the art of a device class the page did not fetch (the pack loader linked in holds
// one loader a class), and calls the program back once every file of it is in.
// clang-format off
EM_JS(void, pt_fetch_art, (const char* deviceClass), {
    var name = UTF8ToString(deviceClass), before = Module.monitorRunDependencies;
    Module.monitorRunDependencies = function(left) {
        if (before) before(left);
        if (left !== 0) return;
        Module.monitorRunDependencies = before;
        Module.ptArt = name;
        Module._pt_web_art_in();
    };
    Module.ptArtLoaders[name]();
});
// clang-format on

rt::WebBackend* gBackend = nullptr;
void (*gArtIn)() = nullptr;

EM_BOOL onAnimationFrame(double now, void* self) {
    return static_cast<rt::WebBackend*>(self)->frameAt(now) ? EM_TRUE : EM_FALSE;
}

}  // namespace

namespace rt {

BrowserView WebBackend::view() {
    double numbers[4] = {0, 0, 1, 0};
    char userAgent[512] = {0};
    pt_view(numbers, userAgent, int(sizeof userAgent));
    BrowserView v;
    v.cssWidth = numbers[0];
    v.cssHeight = numbers[1];
    v.pixelRatio = numbers[2];
    v.maxTouchPoints = int(numbers[3]);
    v.userAgent = userAgent;
    return v;
}

void WebBackend::fetchArt(const std::string& deviceClass, void (*then)()) {
    gArtIn = then;
    pt_fetch_art(deviceClass.c_str());
}

WebBackend::WebBackend(const CommandLine& options, const PackageDescriptor& package)
    : platform_(options.device, options.dataDir, package),
      core_(options.device, std::make_unique<WebSoundDevice>()) {
    Platform::setCurrent(&platform_);
    gBackend = this;
    core_.loop().onDraw = [this] { draw(); };
    core_.logPresses("web");
    startMs_ = emscripten_performance_now();
    const ScreenInfo& s = options.device.screen;
    char line[160];
    std::snprintf(line, sizeof line, "web: screen %dx%d at %.0f ppi (%s), stage %dx%d",
                  s.resolutionX, s.resolutionY, s.ppi, s.maker.c_str(), core_.frame().width(),
                  core_.frame().height());
    Log::line(line);
}

WebBackend::~WebBackend() {
    LocalStore::setFileObserver(nullptr);
    if (gBackend == this) gBackend = nullptr;
    if (Platform::hasCurrent() && &Platform::current() == &platform_) Platform::setCurrent(nullptr);
}

void WebBackend::keepStores() {
    mirror_ =
        std::make_unique<StoreMirror>(platform_.dataDirectory(), "store/", WebStorage::local());
    int restored = mirror_->restore();
    Log::line("web: " + std::to_string(restored) + " kept store files brought back");
    LocalStore::setFileObserver([this](const std::string& file) { mirror_->changed(file); });
}

void WebBackend::start() {
    if (!pt_canvas_open(core_.frame().width(), core_.frame().height()))
        Log::line("web: the page has no canvas");
    place();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                       static_cast<WebBackend*>(self)->place();
                                       return EM_FALSE;
                                   });
    em_touch_callback_func touched = [](int type, const EmscriptenTouchEvent* e,
                                        void* self) -> EM_BOOL {
        return static_cast<WebBackend*>(self)->touch(type, *e);
    };
    emscripten_set_touchstart_callback(kSurface, this, EM_FALSE, touched);
    emscripten_set_touchmove_callback(kSurface, this, EM_FALSE, touched);
    emscripten_set_touchend_callback(kSurface, this, EM_FALSE, touched);
    emscripten_set_touchcancel_callback(kSurface, this, EM_FALSE, touched);
    em_mouse_callback_func moused = [](int type, const EmscriptenMouseEvent* e,
                                       void* self) -> EM_BOOL {
        return static_cast<WebBackend*>(self)->mouse(type, *e);
    };
    emscripten_set_mousedown_callback(kSurface, this, EM_FALSE, moused);
    emscripten_set_mousemove_callback(kSurface, this, EM_FALSE, moused);
    // A release beyond the page still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, moused);
    emscripten_set_keydown_callback(
        EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
        [](int, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
            return static_cast<WebBackend*>(self)->keyDown(*e);
        });
    emscripten_set_visibilitychange_callback(
        this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            auto* backend = static_cast<WebBackend*>(self);
            backend->platform_.setActive(!e->hidden);
            backend->core_.loop().wake();
            return EM_FALSE;
        });
    // A page opened in a tab behind others starts hidden: the app goes to the background.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden)
        platform_.setActive(false);
    started_ = true;
    core_.loop().onWake = [this] { startFrames(); };
    startFrames();
}

void WebBackend::startFrames() {
    if (!started_ || framesRunning_) return;
    framesRunning_ = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

double WebBackend::elapsed() const {
    return emscripten_performance_now() - startMs_;
}

bool WebBackend::frameAt(double nowMs) {
    double at = std::max(0.0, nowMs - startMs_);
    core_.loop().advanceTo(at);  // the timers that fell due since, at their moments
    if (pacer_.due(at)) core_.loop().runFrame();
    scheduleTimers();
    framesRunning_ = core_.loop().needsFrame();
    return framesRunning_;
}

// One browser time-out at the next timer's moment, so timers fire on time between frames and
// also while frames stop (a hidden page gets no animation frames).
void WebBackend::scheduleTimers() {
    double due = core_.loop().nextTimerDue();
    if (timeout_ && due == timeoutDue_) return;
    if (timeout_) emscripten_clear_timeout(timeout_);
    timeout_ = 0;
    if (!std::isfinite(due)) return;
    timeoutDue_ = due;
    timeout_ = emscripten_set_timeout(
        [](void* self) {
            auto* backend = static_cast<WebBackend*>(self);
            backend->timeout_ = 0;
            backend->core_.loop().advanceTo(backend->elapsed());
            backend->core_.loop().runTimers();
            backend->scheduleTimers();
        },
        std::max(0.0, due - elapsed()), this);
}

void WebBackend::place() {
    BrowserView v = view();
    box_ = Letterbox(core_.frame().width(), core_.frame().height(), int(std::lround(v.cssWidth)),
                     int(std::lround(v.cssHeight)));
    const Rect& a = box_.area();
    pt_canvas_place(a.x, a.y, a.width, a.height);
}

// Mapped through the letterbox of the last placing (at start and at every resize), which
// spares each touch or mouse move a read of the page's viewport.
void WebBackend::pointer(Input::Kind kind, double clientX, double clientY) {
    if (auto at = pointer_.follow(kind, {clientX, clientY}, box_)) core_.queue(kind, *at);
}

// The page's key names become the desktop's; a printable key without Ctrl, Alt or Meta is
// also typed text. The keys the app takes are kept from the page (no scrolling, no focus
// moving away); the browser's own shortcuts stay the browser's.
bool WebBackend::keyDown(const EmscriptenKeyboardEvent& event) {
    if (event.metaKey) return false;
    static const struct {
        const char* page;
        const char* name;
    } kNames[] = {{"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"},
                  {"ArrowDown", "Down"}, {"Enter", "Return"},     {" ", "space"}};
    KeyPress key;
    if (event.shiftKey) key.modifiers |= KeyPress::Shift;
    if (event.ctrlKey) key.modifiers |= KeyPress::Ctrl;
    if (event.altKey) key.modifiers |= KeyPress::Alt;
    key.name = event.key;
    for (const auto& n : kNames)
        if (key.name == n.page) key.name = n.name;
    bool printable =
        std::strlen(event.key) > 0 && std::strlen(event.key) <= 4 &&
        (std::strlen(event.key) == 1 || static_cast<unsigned char>(event.key[0]) >= 0x80);
    if (key.name.size() == 1 && key.name[0] >= 'A' && key.name[0] <= 'Z')
        key.name[0] = char(key.name[0] - 'A' + 'a');
    bool known = KeyPress::isKnownName(key.name) && key.name != "F11";
    if (known) core_.queueKey(key);
    bool typed = printable && !event.ctrlKey && !event.altKey && key.name != "space";
    if (typed) core_.queueText(event.key);
    return (known || typed) && !event.ctrlKey && !event.altKey;
}

bool WebBackend::touch(int eventType, const EmscriptenTouchEvent& event) {
    lastTouchMs_ = elapsed();
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        if (!t.isChanged) continue;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART && !fingerDown_) {
            fingerDown_ = true;
            fingerId_ = t.identifier;
            pointer(Input::Press, t.clientX, t.clientY);
            continue;
        }
        if (!fingerDown_ || t.identifier != fingerId_) continue;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            pointer(Input::Move, t.clientX, t.clientY);
        } else if (eventType == EMSCRIPTEN_EVENT_TOUCHEND ||
                   eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            fingerDown_ = false;
            pointer(Input::Release, t.clientX, t.clientY);
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse copies
}

bool WebBackend::mouse(int eventType, const EmscriptenMouseEvent& event) {
    if (fingerDown_ || elapsed() - lastTouchMs_ < kTouchMouseMs) return EM_FALSE;
    if (eventType != EMSCRIPTEN_EVENT_MOUSEMOVE && event.button != 0) return EM_FALSE;
    Input::Kind kind = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? Input::Press
                       : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? Input::Release
                                                               : Input::Move;
    pointer(kind, event.clientX, event.clientY);
    return kind == Input::Press;  // no text selection or dragging of the canvas
}

void WebBackend::draw() {
    std::vector<Rect> areas = core_.render();
    const BitmapData& frame = core_.frame();
    for (const Rect& area : areas) {
        Rect r = area.outward().intersected(frame.rect());
        if (r.empty()) continue;
        pt_canvas_put(reinterpret_cast<const unsigned char*>(frame.row(0)), frame.width(),
                      frame.height(), int(r.x), int(r.y), int(r.width), int(r.height));
    }
    if (!presented_ && !areas.empty()) {
        presented_ = true;
        char line[96];
        std::snprintf(line, sizeof line, "web: first frame drawn %.0f ms after the page started",
                      emscripten_performance_now());
        Log::line(line);
        pt_first_frame();
    }
}

nlohmann::json WebBackend::dump() {
    nlohmann::json out = Automation::dump();
    out["time_ms"] = core_.loop().nowMs();
    out["frames"] = core_.loop().frameCount();
    out["stage"] = {{"width", stage().stageWidth()}, {"height", stage().stageHeight()}};
    const ScreenInfo s = platform_.screen();
    out["screen"] = {
        {"width", s.resolutionX}, {"height", s.resolutionY}, {"ppi", s.ppi}, {"maker", s.maker}};
    out["active"] = platform_.isActive();
    out["log"] = Log::lines();
    return out;
}

}  // namespace rt

// The art asked for with fetchArt is in.
extern "C" EMSCRIPTEN_KEEPALIVE void pt_web_art_in() {
    if (auto then = std::exchange(gArtIn, nullptr)) then();
}

// The page's script reads the state as JSON text (which it frees).
extern "C" EMSCRIPTEN_KEEPALIVE char* pt_web_dump() {
    std::string text = gBackend ? rt::JsonText::write(gBackend->dump()) : "null";
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
