#include "data/Data_Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const Data_Table& table() {
    static const Data_Table t;
    return t;
}

using Places = std::set<int>;

// Places from (first, last) spans, both ends included.
Places spans(std::initializer_list<std::pair<int, int>> list) {
    Places out;
    for (auto [first, last] : list)
        for (int p = first; p <= last; ++p) out.insert(p);
    return out;
}

const std::vector<std::string> kSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",   "F",  "Ne",  "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",   "Cr", "Mn",  "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr",  "Y",  "Zr",  "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",   "Xe", "Cs",  "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er",  "Tm", "Yb",  "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi",  "Po", "At",  "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf",  "Es", "Fm",  "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "-99", "Fl", "Uup", "Lv"};

const std::vector<std::string> kNames = {
    "Hydrogen",     "Helium",        "Lithium",     "Beryllium",   "Boron",        "Carbon",
    "Nitrogen",     "Oxygen",        "Fluorine",    "Neon",        "Sodium",       "Magnesium",
    "Aluminum",     "Silicon",       "Phosphorus",  "Sulfur",      "Chlorine",     "Argon",
    "Potassium",    "Calcium",       "Scandium",    "Titanium",    "Vanadium",     "Chromium",
    "Manganese",    "Iron",          "Cobalt",      "Nickel",      "Copper",       "Zinc",
    "Gallium",      "Germanium",     "Arsenic",     "Selenium",    "Bromine",      "Krypton",
    "Rubidium",     "Strontium",     "Yttrium",     "Zirconium",   "Niobium",      "Molybdenum",
    "Technetium",   "Ruthenium",     "Rhodium",     "Palladium",   "Silver",       "Cadmium",
    "Indium",       "Tin",           "Antimony",    "Tellurium",   "Iodine",       "Xenon",
    "Caesium",      "Barium",        "Lanthanum",   "Cerium",      "Praseodymium", "Neodymium",
    "Promethium",   "Samarium",      "Europium",    "Gadolinium",  "Terbium",      "Dysprosium",
    "Holmium",      "Erbium",        "Thulium",     "Ytterbium",   "Lutetium",     "Hafnium",
    "Tantalum",     "Tungsten",      "Rhenium",     "Osmium",      "Iridium",      "Platinum",
    "Gold",         "Mercury",       "Thallium",    "Lead",        "Bismuth",      "Polonium",
    "Astatine",     "Radon",         "Francium",    "Radium",      "Actinium",     "Thorium",
    "Protactinium", "Uranium",       "Neptunium",   "Plutonium",   "Americium",    "Curium",
    "Berkelium",    "Californium",   "Einsteinium", "Fermium",     "Mendelevium",  "Nobelium",
    "Lawrencium",   "Rutherfordium", "Dubnium",     "Seaborgium",  "Bohrium",      "Hassium",
    "Meitnerium",   "Darmstadtium",  "Roentgenium", "Copernicium", "-99",          "Flerovium",
    "Ununpentium",  "Livermorium"};

Places of(std::initializer_list<const char*> symbols) {
    Places out;
    for (const char* s : symbols) {
        auto it = std::find(kSymbols.begin(), kSymbols.end(), s);
        EXPECT_NE(it, kSymbols.end()) << s;
        out.insert(int(it - kSymbols.begin()) + 1);
    }
    return out;
}

const Places kElements = [] {
    Places all = spans({{1, Data_Table::kPlaces}});
    all.erase(Data_Table::kBlankPlace);
    return all;
}();

std::string show(const Data_Cell& c) {
    return c.toJson().dump();
}

// The places whose cell in `column` equals `code`, over the real elements.
Places holding(int column, double code) {
    Places out;
    for (int p : kElements) {
        const Data_Cell& cell = table().row(p)[size_t(column)];
        if (cell.isNumber() && cell.number() == code) out.insert(p);
    }
    return out;
}

}  // namespace

TEST(Data_Table, HoldsOneRowOfNineteenCellsPerPlace) {
    ASSERT_EQ(table().ptData.size(), 116u);
    for (int p = 1; p <= Data_Table::kPlaces; ++p) {
        ASSERT_EQ(table().row(p).size(), 19u) << "place " << p;
        EXPECT_EQ(&table().row(p), &table().ptData[size_t(p - 1)]);
    }
    // The selection code takes column 2 as the place.
    for (int p : kElements)
        EXPECT_EQ(table().row(p)[Data_Table::atomicNumber], Data_Cell(p)) << "place " << p;
}

TEST(Data_Table, BlankPlaceIsMissingInEveryCell) {
    const Data_Table::Row& blank = table().ptData[112];
    for (int c = 0; c < Data_Table::kColumns; ++c) {
        EXPECT_EQ(blank[size_t(c)], c <= 8 ? Data_Cell("-99") : Data_Cell(-99)) << "column " << c;
        EXPECT_TRUE(blank[size_t(c)].isMissing());
    }
}

TEST(Data_Table, SymbolsAndNamesInPlaceOrder) {
    for (int p = 1; p <= Data_Table::kPlaces; ++p) {
        EXPECT_EQ(table().row(p)[Data_Table::symbol], Data_Cell(kSymbols[size_t(p - 1)]))
            << "place " << p;
        EXPECT_EQ(table().row(p)[Data_Table::name], Data_Cell(kNames[size_t(p - 1)]))
            << "place " << p;
    }
}

TEST(Data_Table, EachColumnHoldsItsKindOfCell) {
    const std::set<int> texts = {0, 1, 3, 5, 7, 8};
    const std::set<int> wholeNumbers = {2, 4, 13, 15, 16, 17, 18};
    for (int p : kElements) {
        const Data_Table::Row& r = table().row(p);
        for (int c = 0; c < Data_Table::kColumns; ++c) {
            const Data_Cell& cell = r[size_t(c)];
            EXPECT_EQ(cell.isText(), texts.count(c) == 1)
                << "place " << p << " column " << c << ": " << show(cell);
            if (wholeNumbers.count(c)) {
                EXPECT_EQ(cell.number(), std::trunc(cell.number())) << p << "/" << c;
            }
        }
        // Boiling points are texts that readers turn into numbers.
        EXPECT_TRUE(r[Data_Table::boilingPoint].toNumber())
            << "place " << p << ": " << show(r[Data_Table::boilingPoint]);
    }
    EXPECT_EQ(table().row(1)[Data_Table::boilingPoint].toNumber(), 20.28);
    EXPECT_TRUE(table().row(85)[Data_Table::boilingPoint].isMissing());
}

TEST(Data_Table, CodeColumnsFollowTheirSets) {
    struct Case {
        const char* what;
        int column;
        std::map<int, Places> sets;  // code -> places; every other element has `otherwise`
        int otherwise;
    };
    const Places synthetic = [] {
        Places s = spans({{93, 116}});
        s.erase(113);
        s.insert(43), s.insert(61);
        return s;
    }();
    const std::vector<Case> cases = {
        {"state",
         Data_Table::stateCode,
         {{0, of({"H", "He", "N", "O", "F", "Ne", "Cl", "Ar", "Kr", "Xe", "Rn"})},
          {1, of({"Br", "Hg"})},
          {3, synthetic}},
         2},
        {"state again",
         18,
         {{0, of({"H", "He", "N", "O", "F", "Ne", "Cl", "Ar", "Kr", "Xe", "Rn"})},
          {1, of({"Br", "Hg"})},
          {3, synthetic}},
         2},
        {"classification",
         Data_Table::classificationCode,
         {{0, of({"H"})},
          {1, of({"Al", "Ga", "In", "Sn", "Tl", "Pb", "Bi", "Po"})},
          {2, of({"C", "N", "O", "P", "S", "Se"})},
          {3, of({"B", "Si", "Ge", "As", "Sb", "Te", "At"})},
          {4, of({"Li", "Na", "K", "Rb", "Cs", "Fr"})},
          {5, of({"Be", "Mg", "Ca", "Sr", "Ba", "Ra"})},
          {6, spans({{21, 30}, {39, 48}, {57, 80}, {89, 112}})},
          {7, of({"F", "Cl", "Br", "I"})},
          {8, of({"He", "Ne", "Ar", "Kr", "Xe", "Rn"})},
          {9, of({"Fl", "Uup", "Lv"})}},
         -1},
        {"metal code",
         15,
         {{2, of({"He", "B",  "C",  "N",  "O",  "F",  "Ne", "Si", "P",  "S", "Cl",
                  "Ar", "As", "Se", "Br", "Kr", "Te", "I",  "Xe", "At", "Rn"})},
          {0, of({"H"})},
          {9, spans({{114, 116}})}},
         1},
        {"metal, non-metal or metalloid",
         16,
         {{3, of({"B", "Si", "Ge", "As", "Sb", "Te", "At"})},
          {2, of({"He", "C", "N", "O", "F", "Ne", "P", "S", "Cl", "Ar", "Se", "Br", "Kr", "I", "Xe",
                  "Rn"})},
          {0, of({"H"})},
          {9, spans({{114, 116}})}},
         1},
    };
    for (const Case& c : cases) {
        Places rest = kElements;
        for (const auto& [code, members] : c.sets) {
            EXPECT_EQ(holding(c.column, code), members) << c.what << " " << code;
            for (int p : members) rest.erase(p);
        }
        if (c.otherwise >= 0)
            EXPECT_EQ(holding(c.column, c.otherwise), rest) << c.what << " otherwise";
        else
            EXPECT_TRUE(rest.empty()) << c.what << ": every element has a class";
    }
}

TEST(Data_Table, PeriodAndGroupFollowTheLayout) {
    struct Span {
        int first, last, period;
        double
            group;  // of the first place; each next place one further (0.01 further in the f-block)
        double step;
    };
    const std::vector<Span> layout = {
        {1, 1, 1, 1, 0},      {2, 2, 1, 18, 0},         {3, 4, 2, 1, 1},     {5, 10, 2, 13, 1},
        {11, 12, 3, 1, 1},    {13, 18, 3, 13, 1},       {19, 36, 4, 1, 1},   {37, 54, 5, 1, 1},
        {55, 56, 6, 1, 1},    {57, 70, 6, 3.01, 0.01},  {71, 71, 6, 3, 0},   {72, 86, 6, 4, 1},
        {87, 88, 7, 1, 1},    {89, 102, 7, 3.01, 0.01}, {103, 103, 7, 3, 0}, {104, 112, 7, 4, 1},
        {114, 116, 7, 14, 1},
    };
    Places seen;
    for (const Span& s : layout) {
        for (int p = s.first; p <= s.last; ++p) {
            const Data_Table::Row& r = table().row(p);
            double group = std::round((s.group + s.step * (p - s.first)) * 100) / 100;
            EXPECT_EQ(r[Data_Table::period], Data_Cell(s.period)) << "place " << p;
            EXPECT_EQ(r[Data_Table::group], Data_Cell(group)) << "place " << p;
            // Readers that need a whole group take the integer part: the f-block is group 3.
            if (s.step == 0.01) {
                EXPECT_EQ(int(r[Data_Table::group].number()), 3) << "place " << p;
            }
            seen.insert(p);
        }
    }
    EXPECT_EQ(seen, kElements);
}

TEST(Data_Table, OutermostOrbitalFollowsTheBlocks) {
    for (int p : kElements) {
        const Data_Table::Row& r = table().row(p);
        int n = int(r[Data_Table::period].number());
        double g = r[Data_Table::group].number();
        std::string expected;
        const bool fBlock = spans({{57, 70}, {89, 102}}).count(p) > 0;  // the f-block rows
        if (!fBlock && g >= 3 && g <= 12)
            expected = std::to_string(n - 1) + "d";
        else if (fBlock || g <= 2 || p == 2)
            expected = std::to_string(n) + "s";
        else
            expected = std::to_string(n) + "p";
        EXPECT_EQ(r[Data_Table::outermostOrbital], Data_Cell(expected)) << "place " << p;
    }
    // The d-block spans by shell, and the last three places.
    for (auto [span, orbital] :
         std::vector<std::pair<Places, std::string>>{{spans({{21, 30}}), "3d"},
                                                     {spans({{39, 48}}), "4d"},
                                                     {spans({{71, 80}}), "5d"},
                                                     {spans({{103, 112}}), "6d"},
                                                     {spans({{114, 116}}), "7p"}})
        for (int p : span)
            EXPECT_EQ(table().row(p)[Data_Table::outermostOrbital], Data_Cell(orbital)) << p;
}

TEST(Data_Table, MissingValuesAreExactlyWhereTheTableHasNone) {
    struct Case {
        int column;
        Places missing;
    };
    // Exactly the table's own lists: a gap of a reference (neon's oxidation states, curium's
    // radius) must be filled, not left as -99.
    std::vector<Case> cases = {
        {Data_Table::atomicMass, spans({{113, 116}})},
        {Data_Table::oxidationStates, spans({{104, 116}})},
        {Data_Table::meltingPoint, spans({{104, 116}})},
        {Data_Table::boilingPoint, spans({{85, 85}, {87, 87}, {91, 91}, {97, 116}})},
        {Data_Table::atomicRadius, spans({{104, 116}})},
        {Data_Table::electronegativity, spans({{2, 2},
                                               {10, 10},
                                               {18, 18},
                                               {61, 61},
                                               {63, 63},
                                               {65, 65},
                                               {70, 70},
                                               {86, 86},
                                               {103, 116}})},
        {Data_Table::ionicRadius, spans({{1, 1}, {26, 28}, {43, 46}, {59, 78}, {84, 116}})},
        {Data_Table::ionizationEnergy, spans({{103, 116}})},
    };
    for (int c : {0, 1, 2, 4, 8, 13, 14, 15, 16, 17, 18}) cases.push_back({c, {113}});
    for (const Case& c : cases) {
        Places actual;
        for (int p = 1; p <= Data_Table::kPlaces; ++p)
            if (table().row(p)[size_t(c.column)].isMissing()) actual.insert(p);
        EXPECT_EQ(actual, c.missing) << "column " << c.column;
    }
}

TEST(Data_Table, MassesArePrintedAverageMassesOrMassNumbers) {
    const Places massNumbers = spans({{43, 43}, {61, 61}, {84, 89}, {93, 112}});
    const std::regex massNumber(R"(\(\d{1,3}\))");
    const std::regex average(R"(\d{1,3}\.\d+)");
    for (int p = 1; p <= 112; ++p) {
        std::string mass = table().row(p)[Data_Table::atomicMass].text();
        if (massNumbers.count(p)) {
            EXPECT_TRUE(std::regex_match(mass, massNumber)) << "place " << p << ": " << mass;
            continue;
        }
        EXPECT_TRUE(std::regex_match(mass, average)) << "place " << p << ": " << mass;
        size_t digits = 0;
        for (char ch : mass) digits += std::isdigit(static_cast<unsigned char>(ch)) ? 1 : 0;
        EXPECT_LE(digits, 5u) << "place " << p << ": " << mass;
        // Heavier with each place, but for the few pairs the isotopes swap (Ar-K, Co-Ni, Te-I,
        // Th-Pa).
        if (p > 1 && !massNumbers.count(p - 1) && !of({"K", "Ni", "I", "Pa"}).count(p)) {
            EXPECT_GT(std::stod(mass), std::stod(table().row(p - 1)[Data_Table::atomicMass].text()))
                << p;
        }
    }
    // Trailing zeros stay as printed.
    EXPECT_EQ(table().row(10)[Data_Table::atomicMass], Data_Cell("20.180"));
    EXPECT_EQ(table().row(52)[Data_Table::atomicMass], Data_Cell("127.60"));
}

TEST(Data_Table, TellingRowsInFull) {
    using R = Data_Table::Row;
    const std::map<int, R> rows = {
        {1, R{"H", "Hydrogen", 1, "1.0079", 0, "1, -1", 14.01, "20.28", "1s", 52.9, 2.2, -99, 1312,
              1, 1, 0, 0, 0, 0}},
        {2, R{"He", "Helium", 2, "4.0026", 0, "0", 0.95, "4.22", "1s", 30.1, -99, 93, 2372.3, 1, 18,
              2, 2, 8, 0}},
        {15, R{"P", "Phosphorus", 15, "30.974", 2, "5, 3, -3", 317.3, "550", "3p", 97.8, 2.19, 59,
               1011.8, 3, 15, 2, 2, 2, 2}},
        {35, R{"Br", "Bromine", 35, "79.904", 1, "5, 3, 1, -1", 265.8, "332", "4p", 89.2, 2.96, 62,
               1139.9, 4, 17, 2, 2, 7, 1}},
        {43, R{"Tc", "Technetium", 43, "(98)", 3, "7, 4", 2430, "4538", "4d", 157.4, 1.9, -99, 702,
               5, 7, 1, 1, 6, 3}},
        {57, R{"La", "Lanthanum", 57, "138.91", 2, "3", 1193, "3743", "6s", 220.1, 1.1, 139, 538.1,
               6, 3.01, 1, 1, 6, 2}},
        {71, R{"Lu", "Lutetium", 71, "174.97", 2, "3", 1925, "3675", "5d", 186.7, 1.27, -99, 523.5,
               6, 3, 1, 1, 6, 2}},
        {85, R{"At", "Astatine", 85, "(210)", 2, "1, -1", 575, "-99", "6p", 119.4, 2.2, -99, 920, 6,
               17, 2, 3, 3, 2}},
        {103, R{"Lr", "Lawrencium", 103, "(262)", 3, "3", 1900, "-99", "6d", 203.1, -99, -99, -99,
                7, 3, 1, 1, 6, 3}},
        {104, R{"Rf", "Rutherfordium", 104, "(261)", 3, "-99", -99, "-99", "6d", -99, -99, -99, -99,
                7, 4, 1, 1, 6, 3}},
        {113, R{"-99", "-99", "-99", "-99", "-99", "-99", "-99", "-99", "-99", -99, -99, -99, -99,
                -99, -99, -99, -99, -99, -99}},
        {114, R{"Fl", "Flerovium", 114, "-99", 3, "-99", -99, "-99", "7p", -99, -99, -99, -99, 7,
                14, 9, 9, 9, 3}},
        {115, R{"Uup", "Ununpentium", 115, "-99", 3, "-99", -99, "-99", "7p", -99, -99, -99, -99, 7,
                15, 9, 9, 9, 3}},
        {116, R{"Lv", "Livermorium", 116, "-99", 3, "-99", -99, "-99", "7p", -99, -99, -99, -99, 7,
                16, 9, 9, 9, 3}},
    };
    for (const auto& [place, expected] : rows)
        for (size_t c = 0; c < expected.size(); ++c)
            EXPECT_EQ(table().row(place)[c], expected[c])
                << "place " << place << " column " << c << ": " << show(table().row(place)[c]);

    // Places 105 to 112 follow place 104: only symbol, name, number, mass and group differ.
    const std::set<size_t> own = {0, 1, 2, 3, 14};
    for (int p = 105; p <= 112; ++p) {
        for (size_t c = 0; c < 19; ++c) {
            if (own.count(c)) continue;
            EXPECT_EQ(table().row(p)[c], table().row(104)[c]) << "place " << p << " column " << c;
        }
        EXPECT_EQ(table().row(p)[Data_Table::group], Data_Cell(p - 100)) << p;
    }
}

TEST(Data_Table, ValuesTheAppShowsHold) {
    struct Case {
        const char* symbol;
        int column;
        Data_Cell value;
    };
    for (const Case& c :
         {Case{"W", Data_Table::boilingPoint, "5828"}, Case{"Re", Data_Table::boilingPoint, "5869"},
          Case{"Ba", Data_Table::meltingPoint, 1000}, Case{"He", Data_Table::meltingPoint, 0.95},
          Case{"H", Data_Table::meltingPoint, 14.01}, Case{"H", Data_Table::ionizationEnergy, 1312},
          Case{"Li", Data_Table::ionizationEnergy, 520.2},
          Case{"Fr", Data_Table::atomicRadius, 298.6}, Case{"H", Data_Table::atomicRadius, 52.9}}) {
        EXPECT_EQ(table().row(*of({c.symbol}).begin())[size_t(c.column)], c.value)
            << c.symbol << " column " << c.column;
    }
    // Francium's radius is the largest; the -99 cells never win.
    double largest = -1;
    int at = 0;
    for (const Data_Table::Row& r : table().ptData) {
        const Data_Cell& radius = r[Data_Table::atomicRadius];
        if (!radius.isMissing() && radius.number() > largest)
            largest = radius.number(), at = int(r[2].number());
    }
    EXPECT_EQ(largest, 298.6);
    EXPECT_EQ(at, 87);
}

// Facts of chemistry the references got wrong once, and rules that catch a cell taken from
// the wrong element or in the wrong unit.
TEST(Data_Table, ChemistryFactsHold) {
    auto cell = [](const char* symbol, int column) {
        return table().row(*of({symbol}).begin())[size_t(column)];
    };
    auto states = [&](const char* symbol) {
        return cell(symbol, Data_Table::oxidationStates).text();
    };
    for (const char* alkali : {"Li", "Na", "K", "Rb", "Cs", "Fr"})
        EXPECT_EQ(states(alkali), "1") << alkali;
    for (const char* earth : {"Be", "Mg", "Ca", "Sr", "Ba", "Ra"})
        EXPECT_EQ(states(earth), "2") << earth;
    struct Case {
        const char* symbol;
        const char* highest;  // the first state
        const char* lowest;   // the last state
    };
    for (const Case& c :
         {Case{"N", "5", "-3"}, Case{"P", "5", "-3"}, Case{"As", "5", "-3"}, Case{"Sb", "5", "-3"},
          Case{"Cl", "7", "-1"}, Case{"I", "7", "-1"}, Case{"Mn", "7", "-1"}, Case{"Re", "7", "-1"},
          Case{"Xe", "8", "2"}, Case{"Os", "8", "-2"}, Case{"Ru", "8", "-2"}}) {
        const std::string ox = states(c.symbol);
        EXPECT_EQ(ox.substr(0, ox.find(',')), c.highest) << c.symbol << ": " << ox;
        EXPECT_EQ(ox.substr(ox.rfind(' ') + 1), c.lowest) << c.symbol << ": " << ox;
    }
    // Boiling points the references once carried from old measurements (Be 3243 K, Fe 3023 K,
    // Ra 1413 K).
    for (auto [symbol, boils] : std::vector<std::pair<const char*, const char*>>{{"Be", "2742"},
                                                                                 {"Si", "3538"},
                                                                                 {"Mn", "2334"},
                                                                                 {"Fe", "3134"},
                                                                                 {"Ni", "3186"},
                                                                                 {"Ra", "2010"}})
        EXPECT_EQ(cell(symbol, Data_Table::boilingPoint), Data_Cell(boils)) << symbol;
    // Neon and argon form no compounds: written "0", as helium is.
    for (const char* noble : {"He", "Ne", "Ar"}) EXPECT_EQ(states(noble), "0") << noble;

    // Every element boils above its melting point, except arsenic, which sublimes at 876 K
    // and melts only under pressure.
    for (int p : kElements) {
        const Data_Table::Row& r = table().row(p);
        if (r[Data_Table::meltingPoint].isMissing() || r[Data_Table::boilingPoint].isMissing())
            continue;
        const double melts = r[Data_Table::meltingPoint].number(),
                     boils = *r[Data_Table::boilingPoint].toNumber();
        EXPECT_EQ(boils > melts, p != 33)
            << "place " << p << ": melts " << melts << ", boils " << boils;
    }
}

// Present values lie where their unit puts them: a radius in ångström or an energy in eV
// would fall out, as would a value in a gap of the colour scales.
TEST(Data_Table, PresentValuesAreInTheirUnitsAndRanges) {
    struct Range {
        int column;
        double low, high;
    };
    const std::vector<Range> ranges = {
        {Data_Table::meltingPoint, 0.9, 4000}, {Data_Table::boilingPoint, 4, 6000},
        {Data_Table::atomicRadius, 30, 298.6}, {Data_Table::electronegativity, 0.7, 3.98},
        {Data_Table::ionicRadius, 10, 230},    {Data_Table::ionizationEnergy, 370, 2400},
    };
    for (const Range& range : ranges) {
        for (int p : kElements) {
            const Data_Cell& cell = table().row(p)[size_t(range.column)];
            if (cell.isMissing()) continue;
            double v = cell.toNumber().value_or(-1);
            EXPECT_TRUE(v >= range.low && v <= range.high)
                << "place " << p << " column " << range.column << ": " << v;
            // The ionization scale leaves x99.99 up to x00 uncoloured.
            if (range.column != Data_Table::ionizationEnergy) continue;
            for (double bound : {500.0, 600.0, 700.0, 800.0, 1000.0}) {
                EXPECT_FALSE(v >= bound - 0.01 && v < bound) << "place " << p << ": " << v;
            }
        }
    }

    const std::regex orbital("[1-7][spdf]");
    const std::regex states(R"(-?\d(, -?\d)*)");
    for (int p : kElements) {
        const Data_Table::Row& r = table().row(p);
        EXPECT_TRUE(std::regex_match(r[Data_Table::outermostOrbital].text(), orbital)) << p;
        std::string ox = r[Data_Table::oxidationStates].text();
        if (ox == "-99") continue;
        EXPECT_TRUE(std::regex_match(ox, states)) << "place " << p << ": " << ox;
        std::istringstream in(ox);
        int previous = 99, state = 0;
        char comma = 0;
        while (in >> state) {
            EXPECT_LT(state, previous) << "highest first, place " << p << ": " << ox;
            previous = state;
            in >> comma;
        }
    }
}

TEST(Data_Table, ExportsEveryRowAsJson) {
    fs::path dir = testfiles::makeTempFolder("pt-data-export");
    std::string error;
    ASSERT_TRUE(table().exportJson((dir / "elements.json").string(), error)) << error;
    std::string text = testfiles::readBytes(dir / "elements.json");
    nlohmann::json rows = nlohmann::json::parse(text);

    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 116u);
    EXPECT_EQ(rows, table().toJson());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 19u) << i;
        for (size_t c = 0; c < 19; ++c)
            EXPECT_EQ(rows[i][c].is_string(), table().ptData[i][c].isText())
                << "row " << i << " column " << c;
    }
    EXPECT_EQ(rows[0][0], "H");
    EXPECT_EQ(rows[0][2], 1);
    EXPECT_TRUE(rows[0][2].is_number_integer());
    EXPECT_EQ(rows[0][7], "20.28");
    EXPECT_EQ(rows[56][14], 3.01);
    EXPECT_EQ(rows[112][0], "-99");
    EXPECT_EQ(rows[112][18], -99);
    EXPECT_EQ(rows[115][1], "Livermorium");
    // One row a line, so that a change to one element is one changed line.
    EXPECT_NE(text.find("\n  [\"H\",\"Hydrogen\",1,\"1.0079\",0,\"1, "
                        "-1\",14.01,\"20.28\",\"1s\",52.9,2.2,-99,1312,"),
              std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 118);
    fs::remove_all(dir);
}

TEST(Data_Table, ExportToAnUnwritablePathSaysSoAndWritesNothing) {
    fs::path dir = testfiles::makeTempFolder("pt-data-export");
    for (const fs::path& path : {dir / "no-such-folder" / "elements.json", dir}) {
        std::string error;
        EXPECT_FALSE(table().exportJson(path.string(), error)) << path;
        EXPECT_EQ(error, "cannot write " + path.string());
    }
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
    fs::remove_all(dir);
}

// The atomic radii of an f-block row come from one kind of radius, so they shrink slowly
// along the row and stay below the row's alkali and alkaline-earth metals; a value of
// another kind (a calculated 297 pm for berkelium next to americium's 173) breaks both.
// Lanthanum's and lawrencium's radii are the table's own and of another kind.
TEST(Data_Table, FBlockRadiiFormOneSeries) {
    auto radius = [](int place) { return table().row(place)[Data_Table::atomicRadius]; };
    struct Row {
        int first, last;
        const char* alkali;
        const char* earth;
    };
    for (const Row& row : {Row{58, 70, "Cs", "Ba"}, Row{89, 102, "Fr", "Ra"}}) {
        const double ceiling = std::min(radius(*of({row.alkali}).begin()).number(),
                                        radius(*of({row.earth}).begin()).number());
        for (int p = row.first; p <= row.last; ++p) {
            EXPECT_FALSE(radius(p).isMissing()) << "place " << p;
            if (radius(p).isMissing()) continue;
            EXPECT_LT(radius(p).number(), ceiling) << "place " << p;
            if (p == row.first || radius(p - 1).isMissing()) continue;
            const double before = radius(p - 1).number(), now = radius(p).number();
            EXPECT_LE(std::abs(now - before), 0.2 * std::min(now, before))
                << "places " << p - 1 << " and " << p << ": " << before << ", " << now;
        }
    }
}

// The noble gases have no ion in Shannon's table; they carry univalent radii, the series of
// helium's 93 pm, which grow down the group.
TEST(Data_Table, NobleGasIonicRadiiGrowDownTheGroup) {
    double previous = 0;
    for (const char* noble : {"He", "Ne", "Ar", "Kr", "Xe"}) {
        const Data_Cell& r = table().row(*of({noble}).begin())[Data_Table::ionicRadius];
        ASSERT_FALSE(r.isMissing()) << noble;
        EXPECT_GT(r.number(), previous) << noble;
        previous = r.number();
    }
}
