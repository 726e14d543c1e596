// The large detail tile: everything the app tells about one element (symbol, name, number,
// mass, four properties, melting and boiling point in the chosen unit, outermost orbital,
// Lewis dots) on one face in the colour of the selected colouring. The table screen owns
// one for its whole life, fills it with colorBlock and shows the picture the tile draws of
// itself; the composition (this container) is never put on screen. Vertical places are
// fixed at construction; filling only re-centres horizontally.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Data_Table.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/PackedPicture.h"
#include "ui/UILook.h"

class AnalyticsEvent;
class UIGraphic;
class UILabel;
class App_LewisDot;

class App_BlockLarge : public rt::Container {
  public:
    using ElementRow = Data_Table::Row;

    // Builds the composition on the face "C_" + `firstFace` with placeholder texts; nothing is
    // drawn until colorBlock. A caller that knows its first colour names it, so that no
    // other face's art is decoded for the placeholder.
    static constexpr const char* kPlaceholderFace = "9DC0E1";
    App_BlockLarge(const UILook& look, double scaleTo,
                   const std::string& firstFace = kPlaceholderFace);
    ~App_BlockLarge() override;

    // Fills the tile for a real element (never the blank place) on the face "C_" + color,
    // with the temperature unit given as the settings record stores it ("celsius",
    // "fahrenheit", "kelvin"), and draws the picture anew. Reports the element to
    // `analytics` when given one (a user opening it), after its log line.
    void colorBlock(const ElementRow& elementInfo, const std::string& color, double scaleTo,
                    const std::string& temperatureUnit, AnalyticsEvent* analytics);
    // The picture drawn by the last colorBlock (null before the first).
    rt::BitmapPtr returnPicture() const { return picture_; }

    // Kept for the tiles' common calls; the large tile ignores them.
    void removeBlock() {}
    void selectMe() {}
    void deselectMe() {}
    void changeColor() {}

    // A property row: its caption, set flush right against the data line, and its value,
    // beginning there.
    struct Property {
        std::shared_ptr<UILabel> caption;
        std::shared_ptr<UILabel> value;
    };
    enum PropertyRow { ELECTRONEGATIVITY, IONIZATION, RADIUS, ION_RADIUS, MELTING, BOILING, ROWS };

    std::shared_ptr<UIGraphic> blockShadow;
    std::shared_ptr<UIGraphic> blockColorUp;  // the face
    std::shared_ptr<UIGraphic> blockOutline;
    double blockMargin;    // 0.01 of the face's height
    double blockDataLine;  // 0.77 of the face's width: where captions end and values begin
    double labelScale;     // the construction scale with the Android correction
    std::string faceColor;
    const UILook look;

    std::shared_ptr<UILabel> symbolLabel;  // made anew by every colorBlock
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> numberLabel;
    std::shared_ptr<UILabel> massLabel;
    std::shared_ptr<UILabel> alertLabel;
    std::array<Property, ROWS> properties;
    rt::BitmapPtr orbitalCaption;
    std::shared_ptr<UILabel> orbitalValue;
    std::shared_ptr<App_LewisDot> lewisDot;
    double lewisDotX = 0;  // where the diagram's centre stands unless a wide symbol moves it

    // What the tile shows, for the state dump: the face colour, every label's HTML text
    // and opacity (a property row's caption and value), and which Lewis dots show.
    nlohmann::json describe() const;

    // Label sizes follow the art scale, with two Android devices corrected (their text
    // style sizes would otherwise read too small on the tablet, too large on the phone).
    static double correctedScale(const UILook& look, double scaleTo);

    // How the tile writes numbers. Always "." and ",", whatever the device's language.
    // The shortest decimal text that reads back as `value`: 2.2, 1, 230, 453.7.
    static std::string numberText(double value);
    // One comma before every three digits of the whole part, once it has four or more:
    // 1312 -> 1,312, 10030.7 -> 10,030.7. Negative numbers are never grouped.
    static std::string groupedText(const std::string& number);
    // To one decimal, halves toward positive infinity.
    static double roundTenth(double value);
    // A temperature held in kelvin as shown for a unit of the settings record ("kelvin",
    // "celsius", "farenheit"; anything else counts as kelvin): converted, rounded, grouped.
    static std::string temperatureText(double kelvin, const std::string& unit);
    // "Melting (°C):" and the like, for "Melting" or "Boiling".
    static std::string temperatureCaption(const std::string& property, const std::string& unit);

  private:
    rt::Rect face() const;
    void centreOnFace(const std::shared_ptr<UIGraphic>& image);
    void setFlush(UILabel& caption);
    // Shows a property's value, or "-" with value and caption dimmed when it is missing.
    void showProperty(Property& row, const Data_Cell& cell, bool grouped);
    void showTemperature(Property& row, const Data_Cell& cell, const std::string& property,
                         const std::string& unit);

    // Draws the composition into a new picture. What lies beneath the face (the shadow) is
    // copied from a picture of it drawn once, and the face from a packed picture of it alone
    // drawn once for each colour: resampling their art, where the art scale is not 1, is most
    // of the drawing. A face packs to a few dozen kB (it is one colour but for its edges), so
    // every colour shown stays kept and touring the colourings costs no resampling.
    rt::BitmapDataPtr drawPicture();

    rt::BitmapPtr picture_;
    rt::BitmapDataPtr drawn_;        // the pixels of the last picture, drawn into again when free
    rt::BitmapDataPtr beneathFace_;  // the parts below the face, drawn alone
    std::map<std::string, rt::PackedPicture> faces_;  // by colour, each face drawn alone
};
