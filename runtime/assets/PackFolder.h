// Where the program finds its pack when no folder is named: beside its real executable (the
// build tree, or a copy unpacked anywhere), then the installed data folder found from the
// executable's folder (an install moved to another prefix), then the data folder it was
// installed for, then the build tree it was built in.
#pragma once

#include <string>
#include <vector>

namespace rt {

class PackFolder {
  public:
    // The folders to try, in order. `dataFromBin` is the data folder relative to the folder of
    // the installed program ("../share/periodic-table").
    static std::vector<std::string> candidates(const std::string& executable,
                                               const std::string& dataFromBin,
                                               const std::string& installed,
                                               const std::string& buildTree);
    // The first candidate that holds a pack (its package descriptor), else the last one, so
    // the error names a place the user can check.
    static std::string first(const std::vector<std::string>& candidates);
    // The running program's own file (links resolved), or `argv0` where the system does not
    // say.
    static std::string executable(const char* argv0);
};

}  // namespace rt
