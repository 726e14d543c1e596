// libcurl, opened the first time a request is made rather than linked: most runs send nothing
// (no analytics endpoint is configured by default), and the library with the TLS, Kerberos,
// LDAP and SSH libraries it brings costs the process about 5 MB of memory and its start-up
// their loading. Only the calls the transport makes are looked up.
#pragma once

#include <string>

#include <curl/curl.h>

namespace rt {

class CurlLibrary {
  public:
    // The library, opened and globally initialised on the first call (the event thread's);
    // null, with why, where it cannot be opened. Never closed.
    static const CurlLibrary* open(std::string& reason);

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

  private:
    CurlLibrary() = default;
};

}  // namespace rt
