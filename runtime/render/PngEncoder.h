// Writes a picture to a PNG file (straight alpha, as PNG wants), for screenshots and the
// contact sheets of tests.
#pragma once

#include <string>

#include "runtime/display/BitmapData.h"

namespace rt {

class PngEncoder {
  public:
    // False with a reason when the file cannot be written.
    static bool write(const BitmapData& image, const std::string& path,
                      std::string* reason = nullptr);
};

}  // namespace rt
