// The large tile: how it writes numbers and temperatures, its layout on every kind of
// device, the texts and opacities it shows for telling elements, and its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "analytics/AnalyticsEvent.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/diagnostics/Log.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TestFiles.h"
#include "tiles/App_BlockLarge.h"
#include "tiles/App_LewisDot.h"
#include "tiles/Utility_PickColor.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

namespace {

TEST(App_BlockLargeNumbers, TemperaturesInEveryUnit) {
    struct Row {
        double kelvin;
        const char* kelvinText;
        const char* celsiusText;
        const char* fahrenheitText;
    };
    const Row rows[] = {
        {14.01, "14", "-259.1", "-434.5"},       // hydrogen melts
        {0.95, "1", "-272.2", "-458"},           // helium: 9.5 tenths is a half, goes up
        {5828, "5,828", "5,554.9", "10,030.7"},  // tungsten boils
        {5869, "5,869", "5,595.9", "10,104.5"},  // rhenium boils
        {1000, "1,000", "726.9", "1,340.3"},     // barium melts
        {20.28, "20.3", "-252.9", "-423.2"},     // hydrogen boils
        {999.95, "1,000", "726.8", "1,340.2"},   // a half at the grouping edge
        {1024.1, "1,024.1", "751", "1,383.7"},   // 750.95 °C: a decimal half, up
        {273.4, "273.4", "0.3", "32.5"},         // 0.25 °C and 32.45 °F: both halves up
        {273.15, "273.2", "0", "32"},
        {273.1, "273.1", "0", "31.9"},  // -0.05 °C goes up to 0, never "-0"
        {0, "0", "-273.1", "-459.7"},   // -273.15 °C goes up, too
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kelvin);
        EXPECT_EQ(App_BlockLarge::temperatureText(row.kelvin, "kelvin"), row.kelvinText);
        EXPECT_EQ(App_BlockLarge::temperatureText(row.kelvin, "celsius"), row.celsiusText);
        EXPECT_EQ(App_BlockLarge::temperatureText(row.kelvin, "farenheit"), row.fahrenheitText);
    }
    // A unit the record should not hold is read as kelvin.
    EXPECT_EQ(App_BlockLarge::temperatureText(5828, "fahrenheit"), "5,828");
    EXPECT_EQ(App_BlockLarge::temperatureText(5828, ""), "5,828");
}

TEST(App_BlockLargeNumbers, ShortestDecimalAndGrouping) {
    struct Row {
        double value;
        const char* shortest;
        const char* grouped;
    };
    const Row rows[] = {
        {2.2, "2.2", "2.2"},
        {1, "1", "1"},
        {230, "230", "230"},
        {453.7, "453.7", "453.7"},
        {1312, "1312", "1,312"},
        {520.2, "520.2", "520.2"},
        {2372.3, "2372.3", "2,372.3"},
        {10030.7, "10030.7", "10,030.7"},
        {999.9, "999.9", "999.9"},
        {0.95, "0.95", "0.95"},
        {-0.0, "0", "0"},
        {-1234.5, "-1234.5", "-1234.5"},  // negatives stay ungrouped
        {1234567, "1234567", "1,234,567"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shortest);
        EXPECT_EQ(App_BlockLarge::numberText(row.value), row.shortest);
        EXPECT_EQ(App_BlockLarge::groupedText(App_BlockLarge::numberText(row.value)), row.grouped);
    }
}

TEST(App_BlockLargeNumbers, CaptionsFollowTheUnit) {
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Melting", "celsius"), "Melting (\u00B0C):");
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Boiling", "farenheit"), "Boiling (\u00B0F):");
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Melting", "kelvin"), "Melting (K):");
    // An unknown unit is captioned as kelvin, in step with temperatureText, so caption and value
    // cannot name different units.
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Boiling", "anything"), "Boiling (K):");
}

// The shared models of a running app on a chosen device, with the settings record on a
// store of the test's own.
class App_BlockLargeTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-bigtile");
        rt::LocalStore::setDataDirectory(dir.string());
        rt::Log::clear();
        rt::Log::setEnabled(true);
    }
    void TearDown() override {
        models.reset();
        rt::Log::setEnabled(false);
        rt::Log::clear();
        std::filesystem::remove_all(dir);
    }
    void useDevice(const std::string& preset) {
        models.emplace(preset);
        models->state().dataUsers = std::make_shared<Data_Users>();
        unit = models->state().dataUsers->text(Data_Users::TEMPERATURE);
    }
    // The unit the settings record holds, as the table screen hands it to the tile.
    void setUnit(const std::string& newUnit) {
        models->state().dataUsers->changeTemperature(newUnit);
        unit = models->state().dataUsers->text(Data_Users::TEMPERATURE);
    }
    const Data_Table::Row& row(int place) const { return table.row(place); }
    // Fills the tile with its colour under the classification colouring.
    void fill(App_BlockLarge& tile, int place) {
        tile.colorBlock(row(place), "FFFAB9", models->scaleTo(), unit, nullptr);
    }

    std::filesystem::path dir;
    std::optional<testmodels::SharedModels> models;
    const Data_Table table;
    std::string unit = "celsius";
};

std::string html(const std::shared_ptr<UILabel>& label) {
    return label->labelMain().htmlText();
}

constexpr double kEps = 1e-9;

// Parts are placed by what they show: their bounds in the tile.
double middleX(const rt::DisplayObject& part) {
    return part.bounds().x + part.bounds().width / 2;
}
double middleY(const rt::DisplayObject& part) {
    return part.bounds().y + part.bounds().height / 2;
}
double top(const rt::DisplayObject& part) {
    return part.bounds().y;
}
double bottom(const rt::DisplayObject& part) {
    return part.bounds().bottom();
}

TEST_F(App_BlockLargeTest, LayoutOnEveryKindOfDevice) {
    struct Device {
        const char* preset;
        double faceWidth;  // the art's face at the device's art scale
        double faceHeight;
        double labelFactor;
    };
    const Device devices[] = {
        {"phone-ios-1x", 210, 228, 1},
        {"phone-ios-2x", 420, 456, 1},
        {"phone-android", 476, 516.8, 0.95},
        {"tablet-ios-1x", 300, 310, 1},
        {"tablet-ios-2x", 600, 620, 1},
        {"tablet-android", 600 * 760.0 / 1496, 620 * 760.0 / 1496, 1.1},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.preset);
        useDevice(device.preset);
        const double scale = models->scaleTo();
        App_BlockLarge tile(models->look(), scale);
        const rt::Rect f = tile.blockColorUp->bounds();
        const rt::Rect shadow = tile.blockShadow->bounds();
        EXPECT_NEAR(f.width, device.faceWidth, 1e-6);
        EXPECT_NEAR(f.height, device.faceHeight, 1e-6);
        EXPECT_NEAR(f.x + f.width / 2, shadow.width / 2, kEps);  // face and outline on the shadow
        EXPECT_NEAR(f.y + f.height / 2, shadow.height / 2, kEps);
        EXPECT_EQ(tile.blockOutline->bounds(), f);
        const double m = tile.blockMargin;
        const double line = f.x + tile.blockDataLine;
        EXPECT_NEAR(m, 0.01 * f.height, kEps);
        EXPECT_NEAR(tile.blockDataLine, 0.77 * f.width, kEps);
        EXPECT_NEAR(tile.labelScale, scale * device.labelFactor, kEps);

        const double middle = f.x + f.width / 2;
        EXPECT_NEAR(top(*tile.numberLabel), f.y + m, kEps);
        EXPECT_NEAR(bottom(*tile.massLabel), f.y + f.height - m, kEps);
        EXPECT_NEAR(bottom(*tile.nameLabel), top(*tile.massLabel) + m, kEps);
        EXPECT_NEAR(bottom(*tile.alertLabel), top(*tile.nameLabel) + m, kEps);
        for (const auto& label :
             {tile.numberLabel, tile.massLabel, tile.nameLabel, tile.alertLabel}) {
            EXPECT_NEAR(middleX(*label), middle, kEps) << html(label);
            EXPECT_NEAR(label->myLabel->scaleX(), tile.labelScale, kEps) << html(label);
        }

        // Captions end on the data line, values begin there; the two-line captions are
        // centred on their height and carry their value beside the second line.
        const double centred[] = {0.2, 0.35};
        const double topped[] = {0.45, 0.53, 0.64, 0.72};
        for (int i = 0; i < App_BlockLarge::ROWS; ++i) {
            const App_BlockLarge::Property& row = tile.properties[size_t(i)];
            SCOPED_TRACE(html(row.caption));
            const rt::Rect caption = row.caption->bounds();
            EXPECT_NEAR(caption.right(), line, 1e-6);
            EXPECT_NEAR(row.value->bounds().x, line, 1e-6);
            if (i < 2) {
                EXPECT_EQ(row.caption->labelMain().numLines(), 2);
                EXPECT_NEAR(middleY(*row.caption), f.y + centred[i] * f.height, 1e-6);
                EXPECT_NEAR(top(*row.value), caption.y + 0.45 * caption.height, 1e-6);
            } else {
                EXPECT_NEAR(caption.y, f.y + topped[i - 2] * f.height, 1e-6);
                EXPECT_NEAR(top(*row.value), caption.y, 1e-6);
            }
        }

        const double symbolX = f.x + 0.22 * f.width;
        const rt::Rect orbital = tile.orbitalCaption->bounds();
        EXPECT_NEAR(orbital.x + orbital.width / 2, symbolX, kEps);
        EXPECT_NEAR(orbital.y, f.y + f.width / 2 + 0.17 * f.height, kEps);  // half the width
        EXPECT_NEAR(tile.orbitalCaption->scaleX(), tile.labelScale, kEps);
        EXPECT_NEAR(middleX(*tile.orbitalValue), symbolX, kEps);
        EXPECT_NEAR(top(*tile.orbitalValue), orbital.y + 0.8 * orbital.height, kEps);

        EXPECT_EQ(tile.lewisDot->bigBoxWidth, int(f.width));
        EXPECT_NEAR(tile.lewisDot->x(), symbolX - 5 * scale, kEps);
        EXPECT_NEAR(tile.lewisDot->y(), f.y + 0.29 * f.height, kEps);
        EXPECT_NEAR(tile.lewisDot->lewisDotLabel->scaleX(), tile.labelScale / 1.1, kEps);

        // Filling keeps the vertical places, the captions on the line, and puts the symbol
        // on its point (on iOS tablets 2 further left and up) and the diagram on top.
        setUnit("kelvin");
        fill(tile, 74);
        const bool iosTablet = models->device().appCode.rfind("iOStablet", 0) == 0;
        const double nudge = iosTablet ? 2 : 0;
        EXPECT_NEAR(middleX(*tile.symbolLabel), symbolX - nudge, 1e-6);
        EXPECT_NEAR(middleY(*tile.symbolLabel), f.y + 0.29 * f.height - nudge, 1e-6);
        EXPECT_NEAR(tile.symbolLabel->myLabel->scaleX(), tile.labelScale, kEps);
        EXPECT_NEAR(top(*tile.numberLabel), f.y + m, kEps);
        for (const auto& row : tile.properties)
            EXPECT_NEAR(row.caption->bounds().right(), line, 1e-6) << html(row.caption);
        EXPECT_EQ(tile.getChildIndex(tile.blockColorUp), tile.getChildIndex(tile.blockShadow) + 1);
        EXPECT_EQ(tile.getChildIndex(tile.lewisDot), tile.numChildren() - 1);
    }
}

// What a property row shows: its caption and value texts and their opacity (the two are
// always dimmed together).
struct Shown {
    std::string caption;
    std::string value;
    double alpha;
};

// Checks that caption and value share one opacity, which lets the single alpha returned stand for
// both.
Shown shown(const App_BlockLarge& tile, App_BlockLarge::PropertyRow row) {
    const App_BlockLarge::Property& p = tile.properties[size_t(row)];
    EXPECT_DOUBLE_EQ(p.caption->alpha(), p.value->alpha()) << html(p.caption);
    return {html(p.caption), html(p.value), p.value->alpha()};
}

void expectShown(const App_BlockLarge& tile, App_BlockLarge::PropertyRow row, const Shown& want) {
    Shown got = shown(tile, row);
    EXPECT_EQ(got.caption, want.caption);
    EXPECT_EQ(got.value, want.value) << want.caption;
    EXPECT_DOUBLE_EQ(got.alpha, want.alpha) << want.caption;
}

TEST_F(App_BlockLargeTest, TelltaleElementsInEveryUnit) {
    useDevice("tablet-ios-2x");
    App_BlockLarge tile(models->look(), models->scaleTo());
    struct Case {
        int place;
        const char* unit;
        App_BlockLarge::PropertyRow row;
        Shown want;
    };
    const Case cases[] = {
        {1, "kelvin", App_BlockLarge::MELTING, {"Melting (K):", "14", 1}},
        {1, "celsius", App_BlockLarge::MELTING, {"Melting (\u00B0C):", "-259.1", 1}},
        {1, "farenheit", App_BlockLarge::MELTING, {"Melting (\u00B0F):", "-434.5", 1}},
        {2, "kelvin", App_BlockLarge::MELTING, {"Melting (K):", "1", 1}},
        {2, "celsius", App_BlockLarge::MELTING, {"Melting (\u00B0C):", "-272.2", 1}},
        {2, "farenheit", App_BlockLarge::MELTING, {"Melting (\u00B0F):", "-458", 1}},
        {74, "kelvin", App_BlockLarge::BOILING, {"Boiling (K):", "5,828", 1}},
        {74, "celsius", App_BlockLarge::BOILING, {"Boiling (\u00B0C):", "5,554.9", 1}},
        {74, "farenheit", App_BlockLarge::BOILING, {"Boiling (\u00B0F):", "10,030.7", 1}},
        {75, "farenheit", App_BlockLarge::BOILING, {"Boiling (\u00B0F):", "10,104.5", 1}},
        {56, "kelvin", App_BlockLarge::MELTING, {"Melting (K):", "1,000", 1}},
        {56, "celsius", App_BlockLarge::MELTING, {"Melting (\u00B0C):", "726.9", 1}},
        {56, "farenheit", App_BlockLarge::MELTING, {"Melting (\u00B0F):", "1,340.3", 1}},
        {1, "kelvin", App_BlockLarge::IONIZATION, {"Ionization en.<BR> (kJ/mole):", "1,312", 1}},
        {3, "kelvin", App_BlockLarge::IONIZATION, {"Ionization en.<BR> (kJ/mole):", "520.2", 1}},
        {1, "kelvin", App_BlockLarge::ELECTRONEGATIVITY, {"Electroneg-<BR>ativity(eV):", "2.2", 1}},
        {1, "kelvin", App_BlockLarge::RADIUS, {"Radius (pm):", "52.9", 1}},
        {1,
         "kelvin",
         App_BlockLarge::ION_RADIUS,
         {"Ionic radius (pm):", "-", 0.4}},  // no ionic radius
        {2, "kelvin", App_BlockLarge::ELECTRONEGATIVITY, {"Electroneg-<BR>ativity(eV):", "-", 0.4}},
        {85,
         "kelvin",
         App_BlockLarge::BOILING,
         {"Boiling (K):", "-", 0.4}},  // astatine: "-99" as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.place) + " " + c.unit);
        setUnit(c.unit);
        fill(tile, c.place);
        expectShown(tile, c.row, c.want);
    }
}

TEST_F(App_BlockLargeTest, WhatTheOtherLabelsShow) {
    useDevice("phone-ios-2x");
    App_BlockLarge tile(models->look(), models->scaleTo());
    struct Case {
        int place;
        const char* symbolStyle;
        const char* symbol;
        const char* name;
        const char* number;
        const char* mass;
        double massAlpha;
        const char* orbital;
        const char* alert;
    };
    const Case cases[] = {
        {1, "C_symbolRed", "<B>H</B>", "<B>Hydrogen</B>", "Atomic number: 1",
         "Average atomic mass (amu): 1.0079", 1, "1<I>s</I>", ""},
        {35, "C_symbolBlue", "<B>Br</B>", "<B>Bromine</B>", "Atomic number: 35",
         "Average atomic mass (amu): 79.904", 1, "4<I>p</I>", ""},
        {43, "C_symbolGreen", "<B>Tc</B>", "<B>Technetium</B>", "Atomic number: 43",
         "Average atomic mass (amu): (98)", 1, "4<I>d</I>", ""},
        {57, "C_symbolBlack", "<B>La</B>", "<B>Lanthanum</B>", "Atomic number: 57",
         "Average atomic mass (amu): 138.91", 1, "6<I>s</I>", ""},
        {115, "C_symbolGreen", "<B>Uup</B>", "<B>Ununpentium</B>", "Atomic number: 115",
         "Average atomic mass (amu): -", 0.4, "7<I>p</I>", "(Not yet approved by IUPAC)"},
        {104, "C_symbolGreen", "<B>Rf</B>", "<B>Rutherfordium</B>", "Atomic number: 104",
         "Average atomic mass (amu): (261)", 1, "6<I>d</I>",
         ""},  // the next element clears the alert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(tile, c.place);
        EXPECT_EQ(tile.symbolLabel->name, c.symbolStyle);
        EXPECT_EQ(html(tile.symbolLabel), c.symbol);
        EXPECT_EQ(html(tile.nameLabel), c.name);
        EXPECT_EQ(html(tile.numberLabel), c.number);
        EXPECT_EQ(html(tile.massLabel), c.mass);
        EXPECT_DOUBLE_EQ(tile.massLabel->alpha(), c.massAlpha);
        EXPECT_EQ(html(tile.orbitalValue), c.orbital);
        EXPECT_EQ(html(tile.alertLabel), c.alert);
        EXPECT_EQ(tile.faceColor, "FFFAB9");
        const double middle = tile.blockColorUp->bounds().x + tile.blockColorUp->width() / 2;
        for (const auto& label : {tile.nameLabel, tile.numberLabel, tile.massLabel})
            EXPECT_NEAR(middleX(*label), middle, kEps) << html(label);
        if (*c.alert) {
            EXPECT_NEAR(middleX(*tile.alertLabel), middle, kEps);
        }
    }
    // Rutherfordium has no property values: every row reads "-", dimmed with its caption.
    for (int i = 0; i < App_BlockLarge::ROWS; ++i) {
        Shown got = shown(tile, App_BlockLarge::PropertyRow(i));
        EXPECT_EQ(got.value, "-") << got.caption;
        EXPECT_DOUBLE_EQ(got.alpha, 0.4) << got.caption;
    }
}

TEST_F(App_BlockLargeTest, AMissingTemperatureLeavesItsCaptionAsItWas) {
    useDevice("tablet-android");
    App_BlockLarge tile(models->look(), models->scaleTo());
    setUnit("celsius");
    fill(tile, 74);
    setUnit("kelvin");
    fill(tile, 104);  // rutherfordium: no melting or boiling point
    expectShown(tile, App_BlockLarge::MELTING, {"Melting (\u00B0C):", "-", 0.4});
    expectShown(tile, App_BlockLarge::BOILING, {"Boiling (\u00B0C):", "-", 0.4});
    fill(tile, 85);  // astatine: a melting point but no boiling point
    expectShown(tile, App_BlockLarge::MELTING, {"Melting (K):", "575", 1});
    expectShown(tile, App_BlockLarge::BOILING, {"Boiling (\u00B0C):", "-", 0.4});
    fill(tile, 74);
    expectShown(tile, App_BlockLarge::BOILING, {"Boiling (K):", "5,828", 1});
    // A caption that changed width still ends on the data line.
    const rt::Rect f = tile.blockColorUp->bounds();
    const auto& boiling = tile.properties[App_BlockLarge::BOILING].caption;
    EXPECT_NEAR(boiling->bounds().right(), f.x + tile.blockDataLine, 1e-6);
}

TEST_F(App_BlockLargeTest, AndroidTextsAreCorrectedAgainstTheSameScale) {
    // Labels honour the scale given: at one scale, the Android tablet's texts are 1.1 times
    // and the Android phone's 0.95 times those of the iOS device of the same class.
    struct Pair {
        const char* ios;
        const char* android;
        double factor;
    };
    const Pair pairs[] = {{"tablet-ios-1x", "tablet-android", 1.1},
                          {"phone-ios-1x", "phone-android", 0.95}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.android);
        auto measure = [&](const char* preset) {
            useDevice(preset);
            App_BlockLarge tile(models->look(), 0.5);
            tile.colorBlock(row(7), "FAC3D2", 0.5, unit, nullptr);
            return std::vector<double>{tile.nameLabel->width(), tile.symbolLabel->height(),
                                       tile.properties[0].caption->height(),
                                       tile.orbitalCaption->width(),
                                       tile.lewisDot->noLewisDot->width()};
        };
        std::vector<double> ios = measure(pair.ios);
        std::vector<double> android = measure(pair.android);
        for (size_t i = 0; i < ios.size(); ++i)
            EXPECT_NEAR(android[i], ios[i] * pair.factor, 1e-6) << i;
    }
}

TEST_F(App_BlockLargeTest, EachFillingLogsAndDrawsANewPicture) {
    rt::CommandLine options;
    options.device = rt::DevicePreset::find("phone-ios-2x").value();
    rt::HeadlessBackend backend(options);  // the analytics extensions hear the reports
    AnalyticsEvent analytics;
    useDevice("phone-ios-2x");
    App_BlockLarge tile(models->look(), models->scaleTo());
    EXPECT_EQ(tile.returnPicture(), nullptr);
    setUnit("kelvin");
    rt::Log::clear();
    tile.colorBlock(row(74), "FFFAB9", models->scaleTo(), unit, nullptr);
    fill(tile, 104);
    EXPECT_EQ(rt::Log::lines(),
              (std::vector<std::string>{"5,828", "ELEM Tungsten", "ELEM Rutherfordium"}));
    // Given the analytics, every filling reports the element once, after its log line.
    rt::Log::clear();
    tile.colorBlock(row(1), "F0F0F0", models->scaleTo(), unit, &analytics);
    tile.colorBlock(row(1), "F0F0F0", models->scaleTo(), unit, &analytics);
    const std::string flurry = R"(flurry: logEvent ["Element_Opened",{"Element":"H"}])";
    const std::string leanplum = R"(leanplum: track ["Element_Opened",{"Element":"H"}])";
    EXPECT_EQ(
        rt::Log::lines(),
        (std::vector<std::string>{
            "20.3", "ELEM Hydrogen", flurry, leanplum,
            "google analytics: no collection endpoint or tracking id configured; hits are not sent",
            "20.3", "ELEM Hydrogen", flurry, leanplum}));
    EXPECT_EQ(backend.platform().analyticsRecord().entries().size(), 4u);

    rt::BitmapPtr first = tile.returnPicture();
    ASSERT_NE(first, nullptr);
    tile.colorBlock(row(7), "FAC3D2", models->scaleTo(), unit, nullptr);
    rt::BitmapPtr second = tile.returnPicture();
    EXPECT_NE(second, first);
    EXPECT_NE(second->bitmapData(), first->bitmapData());
    const rt::BitmapData& pixels = *second->bitmapData();
    EXPECT_EQ(pixels.width(), int(std::ceil(tile.width())));
    EXPECT_EQ(pixels.height(), int(std::ceil(tile.height())));
    // The face shows its colour where no text stands, left of the mass line's end.
    const rt::Rect f = tile.blockColorUp->bounds();
    EXPECT_EQ(pixels.getPixel32(int(f.x + 0.05 * f.width), int(f.y + 0.5 * f.height)), 0xFFFAC3D2u);
    EXPECT_EQ(pixels.getPixel32(0, 0) >> 24, 0u);  // the shadow's corner is clear
}

// The shadow comes from a picture drawn once and the face from a packed one kept for an
// earlier filling in the same colour, into the pixels of the last picture once nobody holds
// it: the picture must still be the one a new tile draws, for the same element again, another
// element of that colour, and a colour shown two before; a picture still held keeps its pixels.
TEST_F(App_BlockLargeTest, AFaceKeptFromAnEarlierFillingDrawsThePixelsOfANewTile) {
    struct Filling {
        int place;
        const char* color;
    };
    const Filling fillings[] = {{26, "FFFAB9"}, {79, "FAC3D2"}, {26, "FFFAB9"}, {104, "FFFAB9"},
                                {1, "F0F0F0"},  {7, "FAC3D2"},  {86, "F0F0F0"}};
    for (const char* preset : {"phone-android", "tablet-ios-2x", "tablet-ios-1x"}) {
        useDevice(preset);
        App_BlockLarge tile(models->look(), models->scaleTo());
        rt::BitmapDataPtr held, heldPixels;  // every other picture, held over the next filling
        for (const Filling& f : fillings) {
            SCOPED_TRACE(std::string(preset) + " place " + std::to_string(f.place) + " " + f.color);
            tile.colorBlock(row(f.place), f.color, models->scaleTo(), unit, nullptr);
            if (held) {
                EXPECT_NE(held, tile.returnPicture()->bitmapData());
                EXPECT_EQ(std::memcmp(held->pixels(), heldPixels->pixels(),
                                      size_t(held->width()) * size_t(held->height()) * 4),
                          0);
                held.reset();
            } else {
                held = tile.returnPicture()->bitmapData();
                heldPixels = held->clone();
            }
            App_BlockLarge fresh(models->look(), models->scaleTo());
            fresh.colorBlock(row(f.place), f.color, models->scaleTo(), unit, nullptr);
            const rt::BitmapData& kept = *tile.returnPicture()->bitmapData();
            const rt::BitmapData& drawn = *fresh.returnPicture()->bitmapData();
            ASSERT_EQ(kept.width(), drawn.width());
            ASSERT_EQ(kept.height(), drawn.height());
            EXPECT_EQ(std::memcmp(kept.pixels(), drawn.pixels(),
                                  size_t(kept.width()) * size_t(kept.height()) * 4),
                      0);
        }
    }
}

TEST_F(App_BlockLargeTest, EveryElementInEveryColouringOnAPhoneAndATablet) {
    // The rules of the tile over the whole table: the face of the colouring, no placeholder
    // left, every property either its value at full opacity or "-" dimmed with its caption,
    // every caption still ending on the data line, the Lewis dots by group, and one picture
    // size for all.
    for (const char* device : {"phone-ios-2x", "tablet-ios-2x"}) {
        SCOPED_TRACE(device);
        useDevice(device);
        setUnit("farenheit");
        App_BlockLarge tile(models->look(), models->scaleTo());
        const rt::Rect f = tile.blockColorUp->bounds();
        const double line = f.x + tile.blockDataLine;
        const int columns[App_BlockLarge::ROWS] = {
            Data_Table::electronegativity, Data_Table::ionizationEnergy, Data_Table::atomicRadius,
            Data_Table::ionicRadius,       Data_Table::meltingPoint,     Data_Table::boilingPoint};
        int width = -1, height = -1;
        for (const auto& coloring : Utility_PickColor::colorings()) {
            for (int place = 1; place <= Data_Table::kPlaces; ++place) {
                if (place == Data_Table::kBlankPlace) continue;
                const Data_Table::Row& element = row(place);
                SCOPED_TRACE(std::string(coloring.key) + " place " + std::to_string(place));
                Utility_PickColor picker;
                const std::string color =
                    picker.pickColor(coloring.key, element[size_t(coloring.slot)]);
                tile.colorBlock(element, color, models->scaleTo(), unit, nullptr);
                const nlohmann::json shown = tile.describe();
                EXPECT_EQ(shown["face"], "C_" + color);
                EXPECT_EQ(shown.dump().find("nothing"), std::string::npos) << shown.dump();
                for (int i = 0; i < App_BlockLarge::ROWS; ++i) {
                    const App_BlockLarge::Property& p = tile.properties[size_t(i)];
                    const bool missing = element[size_t(columns[i])].isMissing();
                    EXPECT_EQ(html(p.value) == "-", missing) << html(p.caption);
                    EXPECT_DOUBLE_EQ(p.value->alpha(), missing ? 0.4 : 1) << html(p.caption);
                    EXPECT_DOUBLE_EQ(p.caption->alpha(), p.value->alpha()) << html(p.caption);
                    EXPECT_NEAR(p.caption->bounds().right(), line, 1e-6) << html(p.caption);
                    EXPECT_NEAR(p.value->bounds().x, line, 1e-6) << html(p.caption);
                }
                const int group = int(element[Data_Table::group].number());
                const int period = int(element[Data_Table::period].number());
                size_t dots = group <= 2 ? size_t(group) : group >= 13 ? size_t(group - 10) : 0;
                if (period == 1 && group == 18) dots = 2;
                EXPECT_EQ(shown["lewis"]["dots"].size(), dots);
                EXPECT_EQ(shown["alert"]["text"], element[Data_Table::symbol].text() == "Uup"
                                                      ? "(Not yet approved by IUPAC)"
                                                      : "");
                const rt::BitmapData& pixels = *tile.returnPicture()->bitmapData();
                if (width < 0) width = pixels.width(), height = pixels.height();
                EXPECT_EQ(pixels.width(), width);
                EXPECT_EQ(pixels.height(), height);
            }
        }
    }
}

}  // namespace

// The dots keep clear of the symbol's letters and stay on the face, however wide the symbol
// (magnesium's "g", helium's "e", ununpentium's three letters), on every device.
TEST_F(App_BlockLargeTest, LewisDotsClearTheSymbolAndStayOnTheFace) {
    for (const rt::DevicePreset& preset : rt::DevicePreset::all()) {
        SCOPED_TRACE(preset.name);
        useDevice(preset.name);
        App_BlockLarge tile(models->look(), models->scaleTo());
        const rt::Rect face = tile.blockColorUp->bounds();
        for (int place = 1; place <= int(table.ptData.size()); ++place) {
            const double group = row(place)[Data_Table::group].number(-99);
            if (group < 0 || (group >= 3 && group < 13)) continue;
            SCOPED_TRACE(row(place)[Data_Table::symbol].text());
            fill(tile, place);
            const double gutter =
                2 * App_BlockLarge::correctedScale(models->look(), models->scaleTo());
            rt::Rect letters = tile.symbolLabel->bounds();
            letters = {letters.x + gutter, letters.y, letters.width - 2 * gutter, letters.height};
            for (const auto& dot : tile.lewisDot->lewisDotArray) {
                if (!dot->visible()) continue;
                const rt::Rect d = dot->boundsIn(&tile);
                if (d.y + d.height / 2 < letters.y || d.y + d.height / 2 > letters.bottom())
                    continue;  // above or below the letters
                EXPECT_TRUE(d.right() <= letters.x || d.x >= letters.right())
                    << "dot at " << d.x << " in letters " << letters.x << " to " << letters.right();
                EXPECT_GE(d.x, face.x);
                EXPECT_LE(d.right(), face.right());
            }
        }
    }
}
