// Reads a file the program was pointed at (a store, the build configuration, a script)
// only when it is a regular file of a bounded size: a folder, a FIFO or a device is refused
// without waiting on it or reading it, and so is a file larger than asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace rt {

class RegularFile {
  public:
    // The file's bytes; nullopt with `problem` set to one short reason ("not a regular
    // file", "larger than 1 MB", "cannot read: <system's reason>"), or with `problem` empty
    // when there is no such file.
    static std::optional<std::string> read(const std::string& path, size_t maxBytes,
                                           std::string& problem);
};

}  // namespace rt
