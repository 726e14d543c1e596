// libFuzzer target: any bytes as the browser's lasting storage (keys and their values, as a
// page's scripts or another page of the site could have left them), restored into the data
// folder. Only plain file names of the folder may be written; nothing outside it, ever.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/store/StoreMirror.h"

namespace fs = std::filesystem;

namespace {

const fs::path& root() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pt-fuzz-mirror-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Lines of "key\tvalue", separated by NUL bytes.
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> kept;
    for (size_t at = 0; at <= bytes.size();) {
        size_t end = std::min(bytes.find('\0', at), bytes.size());
        std::string_view entry = bytes.substr(at, end - at);
        size_t tab = std::min(entry.find('\t'), entry.size());
        kept["pt:" + std::string(entry.substr(0, tab))] =
            std::string(entry.substr(std::min(tab + 1, entry.size())));
        at = end + 1;
    }
    const fs::path folder = root() / "data";
    rt::StoreMirror::Storage storage{
        [&] {
            std::vector<std::string> keys;
            keys.reserve(kept.size());
            for (const auto& [key, value] : kept) keys.push_back(key);
            return keys;
        },
        [&](const std::string& key) -> std::optional<std::string> {
            auto it = kept.find(key);
            if (it == kept.end()) return std::nullopt;
            return it->second;
        },
        [](const std::string&, const std::string&) { return true; },
        [](const std::string&) {},
    };
    rt::StoreMirror mirror(folder.string(), "pt:", storage);
    mirror.restore();
    // Everything written is a plain file right inside the folder, named by one of the keys.
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        const fs::path& p = entry.path();
        if (p == folder) continue;
        if (p.parent_path() != folder || !entry.is_regular_file()) std::abort();
        if (!kept.count("pt:" + p.filename().string())) std::abort();
    }
    fs::remove_all(folder);
    return 0;
}
