// SHA-256 (FIPS 180-4) of a byte string, for identifiers that must not reveal what they are
// made from. Not for passwords.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class Sha256 {
  public:
    static std::array<uint8_t, 32> digest(std::string_view bytes);
    // The digest as 64 lower-case hexadecimal digits.
    static std::string hex(std::string_view bytes);
};

}  // namespace rt
