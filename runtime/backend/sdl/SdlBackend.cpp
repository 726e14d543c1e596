#include "runtime/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "runtime/backend/Letterbox.h"
#include "runtime/backend/sdl/BackgroundSoundDevice.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/render/Blit.h"

namespace rt {

namespace {

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

// Draws the repainted areas of the frame into the copy at the window's size (made anew, with
// its bars, when the window's size changed); the areas in window pixels.
std::vector<SDL_Rect> scaleAreas(std::unique_ptr<BitmapData>& scaled, const BitmapData& frame,
                                 const SDL_Surface& surface, std::vector<Rect> areas, bool full) {
    if (full) {
        if (!scaled || scaled->width() != surface.w || scaled->height() != surface.h)
            scaled = std::make_unique<BitmapData>(surface.w, surface.h, 0xFF000000u);  // bars
        areas = {frame.rect()};
    }
    Letterbox box(frame.width(), frame.height(), surface.w, surface.h);
    const Rect& a = box.area();
    const Transform2 toWindow{a.width / frame.width(), a.height / frame.height(), a.x, a.y};
    // Each repainted area, in window pixels, grown by one for the filter's reach.
    std::vector<SDL_Rect> rects;
    for (const Rect& area : areas) {
        Rect r = toWindow.apply(area).outward();
        r = Rect{r.x - 1, r.y - 1, r.width + 2, r.height + 2}.intersected(a);
        if (r.empty()) continue;
        blit::drawImage(*scaled, r, frame, toWindow, 1, true);
        rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
    }
    return rects;
}

// The window surfaces of the usual X and Wayland displays hold bytes B, G, R and A (or
// unused) in memory, the frame R, G, B, A: the rows are copied swapping red and blue.
uint32_t swapRedAndBlue(uint32_t p) {
    return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
}

// The rectangle's sides are read once: through the surface's bytes the compiler would have to
// read them again at every pixel, and could not make the loop vector operations (four times
// faster; several times faster than SDL's general converter).
void copySwappingRedAndBlue(const BitmapData& frame, const SDL_Rect& r, uint8_t* to, int pitch) {
    const int x0 = r.x, y0 = r.y, w = r.w, h = r.h;
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = frame.row(y0 + y) + x0;
        auto* row = reinterpret_cast<uint32_t*>(to + size_t(y) * size_t(pitch));
        for (int x = 0; x < w; ++x) row[x] = swapRedAndBlue(from[x]);
    }
}

// Brings the surface's fresh pages in at once, on worker threads while the app starts and
// the launch picture decodes: taken one by one as the first frame is written into them, they
// cost more than the writing. Four parts side by side take about a quarter of the time.
std::future<void> makeResident(const SDL_Surface& surface) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr size_t kParts = 4;
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    auto* pixels = static_cast<char*>(surface.pixels);
    char* start = pixels - reinterpret_cast<uintptr_t>(pixels) % page;
    const size_t length = size_t(pixels - start) + size_t(surface.pitch) * size_t(surface.h);
    const size_t part = (length + kParts * page - 1) / (kParts * page) * page;
    return std::async(std::launch::async | std::launch::deferred, [start, length, part] {
        // Advice only: it changes no pixel, and where it is refused the pages come as written.
        auto populate = [start, length, part](size_t i) {
            const size_t from = std::min(length, i * part), to = std::min(length, from + part);
            if (from < to) madvise(start + from, to - from, MADV_POPULATE_WRITE);
        };
        std::vector<std::future<void>> others;
        for (size_t i = 1; i < kParts; ++i)
            others.push_back(std::async(std::launch::async | std::launch::deferred, populate, i));
        populate(0);
        for (std::future<void>& other : others) other.get();
    });
#else
    (void)surface;
    return {};
#endif
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const CommandLine& options,
                                               const PackageDescriptor& package,
                                               std::string& reason) {
    // Without a display variable SDL could still pick a console driver and take the screen.
    if (!hasDisplayVariable()) {
        reason = "no display to show a window on (DISPLAY is not set)";
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(options, package));
}

SdlBackend::SdlBackend(const CommandLine& options, const PackageDescriptor& package)
    : platform_(options.device, options.dataDir, package),
      core_(options.device, makeSoundDevice()) {
    Platform::setCurrent(&platform_);
    core_.loop().onDraw = [this] { draw(); };
    core_.logPresses("desktop");
}

std::unique_ptr<SoundDevice> SdlBackend::makeSoundDevice() {
    auto device = std::make_unique<BackgroundSoundDevice>(false);
    audio_ = device.get();
    return device;
}

SdlBackend::~SdlBackend() {
    if (surfaceResident_.valid()) surfaceResident_.wait();
    if (window_) SDL_DestroyWindow(window_);
    if (Platform::hasCurrent() && &Platform::current() == &platform_) Platform::setCurrent(nullptr);
}

SdlBackend::SdlQuit::~SdlQuit() {
    SDL_Quit();
}

bool SdlBackend::openWindow(std::string& reason) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("no display to show a window on (") + SDL_GetError() + ")";
        return false;
    }
    const std::string& title = platform_.package().name;
    int stageW = core_.frame().width(), stageH = core_.frame().height();
    SDL_Rect usable{0, 0, stageW, stageH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        Log::line("desktop: display bounds unknown; opening at stage size");
    int w = 0, h = 0;
    Letterbox::fit(stageW, stageH, usable.w - kDecorationMargin, usable.h - kDecorationMargin, w,
                   h);

    // The frame goes to the window's own pixels, scaled here: asking SDL for an accelerated
    // framebuffer would load a GL stack (often a software one) only to scale one picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface) {
        reason = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    surfaceResident_ = makeResident(*surface);
    SDL_StartTextInput();
    char line[128];
    std::snprintf(line, sizeof line,
                  "desktop: window %dx%d for a %dx%d stage, drawn in its surface", w, h, stageW,
                  stageH);
    Log::line(line);
    return true;
}

void SdlBackend::setIcon(BitmapDataPtr icon) {
    icon_ = std::move(icon);
    if (presented_) showIcon();
}

void SdlBackend::showIcon() {
    if (!icon_) return;
    const BitmapDataPtr art = std::move(icon_);
    // SDL keeps a copy of the icon for the window's life, and window managers show it at 256
    // pixels at most: a larger picture is made that size first (a quarter of the memory for
    // the pack's 512-pixel icon).
    constexpr int kLargestIcon = 256;
    const BitmapData* icon = art.get();
    std::unique_ptr<BitmapData> smaller;
    if (art->width() > kLargestIcon || art->height() > kLargestIcon) {
        const double f = double(kLargestIcon) / std::max(art->width(), art->height());
        smaller = std::make_unique<BitmapData>(std::max(1, int(std::lround(art->width() * f))),
                                               std::max(1, int(std::lround(art->height() * f))), 0);
        blit::drawImage(*smaller, smaller->rect(), *art, Transform2{f, f, 0, 0}, 1, true);
        smaller->markChanged();
        icon = smaller.get();
    }
    // Window icons take straight alpha; the picture is premultiplied.
    const int w = icon->width(), h = icon->height();
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) argb[size_t(y) * w + x] = icon->getPixel32(x, y);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double nextFrame = 0;
    while (running_) {
        Loop& loop = core_.loop();
        double now = elapsed();
        loop.advanceTo(now);  // fires the timers that fell due while waiting, at their moments
        if (loop.needsFrame() && now >= nextFrame) {
            loop.runFrame();
            if (!ranFirstFrame_) {
                ranFirstFrame_ = true;
                // Opened beside the window's creation, the audio output holds SDL up there.
                audio_->open();
                if (afterFirstFrame) afterFirstFrame();
            }
            // The next slot of the 60 Hz grid; slots missed while busy are dropped, not caught up.
            nextFrame = (std::floor(now / Loop::kFrameMs) + 1) * Loop::kFrameMs;
        } else {
            loop.runTimers();
        }
        // At rest the thread sleeps until the next timer or the next event.
        double wakeAt =
            loop.needsFrame() ? std::min(nextFrame, loop.nextTimerDue()) : loop.nextTimerDue();
        SDL_Event event;
        bool got = std::isfinite(wakeAt)
                       ? SDL_WaitEventTimeout(
                             &event, int(std::clamp(std::ceil(wakeAt - elapsed()), 0.0, 1e6)))
                       : SDL_WaitEvent(&event);
        if (got) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
            loop.wake();
        }
    }
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                default:
                    break;
            }
            updateActivation();
            needsPresent_ = true;  // exposed, resized or shown again: the window needs its picture
            break;
        // Touch arrives as finger events; SDL's mouse copies of them would press twice.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                pointer(Input::Press, event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                pointer(Input::Release, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                pointer(Input::Move, event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (event.type == SDL_FINGERDOWN && !fingerDown_)
                fingerDown_ = true, fingerId_ = f.fingerId;
            if (!fingerDown_ || f.fingerId != fingerId_) break;
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            Input::Kind kind = event.type == SDL_FINGERDOWN ? Input::Press
                               : event.type == SDL_FINGERUP ? Input::Release
                                                            : Input::Move;
            if (kind == Input::Release) fingerDown_ = false;
            pointer(kind, double(f.x) * w,
                    double(f.y) * h);  // finger positions are 0..1 of the window
            break;
        }
        case SDL_KEYDOWN:
            key(event.key);
            break;
        case SDL_TEXTINPUT:
            core_.queueText(event.text.text);
            break;
        default:
            break;
    }
}

// The window's own keys (quit, full screen) stay here; the others go to the stage by their
// names, letters in lower case as the scripts write them.
void SdlBackend::key(const SDL_KeyboardEvent& event) {
    KeyPress key;
    SDL_Keymod mod = SDL_Keymod(event.keysym.mod);
    if (mod & KMOD_SHIFT) key.modifiers |= KeyPress::Shift;
    if (mod & KMOD_CTRL) key.modifiers |= KeyPress::Ctrl;
    if (mod & KMOD_ALT) key.modifiers |= KeyPress::Alt;
    SDL_Keycode sym = event.keysym.sym;
    if (key.modifiers == KeyPress::Ctrl && (sym == SDLK_q || sym == SDLK_w)) {
        running_ = false;
        return;
    }
    if (sym == SDLK_F11 && !event.repeat) {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        needsPresent_ = true;
        return;
    }
    if (sym == SDLK_SPACE)
        key.name = "space";
    else if (sym >= SDLK_a && sym <= SDLK_z)
        key.name = std::string(1, char(sym));
    else
        key.name = SDL_GetKeyName(sym);
    if (KeyPress::isKnownName(key.name)) core_.queueKey(key);
}

void SdlBackend::pointer(Input::Kind kind, double windowX, double windowY) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Letterbox box(core_.frame().width(), core_.frame().height(), w, h);
    if (auto at = pointer_.follow(kind, {windowX, windowY}, box)) core_.queue(kind, *at);
}

void SdlBackend::draw() {
    std::vector<Rect> areas = core_.render();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    const BitmapData& frame = core_.frame();
    // A window of the stage's own size shows the (opaque) frame as it is, which a scaled
    // copy would only duplicate: none is kept.
    const bool asItIs =
        surface->w == frame.width() && surface->h == frame.height() && frame.isOpaque();
    if (asItIs) scaled_.reset();
    bool full = needsPresent_ || (!asItIs && (!scaled_ || scaled_->width() != surface->w ||
                                              scaled_->height() != surface->h));
    if (!full && areas.empty()) return;
    needsPresent_ = false;
    std::vector<SDL_Rect> rects;
    if (asItIs) {
        for (const Rect& area : areas) {
            const Rect r = area.outward().intersected(frame.rect());
            if (!r.empty()) rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
        }
    } else {
        rects = scaleAreas(scaled_, frame, *surface, std::move(areas), full);
    }
    if (full) rects = {{0, 0, surface->w, surface->h}};
    const BitmapData& shown = asItIs ? frame : *scaled_;
    if (surfaceResident_.valid()) surfaceResident_.get();
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const bool bgra =
        SDL_BYTEORDER == SDL_LIL_ENDIAN && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                            surface->format->format == SDL_PIXELFORMAT_XRGB8888);
    for (const SDL_Rect& r : rects) {
        auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(r.y) * size_t(surface->pitch) +
                   size_t(r.x) * surface->format->BytesPerPixel;
        if (bgra) {
            copySwappingRedAndBlue(shown, r, to, surface->pitch);
            continue;
        }
        // Bytes R, G, B, A in memory, as the frame holds them.
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, shown.row(r.y) + r.x, shown.width() * 4,
                          surface->format->format, to, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    if (!presented_) {
        presented_ = true;
        using namespace std::chrono;
        char line[96];
        std::snprintf(line, sizeof line, "desktop: first frame presented at %.0f ms since 1970",
                      duration<double, std::milli>(system_clock::now().time_since_epoch()).count());
        Log::line(line);
        showIcon();
    }
}

void SdlBackend::updateActivation() {
    platform_.setActive(focused_ && !minimised_);
}

}  // namespace rt
