// Keeps the files of the stores' data folder in a lasting key-value storage as well, for a
// backend whose files do not outlive the program (a browser page, whose folder is in memory
// and whose lasting storage is the browser's local storage). At start-up, before any store
// opens, restore() writes every kept file back into the folder; after that, changed() is the
// stores' file observer and copies each changed file into the storage, or drops it when it
// is gone. Keys are the prefix and the file's name; a key whose rest is not a plain file name
// is never written into the folder. Files are kept byte for byte. A storage that refuses a
// file (full) costs only its lasting copy, with a log line: the folder still has it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class StoreMirror {
  public:
    struct Storage {
        std::function<std::vector<std::string>()> keys;
        std::function<std::optional<std::string>(const std::string& key)> get;
        std::function<bool(const std::string& key, const std::string& bytes)>
            set;  // false: refused
        std::function<void(const std::string& key)> remove;
    };

    StoreMirror(std::string folder, std::string prefix, Storage storage);

    // Writes the kept files into the folder (creating it); returns how many.
    int restore();
    // The file `fileName` of the folder has changed: copies it, or drops its copy when gone.
    void changed(const std::string& fileName);

    // Whether `name` may be a file of the folder: not empty, no slashes or control
    // characters, not starting with '.', at most 255 bytes.
    static bool isPlainFileName(const std::string& name);

  private:
    std::string folder_;
    std::string prefix_;
    Storage storage_;
};

}  // namespace rt
