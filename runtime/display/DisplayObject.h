// The node of the display tree: position, scale, opacity, visibility and a turn about the
// vertical axis (drawn with perspective). Objects are shared (std::shared_ptr) so a field may
// keep one while it is off screen; a parent holds its children strongly and a child knows
// its parent by a plain pointer that the parent clears.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/event/EventSource.h"

namespace rt {

class Container;
class Stage;
class BitmapData;
class Compositor;

class DisplayObject : public EventSource, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    std::string name;

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    double rotationY() const { return rotationY_; }  // degrees
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setAlpha(double v) { alpha_ = v; }
    void setVisible(bool v) { visible_ = v; }
    void setRotationY(double degrees) { rotationY_ = degrees; }
    void setPosition(double px, double py) { x_ = px, y_ = py; }
    void setScale(double s) { scaleX_ = scaleY_ = s; }
    // True while the object is turned and so drawn through a perspective projection.
    bool isTurned() const { return rotationY_ != 0; }

    // Input: a disabled object is skipped by hit testing (input passes through it).
    bool mouseEnabled = true;

    // Size of the bounds in the parent's space. Setting them changes the scale (a text field
    // resizes its box instead).
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds of this object and its subtree in its own space, and in its parent's space
    // (with scale, position and, when turned, the projected corners).
    virtual Rect localBounds() const { return contentBounds(); }
    Rect bounds() const;
    // Bounds in another object's space (the stage's when null or not an ancestor).
    Rect boundsIn(const DisplayObject* space) const;
    // The same for a rectangle of this object's own space.
    Rect rectIn(const Rect& local, const DisplayObject* space) const;

    Container* parent() const { return parent_; }
    // The root of the tree this object is in, if that root is a stage.
    Stage* stage() const;

    // Conversions between this object's space and the stage's (through turns as well).
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Maps a point of the parent's space into this object's space; false where a turned
    // object does not cover the point (seen edge-on or behind the viewer).
    bool parentToLocal(Point p, Point& out) const;
    Point localToParent(Point p) const;

    // What this object itself draws (not its children), in its own space.
    virtual Rect contentBounds() const { return {}; }
    // Changes whenever what contentBounds covers would be drawn differently.
    virtual uint64_t contentVersion() const { return 0; }
    // The areas of its own space holding every change of its content since `version` (an
    // earlier contentVersion); false when they are not known, and the whole content counts.
    virtual bool changedAreasSince(uint64_t version, std::vector<Rect>& areas) const {
        (void)version, (void)areas;
        return false;
    }
    // Draws own content. `toTarget` maps this object's space to the target's pixels;
    // `clip` is in target pixels. Leaves override it; the renderer's loops never throw.
    virtual void drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                             const Rect& clip) const;
    virtual bool isContainer() const { return false; }
    // Whether a point of this object's space hits its own content.
    virtual bool hitsContent(Point local) const {
        return contentBounds().contains(local.x, local.y);
    }

    // The focal length of the card turn in stage pixels, shared by every turned object.
    static double focalLength();
    static void setFocalLength(double pixels);

    // Bookkeeping for the stage's redraw of changed areas; only the compositor touches it.
    struct DrawnState {
        Rect drawn;    // stage area covered by the object and its subtree when last drawn
        Rect content;  // the part of it covered by the object's own content
        Transform2 transform;
        double alpha = -1;
        uint64_t version = 0;
        uint64_t subtreeHash = 0;
        Rect clip;
        bool valid = false;
        std::shared_ptr<BitmapData> turnImage;  // the face of a turned subtree
        uint64_t turnHash = 0;
        // A turned subtree in motion (its turn or place changed since the last frame) is drawn
        // from its face at half size, kept while it moves; the frame after it stops draws it
        // in full again.
        uint64_t turnPlacement = 0;
        bool turnMoving = false;
        bool drawnCoarse = false;
        std::shared_ptr<BitmapData> turnCoarse;
    };
    DrawnState& drawnState() const { return drawn_; }

  protected:
    friend class Container;

  private:
    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double alpha_ = 1;
    bool visible_ = true;
    double rotationY_ = 0;
    Container* parent_ = nullptr;
    mutable DrawnState drawn_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
