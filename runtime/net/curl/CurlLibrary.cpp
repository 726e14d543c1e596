#include "runtime/net/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace rt {

namespace {

// The shared object of the interface curl.h describes (its ABI has been version 4 since 2006).
constexpr const char* kLibrary = "libcurl.so.4";

struct Opened {
    const CurlLibrary* library = nullptr;
    std::string reason;
};

}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& reason) {
    static const Opened opened = [] {
        Opened o;
        void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            o.reason = std::string("no HTTP library: ") + (why ? why : kLibrary);
            return o;
        }
        static CurlLibrary lib;
        bool complete = true;
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            complete = complete && fn != nullptr;
        };
        decltype(&curl_global_init) globalInit = nullptr;
        find(globalInit, "curl_global_init");
        find(lib.easyInit, "curl_easy_init");
        find(lib.easyCleanup, "curl_easy_cleanup");
        find(lib.easySetopt, "curl_easy_setopt");
        find(lib.easyGetinfo, "curl_easy_getinfo");
        find(lib.easyStrerror, "curl_easy_strerror");
        find(lib.multiInit, "curl_multi_init");
        find(lib.multiCleanup, "curl_multi_cleanup");
        find(lib.multiAddHandle, "curl_multi_add_handle");
        find(lib.multiRemoveHandle, "curl_multi_remove_handle");
        find(lib.multiPerform, "curl_multi_perform");
        find(lib.multiInfoRead, "curl_multi_info_read");
        find(lib.slistAppend, "curl_slist_append");
        find(lib.slistFreeAll, "curl_slist_free_all");
        if (!complete) {
            o.reason = std::string("no HTTP library: ") + kLibrary + " lacks a call it needs";
            return o;
        }
        // Once per program, before any other curl call.
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            o.reason = "no HTTP library: curl did not initialise";
            return o;
        }
        o.library = &lib;
        return o;
    }();
    reason = opened.reason;
    return opened.library;
}

}  // namespace rt
