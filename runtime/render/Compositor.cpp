#include "runtime/render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/display/Bitmap.h"
#include "runtime/display/TurnProjection.h"
#include "runtime/render/Blit.h"

namespace rt {

namespace {

constexpr int kMaxTurnImageSide = 4096;
// The height of the bands an area is painted in: a band of the widest screens is a few
// hundred kB.
constexpr int kBandRows = 32;

Transform2 ownTransform(const DisplayObject& o) {
    return {o.scaleX(), o.scaleY(), o.x(), o.y()};
}

uint64_t mix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}
uint64_t mix(uint64_t h, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return mix(h, bits);
}

// Everything inside a turned object that changes how its face looks, in its own space.
// Descendants' stage bookkeeping is dropped: while turned, the object is drawn as one piece.
uint64_t hashSubtree(const DisplayObject& o, uint64_t h) {
    h = mix(h, o.contentVersion());
    if (!o.isContainer()) return h;
    const auto& c = static_cast<const Container&>(o);
    if (c.clipRect()) {
        const Rect& r = *c.clipRect();
        h = mix(mix(mix(mix(h, r.x), r.y), r.width), r.height);
    }
    for (const auto& child : c.children()) {
        child->drawnState().valid = false;
        child->drawnState().drawn = {};
        h = mix(h, uint64_t(child->visible()));
        h = mix(mix(mix(mix(h, child->x()), child->y()), child->scaleX()), child->scaleY());
        h = mix(mix(h, child->alpha()), child->rotationY());
        h = hashSubtree(*child, h);
    }
    return h;
}

struct TurnSetup {
    TurnProjection proj;
    Transform2 toSource;
    Rect local;
    int w, h;
};

TurnSetup turnSetup(const DisplayObject& o, const Transform2& parentT) {
    TurnProjection proj(parentT.apply(Point{o.x(), o.y()}), parentT.sx * o.scaleX(),
                        parentT.sy * o.scaleY(), o.rotationY(), DisplayObject::focalLength());
    Rect local = o.localBounds();
    double kx = std::abs(parentT.sx * o.scaleX()), ky = std::abs(parentT.sy * o.scaleY());
    // A one-pixel transparent margin lets the face's edges blend softly.
    int w = int(std::ceil(local.width * kx)) + 2, h = int(std::ceil(local.height * ky)) + 2;
    if (w > kMaxTurnImageSide || h > kMaxTurnImageSide) {
        double k = double(kMaxTurnImageSide) / std::max(w, h);
        kx *= k, ky *= k;
        w = std::min(w, kMaxTurnImageSide), h = std::min(h, kMaxTurnImageSide);
    }
    Transform2 toSource{kx, ky, 1 - local.x * kx, 1 - local.y * ky};
    return {proj, toSource, local, std::max(w, 0), std::max(h, 0)};
}

void drawNode(BitmapData& target, const DisplayObject& o, const Transform2& parentT, double alpha,
              const Rect& clip, bool cull);

void drawChildren(BitmapData& target, const DisplayObject& o, const Transform2& t, double a,
                  const Rect& clip, bool cull) {
    if (!o.isContainer()) return;
    for (const auto& child : static_cast<const Container&>(o).children()) {
        drawNode(target, *child, t, a, clip, cull);
    }
}

Rect clipOf(const DisplayObject& o, const Transform2& t, const Rect& clip) {
    if (!o.isContainer()) return clip;
    const auto& c = static_cast<const Container&>(o);
    return c.clipRect() ? clip.intersected(t.apply(*c.clipRect())) : clip;
}

// Where a turned object stands and how far it is turned: what changes while it moves.
uint64_t placementOf(const DisplayObject& o, const Transform2& parentT) {
    uint64_t h = mix(mix(mix(mix(13, o.rotationY()), o.x()), o.y()), o.scaleX());
    h = mix(mix(mix(h, o.scaleY()), parentT.sx), parentT.sy);
    return mix(mix(h, parentT.tx), parentT.ty);
}

// `coarse`: drawn from the face at half size, as an object in motion on the stage is.
void drawTurnedNode(BitmapData& target, const DisplayObject& o, const Transform2& parentT, double a,
                    const Rect& clip, bool coarse) {
    TurnSetup s = turnSetup(o, parentT);
    if (s.local.empty() || s.w <= 0 || s.h <= 0) return;
    auto& st = o.drawnState();
    uint64_t key = mix(mix(mix(hashSubtree(o, 7), s.toSource.sx), s.toSource.sy), s.local.x);
    key = mix(key, s.local.y);
    if (!st.turnImage || st.turnHash != key || st.turnImage->width() != s.w ||
        st.turnImage->height() != s.h) {
        auto face = std::make_shared<BitmapData>(s.w, s.h);
        Rect all = face->rect();
        o.drawContent(*face, s.toSource, 1, clipOf(o, s.toSource, all));
        drawChildren(*face, o, s.toSource, 1, clipOf(o, s.toSource, all), false);
        face->markChanged();
        st.turnImage = face;
        st.turnHash = key;
        st.turnCoarse.reset();
    }
    if (coarse && !st.turnCoarse) st.turnCoarse = blit::halfSize(*st.turnImage);
    blit::drawTurned(target, clip, *st.turnImage, s.proj, s.toSource, a,
                     coarse ? st.turnCoarse.get() : nullptr);
}

void drawNode(BitmapData& target, const DisplayObject& o, const Transform2& parentT, double alpha,
              const Rect& clip, bool cull) {
    if (!o.visible()) return;
    double a = alpha * o.alpha();
    if (!(a > 0)) return;
    if (cull && !o.drawnState().drawn.intersects(clip)) return;
    if (o.isTurned()) {
        // Only the stage's frames (the culled drawing) show motion and keep what they drew;
        // snapshots and faces are drawn in full.
        auto& st = o.drawnState();
        const bool coarse = cull && st.turnMoving;
        if (cull) {
            st.drawnCoarse = coarse;
            if (!coarse) st.turnCoarse.reset();
        }
        drawTurnedNode(target, o, parentT, a, clip, coarse);
        return;
    }
    // Turned no more (a card that ended its turn): its face pictures go.
    if (auto& st = o.drawnState(); st.turnImage) {
        st.turnImage.reset();
        st.turnCoarse.reset();
    }
    Transform2 t = parentT * ownTransform(o);
    Rect c = clipOf(o, t, clip);
    if (c.empty()) return;
    o.drawContent(target, t, a, c);
    drawChildren(target, o, t, a, c, cull);
}

void forget(const DisplayObject& o) {
    auto& st = o.drawnState();
    st.valid = false;
    st.drawn = st.content = {};
    st.turnCoarse.reset();
    if (!o.isContainer()) return;
    for (const auto& child : static_cast<const Container&>(o).children()) forget(*child);
}

// Compares the object with what was drawn last and records the areas to repaint; `turning`
// becomes true when a turned object moved.
void track(DisplayObject& o, const Transform2& parentT, double parentAlpha, const Rect& clip,
           std::vector<Rect>& damage, bool& turning) {
    auto& st = o.drawnState();
    if (o.isContainer()) damage.push_back(static_cast<Container&>(o).takeRemovedArea());
    double a = parentAlpha * o.alpha();
    if (!o.visible() || !(a > 0)) {
        if (st.valid || !st.drawn.empty()) {
            damage.push_back(st.drawn);
            forget(o);
        }
        return;
    }
    if (o.isTurned()) {
        TurnSetup s = turnSetup(o, parentT);
        Rect area = s.proj.project(s.local);
        area = Rect{area.x - 1, area.y - 1, area.width + 2, area.height + 2}.intersected(clip);
        uint64_t h = mix(mix(hashSubtree(o, 11), o.rotationY()), a);
        bool same = st.valid && st.subtreeHash == h && st.drawn == area && st.clip == clip &&
                    st.transform == parentT;
        const uint64_t placement = placementOf(o, parentT);
        st.turnMoving = st.valid && st.turnPlacement != placement;
        st.turnPlacement = placement;
        turning = turning || st.turnMoving;
        // Drawn coarse while it moved and now at rest: drawn in full again.
        if (!same || st.drawnCoarse) {
            damage.push_back(st.drawn);
            damage.push_back(area);
        }
        st.valid = true;
        st.subtreeHash = h;
        st.drawn = st.content = area;
        st.clip = clip;
        st.transform = parentT;
        st.alpha = a;
        return;
    }
    Transform2 t = parentT * ownTransform(o);
    Rect c = clipOf(o, t, clip);
    Rect content = t.apply(o.contentBounds()).intersected(c);
    uint64_t v = o.contentVersion();
    bool same = st.valid && st.transform == t && st.alpha == a && st.version == v && st.clip == c;
    if (!same) {
        // Only parts of the content drawn again in place (a table picture recoloured tile by
        // tile): only those parts are repainted.
        std::vector<Rect> changed;
        if (st.valid && st.transform == t && st.alpha == a && st.clip == c &&
            st.content == content && o.changedAreasSince(st.version, changed)) {
            for (const Rect& r : changed) damage.push_back(t.apply(r).intersected(content));
        } else {
            damage.push_back(st.content);
            damage.push_back(content);
        }
    }
    Rect drawn = content;
    if (o.isContainer()) {
        for (const auto& child : static_cast<Container&>(o).children()) {
            track(*child, t, a, c, damage, turning);
            drawn = drawn.united(child->drawnState().drawn);
        }
    }
    st.valid = true;
    st.transform = t;
    st.alpha = a;
    st.version = v;
    st.clip = c;
    st.content = content;
    st.drawn = drawn;
}

std::vector<Rect> mergeAreas(const std::vector<Rect>& in, const Rect& screen) {
    std::vector<Rect> areas;
    for (const Rect& r : in) {
        Rect p = r.outward().intersected(screen);
        if (!p.empty()) areas.push_back(p);
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                Rect grown{areas[i].x - 1, areas[i].y - 1, areas[i].width + 2, areas[i].height + 2};
                // Merged where their bounding box costs no more to paint than the two do: two
                // that only overlap at a corner (the large tile over the table) stay apart,
                // and only their overlap is painted twice.
                const Rect both = areas[i].united(areas[j]);
                auto size = [](const Rect& r) { return r.width * r.height; };
                if (grown.intersects(areas[j]) && size(both) <= size(areas[i]) + size(areas[j])) {
                    areas[i] = both;
                    areas.erase(areas.begin() + long(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (areas.size() > Compositor::kMaxAreas) {
        Rect all;
        for (const Rect& r : areas) all = all.united(r);
        areas = {all};
    }
    return areas;
}

// Whether every pixel of the area has its centre strictly inside `painted`: a centre on the
// edge may be left out (a picture at a half pixel is snapped away from it).
bool spans(const Rect& painted, const Rect& area) {
    // The area's outermost pixel centres are half a pixel in from its edges.
    return painted.x < area.x + 0.5 && painted.y < area.y + 0.5 &&
           painted.right() > area.right() - 0.5 && painted.bottom() > area.bottom() - 0.5;
}

// Whether the object is an opaque picture drawn at full opacity (its parents' included).
bool opaquePicture(const DisplayObject& o) {
    auto* bitmap = dynamic_cast<const Bitmap*>(&o);
    if (!bitmap || !bitmap->bitmapData() || !o.visible() || o.isTurned()) return false;
    const auto& st = o.drawnState();
    return st.valid && st.alpha >= 1 && bitmap->bitmapData()->isOpaque();
}

// Whether the object alone paints every pixel of the area opaquely.
bool coversOpaque(const DisplayObject& o, const Rect& area) {
    // A pixel is painted when its centre lies inside the content.
    return opaquePicture(o) && spans(o.drawnState().content, area);
}

// The rows of the area (a band across its whole width) that the topmost opaque picture
// reaching across it paints; empty when there is none.
Rect coveredBand(const Container& parent, const Rect& area) {
    const auto& kids = parent.children();
    for (size_t i = kids.size(); i-- > 0;) {
        const DisplayObject& o = *kids[i];
        const auto& st = o.drawnState();
        if (!st.valid || o.isTurned()) continue;
        const Rect& r = opaquePicture(o) ? st.content : st.drawn;
        // Rows whose pixel centres lie strictly inside r.
        const double top = std::max(area.y, std::floor(r.y - 0.5) + 1);
        const double bottom = std::min(area.bottom(), std::ceil(r.bottom() - 0.5));
        if (bottom <= top || !spans(Rect{r.x, top, r.width, bottom - top},
                                    Rect{area.x, top, area.width, bottom - top}))
            continue;
        if (opaquePicture(o)) return {area.x, top, area.width, bottom - top};
        if (o.isContainer()) {
            Rect band = coveredBand(static_cast<const Container&>(o), area);
            if (!band.empty()) return band;
        }
    }
    return {};
}

// The topmost picture among the children (at any depth) that paints all of the area opaquely,
// with the children that lead to it: everything drawn before it would be painted over.
bool findCover(const Container& parent, const Rect& area, std::vector<size_t>& path) {
    const auto& kids = parent.children();
    for (size_t i = kids.size(); i-- > 0;) {
        const DisplayObject& o = *kids[i];
        path.push_back(i);
        if (coversOpaque(o, area)) return true;
        // Only a container whose drawing spans the whole area can hold a cover.
        const auto& st = o.drawnState();
        if (o.isContainer() && !o.isTurned() && st.valid && spans(st.drawn, area) &&
            findCover(static_cast<const Container&>(o), area, path))
            return true;
        path.pop_back();
    }
    return false;
}

// Draws the children from path[depth] on: the one the path leads into only from the cover
// within it, the ones above it whole.
void drawFrom(BitmapData& target, const Container& parent, const std::vector<size_t>& path,
              size_t depth, const Transform2& t, double a, const Rect& clip) {
    const auto& kids = parent.children();
    const DisplayObject& o = *kids[path[depth]];
    if (depth + 1 == path.size()) {
        drawNode(target, o, t, a, clip, true);
    } else {
        const Transform2 inner = t * ownTransform(o);
        drawFrom(target, static_cast<const Container&>(o), path, depth + 1, inner, a * o.alpha(),
                 clipOf(o, inner, clip));
    }
    for (size_t i = path[depth] + 1; i < kids.size(); ++i)
        drawNode(target, *kids[i], t, a, clip, true);
}

}  // namespace

std::vector<Rect> Compositor::render(Stage& stage, BitmapData& frame, bool full) {
    Rect screen = frame.rect();
    std::vector<Rect> damage;
    if (stage.colorVersion() != stageColorVersion_) full = true;
    stageColorVersion_ = stage.colorVersion();
    damage.push_back(stage.takeRemovedArea());
    turning_ = false;
    for (const auto& child : stage.children()) track(*child, {}, 1, screen, damage, turning_);

    std::vector<Rect> areas = full ? std::vector<Rect>{screen} : mergeAreas(damage, screen);
    // In bands of rows: every layer of a band is drawn while its pixels are still in the
    // processor's cache, instead of each layer going over the whole area through main memory
    // (a recolouring repaints most of the screen, a backdrop and the table over it).
    for (const Rect& area : areas)
        for (double y = area.y; y < area.bottom(); y += kBandRows)
            paint(stage, frame,
                  Rect{area.x, y, area.width, std::min(double(kBandRows), area.bottom() - y)});
    if (!areas.empty()) frame.markChanged();
    return areas;
}

void Compositor::paint(const Stage& stage, BitmapData& frame, const Rect& area) {
    if (area.empty()) return;
    // Start from the topmost opaque picture that covers the whole area (usually the
    // backdrop): what lies beneath it, and the clear, would be painted over anyway.
    std::vector<size_t> cover;
    if (findCover(stage, area, cover)) {
        drawFrom(frame, stage, cover, 0, {}, 1, area);
        return;
    }
    // Covered in part (a backdrop below a bar): the covered rows apart from the others.
    const Rect band = coveredBand(stage, area);
    if (!band.empty() && (band.y > area.y || band.bottom() < area.bottom())) {
        paint(stage, frame, Rect{area.x, area.y, area.width, band.y - area.y});
        paint(stage, frame, band);
        paint(stage, frame, Rect{area.x, band.bottom(), area.width, area.bottom() - band.bottom()});
        return;
    }
    frame.fillRect(area, 0xFF000000u | (stage.color() & 0xFFFFFF));
    for (const auto& kid : stage.children()) drawNode(frame, *kid, {}, 1, area, true);
}

void Compositor::drawSubtree(BitmapData& target, const DisplayObject& root, const Rect& clip) {
    Transform2 id;
    Rect c = clipOf(root, id, clip.intersected(target.rect()));
    root.drawContent(target, id, 1, c);
    drawChildren(target, root, id, 1, c, false);
}

}  // namespace rt
