#include "runtime/store/StoreMirror.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/diagnostics/Log.h"

namespace rt {

namespace fs = std::filesystem;

StoreMirror::StoreMirror(std::string folder, std::string prefix, Storage storage)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), storage_(std::move(storage)) {}

bool StoreMirror::isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

int StoreMirror::restore() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    int restored = 0;
    for (const std::string& key : storage_.keys()) {
        if (key.compare(0, prefix_.size(), prefix_) != 0) continue;
        std::string name = key.substr(prefix_.size());
        if (!isPlainFileName(name)) {
            Log::line("store: a kept entry that is not a file name was left alone");
            continue;
        }
        std::optional<std::string> bytes = storage_.get(key);
        if (!bytes) continue;
        std::ofstream out(folder_ + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), std::streamsize(bytes->size()));
        if (!out.flush()) {
            Log::line("store: cannot write " + name + " into the data folder");
            continue;
        }
        ++restored;
    }
    return restored;
}

void StoreMirror::changed(const std::string& fileName) {
    if (!isPlainFileName(fileName)) return;
    const std::string key = prefix_ + fileName;
    std::ifstream in(folder_ + "/" + fileName, std::ios::binary);
    if (!in) {
        storage_.remove(key);
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!storage_.set(key, bytes.str()))
        Log::line("store: the browser's storage refused " + fileName +
                  " (full?); kept for this visit only");
}

}  // namespace rt
