#include "table/ControllerKeys.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "popups/ControllerPopUps.h"
#include "runtime/automation/Automation.h"
#include "runtime/display/Stage.h"
#include "runtime/event/KeyPress.h"
#include "runtime/event/Loop.h"
#include "runtime/event/PointerDispatcher.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/ControllerTable.h"
#include "table/ElementSearch.h"
#include "table/View_Open.h"
#include "ui/UIButton.h"
#include "ui/UILook.h"

namespace {

constexpr size_t kLongestTyped = 24;
constexpr uint32_t kRingColour = 0xFFFF8C00;  // orange: seen on white windows and blue buttons
constexpr uint32_t kLabelBack = 0xD0202A36;
constexpr uint32_t kFoundText = 0xFFFFFF;
constexpr uint32_t kNotFoundText = 0xFF9C8C;

}  // namespace

double ControllerKeys::scale() const {
    return view_->state.modelView ? view_->state.modelView->scaleTo : 1;
}

bool ControllerKeys::phone() const {
    return !view_->state.modelDevice || !UILook::isTablet(view_->state.modelDevice->appDevice);
}

ControllerKeys::ControllerKeys(View_Open* view) : view_(view) {
    clearTimer_ = std::make_shared<rt::Timer>(kClearMs, 1);
    clearTimer_->addEventListener(rt::Timer::TIMER_COMPLETE, this, &ControllerKeys::onClear);
}

ControllerKeys::~ControllerKeys() {
    disarm();
    clearTimer_->stop();
    clearTimer_->removeListenersOf(this);
}

void ControllerKeys::arm() {
    // The screen is activated just before it goes on the stage: the loop's stage is the one.
    rt::Stage* stage = rt::Loop::hasCurrent() ? rt::Loop::current().stage() : view_->stage();
    if (!stage || stage == stage_) return;
    disarm();
    stage_ = stage;
    stage_->addEventListener(rt::Stage::KEY_DOWN, this, &ControllerKeys::onKey);
    stage_->addEventListener(rt::Stage::TEXT_INPUT, this, &ControllerKeys::onText);
}

void ControllerKeys::disarm() {
    if (!stage_) return;
    stage_->removeListenersOf(this);
    stage_ = nullptr;
    hideTyped();
    focused_.reset();
    focusedField_.clear();
    if (ring_ && ring_->parent()) ring_->parent()->removeChild(ring_);
}

bool ControllerKeys::windowOpen() const {
    return view_->controllerPopUps && !view_->controllerPopUps->boxUps.empty();
}

void ControllerKeys::onKey(rt::Event& e) {
    const int modifiers = int(e.number);
    if (e.text == "Tab" && (modifiers & ~rt::KeyPress::Shift) == 0) {
        moveFocus(modifiers & rt::KeyPress::Shift ? -1 : 1);
        return;
    }
    if (modifiers & (rt::KeyPress::Ctrl | rt::KeyPress::Alt)) return;
    if (auto button = focused_.lock(); button && (e.text == "space" || e.text == "Return")) {
        press(button);
        return;
    }
    if (windowOpen())
        windowKey(e.text, modifiers);
    else
        tableKey(e.text, modifiers);
}

void ControllerKeys::windowKey(const std::string& key, int) {
    if (key != "Escape" && key != "Return") return;
    // OK of the window in front (the only one that can be pressed while an alert shields the
    // window beneath it).
    for (const auto& [field, button] : view_->controllerPopUps->pressableControls())
        if (field == "buttonOk") return press(button);
}

void ControllerKeys::tableKey(const std::string& key, int) {
    ModelView& mv = *view_->modelView;
    ControllerTable& table = *view_->controllerTable;
    if (!table.myView || mv.animating) return;
    const int index = view_->state.modelApp->selectedElementPlace - 1;
    const int dx = key == "Left" ? -1 : key == "Right" ? 1 : 0;
    const int dy = key == "Up" ? -1 : key == "Down" ? 1 : 0;
    if (dx || dy) {
        int next = neighbour(index, dx, dy);
        if (next != index) table.selectTile(next);
    } else if (key == "Return" || key == "space") {
        if (!phone()) {
            if (view_->largeTilePlace() != index + 1) view_->flipBigTileTablet();
        } else if (mv.popUp) {
            table.closeLargeTile();
        } else {
            table.openLargeTile();
        }
    } else if (key == "Escape") {
        if (phone() && mv.popUp) table.closeLargeTile();
        hideTyped();
    } else if (key == "Backspace" && !typed_.empty()) {
        typed_.pop_back();
        search();
    }
}

int ControllerKeys::neighbour(int index, int dx, int dy) const {
    const auto& tiles = view_->shownTiles();
    if (index < 0 || index >= int(tiles.size())) return index;
    const rt::Point from = view_->tileCentre(index);
    // Tiles of one row (or column) share their centre line; half a tile is the tolerance.
    const double tolerance =
        (dx ? tiles[size_t(index)]->height() : tiles[size_t(index)]->width()) / 2;
    int best = index;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < int(tiles.size()); ++i) {
        if (i == index || view_->isBlankTile(i)) continue;
        const rt::Point at = view_->tileCentre(i);
        const double along = dx ? (at.x - from.x) * dx : (at.y - from.y) * dy;
        const double across = dx ? std::fabs(at.y - from.y) : std::fabs(at.x - from.x);
        if (along <= 0 || across > tolerance || along >= bestDistance) continue;
        best = i;
        bestDistance = along;
    }
    return best;
}

void ControllerKeys::moveFocus(int step) {
    auto controls = view_->controllerPopUps
                        ? view_->controllerPopUps->pressableControls()
                        : decltype(view_->controllerPopUps->pressableControls()){};
    if (controls.empty()) return;
    // The icon buttons in the order they are seen (top to bottom, then left to right); a
    // window's controls keep its reading order, column by column.
    if (!windowOpen())
        std::stable_sort(controls.begin(), controls.end(), [this](const auto& a, const auto& b) {
            const rt::Rect ra = a.second->boundsIn(stage_), rb = b.second->boundsIn(stage_);
            const double dy = (rb.y + rb.height / 2) - (ra.y + ra.height / 2);
            if (std::fabs(dy) > std::min(ra.height, rb.height) / 2) return dy > 0;
            return ra.x < rb.x;
        });
    int at = -1;
    auto focused = focused_.lock();
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].second == focused) at = int(i);
    const int n = int(controls.size());
    at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    focused_ = controls[size_t(at)].second;
    focusedField_ = controls[size_t(at)].first;
    placeRing();
    if (stage_) stage_->addEventListener(rt::Stage::ENTER_FRAME, this, &ControllerKeys::onFrame);
}

// The ring follows its control (windows pop in and out) and goes when the control can no
// longer be pressed (its window closed, an alert came over it).
void ControllerKeys::onFrame(rt::Event&) {
    auto focused = focused_.lock();
    bool stillThere = false;
    if (focused && view_->controllerPopUps)
        for (const auto& c : view_->controllerPopUps->pressableControls())
            stillThere = stillThere || c.second == focused;
    if (!stillThere) {
        focused_.reset();
        focusedField_.clear();
        if (ring_ && ring_->parent()) ring_->parent()->removeChild(ring_);
        if (stage_)
            stage_->removeEventListener(rt::Stage::ENTER_FRAME, this, &ControllerKeys::onFrame);
        return;
    }
    placeRing();
}

void ControllerKeys::placeRing() {
    auto focused = focused_.lock();
    if (!focused || !stage_) return;
    if (!ring_) ring_ = std::make_shared<rt::Shape>();
    ring_->clear();
    const rt::Rect r = focused->faceBoundsIn(stage_);
    const double t = std::max(2.0, std::round(3 * scale()));
    const double gap = std::round(2 * scale());
    // Kept whole on the stage: the icon buttons' art reaches the screen's edge on phones, and a
    // ring cut by the edge reads as lopsided.
    const double left = std::max(0.0, r.x - gap - t), top = std::max(0.0, r.y - gap - t);
    const double right = std::min(double(stage_->stageWidth()), r.x + r.width + gap + t);
    const double bottom = std::min(double(stage_->stageHeight()), r.y + r.height + gap + t);
    const rt::Rect o{left, top, right - left, bottom - top};
    ring_->fillRect({o.x, o.y, o.width, t}, kRingColour);
    ring_->fillRect({o.x, o.y + o.height - t, o.width, t}, kRingColour);
    ring_->fillRect({o.x, o.y + t, t, o.height - 2 * t}, kRingColour);
    ring_->fillRect({o.x + o.width - t, o.y + t, t, o.height - 2 * t}, kRingColour);
    ring_->mouseEnabled = false;
    // Over everything, windows opened since included.
    if (ring_->parent() != stage_ || stage_->numChildren() == 0 ||
        stage_->getChildAt(stage_->numChildren() - 1) != ring_)
        stage_->addChild(ring_);
}

// A click as the pointer makes it: a press and a release at the control's centre.
void ControllerKeys::press(const std::shared_ptr<UIButton>& button) {
    if (!stage_ || !button) return;
    const rt::Rect r = button->boundsIn(stage_);
    rt::PointerDispatcher finger(*stage_);
    finger.press(r.x + r.width / 2, r.y + r.height / 2);
    finger.release(r.x + r.width / 2, r.y + r.height / 2);
}

void ControllerKeys::onText(rt::Event& e) {
    if (windowOpen()) return;
    bool added = false;
    for (char c : e.text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) || typed_.size() >= kLongestTyped)
            continue;
        typed_ += c;
        added = true;
    }
    if (added) search();
}

void ControllerKeys::search() {
    if (typed_.empty()) {
        hideTyped();
        return;
    }
    clearTimer_->reset();
    clearTimer_->start();
    const int place =
        view_->state.dataTable ? ElementSearch::find(*view_->state.dataTable, typed_) : 0;
    showTyped(place > 0);
    ControllerTable& table = *view_->controllerTable;
    if (place > 0 && place != view_->state.modelApp->selectedElementPlace && table.myView &&
        !view_->modelView->animating)
        table.selectTile(place - 1);
}

void ControllerKeys::showTyped(bool found) {
    if (!stage_) return;
    if (!label_) {
        label_ = std::make_shared<rt::Container>();
        labelBack_ = std::make_shared<rt::Shape>();
        labelText_ = std::make_shared<rt::TextField>();
        label_->addChild(labelBack_);
        label_->addChild(labelText_);
        label_->mouseEnabled = false;
        label_->mouseChildren = false;
    }
    // Sized by the screen, not by the art scale: as readable on a small tablet as on a phone.
    const double unit = stage_->stageHeight() / 640.0;
    rt::TextFormat format;
    format.size = std::round(20 * unit);
    format.bold = true;
    format.color = found ? kFoundText : kNotFoundText;
    labelText_->setFormat(format);
    labelText_->setWidth(stage_->stageWidth());
    labelText_->setText(typed_);
    const double padX = std::round(12 * unit), padY = std::round(4 * unit);
    const double w = labelText_->textWidth() + 4, h = labelText_->textHeight() + 4;
    labelText_->setWidth(w);
    labelText_->setHeight(h);
    labelText_->setPosition(padX, padY);
    labelBack_->clear();
    labelBack_->fillRect({0, 0, w + 2 * padX, h + 2 * padY}, kLabelBack);
    label_->setPosition(std::round((stage_->stageWidth() - (w + 2 * padX)) / 2),
                        std::round(8 * unit));
    if (label_->parent() != stage_) stage_->addChild(label_);
}

void ControllerKeys::hideTyped() {
    typed_.clear();
    clearTimer_->stop();
    if (label_ && label_->parent()) label_->parent()->removeChild(label_);
}

void ControllerKeys::onClear(rt::Event&) {
    hideTyped();
}

nlohmann::json ControllerKeys::dumpState() const {
    return {
        {"typed", typed_},
        {"focus", focusedField_.empty() ? nlohmann::json(nullptr) : nlohmann::json(focusedField_)}};
}

void ControllerKeys::registerAutomation(AppState& state) {
    state.addDumpSection("keyboard", [&state] {
        return state.tableScreen && state.tableScreen->controllerKeys
                   ? state.tableScreen->controllerKeys->dumpState()
                   : nlohmann::json();
    });
}
