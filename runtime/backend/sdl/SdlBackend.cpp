#include "runtime/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/backend/Letterbox.h"
#include "runtime/backend/sdl/MixerSoundDevice.h"
#include "runtime/diagnostics/Log.h"

namespace rt {

namespace {

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const CommandLine& options,
                                             const PackageDescriptor& package,
                                             std::string& reason) {
    // Without a display variable SDL could still pick a console driver and take the screen.
    if (!hasDisplayVariable()) {
        reason = "no display to show a window on (DISPLAY is not set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("no display to show a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options, package));
    if (!backend->openWindow(backend->platform_.package().name, reason)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(const CommandLine& options, const PackageDescriptor& package)
    : platform_(options.device, options.dataDir, package),
      core_(options.device, MixerSoundDevice::openOrSilent()) {
    Platform::setCurrent(&platform_);
    core_.loop().onDraw = [this] { draw(); };
    core_.logPresses("desktop");
}

SdlBackend::~SdlBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (Platform::hasCurrent() && &Platform::current() == &platform_) Platform::setCurrent(nullptr);
}

SdlBackend::SdlQuit::~SdlQuit() {
    SDL_Quit();
}

bool SdlBackend::openWindow(const std::string& title, std::string& reason) {
    int stageW = core_.frame().width(), stageH = core_.frame().height();
    SDL_Rect usable{0, 0, stageW, stageH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        Log::line("desktop: display bounds unknown; opening at stage size");
    int w = 0, h = 0;
    Letterbox::fit(stageW, stageH, usable.w - kDecorationMargin, usable.h - kDecorationMargin, w,
                   h);

    // Scaling the stage down is the normal case: filter it, never pick nearest pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // Bytes R, G, B, A in memory, as the frame holds them.
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     stageW, stageH);
    if (!texture_) {
        reason = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // Shown only now: a renderer may recreate its window, which would show and hide it and
    // raise a false deactivation.
    SDL_ShowWindow(window_);
    SDL_StartTextInput();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    char line[128];
    std::snprintf(line, sizeof line, "desktop: window %dx%d for a %dx%d stage, %s renderer", w, h,
                  stageW, stageH, info.name ? info.name : "unknown");
    Log::line(line);
    return true;
}

void SdlBackend::setIcon(const BitmapData& icon) {
    // Window icons take straight alpha; the picture is premultiplied.
    std::vector<uint32_t> argb(size_t(icon.width()) * size_t(icon.height()));
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            argb[size_t(y) * icon.width() + x] = icon.getPixel32(x, y);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_ARGB8888);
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
        double now = elapsed();
        core_.loop().advanceTo(
            now);  // fires the timers that fell due while waiting, at their moments
        if (now >= nextFrame) {
            core_.loop().runFrame();
            // The next slot of the 60 Hz grid; slots missed while busy are dropped, not caught up.
            nextFrame = (std::floor(now / Loop::kFrameMs) + 1) * Loop::kFrameMs;
        } else {
            core_.loop().runTimers();
        }
        double wakeAt = std::min(nextFrame, core_.loop().nextTimerDue());
        int waitMs = int(std::clamp(std::ceil(wakeAt - elapsed()), 0.0, 1000.0));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitMs)) {
            handle(event);
            while (SDL_PollEvent(&event)) handle(event);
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
    const BitmapData& frame = core_.frame();
    // Only the repainted areas travel to the texture.
    for (const Rect& area : areas) {
        Rect r = area.outward().intersected(frame.rect());
        if (r.empty()) continue;
        SDL_Rect dst{int(r.x), int(r.y), int(r.width), int(r.height)};
        SDL_UpdateTexture(texture_, &dst, frame.row(dst.y) + dst.x, frame.width() * 4);
        needsPresent_ = true;
    }
    if (!needsPresent_) return;
    needsPresent_ = false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Letterbox box(frame.width(), frame.height(), outW, outH);
    const Rect& a = box.area();
    SDL_Rect dst{int(a.x), int(a.y), int(a.width), int(a.height)};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    if (!presented_) {
        presented_ = true;
        using namespace std::chrono;
        char line[96];
        std::snprintf(line, sizeof line, "desktop: first frame presented at %.0f ms since 1970",
                      duration<double, std::milli>(system_clock::now().time_since_epoch()).count());
        Log::line(line);
    }
}

void SdlBackend::updateActivation() {
    platform_.setActive(focused_ && !minimised_);
}

}  // namespace rt
