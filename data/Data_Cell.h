// One cell of an element row: a number or a text. The no-data marker is -99, as the number
// or as the text "-99"; readers ask isMissing() rather than compare. Some texts hold numbers
// (the boiling points, "20.28"): toNumber() reads them.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

struct Data_Cell {
    // The no-data marker, as a number and as a text.
    static constexpr double kMissing = -99;
    static constexpr const char* kMissingText = "-99";

    std::variant<double, std::string> v;

    Data_Cell(double d) : v(d) {}
    Data_Cell(int i) : v(double(i)) {}
    Data_Cell(const char* s) : v(std::string(s)) {}
    Data_Cell(std::string s) : v(std::move(s)) {}

    bool isNumber() const { return std::holds_alternative<double>(v); }
    bool isText() const { return std::holds_alternative<std::string>(v); }
    double number(double fallback = 0) const { return isNumber() ? std::get<double>(v) : fallback; }
    std::string text(const std::string& fallback = "") const {
        return isText() ? std::get<std::string>(v) : fallback;
    }

    // -99 or "-99".
    bool isMissing() const;
    // The number, or the number a text spells whole ("20.28", "-99"); nothing for any other text.
    std::optional<double> toNumber() const;
    // Whole numbers as JSON integers (1, not 1.0), other numbers as they are, texts as texts.
    nlohmann::json toJson() const;

    bool operator==(const Data_Cell&) const = default;
};
