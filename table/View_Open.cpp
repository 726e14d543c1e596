#include "table/View_Open.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "popups/App_About.h"
#include "popups/App_Instructions.h"
#include "popups/App_Settings.h"
#include "popups/App_Share.h"
#include "popups/ControllerOutsideLinks.h"
#include "popups/ControllerPopUps.h"
#include "runtime/assets/Assets.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Platform.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/ControllerKeys.h"
#include "table/ControllerTable.h"
#include "table/LargeTilePresenter.h"
#include "table/SideLabels.h"
#include "table/TableCommands.h"
#include "table/TableLayout.h"
#include "table/TableMarker.h"
#include "table/TableRecolor.h"
#include "table/TilePlace.h"
#include "tiles/App_BlockDrag.h"
#include "tiles/App_BlockLarge.h"
#include "tiles/App_BlockMedium.h"
#include "tiles/App_BlockSmall.h"
#include "tiles/Utility_PickColor.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"
#include "ui/UISoundHolder.h"

namespace {

// The background art has the shape of a 3:2 screen; on wider or taller screens it grows,
// evenly from the top-left corner, until it covers the whole app area.
void coverAppArea(rt::DisplayObject& background, double appLong, double appShort) {
    const double grow = std::max(appLong / background.width(), appShort / background.height());
    if (grow > 1) background.setScale(background.scaleX() * grow);
}

// Keeps only the part of the background art the app area shows, and two pixels more on the
// right and at the bottom for the smoothing filter's reach: the art is wide enough for the
// widest screen (2520 pixels on tablets, of which a 4:3 screen shows 2048).
void keepShownPart(UIGraphic& background, double appLong, double appShort) {
    rt::Bitmap& image = *background.image;
    const rt::BitmapData& art = *image.bitmapData();
    const double sx = background.scaleX() * image.scaleX(),
                 sy = background.scaleY() * image.scaleY();
    const int w = std::min(art.width(), int(std::ceil(appLong / sx)) + 2);
    const int h = std::min(art.height(), int(std::ceil(appShort / sy)) + 2);
    if (w == art.width() && h == art.height()) return;
    auto shown = std::make_shared<rt::BitmapData>(w, h);
    shown->copyPixels(art, shown->rect(), {0, 0});
    rt::Assets::current().letGo(image.bitmapData());
    image.setBitmapData(shown);
}

// The pixels a picture of a holder's content from its origin takes.
rt::Rect snapshotArea(const rt::Container& holder) {
    rt::Rect area = holder.localBounds();
    return {0, 0, double(std::max(1, int(std::ceil(area.right())))),
            double(std::max(1, int(std::ceil(area.bottom()))))};
}

}  // namespace

double View_Open::cellNumber(const Data_Table::Row& row, int column) {
    return row[size_t(column)].toNumber().value_or(Data_Cell::kMissing);
}

// ---- construction ------------------------------------------------------------------------

std::vector<std::string> View_Open::artAhead(bool firstRun) {
    std::vector<std::string> art = {"background", "C_shadow", "C_outline"};
    if (firstRun) art.insert(art.begin() + 1, "windowInstructions");
    return art;
}

View_Open::View_Open(AppState& appState, std::shared_ptr<ControllerView> controller)
    : View_BASE(appState, std::move(controller)) {
    name = "View_Open";
    state.tableScreen = this;
    const double s = scaleTo();
    // The first run's instructions art is decoded before anything else of the screen, while
    // little is held: decoding it takes twice its size for a moment. Their window, built
    // last, finds it decoded.
    const rt::BitmapDataPtr firstRunArt =
        firstRunDue() ? rt::Assets::current().image(App_Instructions::kArt) : nullptr;
    myBackground = std::make_shared<UIGraphic>(look(), "background", s);
    coverAppArea(*myBackground, modelDevice->appLong, modelDevice->appShort);
    keepShownPart(*myBackground, modelDevice->appLong, modelDevice->appShort);
    blackBackground = std::make_shared<UIGraphic>(look(), "blackFade", s);
    controllerTable = std::make_shared<ControllerTable>(state);

    // The tiles scale their radius discs by the largest radius of the table.
    ModelApp& app = *state.modelApp;
    app.maxRadius = std::max(app.maxRadius, TileParts::largestRadius(state.dataTable->ptData));

    entireTable = std::make_shared<rt::Container>();
    entireTableHolder = std::make_shared<rt::Container>();
    blockDragHolder = std::make_shared<rt::Container>();
    if (phone())
        buildPhone();
    else
        buildTablet();

    drawTableSnapshot();

    // Built on the face it shows first (a repeated pick gives the same colour).
    const int shownFirst = state.modelApp->selectedElementPlace - 1;
    appBlockLarge = std::make_shared<App_BlockLarge>(
        look(), s,
        isBlankTile(shownFirst) ? App_BlockLarge::kPlaceholderFace : colorFor(shownFirst));
    blockPop = std::make_shared<rt::Bitmap>(nullptr, true);
    blockPopHolder = std::make_shared<rt::Container>();
    blockPopHolder->addChild(blockPop);
    drawLargeTile(false);
    if (!phone()) {
        addChild(blockPopHolder);
        blockPopFake = std::make_shared<rt::Bitmap>(blockPop->bitmapData(), true);
        blockPopFake->setPosition(blockPop->x(), blockPop->y());
        blockPopHolderFake = std::make_shared<rt::Container>();
        blockPopHolderFake->addChild(blockPopFake);
    }

    buildPopUps();
    controllerKeys = std::make_shared<ControllerKeys>(this);

    auto iconButton = [this, s](const char* icon) {
        return std::make_shared<UIButton>(look(), "A_FFFFFFshadow", "A_FFFFFFdown", "", "", "",
                                          icon, "center", s);
    };
    buttonSettings = iconButton("icon_settings");
    buttonInstructions = iconButton("icon_instructions");
    buttonAbout = iconButton("icon_about");

    addChild(myBackground);
    addChild(legendClassify);
    addChild(legendStates);
    rt::Container& buttonParent = phone() ? *entireTable : *this;
    buttonParent.addChild(buttonSettings);
    buttonParent.addChild(buttonInstructions);
    buttonParent.addChild(buttonAbout);
    addChild(entireTable);
    entireTable->addChild(entireTableSnapshot);

    changeGroupPeriod();
    showFirstRun();
    reorient();
    registerCommands(state);
}

View_Open::~View_Open() {
    if (state.tableScreen == this) state.tableScreen = nullptr;
    if (state.modelApp) state.modelApp->removeListenersOf(this);
    // Its tweens all move its own holders, which go with it, and so stop by themselves.
}

bool View_Open::phone() const {
    return !UILook::isTablet(modelDevice->appDevice);
}

bool View_Open::iOS() const {
    return UILook::isIOS(modelDevice->appOS);
}

const rt::DisplayObjectPtr& View_Open::tileAt(int place) const {
    return blockArray[TilePlace::index(place)];
}

const rt::DisplayObjectPtr& View_Open::miniTileAt(int place) const {
    return blockArrayMini[TilePlace::index(place)];
}

UILook View_Open::look() const {
    return state.look();
}

TileColoring View_Open::tileColoring() const {
    const ModelApp& app = *state.modelApp;
    return {app.selectedClassification, app.selectedClassificationSlot, app.maxRadius};
}

double View_Open::scaleTo() const {
    return modelView->scaleTo;
}

double View_Open::margin() const {
    return modelDevice->appMargin;
}

std::vector<std::string> View_Open::pickColors() const {
    std::vector<std::string> colors;
    for (size_t i = 0; i < elementRows().size(); ++i) colors.push_back(colorFor(int(i)));
    return colors;
}

void View_Open::makeTiles(std::vector<rt::DisplayObjectPtr>& tiles, const rt::ContainerPtr& holder,
                          bool medium, double tileScale, const TileColoring& coloring,
                          const std::vector<std::string>& colors) {
    const auto& rows = elementRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& color = colors[i];
        rt::DisplayObjectPtr tile;
        if (medium)
            tile = std::make_shared<App_BlockMedium>(look(), coloring, rows[i], color, tileScale,
                                                     &tileFaces_);
        else
            tile = std::make_shared<App_BlockSmall>(look(), coloring, rows[i], color, tileScale,
                                                    &tileFaces_);
        tiles.push_back(tile);
        holder->addChild(tile);
    }
}

void View_Open::placeTiles(std::vector<rt::DisplayObjectPtr>& tiles,
                           const std::vector<rt::Point>& places) {
    for (size_t i = 0; i < tiles.size() && i < places.size(); ++i)
        tiles[i]->setPosition(places[i].x, places[i].y);
}

void View_Open::buildPhone() {
    const double s = scaleTo(), m = margin();
    sideLabels_.make(s);
    blockStartX = int(bigLabelPeriod->width() + 0.4 * m + labelPeriodsArray[0]->width() + 0.1 * m);
    blockStartY = int(labelGroupsBlackArray[0]->height() + 0.1 * m);

    makeTiles(blockArray, entireTableHolder, false, App_BlockSmall::tableScale(look(), s),
              tileColoring(), pickColors());
    const double w = tileAt(TilePlace::hydrogen)->width(),
                 h = tileAt(TilePlace::hydrogen)->height();
    tableWidth = int(18 * w + 17);
    tableHeight = int(std::floor(9.5 * h) + 9);
    placeTiles(blockArray, traditionalPlaces(w, h));
    blockDragArray.assign(elementRows().size(), nullptr);
    dragColoring_ = tileColoring();
    dragColors_ = pickColors();

    arrowGraphic = std::make_shared<UIGraphic>(look(), "blackLine", s);
    arrowGraphic->setPosition(tileAt(TilePlace::lutetium)->x() - 1,
                              tileAt(TilePlace::lutetium)->y());
    entireTableHolder->addChild(arrowGraphic);

    // Group labels stand over the first element of their column.
    struct GroupPlace {
        int firstGroup, lastGroup, firstPlace;
        double rowY;
    };
    const GroupPlace groupPlaces[] = {{1, 1, 1, blockStartY + 0.0},
                                      {2, 2, 4, blockStartY + h + 1},
                                      {3, 12, 21, blockStartY + 3 * h + 2},
                                      {13, 17, 5, blockStartY + h + 1}};
    for (LabelList* labels : {&labelGroupsBlackArray, &labelGroupsBlackBoldArray}) {
        for (const GroupPlace& g : groupPlaces) {
            for (int group = g.firstGroup; group <= g.lastGroup; ++group) {
                auto& label = (*labels)[group - 1];
                const auto& tile = tileAt(g.firstPlace + group - g.firstGroup);
                label->setPosition(blockStartX + tile->x() + tile->width() / 2 - label->width() / 2,
                                   g.rowY - label->height() - 0.1 * m);
            }
        }
        auto& last = (*labels)[17];
        last->setPosition(blockStartX + tileAt(TilePlace::helium)->x() +
                              tileAt(TilePlace::helium)->width() / 2 - last->width() / 2,
                          0);
        for (auto& label : *labels) label->setY(label->y() + 5);
    }
    sideLabels_.placePeriodLabels(blockStartX, blockStartY, h, 0.1 * m);

    bigLabelGroup->setPosition(
        labelGroupsBlackArray[13]->x() + labelGroupsBlackArray[13]->width() / 2,
        labelGroupsBlackArray[13]->y() - bigLabelGroup->height() - 0.3 * m);
    bigLabelPeriod->setPosition(labelPeriodsArray[0]->x() - bigLabelPeriod->width() - 0.4 * m,
                                labelPeriodsArray[2]->y() + labelPeriodsArray[2]->height() / 2);

    makeLegend();
    legendStates = std::make_shared<UIGraphic>(look(), "legendState", s);
    blockDrag = std::make_shared<rt::Bitmap>(nullptr, true);
    blockDragHolder->addChild(blockDrag);
    showDragImage();
}

void View_Open::buildTablet() {
    const double s = scaleTo(), m = margin();
    sideLabels_.make(0.9 * s);
    blockStartY = int(labelGroupsBlackArray[0]->height() + labelGroupsRedArray[0]->height());
    blockStartX = int(bigLabelPeriod->width() + labelPeriodsArray[0]->width() + 0.8 * m);

    makeTiles(blockArray, entireTableHolder, true, s, tileColoring(), pickColors());
    const double w = tileAt(TilePlace::hydrogen)->width(),
                 h = tileAt(TilePlace::hydrogen)->height();
    tableWidth = int(18 * w + 17);
    tableHeight = int(std::floor(9.5 * h) + 9);
    placeTiles(blockArray, traditionalPlaces(w, h));

    // The expanded layout's tiles and picture are made when the layout is first shown, in
    // the colours picked for them now, in row order after the traditional tiles'.
    entireTableHolderMini = std::make_shared<rt::Container>();
    entireTableMini = std::make_shared<rt::Bitmap>(nullptr, true);
    expandedColoring_ = tileColoring();
    expandedColors_ = pickColors();

    arrowGraphic = std::make_shared<UIGraphic>(look(), "blackLine", s);
    arrowGraphic->setPosition(tileAt(TilePlace::lutetium)->x() - 1,
                              tileAt(TilePlace::lutetium)->y());
    entireTableHolder->addChild(arrowGraphic);

    sideLabels_.placeLabelsFull();
    for (int group : {8, 10}) {
        labelGroupsRedArray[group - 1]->newText("");
        labelGroupsRedBoldArray[group - 1]->newText("");
    }

    makeLegend();
    legendStates = std::make_shared<UIGraphic>(look(), "legendState", s);

    groupLinesLight = std::make_shared<UIGraphic>(look(), "redLinesThin", s);
    groupLinesLight->setAlpha(0.5);
    groupLinesDark = std::make_shared<UIGraphic>(look(), "redLinesDark", s);
    const auto& name9 = labelGroupsRedArray[8];
    for (const auto& lines : {groupLinesLight, groupLinesDark})
        lines->setPosition(name9->x() + name9->width() / 2 - lines->width() / 2,
                           name9->y() + 0.37 * name9->height() - lines->height() / 2);
    entireTable->addChild(groupLinesLight);

    blockDragOutline = std::make_shared<UIGraphic>(look(), "highlightOutline", s, 0.5, 0.5);
    blockDragOutlineMini = std::make_shared<UIGraphic>(look(), "highlightOutlineMini", s, 0.5, 0.5);
    blockDragHolder->addChild(blockDragOutline);

    groupLines3Light = std::make_shared<UIGraphic>(look(), "redLines3Light", s);
    groupLines3Dark = std::make_shared<UIGraphic>(look(), "redLines3Dark", s);
    groupLines8Light = std::make_shared<UIGraphic>(look(), "redLines8Light", s);
    groupLines8Dark = std::make_shared<UIGraphic>(look(), "redLines8Dark", s);
}

std::vector<rt::Point> View_Open::traditionalPlaces(double w, double h) {
    return TableLayout::traditionalPlaces(w, h);
}

std::vector<rt::Point> View_Open::expandedPlaces(double w, double h) {
    return TableLayout::expandedPlaces(w, h);
}

rt::BitmapDataPtr View_Open::snapshotOf(const rt::Container& holder) {
    rt::Rect area = snapshotArea(holder);
    auto picture = std::make_shared<rt::BitmapData>(int(area.width), int(area.height), 0x00000000);
    picture->draw(holder);
    return picture;
}

namespace {

// The picture a child shows when it is one unscaled picture at whole pixels at full opacity
// (a tile), with its top-left; null otherwise. Drawn over clear pixels it leaves its own.
const rt::BitmapData* plainPicture(const rt::DisplayObject& child, rt::Point& at) {
    const auto* tile = dynamic_cast<const rt::Container*>(&child);
    if (!tile || tile->numChildren() != 1 || tile->clipRect()) return nullptr;
    const rt::DisplayObject& inner = *tile->children()[0];
    const auto* bitmap = dynamic_cast<const rt::Bitmap*>(&inner);
    for (const rt::DisplayObject* o : {&child, &inner})
        if (!o->visible() || o->alpha() != 1 || o->scaleX() != 1 || o->scaleY() != 1 ||
            o->isTurned())
            return nullptr;
    if (!bitmap || !bitmap->bitmapData()) return nullptr;
    at = {child.x() + inner.x(), child.y() + inner.y()};
    if (at.x != std::floor(at.x) || at.y != std::floor(at.y)) return nullptr;
    return bitmap->bitmapData().get();
}

// Draws one child's rectangle of the picture again: copied when the child alone covers it
// with a plain picture, else cleared and drawn with whatever reaches into it.
void redrawChild(rt::BitmapData& picture, const rt::Container& holder, size_t index,
                 const std::vector<rt::Rect>& bounds) {
    const rt::Rect r = bounds[index].intersected(picture.rect());
    if (r.empty()) return;
    bool alone = !holder.clipRect();
    for (size_t j = 0; j < bounds.size() && alone; ++j)
        alone = j == index || !bounds[j].intersects(r);
    rt::Point at;
    const rt::BitmapData* face = alone ? plainPicture(*holder.children()[index], at) : nullptr;
    if (face && rt::Rect{at.x, at.y, double(face->width()), double(face->height())} == r) {
        picture.copyPixels(*face, face->rect(), at);
        return;
    }
    picture.fillRect(r, 0x00000000);
    picture.draw(holder, r);
}

}  // namespace

void View_Open::redrawSnapshot(rt::Bitmap& shown, const rt::Container& holder,
                               const std::vector<rt::DisplayObjectPtr>& changed) {
    rt::BitmapDataPtr picture = shown.bitmapData();
    shown.setBitmapData(nullptr);
    if (!picture || picture.use_count() > 1 || picture->rect() != snapshotArea(holder)) {
        shown.setBitmapData(snapshotOf(holder));
        return;
    }
    if (changed.empty()) {
        picture->fillRect(picture->rect(), 0x00000000);
        picture->draw(holder);
    } else {
        const uint64_t before = picture->version();
        std::vector<rt::Rect> bounds;
        for (const auto& child : holder.children()) bounds.push_back(child->bounds().outward());
        for (const auto& child : changed) {
            const int index = holder.getChildIndex(child);
            if (index >= 0) redrawChild(*picture, holder, size_t(index), bounds);
        }
        // The frame repaints only the rows of these, not the whole table.
        picture->markChangedIn(before, TableRecolor::tileAreas(changed));
    }
    shown.setBitmapData(picture);
}

std::vector<rt::DisplayObjectPtr>& View_Open::expandedTiles() {
    if (!blockArrayMini.empty()) return blockArrayMini;
    makeTiles(blockArrayMini, entireTableHolderMini, false,
              App_BlockSmall::tableScale(look(), scaleTo()), expandedColoring_, expandedColors_);
    const double wm = miniTileAt(TilePlace::hydrogen)->width(),
                 hm = miniTileAt(TilePlace::hydrogen)->height();
    tableWidthMini = int(32 * wm + 31);
    placeTiles(blockArrayMini, expandedPlaces(wm, hm));
    blockStartMiniY =
        int(modelDevice->appShort * 0.5 - snapshotArea(*entireTableHolderMini).height / 2);
    blockStartMiniX = int(roundHalfUp(iOS() ? blockStartX + wm / 4 : blockStartX - wm));
    entireTableMini->setPosition(blockStartMiniX, blockStartMiniY);
    return blockArrayMini;
}

void View_Open::showTablePicture(bool expanded) {
    if (expanded) expandedTiles();
    const rt::BitmapPtr& in = expanded ? entireTableMini : entireTableSnapshot;
    const rt::BitmapPtr& out = expanded ? entireTableSnapshot : entireTableMini;
    if (!in->bitmapData())
        redrawSnapshot(*in, expanded ? *entireTableHolderMini : *entireTableHolder);
    if (inTable(out)) swapChild(out, in);
    out->setBitmapData(nullptr);
}

void View_Open::drawTableSnapshot(const std::vector<rt::DisplayObjectPtr>& changed) {
    if (entireTableSnapshot)
        redrawSnapshot(*entireTableSnapshot, *entireTableHolder, changed);
    else
        entireTableSnapshot = std::make_shared<rt::Bitmap>(snapshotOf(*entireTableHolder), true);
    entireTableSnapshot->setPosition(blockStartX, blockStartY);
    // A picture of the tiles takes no input: it lies over the phone's icon buttons, which
    // must stay pressable through it.
    entireTableSnapshot->mouseEnabled = false;
}

const std::vector<Data_Table::Row>& View_Open::elementRows() const {
    return state.dataTable->ptData;
}

std::string View_Open::colorFor(int index) const {
    const ModelApp& app = *state.modelApp;
    const Data_Table::Row& row = elementRows()[size_t(index)];
    const Data_Cell& cell = row[size_t(app.selectedClassificationSlot)];
    if (cell.isText()) return picker_.pickColor(app.selectedClassification, cell.text());
    return picker_.pickColor(app.selectedClassification, cell.number());
}

rt::BitmapDataPtr View_Open::dragImage(int index) const {
    App_BlockDrag drag(look(), dragColoring_, elementRows()[size_t(index)],
                       dragColors_[size_t(index)], scaleTo());
    rt::BitmapDataPtr picture = drag.colorBlock()->bitmapData();
    drag.deconstructs();
    return picture;
}

void View_Open::dropDragImages(const std::vector<std::string>& colors,
                               const TileColoring& coloring) {
    blockDragArray.assign(colors.size(), nullptr);
    dragColors_ = colors;
    dragColoring_ = coloring;
}

void View_Open::showDragImage() {
    int index = state.modelApp->selectedElementPlace - 1;
    if (index < 0 || index >= int(blockDragArray.size())) return;
    rt::BitmapDataPtr& picture = blockDragArray[size_t(index)];
    if (!picture) picture = dragImage(index);
    blockDrag->setBitmapData(picture);
    blockDrag->setPosition(-roundHalfUp(picture->width() / 2.0),
                           -roundHalfUp(picture->height() / 2.0));
}

void View_Open::drawLargeTile(bool logInAnalytics) {
    int index = state.modelApp->selectedElementPlace - 1;
    if (index < 0 || index >= int(elementRows().size()) || isBlankTile(index)) return;
    // Let go of, so that the tile may draw the new picture into the pixels of the one shown.
    blockPop->setBitmapData(nullptr);
    appBlockLarge->colorBlock(elementRows()[size_t(index)], colorFor(index), scaleTo(),
                              state.dataUsers->text(Data_Users::TEMPERATURE),
                              logInAnalytics ? &state.analytics : nullptr);
    state.lastLargeTile = appBlockLarge;
    largeTilePlace_ = index + 1;
    rt::BitmapDataPtr picture = appBlockLarge->returnPicture()->bitmapData();
    blockPop->setBitmapData(picture);
    blockPop->setPosition(-roundHalfUp(picture->width() / 2.0),
                          -roundHalfUp(picture->height() / 2.0));
}

void View_Open::makeLegend() {
    makeLegend(state.modelApp->selectedClassificationLegend);
}

void View_Open::makeLegend(const std::string& legend) {
    // The temperature legends label their bands in the chosen unit, as the large tile does.
    legendShown_ = legend;
    const std::string art =
        Utility_PickColor::legendArt(legend, state.dataUsers->text(Data_Users::TEMPERATURE));
    // The legend shown before is kept with its art resampled once, for going back to it.
    auto kept = std::find_if(legendsKept_.begin(), legendsKept_.end(),
                             [&](const GraphicPtr& shown) { return shown->name == art; });
    if (kept != legendsKept_.end()) {
        std::rotate(legendsKept_.begin(), kept, kept + 1);
    } else {
        auto made = std::make_shared<UIGraphic>(look(), art, scaleTo());
        made->name = art;
        made->image->keepScaledCopiesIn(legendCopies_, art);
        if (legendsKept_.size() == kLegendsKept) legendsKept_.pop_back();
        legendsKept_.insert(legendsKept_.begin(), made);
    }
    legendClassify = legendsKept_.front();
}

void View_Open::replaceLegend(const std::string& legend) {
    if (legendClassify->parent() == this) removeChild(legendClassify);
    makeLegend(legend);
    if (phone()) {
        legendClassify->setPosition(
            entireTable->x() + blockStartX + tileAt(TilePlace::hydrogen)->width() + 2.3 * margin(),
            0.3 * margin());
        addChildAt(legendClassify, 1);
    } else {
        placeLegendsTablet();
        addChildAt(legendClassify, getChildIndex(entireTable));
    }
}

// ---- layout -------------------------------------------------------------------------------

void View_Open::reorient() {
    const double m = margin(), appLong = modelDevice->appLong, appShort = modelDevice->appShort;
    if (phone()) {
        entireTable->setPosition(appLong / 2 - entireTable->width() / 2,
                                 appShort / 2 - entireTable->height() / 2);
        entireTable->addChild(blockDragHolder);
        const double cx = entireTable->x(), cy = entireTable->y();
        buttonSettings->setPosition(appLong - buttonSettings->width() - cx,
                                    appShort - buttonSettings->height() - cy);
        buttonInstructions->setPosition(buttonSettings->x(),
                                        buttonSettings->y() - 0.65 * buttonInstructions->height());
        buttonAbout->setPosition(buttonSettings->x(),
                                 buttonInstructions->y() - 0.65 * buttonAbout->height());
        legendStates->setPosition(0.3 * m, appShort - legendStates->height() - 0.3 * m);
        legendClassify->setPosition(
            cx + blockStartX + tileAt(TilePlace::hydrogen)->width() + 2.3 * m, 0.3 * m);
    } else {
        entireTable->setPosition(appLong / 2 - entireTable->width() / 2,
                                 appShort - entireTable->height() - m);
        if (expandedLayout()) sideLabelsMini();
        entireTable->addChild(blockDragHolder);
        buttonSettings->setPosition(appLong - buttonSettings->width(),
                                    m - 0.2 * buttonSettings->height());
        buttonInstructions->setPosition(buttonSettings->x() - 0.9 * buttonInstructions->width(),
                                        buttonSettings->y());
        buttonAbout->setPosition(buttonInstructions->x() - 0.9 * buttonAbout->width(),
                                 buttonSettings->y());
        for (const rt::DisplayObjectPtr& obj : std::initializer_list<rt::DisplayObjectPtr>{
                 buttonSettings, buttonInstructions, buttonAbout, legendClassify, legendStates,
                 entireTable, blockPopHolder})
            addChild(obj);
        if (firstRunShowing()) {
            addChild(blackBackground);
            addChild(firstRunWindow());
        }
        const double holderX =
            roundHalfUp(entireTable->x() + blockStartX + tileAt(TilePlace::scandium)->x() +
                        blockPopHolder->width() / 2 + m);
        const double holderY = roundHalfUp(blockPopHolder->height() / 2);
        blockPopHolder->setPosition(holderX, holderY);
        blockPopHolderFake->setPosition(holderX, holderY);
        placeLegendsTablet();
    }
    centerDragBlock();
}

void View_Open::placeLegendsTablet() {
    const double m = margin();
    legendClassify->setPosition(blockPopHolder->x() + blockPopHolder->width() / 2 + m, 0.6 * m);
    legendStates->setPosition(legendClassify->x() + legendClassify->width() + m, 0.6 * m);
}

void View_Open::sideLabelsFull() {
    sideLabels_.sideLabelsFull();
}

void View_Open::sideLabelsMini() {
    sideLabels_.sideLabelsMini();
}

bool View_Open::inTable(const rt::DisplayObjectPtr& obj) const {
    return obj && obj->parent() == entireTable.get();
}

void View_Open::takeOut(const rt::DisplayObjectPtr& obj) {
    if (inTable(obj)) entireTable->removeChild(obj);
}

void View_Open::swapChild(const rt::DisplayObjectPtr& out, const rt::DisplayObjectPtr& in) {
    if (!inTable(out)) return;
    // `in` takes the place of `out` in the stacking order (a table picture stays under the
    // labels); when it is already in, it keeps its own.
    const int index = entireTable->getChildIndex(out);
    entireTable->removeChild(out);
    if (!inTable(in)) entireTable->addChildAt(in, index);
}

void View_Open::changeGroupPeriod(bool comeFromRelayout) {
    sideLabels_.changeGroupPeriod(comeFromRelayout);
}

// ---- selection ----------------------------------------------------------------------------

double View_Open::roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

bool View_Open::expandedLayout() const {
    return !phone() && state.dataUsers && state.dataUsers->number(Data_Users::LAYOUT) == 1;
}

const std::vector<rt::DisplayObjectPtr>& View_Open::shownTiles() const {
    return expandedLayout() ? blockArrayMini : blockArray;
}

rt::Point View_Open::shownOffset() const {
    if (expandedLayout()) return {entireTableMini->x(), entireTableMini->y()};
    return {double(blockStartX), double(blockStartY)};
}

int View_Open::tileIndexAt(rt::Point p) const {
    const auto& tiles = shownTiles();
    const rt::Point offset = shownOffset();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& tile = tiles[i];
        const double left = tile->x() - 1 + offset.x, top = tile->y() - 1 + offset.y;
        if (p.x >= left && p.x <= left + tile->width() + 2 && p.y >= top &&
            p.y <= top + tile->height() + 2)
            return int(i);
    }
    return -1;
}

rt::Point View_Open::tileCentre(int index) const {
    const auto& tiles = shownTiles();
    if (index < 0 || index >= int(tiles.size())) return {};
    const auto& tile = tiles[size_t(index)];
    const rt::Point offset = shownOffset();
    return {tile->x() + tile->width() / 2 + offset.x, tile->y() + tile->height() / 2 + offset.y};
}

std::string View_Open::tileSymbol(int index) const {
    return elementRows()[size_t(index)][Data_Table::symbol].text();
}

bool View_Open::isBlankTile(int index) const {
    return index < 0 || index >= int(elementRows().size()) ||
           elementRows()[size_t(index)][Data_Table::symbol].isMissing();
}

TableFrame View_Open::frame() const {
    return TableFrame({entireTable->x(), entireTable->y()}, modelDevice->appLong,
                      modelDevice->appShort);
}

rt::Point View_Open::markerRestingPlace() const {
    return marker_.markerRestingPlace();
}

void View_Open::centerDragBlock() {
    marker_.centerDragBlock();
}

void View_Open::closeAtOnce() {
    marker_.closeAtOnce();
}

void View_Open::moveTarget(rt::Event&) {
    marker_.moveTarget();
}

void View_Open::jumpElement(rt::Event&) {
    marker_.jumpElement();
}

void View_Open::announceSelection() {
    marker_.announceSelection();
}

// ---- the large tile -------------------------------------------------------------------------

void View_Open::clear3DMatrix(const rt::DisplayObjectPtr& holder, double x, double y) {
    holder->setRotationY(0);
    holder->setPosition(x, y);
}

void View_Open::popOpen(rt::Event&) {
    largeTile_.popOpen();
}

void View_Open::popClose(rt::Event&) {
    largeTile_.popClose();
}

bool View_Open::isFlipping() const {
    return largeTile_.isFlipping();
}

void View_Open::flipBigTileTablet() {
    largeTile_.flipBigTileTablet();
}

void View_Open::playRoll() {
    playEffect("UI_RollOver");
}

void View_Open::playPop() {
    playEffect("UI_LPChoice");
}

void View_Open::playEffect(const char* soundName) {
    if (!state.dataUsers || state.dataUsers->number(Data_Users::SOUND_OFF) != 0) return;
    if (state.soundEffects) state.soundEffects->playSound(false, soundName);
}

// ---- recolouring --------------------------------------------------------------------------

void View_Open::recolorPT() {
    recolor_.recolorPT();
}

void View_Open::remakeBigTileTemp() {
    recolor_.remakeBigTileTemp();
}

// ---- activation and arming ----------------------------------------------------------------

void View_Open::activateMe() {
    if (!firstRunShowing()) addTableDrag();
    modelView->addEventListener(ModelView::TOUCH_POSITION_CHANGE, this, &View_Open::moveTarget);
    state.modelApp->addEventListener(ModelApp::JUMP_ELEMENT, this, &View_Open::jumpElement);
    modelView->addEventListener(ModelView::POP_UP, this, &View_Open::popOpen);
    modelView->addEventListener(ModelView::POP_CLOSE, this, &View_Open::popClose);
    if (!blackBackground || blackBackground->parent() != this) armPopUps(false);
    controllerKeys->arm();
}

void View_Open::deactivateMe() {
    removeTableDrag();
    modelView->removeEventListener(ModelView::TOUCH_POSITION_CHANGE, this, &View_Open::moveTarget);
    state.modelApp->removeEventListener(ModelApp::JUMP_ELEMENT, this, &View_Open::jumpElement);
    modelView->removeEventListener(ModelView::POP_UP, this, &View_Open::popOpen);
    modelView->removeEventListener(ModelView::POP_CLOSE, this, &View_Open::popClose);
    disarmPopUps(true);
    controllerKeys->disarm();
}

void View_Open::addTableDrag() {
    controllerTable->addChangePhone(this, blockDragHolder, blockPopHolder);
    armPopUps(true);
}

void View_Open::removeTableDrag() {
    controllerTable->removeChangePhone(this);
    disarmPopUps(false);
}

// ---- the pop-up side ----------------------------------------------------------------------
// Everything the pop-up controller, the four windows and the outside links need from this
// screen is here, so that wiring them in touches only these functions.

void View_Open::buildPopUps() {
    controllerPopUps = std::make_shared<ControllerPopUps>(state, this, blackBackground);
    controllerPopUps->addListener(ControllerPopUps::WINDOW_OPENING, this, "opening",
                                  [this](rt::Event&) {
                                      playPop();
                                      removeTableDrag();
                                  });
    controllerPopUps->addListener(ControllerPopUps::WINDOWS_CLOSED, this, "closed",
                                  [this](rt::Event&) { addTableDrag(); });
    // The settings window's changes reach the table through the application model.
    state.modelApp->addListener(ModelApp::CHANGE_COLORING, this, "recolor",
                                [this](rt::Event&) { recolorPT(); });
    state.modelApp->addListener(ModelApp::CHANGE_TEMP, this, "temperature",
                                [this](rt::Event&) { remakeBigTileTemp(); });
    controllerOutsideLinks = std::make_shared<ControllerOutsideLinks>(state.analytics, iOS());
}

void View_Open::placeWindow(rt::DisplayObject& window) const {
    window.setPosition(modelDevice->appLong / 2.0, modelDevice->appShort / 2.0);
}

const std::shared_ptr<App_Settings>& View_Open::settingsWindow() {
    if (!windowSettings) {
        windowSettings = std::make_shared<App_Settings>(state, scaleTo());
        placeWindow(*windowSettings);
    }
    return windowSettings;
}

const std::shared_ptr<App_Instructions>& View_Open::instructionsWindow() {
    if (!windowInstructions) {
        windowInstructions = std::make_shared<App_Instructions>(state, scaleTo());
        placeWindow(*windowInstructions);
        // The controller swaps its background when the layout changes, opened or not.
        controllerPopUps->myInstructionsWindow = windowInstructions;
    }
    return windowInstructions;
}

const std::shared_ptr<App_About>& View_Open::aboutWindow() {
    if (!windowAbout) {
        windowAbout = std::make_shared<App_About>(state, scaleTo());
        placeWindow(*windowAbout);
        if (aboutLinksArmed_) armAboutLinks();
    }
    return windowAbout;
}

const std::shared_ptr<App_Share>& View_Open::shareWindow() {
    if (!windowShare) {
        windowShare = std::make_shared<App_Share>(state, scaleTo());
        placeWindow(*windowShare);
    }
    return windowShare;
}

// The learn-about link opens the form with the activation query until a window has closed.
void View_Open::armPopUps(bool afterWindow) {
    ControllerPopUps& popUps = *controllerPopUps;
    popUps.addPopSettings(buttonSettings, [this] { return settingsWindow(); });
    popUps.addPopInstructions(buttonInstructions, [this] { return instructionsWindow(); });
    popUps.addPopAbout(buttonAbout, [this] { return aboutWindow(); });
    aboutLinksArmed_ = true;
    learnAfterWindow_ = afterWindow;
    if (windowAbout) armAboutLinks();
}

void View_Open::armAboutLinks() {
    controllerPopUps->addPopShare(windowAbout->shareHS, [this] { return shareWindow(); });
    ControllerOutsideLinks& links = *controllerOutsideLinks;
    const std::string more = ControllerOutsideLinks::moreAppsAddress();
    const std::string learn = ControllerOutsideLinks::learnAddress(learnAfterWindow_);
    links.addMoreApps(windowAbout->moreHS, more, more);
    links.addLearn(windowAbout->aboutHS, learn, learn);
    links.addPrivacyPolicy(windowAbout->buttonPrivacy, ControllerOutsideLinks::privacyAddress());
    links.addCopyrightPolicy(windowAbout->buttonCopyright,
                             ControllerOutsideLinks::copyrightAddress());
    links.addTermOfUse(windowAbout->buttonTermOfUse, ControllerOutsideLinks::termOfUseAddress());
}

// Around a window only the icon buttons go; the share control and the links stay armed
// until the screen deactivates.
void View_Open::disarmPopUps(bool all) {
    ControllerPopUps& popUps = *controllerPopUps;
    popUps.removePopSettings(buttonSettings);
    popUps.removePopInstructions(buttonInstructions);
    popUps.removePopAbout(buttonAbout);
    if (!all) return;
    aboutLinksArmed_ = false;
    if (windowAbout) disarmAboutLinks();
}

void View_Open::disarmAboutLinks() {
    controllerPopUps->removePopShare(windowAbout->shareHS);
    ControllerOutsideLinks& links = *controllerOutsideLinks;
    links.removeMoreApps(windowAbout->moreHS);
    links.removeLearn(windowAbout->aboutHS);
    links.removePrivacyPolicy(windowAbout->buttonPrivacy);
    links.removeCopyrightPolicy(windowAbout->buttonCopyright);
    links.removeTermOfUse(windowAbout->buttonTermOfUse);
}

rt::DisplayObjectPtr View_Open::firstRunWindow() const {
    return windowInstructions;
}

bool View_Open::firstRunShowing() const {
    rt::DisplayObjectPtr window = firstRunWindow();
    return window && window->parent() == this;
}

bool View_Open::firstRunDue() const {
    return state.dataUsers->number(Data_Users::FIRST_VIEW) == 0;
}

void View_Open::showFirstRun() {
    if (!firstRunDue()) return;
    const std::shared_ptr<App_Instructions>& window = instructionsWindow();
    addChild(blackBackground);
    addChild(window);
    controllerPopUps->boxUp = window;
    controllerPopUps->addOkEventListener(window->buttonOk);
    state.dataUsers->setFirstTimeView();
}

void View_Open::registerCommands(AppState& state) {
    TableCommands::registerCommands(state);
}

nlohmann::json View_Open::dumpState() const {
    return TableCommands::dump(*this);
}
