// Small named key-value stores that persist: numbers, texts and lists of them, kept as one
// JSON file per store in the data folder. Saving writes a whole new file, flushes it and
// renames it over the old one, so a crash leaves the old or the new store whole. A file
// that cannot be read (empty, truncated, not JSON, not an object of store values, not a
// regular file, larger than 1 MB) is moved aside to "<name>.json.unreadable-<N>" (the first free N;
// never overwritten, never deleted), the store opens empty, and the log says so. Nothing here
// throws. A store name is a plain file name chosen by the program; any other name (empty, with a
// slash, starting with '.') stops the program with a message, as does a missing data folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rt {

// A stored value: a number, a text, or a list of values.
struct StoreValue {
    using List = std::vector<StoreValue>;
    std::variant<std::monostate, double, std::string, List> v;

    StoreValue() = default;
    StoreValue(double d) : v(d) {}
    StoreValue(int i) : v(double(i)) {}
    StoreValue(const char* s) : v(std::string(s)) {}
    StoreValue(std::string s) : v(std::move(s)) {}
    StoreValue(List l) : v(std::move(l)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v); }
    bool isNumber() const { return std::holds_alternative<double>(v); }
    bool isText() const { return std::holds_alternative<std::string>(v); }
    bool isList() const { return std::holds_alternative<List>(v); }
    double number(double fallback = 0) const { return isNumber() ? std::get<double>(v) : fallback; }
    std::string text(const std::string& fallback = "") const {
        return isText() ? std::get<std::string>(v) : fallback;
    }
    const List& list() const;
    // The value as JSON, as a store file writes it (a number that is not finite is null).
    nlohmann::json toJson() const;
    bool operator==(const StoreValue&) const = default;
};

class LocalStore {
  public:
    // Opens (reads) the store `name` in the data folder; a missing file is an empty store.
    // Each open reads the file anew: keep one instance per store. The store stays in the
    // folder it was opened in, whatever folder later opens use.
    static std::shared_ptr<LocalStore> open(const std::string& name);
    // The folder all stores live in (set by the program before any open; created when
    // first saved).
    static void setDataDirectory(const std::string& dir);
    static const std::string& dataDirectory();

    const std::string& name() const { return name_; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    StoreValue get(const std::string& key) const;
    void set(const std::string& key, StoreValue value);
    void remove(const std::string& key);
    void clear();
    const std::map<std::string, StoreValue>& values() const { return values_; }

    // Writes the store; false (with a log line) when it could not, and the old file stays.
    // It cannot when a number is not finite, a text is not UTF-8, lists nest deeper than 64,
    // the folder cannot be written, or an unreadable file could not be moved aside.
    bool save();

    // The path of the store's file.
    std::string path() const;

    // Reads the store, as open() does (for a store held by value).
    explicit LocalStore(std::string name);

    // For crash tests: called at each step of a save, where a test may end the process.
    enum class SaveStep { tempWritten, tempFlushed, renamed };
    using SaveHook = void (*)(SaveStep);
    static void setSaveHook(SaveHook hook);

    // Told the name of every file of the data folder that has just changed: a store's file
    // when a save replaced it, and when its unreadable file was moved aside, both the old name
    // (now gone) and the new one. A backend whose files do not outlive the program (a browser
    // page) copies them into lasting storage here. One observer; an empty one removes it.
    using FileObserver = std::function<void(const std::string& fileName)>;
    static void setFileObserver(FileObserver observer);

  private:
    void load();
    bool moveAside();

    std::string name_;
    std::string dir_;  // the data folder when it was opened
    std::map<std::string, StoreValue> values_;
    std::string unreadable_;  // why the file could not be read, while it is not yet aside
};

}  // namespace rt
