#include "runtime/backend/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

namespace {

// Every key, each followed by a NUL; the caller frees the text.
// clang-format off
EM_JS(char*, pt_storage_keys, (), {
    var text = "";
    try {
        for (var i = 0; i < localStorage.length; i++) text += localStorage.key(i) + String.fromCharCode(0);
    } catch (e) {}
    var bytes = lengthBytesUTF8(text) + 1, ptr = _malloc(bytes);
    stringToUTF8(text, ptr, bytes);
    return ptr;
});
// clang-format on

// The entry's bytes into a new buffer (its length at *size), or null when there is none.
// clang-format off
EM_JS(char*, pt_storage_get, (const char* key, int* size), {
    var value = null;
    try { value = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (value === null) return 0;
    var ptr = _malloc(value.length + 1);
    for (var i = 0; i < value.length; i++) HEAPU8[ptr + i] = value.charCodeAt(i) & 255;
    HEAP32[size >> 2] = value.length;
    return ptr;
});
// clang-format on

// clang-format off
EM_JS(int, pt_storage_set, (const char* key, const char* data, int size), {
    var parts = [];
    for (var i = 0; i < size; i += 8192)
        parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(data + i, data + Math.min(size, i + 8192))));
    try {
        localStorage.setItem(UTF8ToString(key), parts.join(""));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, pt_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

}  // namespace

namespace rt {

StoreMirror::Storage WebStorage::local() {
    StoreMirror::Storage storage;
    storage.keys = [] {
        std::vector<std::string> keys;
        char* text = pt_storage_keys();
        for (const char* p = text; *p; p += std::strlen(p) + 1) keys.emplace_back(p);
        std::free(text);
        return keys;
    };
    storage.get = [](const std::string& key) -> std::optional<std::string> {
        int size = 0;
        char* bytes = pt_storage_get(key.c_str(), &size);
        if (!bytes) return std::nullopt;
        std::string value(bytes, size_t(size));
        std::free(bytes);
        return value;
    };
    storage.set = [](const std::string& key, const std::string& bytes) {
        return pt_storage_set(key.c_str(), bytes.data(), int(bytes.size())) != 0;
    };
    storage.remove = [](const std::string& key) { pt_storage_remove(key.c_str()); };
    return storage;
}

}  // namespace rt
