// The periodic table screen, the one working screen: the table of tiles (one picture per
// layout; the tiles themselves stay off screen for recolouring and position tests), the
// group and period labels, the legends, the icon buttons, the drag marker and the large
// tile, for the phone and for both tablet layouts. Built once by the start-up and never
// destroyed; laid out once for landscape. The touch controller feeds it pointer movement
// through the view model; the application model announces a selection (JUMP_ELEMENT), a
// colouring or layout taking effect (CHANGE_COLORING) and a new temperature unit
// (CHANGE_TEMP); the pop-up controller announces windows opening and all gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Data_Table.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Tween.h"
#include "state/View_BASE.h"
#include "table/LargeTilePresenter.h"
#include "table/SideLabels.h"
#include "table/TableFrame.h"
#include "table/TableMarker.h"
#include "table/TableRecolor.h"
#include "tiles/TileColoring.h"
#include "tiles/TileFaces.h"
#include "tiles/Utility_PickColor.h"
#include "ui/UILook.h"

class ModelView;
class ModelDevice;
class ControllerView;
class ControllerTable;
class ControllerKeys;
class ControllerPopUps;
class ControllerOutsideLinks;
class App_BlockLarge;
class App_Settings;
class App_Instructions;
class App_About;
class App_Share;
class UIGraphic;
class UILabel;
class UIButton;

class View_Open : public View_BASE {
  public:
    View_Open(AppState& state, std::shared_ptr<ControllerView> controllerView);
    ~View_Open() override;

    // The largest pictures the screen shows once built (the first run's instructions too),
    // which take most of its building when decoded then: the start-up decodes them ahead.
    static std::vector<std::string> artAhead(bool firstRun);

    using GraphicPtr = std::shared_ptr<UIGraphic>;
    using LabelList = std::vector<std::shared_ptr<UILabel>>;

    GraphicPtr myBackground;
    GraphicPtr blackBackground;
    std::shared_ptr<ControllerTable> controllerTable;
    std::shared_ptr<ControllerKeys> controllerKeys;
    std::shared_ptr<ControllerPopUps> controllerPopUps;
    std::shared_ptr<ControllerOutsideLinks> controllerOutsideLinks;

    rt::ContainerPtr entireTable;
    rt::ContainerPtr entireTableHolder;
    std::vector<rt::DisplayObjectPtr> blockArray;  // small tiles (phone) or medium (tablet)
    rt::ContainerPtr entireTableHolderMini;
    std::vector<rt::DisplayObjectPtr> blockArrayMini;  // empty until made (expandedTiles)
    // The traditional and the expanded table as one picture each; only the shown layout's
    // holds pixels.
    rt::BitmapPtr entireTableSnapshot;
    rt::BitmapPtr entireTableMini;
    int blockStartX = 0;
    int blockStartY = 0;
    int blockStartMiniX = 0;
    int blockStartMiniY = 0;
    int tableWidth = 0;
    int tableHeight = 0;
    int tableWidthMini = 0;

    // The phone's drag image of each place, made when the marker first shows it (null until
    // then), in the colour and colouring the tiles were last given (`dragColors_`,
    // `dragColoring_`).
    std::vector<rt::BitmapDataPtr> blockDragArray;
    rt::BitmapPtr blockDrag;
    rt::ContainerPtr blockDragHolder;
    GraphicPtr blockDragOutline;
    GraphicPtr blockDragOutlineMini;

    std::shared_ptr<App_BlockLarge> appBlockLarge;
    rt::BitmapPtr blockPop;
    rt::ContainerPtr blockPopHolder;
    rt::BitmapPtr blockPopFake;
    rt::ContainerPtr blockPopHolderFake;

    LabelList labelGroupsBlackArray, labelGroupsBlackBoldArray;
    LabelList labelGroupsRedArray, labelGroupsRedBoldArray;
    LabelList labelPeriodsArray, labelPeriodsBoldArray;
    GraphicPtr bigLabelGroup, bigLabelPeriod, bigLabelGroupMini, bigLabelPeriodMini;
    GraphicPtr groupLinesLight, groupLinesDark;
    GraphicPtr groupLines3Light, groupLines3Dark, groupLines8Light, groupLines8Dark;
    GraphicPtr arrowGraphic;
    GraphicPtr legendClassify;
    GraphicPtr legendStates;
    std::shared_ptr<UIButton> buttonSettings, buttonInstructions, buttonAbout;

    // The four windows, each built when it first opens (the instructions at the first run)
    // and kept after; null before. The functions below build them when they are not yet.
    std::shared_ptr<App_Settings> windowSettings;
    std::shared_ptr<App_Instructions> windowInstructions;
    std::shared_ptr<App_About> windowAbout;
    std::shared_ptr<App_Share> windowShare;
    const std::shared_ptr<App_Settings>& settingsWindow();
    const std::shared_ptr<App_Instructions>& instructionsWindow();
    const std::shared_ptr<App_About>& aboutWindow();
    const std::shared_ptr<App_Share>& shareWindow();

    double dragShiftX = 0;
    double dragShiftY = 0;

    void activateMe() override;
    void deactivateMe() override;
    void reorient() override;

    // Arms and disarms the table and the icon buttons (around every window).
    void addTableDrag();
    void removeTableDrag();

    void moveTarget(rt::Event& e);
    void jumpElement(rt::Event& e);
    void centerDragBlock();
    void recolorPT();
    void remakeBigTileTemp();
    // Puts `legend` (a legend's name), in the chosen unit, in place of the shown legend.
    void replaceLegend(const std::string& legend);
    void sideLabelsFull();
    void sideLabelsMini();
    void changeGroupPeriod(bool comeFromRelayout = false);
    void popOpen(rt::Event& e);
    void popClose(rt::Event& e);
    void flipBigTileTablet();
    void clear3DMatrix(const rt::DisplayObjectPtr& holder, double x, double y);
    void playRoll();
    void playPop();

    // The tiles and their offset in the container for the layout shown now.
    bool expandedLayout() const;
    const std::vector<rt::DisplayObjectPtr>& shownTiles() const;
    rt::Point shownOffset() const;
    // The first tile in row order whose box, widened by 1 px on every side, holds the point
    // (container frame); -1 when none does.
    int tileIndexAt(rt::Point p) const;
    // The centre of a shown tile in the container frame (not rounded).
    rt::Point tileCentre(int index) const;
    std::string tileSymbol(int index) const;
    bool isBlankTile(int index) const;
    // The app area in the container's frame, for keeping the marker and large tile on screen.
    TableFrame frame() const;
    // Where the marker rests on the selected element: its tile's centre, moved in no further
    // than needed to keep the whole marker (shadow included) on the screen.
    rt::Point markerRestingPlace() const;
    // Whether a flip of the tablet's large tile runs.
    bool isFlipping() const;
    // The place the large tile was drawn for last (0 before the first drawing).
    int largeTilePlace() const { return largeTilePlace_; }

    // Nearest whole number, halves upward (round(-2.5) = -2).
    static double roundHalfUp(double v);
    // Tile positions, in row order, of the two layouts (w x h the size of every tile).
    static std::vector<rt::Point> traditionalPlaces(double w, double h);
    static std::vector<rt::Point> expandedPlaces(double w, double h);

    // The script commands tap-element and drag-to-element and the "table" dump section; they
    // act on the state's table screen and fail with a message while there is none.
    static void registerCommands(AppState& state);
    // The "table" section of the state dump.
    nlohmann::json dumpState() const;
    // A transparent picture of a holder's content from its origin.
    static rt::BitmapDataPtr snapshotOf(const rt::Container& holder);
    // The same, drawn again into the picture `shown` displays when nothing else holds that
    // one and it has the size: clearing it costs less than a new picture of the table's size.
    // With `changed` (children of the holder), only their rectangles are drawn again: every
    // change since the last drawing lies inside them.
    static void redrawSnapshot(rt::Bitmap& shown, const rt::Container& holder,
                               const std::vector<rt::DisplayObjectPtr>& changed = {});
    // Whether the screen is laid out for a phone (one layout, the marker and the pop).
    bool phone() const;
    // Whether a piece is in the table now.
    bool inTable(const rt::DisplayObjectPtr& obj) const;

    // What the screen's parts (SideLabels, LargeTilePresenter, TableRecolor, TableMarker)
    // work with.
    double scaleTo() const;
    UILook look() const;
    double margin() const;
    const std::vector<Data_Table::Row>& elementRows() const;
    static double cellNumber(const Data_Table::Row& row, int column);
    // The tile at a place of the traditional table (the phone's or the tablet's) and of the
    // tablet's expanded one.
    const rt::DisplayObjectPtr& tileAt(int place) const;
    const rt::DisplayObjectPtr& miniTileAt(int place) const;
    TileColoring tileColoring() const;
    std::string colorFor(int index) const;
    // The face pictures the tiles are drawn on.
    TileFaces& tileFaces() { return tileFaces_; }
    // A phone's drag images are dropped for a new colouring; each is made again, in the
    // colour its tile was given (`colors`, by place), when the marker first shows it.
    void dropDragImages(const std::vector<std::string>& colors, const TileColoring& coloring);
    void showDragImage();
    void drawTableSnapshot(const std::vector<rt::DisplayObjectPtr>& changed = {});
    // Puts the table picture of a layout in place of the other's, drawing it first when it
    // has no pixels (the expanded one until its layout is first shown). The other's pixels
    // are let go: a layout's picture is drawn again whenever the layout comes back, as a
    // layout change reaches the table as a recolouring.
    void showTablePicture(bool expanded);
    // The tablet's expanded tiles, made and placed (with their picture's place) on the first
    // call: they cost memory only once that layout is shown.
    std::vector<rt::DisplayObjectPtr>& expandedTiles();
    void drawLargeTile(bool logInAnalytics);
    // The name of the legend shown, whatever its unit.
    const std::string& legendShown() const { return legendShown_; }
    // Takes `out` out of the table and puts `in` in, when `out` is there.
    void swapChild(const rt::DisplayObjectPtr& out, const rt::DisplayObjectPtr& in);
    void takeOut(const rt::DisplayObjectPtr& obj);

  private:
    bool iOS() const;
    void buildPhone();
    void buildTablet();
    // The selected element's name and number, to the screen reader.
    void announceSelection();
    void playEffect(const char* soundName);
    void placeTiles(std::vector<rt::DisplayObjectPtr>& tiles, const std::vector<rt::Point>& places);
    // The colour of every place, picked in row order (the colour scale remembers the last).
    std::vector<std::string> pickColors() const;
    void makeTiles(std::vector<rt::DisplayObjectPtr>& tiles, const rt::ContainerPtr& holder,
                   bool medium, double tileScale, const TileColoring& coloring,
                   const std::vector<std::string>& colors);
    rt::BitmapDataPtr dragImage(int index) const;
    void showPicture(const rt::BitmapPtr& picture, const rt::BitmapDataPtr& data);
    void makeLegend();
    void makeLegend(const std::string& legend);
    std::string legendShown_;
    static constexpr size_t kLegendsKept = 2;
    std::vector<GraphicPtr> legendsKept_;  // the legend shown and the one before it
    // Every legend's art resampled once where the art scale is not 1, packed: touring the
    // colourings costs no resampling.
    std::shared_ptr<rt::Bitmap::PackedCopies> legendCopies_ =
        std::make_shared<rt::Bitmap::PackedCopies>();
    void placeLegendsTablet();
    void closeAtOnce();

    // The pop-up side: its controller, the four windows and the arming of the icon buttons,
    // the About window's share control and links.
    void buildPopUps();
    void armPopUps(bool afterWindow);
    void disarmPopUps(bool all);
    // The About window's share control and links, armed while the screen's pop-ups are (with
    // the learn-about address of the last arming) once the window is built.
    void armAboutLinks();
    void disarmAboutLinks();
    bool aboutLinksArmed_ = false;
    bool learnAfterWindow_ = false;
    // Centres a window in the app area.
    void placeWindow(rt::DisplayObject& window) const;
    // Whether the instructions are still to be shown for the first run.
    bool firstRunDue() const;
    void showFirstRun();
    rt::DisplayObjectPtr firstRunWindow() const;
    bool firstRunShowing() const;

    SideLabels sideLabels_{*this};
    LargeTilePresenter largeTile_{*this};
    TableRecolor recolor_{*this};
    TableMarker marker_{*this};
    mutable Utility_PickColor picker_;  // one scale for every tile: it remembers its last colour
    TileFaces tileFaces_;  // every face the tiles were drawn on, one per colour and tile kind
    std::vector<std::string> dragColors_;
    TileColoring dragColoring_;
    // What the expanded tiles are made in when first shown (a recolouring then recolours
    // them as it would have).
    std::vector<std::string> expandedColors_;
    TileColoring expandedColoring_;
    int largeTilePlace_ = 0;
};
