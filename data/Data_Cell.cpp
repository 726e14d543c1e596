#include "data/Data_Cell.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

bool Data_Cell::isMissing() const {
    return isNumber() ? number() == kMissing : text() == kMissingText;
}

std::optional<double> Data_Cell::toNumber() const {
    if (isNumber()) return number();
    const std::string& s = std::get<std::string>(v);
    // strtod skips leading blanks and reads "inf"; a cell's number is plain digits.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

nlohmann::json Data_Cell::toJson() const {
    if (isText()) return text();
    double d = number();
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return static_cast<std::int64_t>(d);
    return d;
}
