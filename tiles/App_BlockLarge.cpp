#include "tiles/App_BlockLarge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "analytics/AnalyticsEvent.h"
#include "runtime/diagnostics/Log.h"
#include "tiles/App_LewisDot.h"
#include "tiles/TileParts.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

namespace {

constexpr const char* kPlaceholder = "nothing";
constexpr const char* kNumberPrefix = "Atomic number: ";
constexpr const char* kMassPrefix = "Average atomic mass (amu): ";
constexpr const char* kAlert = "(Not yet approved by IUPAC)";
constexpr double kDimmed = 0.4;

// A cell that is missing or that spells no number has no value to show.
std::optional<double> valueOf(const Data_Cell& cell) {
    return cell.isMissing() ? std::nullopt : cell.toNumber();
}

const Data_Cell& cellOf(const App_BlockLarge::ElementRow& row, int column) {
    static const Data_Cell kNoData(Data_Cell::kMissing);
    return size_t(column) < row.size() ? row[size_t(column)] : kNoData;
}

const char* symbolStyle(double stateCode) {
    static const char* const kStyles[] = {"C_symbolRed", "C_symbolBlue", "C_symbolBlack",
                                          "C_symbolGreen"};
    int code = int(stateCode);
    return code >= 0 && code < 4 ? kStyles[code] : "C_symbolBlack";
}

// Where the property rows stand: the caption centred on or topped at a fraction of the
// face's height, the value at the caption's top plus a fraction of its height (the
// two-line captions carry their value beside their second line).
struct RowPlace {
    const char* caption;
    double at;
    bool centred;
    double valueDrop;
};
constexpr RowPlace kRows[App_BlockLarge::ROWS] = {
    {"Electroneg-<BR>ativity(eV):", 0.2, true, 0.45},
    {"Ionization en.<BR> (kJ/mole):", 0.35, true, 0.45},
    {"Radius (pm):", 0.45, false, 0},
    {"Ionic radius (pm):", 0.53, false, 0},
    {"Melting (\u00B0C):", 0.64, false, 0},
    {"Boiling (\u00B0C):", 0.72, false, 0},
};

}  // namespace

App_BlockLarge::App_BlockLarge(const UILook& passLook, double scaleTo, const std::string& firstFace)
    : look(passLook) {
    blockShadow = std::make_shared<UIGraphic>(look, "C_shadow", scaleTo);
    addChild(blockShadow);
    faceColor = firstFace;
    blockColorUp = std::make_shared<UIGraphic>(look, "C_" + faceColor, scaleTo);
    centreOnFace(blockColorUp);
    addChild(blockColorUp);
    blockOutline = std::make_shared<UIGraphic>(look, "C_outline", scaleTo);
    centreOnFace(blockOutline);
    addChild(blockOutline);

    const rt::Rect f = face();
    blockMargin = 0.01 * f.height;
    blockDataLine = 0.77 * f.width;
    labelScale = correctedScale(look, scaleTo);
    auto label = [this](const std::string& text, const char* style) {
        auto made = std::make_shared<UILabel>(text, style, labelScale);
        addChild(made);
        return made;
    };
    const double middle = f.x + f.width / 2;

    numberLabel = label(std::string(kNumberPrefix) + kPlaceholder, "C_mid");
    TileParts::placeTop(*numberLabel, f.y + blockMargin);
    TileParts::centreXOn(*numberLabel, middle);
    massLabel = label(std::string(kMassPrefix) + kPlaceholder, "C_small");
    TileParts::placeTop(*massLabel, f.y + f.height - blockMargin - massLabel->height());
    TileParts::centreXOn(*massLabel, middle);
    nameLabel = label(std::string("<B>") + kPlaceholder + "</B>", "C_large");
    TileParts::placeTop(*nameLabel, massLabel->bounds().y - nameLabel->height() + blockMargin);
    TileParts::centreXOn(*nameLabel, middle);
    // The alert holds a line of text here too, so that it is placed a line above the name.
    alertLabel = label(kPlaceholder, "C_small");
    TileParts::placeTop(*alertLabel, nameLabel->bounds().y - alertLabel->height() + blockMargin);
    TileParts::centreXOn(*alertLabel, middle);

    for (int i = 0; i < ROWS; ++i) {
        const RowPlace& place = kRows[i];
        Property& row = properties[size_t(i)];
        row.caption = label(place.caption, "C_small_RIGHT");
        setFlush(*row.caption);
        double at = f.y + place.at * f.height;
        TileParts::placeTop(*row.caption, place.centred ? at - row.caption->height() / 2 : at);
        row.value = label(kPlaceholder, "C_small");
        row.value->setX(f.x + blockDataLine - row.value->localBounds().x);
        const rt::Rect caption = row.caption->bounds();
        TileParts::placeTop(*row.value, caption.y + place.valueDrop * caption.height);
    }

    const double symbolX = f.x + 0.22 * f.width;
    orbitalCaption = App_LewisDot::textPiece("C_outermostOrbital", labelScale);
    addChild(orbitalCaption);
    TileParts::centreXOn(*orbitalCaption, symbolX);
    TileParts::placeTop(*orbitalCaption,
                        f.y + f.width / 2 + 0.17 * f.height);  // half the width, not the height
    orbitalValue = label("3p", "C_small");
    TileParts::centreXOn(*orbitalValue, symbolX);
    TileParts::placeTop(*orbitalValue, orbitalCaption->y() + 0.8 * orbitalCaption->height());

    lewisDot = std::make_shared<App_LewisDot>(look, f.width, labelScale / 1.1);
    lewisDotX = symbolX - 5 * look.scale;
    lewisDot->setPosition(lewisDotX, f.y + 0.29 * f.height);
    addChild(lewisDot);
}

App_BlockLarge::~App_BlockLarge() = default;

nlohmann::json App_BlockLarge::describe() const {
    auto label = [](const std::shared_ptr<UILabel>& shown) {
        if (!shown) return nlohmann::json(nullptr);
        return nlohmann::json{{"style", shown->name},
                              {"text", shown->labelMain().htmlText()},
                              {"alpha", shown->alpha()}};
    };
    static const char* const kRowNames[ROWS] = {"electronegativity", "ionization", "radius",
                                                "ionRadius",         "melting",    "boiling"};
    nlohmann::json rows = nlohmann::json::object();
    for (int i = 0; i < ROWS; ++i) {
        const Property& row = properties[size_t(i)];
        rows[kRowNames[i]] = {{"caption", label(row.caption)}, {"value", label(row.value)}};
    }
    nlohmann::json dots = nlohmann::json::array();
    for (size_t dot = 0; dot < lewisDot->lewisDotArray.size(); ++dot)
        if (lewisDot->lewisDotArray[dot]->visible()) dots.push_back(dot);
    return {
        {"face", "C_" + faceColor},
        {"symbol", label(symbolLabel)},
        {"name", label(nameLabel)},
        {"number", label(numberLabel)},
        {"mass", label(massLabel)},
        {"alert", label(alertLabel)},
        {"properties", rows},
        {"orbital", label(orbitalValue)},
        {"lewis",
         {{"dots", dots},
          {"notice", lewisDot->noLewisDot->visible()},
          {"caption", lewisDot->lewisDotLabel->visible()}}},
    };
}

double App_BlockLarge::correctedScale(const UILook& look, double scaleTo) {
    const std::string& code = look.code;
    if (code == "androidtablet1") return scaleTo * 1.1;
    if (code == "androidphone1") return scaleTo * 0.95;
    return scaleTo;
}

rt::Rect App_BlockLarge::face() const {
    return blockColorUp->bounds();
}

void App_BlockLarge::centreOnFace(const std::shared_ptr<UIGraphic>& image) {
    image->setPosition((blockShadow->width() - image->width()) / 2,
                       (blockShadow->height() - image->height()) / 2);
}

void App_BlockLarge::setFlush(UILabel& caption) {
    // The caption stands on the data line; its text moves left by its own width so that it
    // ends there (the letterpress copy, where a style has one, moves with it).
    rt::TextField& main = caption.labelMain();
    double shift = -main.width() - main.x();
    main.setX(main.x() + shift);
    if (rt::TextField* indent = caption.labelIndent()) indent->setX(indent->x() + shift);
    caption.setX(face().x + blockDataLine - caption.localBounds().right());
}

void App_BlockLarge::showProperty(Property& row, const Data_Cell& cell, bool grouped) {
    std::optional<double> value = valueOf(cell);
    bool missing = !value;
    std::string text = missing ? "-" : numberText(*value);
    row.value->newText(grouped ? groupedText(text) : text);
    row.value->setAlpha(missing ? kDimmed : 1);
    row.caption->setAlpha(missing ? kDimmed : 1);
}

void App_BlockLarge::showTemperature(Property& row, const Data_Cell& cell,
                                     const std::string& property, const std::string& unit) {
    std::optional<double> kelvin = valueOf(cell);
    if (!kelvin) {
        // The caption keeps the unit it had.
        row.value->newText("-");
        row.value->setAlpha(kDimmed);
        row.caption->setAlpha(kDimmed);
        return;
    }
    std::string text = temperatureText(*kelvin, unit);
    if (property == "Boiling") rt::Log::line(text);
    row.value->newText(text);
    row.caption->newText(temperatureCaption(property, unit));
    setFlush(*row.caption);  // its width may have changed
    row.value->setAlpha(1);
    row.caption->setAlpha(1);
}

void App_BlockLarge::colorBlock(const ElementRow& elementInfo, const std::string& color,
                                double scaleTo, const std::string& unit,
                                AnalyticsEvent* analytics) {
    removeChild(blockColorUp);
    faceColor = color;
    blockColorUp = std::make_shared<UIGraphic>(look, "C_" + color, scaleTo);
    centreOnFace(blockColorUp);
    addChildAt(blockColorUp, getChildIndex(blockShadow) + 1);
    const rt::Rect f = face();
    const double symbolX = f.x + 0.22 * f.width;
    const double symbolY = f.y + 0.29 * f.height;

    const std::string symbol = cellOf(elementInfo, Data_Table::symbol).text();
    const std::string elementName = cellOf(elementInfo, Data_Table::name).text();
    if (symbolLabel) removeChild(symbolLabel);
    symbolLabel = std::make_shared<UILabel>(
        "<B>" + symbol + "</B>",
        symbolStyle(cellOf(elementInfo, Data_Table::stateCode).number(Data_Cell::kMissing)),
        correctedScale(look, scaleTo));
    TileParts::centreOn(*symbolLabel, symbolX, symbolY);
    if (look.tablet() && look.iOS())
        symbolLabel->setPosition(symbolLabel->x() - 2, symbolLabel->y() - 2);
    addChild(symbolLabel);

    showProperty(properties[ELECTRONEGATIVITY], cellOf(elementInfo, Data_Table::electronegativity),
                 false);
    showProperty(properties[IONIZATION], cellOf(elementInfo, Data_Table::ionizationEnergy), true);
    showProperty(properties[RADIUS], cellOf(elementInfo, Data_Table::atomicRadius), false);
    showProperty(properties[ION_RADIUS], cellOf(elementInfo, Data_Table::ionicRadius), false);
    showTemperature(properties[MELTING], cellOf(elementInfo, Data_Table::meltingPoint), "Melting",
                    unit);
    showTemperature(properties[BOILING], cellOf(elementInfo, Data_Table::boilingPoint), "Boiling",
                    unit);

    const Data_Cell& mass = cellOf(elementInfo, Data_Table::atomicMass);
    bool massMissing = mass.isMissing();
    massLabel->newText(kMassPrefix + (massMissing ? std::string("-") : mass.text()));
    massLabel->setAlpha(massMissing ? kDimmed : 1);
    TileParts::centreXOn(*massLabel, f.x + f.width / 2);

    // "3p": the shell upright, the subshell letter in italics.
    const std::string orbital = cellOf(elementInfo, Data_Table::outermostOrbital).text();
    std::string letter = orbital.size() > 1 ? orbital.substr(1, 1) : "";
    orbitalValue->newText(orbital.substr(0, 1) + "<I>" + letter + "</I>");
    TileParts::centreXOn(*orbitalValue, symbolX);

    // The dots keep clear of the symbol's letters (without the text field's gutter). A symbol
    // so wide that its left dot would leave the face moves right with its diagram.
    lewisDot->setX(lewisDotX);
    const rt::Rect letters = symbolLabel->bounds();
    const double gutter = 2 * correctedScale(look, scaleTo);
    lewisDot->keepClearOf(letters.x + gutter - lewisDotX, letters.right() - gutter - lewisDotX);
    const double overhang = f.x + 2 * blockMargin - (lewisDotX + lewisDot->leftmost());
    if (overhang > 0) {
        symbolLabel->setX(symbolLabel->x() + overhang);
        lewisDot->setX(lewisDotX + overhang);
    }
    lewisDot->resetDots();
    lewisDot->updateLewis(int(cellOf(elementInfo, Data_Table::period).number()),
                          int(cellOf(elementInfo, Data_Table::group).number()));
    addChild(lewisDot);  // to the top

    numberLabel->newText(kNumberPrefix +
                         numberText(cellOf(elementInfo, Data_Table::atomicNumber).number()));
    TileParts::centreXOn(*numberLabel, f.x + f.width / 2);
    nameLabel->newText("<B>" + elementName + "</B>");
    TileParts::centreXOn(*nameLabel, f.x + f.width / 2);

    rt::Log::line("ELEM " + elementName);
    if (analytics) analytics->trackElement(symbol, elementName);

    if (symbol == "Uup") {
        alertLabel->newText(kAlert);
        TileParts::centreXOn(*alertLabel, f.x + f.width / 2);
    } else {
        alertLabel->newText("");
    }

    picture_.reset();
    picture_ = std::make_shared<rt::Bitmap>(drawPicture(), true);
}

rt::BitmapDataPtr App_BlockLarge::drawPicture() {
    rt::Rect area = localBounds();
    const int width = int(std::ceil(area.width)), height = int(std::ceil(area.height));
    const int faceAt = getChildIndex(blockColorUp);
    if (!beneathFace_ || beneathFace_->width() != width || beneathFace_->height() != height) {
        beneathFace_ = std::make_shared<rt::BitmapData>(width, height, 0);
        TileParts::drawParts(*beneathFace_, *this, 0, faceAt);
        faces_.clear();
    }
    auto face = faces_.find(faceColor);
    if (face == faces_.end()) {
        rt::BitmapData alone(width, height, 0);
        TileParts::drawParts(alone, *this, faceAt, faceAt + 1);
        face = faces_.emplace(faceColor, rt::PackedPicture(alone)).first;
    }
    // The picture drawn last is drawn into again once nothing else holds it: a new one of a
    // large tablet's size (3 MB) costs its allocation and its first writes.
    rt::BitmapDataPtr pixels =
        drawn_.use_count() == 1 && drawn_->width() == width && drawn_->height() == height
            ? drawn_
            : std::make_shared<rt::BitmapData>(width, height, 0);
    // Drawn over what lies beneath it, the face alone gives the pixels the two drawn in turn
    // would: each pixel of the face is drawn over whatever is there.
    face->second.drawOverCopyOf(*beneathFace_, *pixels);
    TileParts::drawParts(*pixels, *this, faceAt + 1, numChildren());
    drawn_ = pixels;
    return pixels;
}

std::string App_BlockLarge::numberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    char text[64];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string App_BlockLarge::groupedText(const std::string& number) {
    if (number.empty() || number[0] == '-') return number;
    size_t whole = number.find('.');
    if (whole == std::string::npos) whole = number.size();
    std::string out = number;
    for (size_t at = whole; at > 3; at -= 3) out.insert(at - 3, ",");
    return out;
}

double App_BlockLarge::roundTenth(double value) {
    // A conversion leaves binary noise: 1024.1 K is 750.9499999... °C, a decimal half that
    // must round up. Cleaning the tenths to nine decimals first keeps a half a half.
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", value * 10);
    double tenths = std::floor(std::strtod(text, nullptr) + 0.5);
    return tenths / 10;
}

std::string App_BlockLarge::temperatureText(double kelvin, const std::string& unit) {
    double shown = kelvin;
    if (unit == "farenheit")
        shown = (kelvin - 273.15) * 1.8 + 32;
    else if (unit == "celsius")
        shown = kelvin - 273.15;
    return groupedText(numberText(roundTenth(shown)));
}

std::string App_BlockLarge::temperatureCaption(const std::string& property,
                                               const std::string& unit) {
    const char* symbol = unit == "farenheit" ? "\u00B0F" : unit == "celsius" ? "\u00B0C" : "K";
    return property + " (" + symbol + "):";
}
