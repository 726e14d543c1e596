// The perspective of a card turn: an object turned by rotationY degrees about its vertical
// axis through its origin, seen by a viewer straight in front of that origin at the focal
// length. Maps the object's own space to its parent's space and back; the mapping is a
// projective one, so straight lines stay straight and texture is mapped perspective-correct.
#pragma once

#include <cmath>
#include <numbers>

#include "runtime/display/Geometry.h"

namespace rt {

class TurnProjection {
  public:
    // origin: the object's position in the parent; focal: in parent units.
    TurnProjection(Point origin, double scaleX, double scaleY, double degrees, double focal)
        : ox_(origin.x), oy_(origin.y), sy_(scaleY), f_(focal) {
        double r = degrees * std::numbers::pi / 180.0;
        a_ = scaleX * std::cos(r);
        b_ = scaleX * std::sin(r);
    }

    // False when the point is at or behind the viewer's plane.
    bool forward(Point local, Point& out) const {
        double depth = f_ + b_ * local.x;
        if (depth <= f_ * 1e-3) return false;
        double k = f_ / depth;
        out = {ox_ + a_ * local.x * k, oy_ + sy_ * local.y * k};
        return true;
    }

    // False where the turned plane does not cover the parent point (edge-on, degenerate).
    bool inverse(Point parent, Point& out) const {
        double u = parent.x - ox_, v = parent.y - oy_;
        double den = a_ * f_ - u * b_;
        if (std::abs(den) < 1e-9 || sy_ == 0) return false;
        double lx = u * f_ / den;
        double depth = f_ + b_ * lx;
        if (depth <= f_ * 1e-3) return false;
        out = {lx, v * depth / (sy_ * f_)};
        return true;
    }

    // The coefficients, for the compositor's inner loop, which inverts with one reciprocal:
    // with u, v relative to the origin and den = a*f - u*b, lx = u*f/den, ly = v*a*f/(sy*den).
    double a() const { return a_; }
    double b() const { return b_; }
    double sy() const { return sy_; }
    double focal() const { return f_; }
    Point origin() const { return {ox_, oy_}; }

    // The projected bounding box of a local rectangle (its four corners).
    Rect project(const Rect& local) const {
        if (local.empty()) return {};
        Rect out;
        bool any = false;
        const Point corners[4] = {{local.x, local.y},
                                  {local.right(), local.y},
                                  {local.x, local.bottom()},
                                  {local.right(), local.bottom()}};
        for (Point c : corners) {
            Point p;
            if (!forward(c, p)) continue;
            Rect dot{p.x, p.y, 1e-9, 1e-9};
            out = any ? out.united(dot) : dot;
            any = true;
        }
        return any ? out : Rect{};
    }

  private:
    double ox_, oy_, a_, b_, sy_, f_;
};

}  // namespace rt
