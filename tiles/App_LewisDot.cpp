#include "tiles/App_LewisDot.h"

#include <algorithm>

#include "ui/UIGraphic.h"

App_LewisDot::App_LewisDot(const UILook& look, double passBigBoxWidth, double scaleTo)
    : bigBoxWidth(int(passBigBoxWidth)),
      dotFromCenter(bigBoxWidth * 0.15 * 2),
      dotOffset(0.027 * bigBoxWidth),
      rightHome_(dotFromCenter / 2),
      leftHome_(dotFromCenter / 2) {
    name = "lewisDiagram";
    for (auto& dot : lewisDotArray) {
        dot = std::make_shared<UIGraphic>(look, "lewisDot", look.scale);
        addChild(dot);
    }
    lewisDotLabel = textPiece("C_lewisDotLabel2", scaleTo);
    lewisDotLabel->setPosition(-lewisDotLabel->width() / 2, dotFromCenter / 2 + 2 * dotOffset);
    addChild(lewisDotLabel);
    noLewisDot = textPiece("C_lewisDotLabel", scaleTo);
    noLewisDot->setPosition(-noLewisDot->width() / 2, dotFromCenter / 4 + dotOffset);
    addChild(noLewisDot);
    resetDots();
}

rt::BitmapPtr App_LewisDot::textPiece(const std::string& artName, double scale) {
    auto piece = std::make_shared<rt::Bitmap>(rt::Assets::current().image(artName), true);
    piece->name = artName;
    piece->setScale(scale);
    return piece;
}

rt::Point App_LewisDot::homeOf(int dot) const {
    double home = dotFromCenter / 2;
    switch (dot % 4) {
        case 0:
            return {rightHome_, 0};
        case 1:
            return {-leftHome_, 0};
        case 2:
            return {0, -home};
        default:
            return {0, home};
    }
}

void App_LewisDot::placeDot(int dot, double dx, double dy) {
    UIGraphic& graphic = *lewisDotArray[size_t(dot)];
    // The picture's own size: a hidden widget has no bounds.
    const rt::Bitmap& image = *graphic.image;
    rt::Point home = homeOf(dot);
    graphic.setPosition(home.x + dx - image.width() / 2, home.y + dy - image.height() / 2);
}

void App_LewisDot::keepClearOf(double left, double right) {
    // A dot's own half width and a gap of a hundredth of the face between it and the letters.
    const double clearance = lewisDotArray[0]->image->width() / 2 + 0.01 * bigBoxWidth;
    rightHome_ = std::max(dotFromCenter / 2, right + clearance);
    leftHome_ = std::max(dotFromCenter / 2, -(left - clearance));
}

double App_LewisDot::leftmost() const {
    return -leftHome_ - lewisDotArray[1]->image->width() / 2;
}

void App_LewisDot::resetDots() {
    for (int dot = 0; dot < 8; ++dot) {
        placeDot(dot, 0, 0);
        lewisDotArray[size_t(dot)]->setVisible(dot < 4);
    }
}

void App_LewisDot::pair(int dot, double dx, double dy) {
    placeDot(dot, -dx, -dy);
    placeDot(dot + 4, dx, dy);
    lewisDotArray[size_t(dot) + 4]->setVisible(true);
}

void App_LewisDot::updateLewis(int row, int column) {
    auto hide = [this](int from) {
        for (int dot = from; dot < 4; ++dot) lewisDotArray[size_t(dot)]->setVisible(false);
    };
    if (column >= 3 && column <= 12) {
        noLewisDot->setVisible(true);
        lewisDotLabel->setVisible(false);
        hide(0);
        return;
    }
    noLewisDot->setVisible(false);
    lewisDotLabel->setVisible(true);
    if (row == 1 && column == 18) {  // helium: one pair, on the right
        hide(1);
        pair(0, 0, dotOffset);
    } else if (column == 1) {
        hide(1);
    } else if (column == 2) {
        hide(2);
    } else if (column == 13) {
        hide(3);
    } else if (column >= 15 && column <= 18) {
        pair(2, dotOffset, 0);                    // top
        if (column >= 16) pair(1, 0, dotOffset);  // left
        if (column >= 17) pair(3, dotOffset, 0);  // bottom
        if (column == 18) pair(0, 0, dotOffset);  // right
    }
}
