// The browser's local storage as the lasting storage of the stores' folder (StoreMirror):
// this origin's entries, each a file's bytes kept one byte per character so that any file,
// readable or not, comes back exactly. Where the page may not use local storage (a private
// window that forbids it), nothing is kept and the stores last for the visit.
#pragma once

#include "runtime/store/StoreMirror.h"

namespace rt {

class WebStorage {
  public:
    static StoreMirror::Storage local();
};

}  // namespace rt
