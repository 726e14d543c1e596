#include "runtime/display/DisplayObject.h"

#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TurnProjection.h"

namespace rt {

namespace {

// Flash-like default: a 55° field of view across a 2048-pixel-wide stage.
double gFocalLength = 1024.0 / std::tan(27.5 * std::numbers::pi / 180.0);

// Scale from this object's parent space to stage pixels, along x (for the turn's depth).
double parentScaleToStage(const DisplayObject& obj) {
    double s = 1;
    for (const DisplayObject* p = obj.parent(); p; p = p->parent()) s *= p->scaleX();
    return std::abs(s) > 1e-12 ? std::abs(s) : 1;
}

TurnProjection projectionOf(const DisplayObject& obj) {
    return TurnProjection({obj.x(), obj.y()}, obj.scaleX(), obj.scaleY(), obj.rotationY(),
                          DisplayObject::focalLength() / parentScaleToStage(obj));
}

}  // namespace

DisplayObject::~DisplayObject() = default;

double DisplayObject::focalLength() {
    return gFocalLength;
}
void DisplayObject::setFocalLength(double pixels) {
    gFocalLength = pixels;
}

void DisplayObject::setWidth(double w) {
    Rect lb = localBounds();
    if (lb.width > 0) scaleX_ = w / lb.width;
}

void DisplayObject::setHeight(double h) {
    Rect lb = localBounds();
    if (lb.height > 0) scaleY_ = h / lb.height;
}

Rect DisplayObject::bounds() const {
    if (!visible_) return {};
    Rect lb = localBounds();
    if (isTurned()) return projectionOf(*this).project(lb);
    return Transform2{scaleX_, scaleY_, x_, y_}.apply(lb);
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
    return rectIn(localBounds(), space);
}

Rect DisplayObject::rectIn(const Rect& lb, const DisplayObject* space) const {
    if (lb.empty()) return {};
    // Map the corners to the stage, then into the target space.
    const Point corners[4] = {
        {lb.x, lb.y}, {lb.right(), lb.y}, {lb.x, lb.bottom()}, {lb.right(), lb.bottom()}};
    Rect out;
    for (Point c : corners) {
        Point g = localToGlobal(c);
        if (space) g = space->globalToLocal(g);
        Rect dot{g.x, g.y, 1e-9, 1e-9};
        out = out.empty() ? dot : out.united(dot);
    }
    return out;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* p = this;
    while (p->parent()) p = p->parent();
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(p));
}

Point DisplayObject::localToParent(Point p) const {
    if (isTurned()) {
        Point out;
        if (projectionOf(*this).forward(p, out)) return out;
        return {x_, y_};
    }
    return {p.x * scaleX_ + x_, p.y * scaleY_ + y_};
}

bool DisplayObject::parentToLocal(Point p, Point& out) const {
    if (isTurned()) return projectionOf(*this).inverse(p, out);
    if (scaleX_ == 0 || scaleY_ == 0) return false;
    out = {(p.x - x_) / scaleX_, (p.y - y_) / scaleY_};
    return true;
}

Point DisplayObject::localToGlobal(Point p) const {
    for (const DisplayObject* o = this; o && o->parent(); o = o->parent()) p = o->localToParent(p);
    return p;
}

Point DisplayObject::globalToLocal(Point p) const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o && o->parent(); o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Point local;
        if (!(*it)->parentToLocal(p, local)) return {NAN, NAN};
        p = local;
    }
    return p;
}

void DisplayObject::drawContent(BitmapData&, const Transform2&, double, const Rect&) const {}

}  // namespace rt
