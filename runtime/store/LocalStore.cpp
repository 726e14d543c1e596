#include "runtime/store/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "runtime/diagnostics/Log.h"
#include "runtime/store/RegularFile.h"

namespace rt {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Deeper lists are refused on save and on load: it bounds the reader's recursion-free
// stack and keeps every saved store loadable.
constexpr size_t kMaxDepth = 64;
// A store holds a few settings; anything larger is not one of ours and is not read.
constexpr size_t kMaxFileBytes = 1 << 20;
// Keeps "<name>.json.unreadable-<N>" inside the usual 255-byte file-name limit.
constexpr size_t kMaxNameLength = 200;

std::string gDataDir;
LocalStore::SaveHook gSaveHook = nullptr;
LocalStore::FileObserver gFileObserver;

void fileChanged(const std::string& fileName) {
    if (gFileObserver) gFileObserver(fileName);
}

// A programmer's mistake: stop with a message that says the fix (also in release builds,
// where assert is compiled out, since a bad name would write outside the data folder).
[[noreturn]] void misuse(const std::string& message) {
    std::fprintf(stderr, "LocalStore: %s\n", message.c_str());
    std::abort();
}

bool isStoreName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\') return false;
    return true;
}

std::string errorText() {
    return std::strerror(errno);
}

// Builds the store straight from the parser's events, so the file's shape is checked as it
// is read and no deep intermediate tree is made: the top level is an object whose values
// are numbers, texts, nulls or lists of them.
struct StoreReader {
    std::map<std::string, StoreValue> values;
    std::vector<StoreValue::List> openLists;  // innermost last
    std::string pendingKey;
    bool inObject = false;
    std::string problem;
    size_t inputSize = 0;

    bool refuse(const std::string& why) {
        problem = "wrong shape: " + why;
        return false;
    }
    bool put(StoreValue value) {
        if (!openLists.empty()) {
            openLists.back().push_back(std::move(value));
            return true;
        }
        if (!inObject) return refuse("not an object of values");
        values[pendingKey] = std::move(value);
        return true;
    }
    bool null() { return put({}); }
    bool boolean(bool) { return refuse("true/false is not a store value"); }
    bool number_integer(json::number_integer_t v) { return put(double(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(double(v)); }
    bool number_float(json::number_float_t v, const std::string&) { return put(v); }
    bool string(std::string& s) { return put(std::move(s)); }
    bool binary(json::binary_t&) { return refuse("binary data"); }
    bool start_object(size_t) {
        if (inObject) return refuse("an object inside a value");
        inObject = true;
        return true;
    }
    bool key(std::string& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() { return true; }
    bool start_array(size_t) {
        if (!inObject) return refuse("not an object of values");
        if (openLists.size() >= kMaxDepth) return refuse("lists nested too deeply");
        openLists.emplace_back();
        return true;
    }
    bool end_array() {
        StoreValue::List list = std::move(openLists.back());
        openLists.pop_back();
        return put(std::move(list));
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The parser counts one past the end when the input stops mid-value.
        problem =
            position > inputSize ? "truncated" : "not JSON at byte " + std::to_string(position);
        return false;
    }
};

// The JSON of a value; integral numbers are written as integers so the file reads plainly.
json toJson(const StoreValue& value, size_t depth, std::string& problem) {
    if (value.isNumber()) {
        double d = value.number();
        if (!std::isfinite(d)) {
            problem = "a number that is not finite";
            return nullptr;
        }
        if (d == std::floor(d) && std::fabs(d) < 9.0e18 && !(d == 0 && std::signbit(d)))
            return json(static_cast<int64_t>(d));
        return json(d);
    }
    if (value.isText()) return json(value.text());
    if (value.isList()) {
        if (depth >= kMaxDepth) {
            problem = "lists nested too deeply";
            return nullptr;
        }
        json array = json::array();
        for (const StoreValue& item : value.list())
            array.push_back(toJson(item, depth + 1, problem));
        return array;
    }
    return nullptr;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

nlohmann::json StoreValue::toJson() const {
    std::string problem;
    return rt::toJson(*this, 0, problem);
}

const StoreValue::List& StoreValue::list() const {
    static const List kEmpty;
    return isList() ? std::get<List>(v) : kEmpty;
}

std::shared_ptr<LocalStore> LocalStore::open(const std::string& name) {
    return std::make_shared<LocalStore>(name);
}

void LocalStore::setDataDirectory(const std::string& dir) {
    gDataDir = dir;
}
const std::string& LocalStore::dataDirectory() {
    return gDataDir;
}
void LocalStore::setSaveHook(SaveHook hook) {
    gSaveHook = hook;
}
void LocalStore::setFileObserver(FileObserver observer) {
    gFileObserver = std::move(observer);
}

LocalStore::LocalStore(std::string name) : name_(std::move(name)), dir_(gDataDir) {
    if (!isStoreName(name_))
        misuse("\"" + name_ +
               "\" is not a store name: use a plain file name (not empty, no "
               "slashes or control characters, not starting with '.', at most 200 bytes)");
    if (gDataDir.empty())
        misuse("no data folder: call LocalStore::setDataDirectory(dir) before opening \"" + name_ +
               "\"");
    load();
}

std::string LocalStore::path() const {
    return dir_ + "/" + name_ + ".json";
}

StoreValue LocalStore::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? StoreValue() : it->second;
}

void LocalStore::set(const std::string& key, StoreValue value) {
    values_[key] = std::move(value);
}
void LocalStore::remove(const std::string& key) {
    values_.erase(key);
}
void LocalStore::clear() {
    values_.clear();
}

void LocalStore::load() {
    StoreReader reader;
    std::optional<std::string> bytes = RegularFile::read(path(), kMaxFileBytes, reader.problem);
    if (!bytes && reader.problem.empty()) return;  // never saved: empty

    if (!bytes) {
        // reader.problem says why
    } else if (bytes->find_first_not_of(" \t\r\n") == std::string::npos) {
        reader.problem = "empty";
    } else {
        reader.inputSize = bytes->size();
        if (json::sax_parse(*bytes, &reader)) {
            values_ = std::move(reader.values);
            return;
        }
    }
    unreadable_ = reader.problem;
    moveAside();
}

// Keeps an unreadable file under the first free "<name>.json.unreadable-<N>". When that
// fails the file stays where it is and save() refuses to write over it.
bool LocalStore::moveAside() {
    for (int n = 1;; ++n) {
        std::string aside = path() + ".unreadable-" + std::to_string(n);
        struct stat info;
        if (::lstat(aside.c_str(), &info) == 0) continue;
        std::string file = name_ + ".json.unreadable-" + std::to_string(n);
        if (::rename(path().c_str(), aside.c_str()) != 0) {
            Log::line("store: " + name_ + " unreadable (" + unreadable_ + "), cannot be kept as " +
                      file + " (" + errorText() + "); it will not be saved over");
            return false;
        }
        Log::line("store: " + name_ + " unreadable (" + unreadable_ + "), kept as " + file);
        unreadable_.clear();
        fileChanged(name_ + ".json");
        fileChanged(file);
        return true;
    }
}

bool LocalStore::save() {
    auto fail = [this](const std::string& why) {
        Log::line("store: " + name_ + " not saved (" + why + ")");
        return false;
    };
    if (!unreadable_.empty() && !moveAside()) return false;

    std::string problem;
    json doc = json::object();
    for (const auto& [key, value] : values_) doc[key] = toJson(value, 0, problem);
    if (!problem.empty()) return fail("holds " + problem);
    std::string bytes;
    try {
        bytes = doc.dump(1, '\t');
    } catch (const json::type_error&) {
        return fail("holds a text that is not UTF-8");
    }
    bytes += '\n';

    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return fail("cannot create the data folder: " + ec.message());

    // Whole new file beside the old one, on disk before it replaces the old one by rename.
    std::string temp = path() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + name_ + ".json.tmp: " + errorText());
    auto abandon = [&](const std::string& step) {
        std::string why = step + ": " + errorText();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return fail(why);
    };
    if (!writeAll(fd, bytes)) return abandon("write");
    if (gSaveHook) gSaveHook(SaveStep::tempWritten);
    if (::fsync(fd) != 0) return abandon("flush");
    if (gSaveHook) gSaveHook(SaveStep::tempFlushed);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("close");
    if (::rename(temp.c_str(), path().c_str()) != 0) return abandon("rename");
    if (gSaveHook) gSaveHook(SaveStep::renamed);
    fileChanged(name_ + ".json");

    // Makes the rename itself durable; not every file system can sync a folder.
    int dir = ::open(dir_.c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace rt
