// Where the data set is looked for: the --data option, $PHASELAB_DATA, data/
// beside the executable, ../share/phaselab beside it (an installed tree), the
// configured prefix's share/phaselab. The first one that applies is used.
#pragma once
#include <string>
#include <vector>

struct DataDirSearch {
    std::string option;      // --data DIR; empty when not given
    std::string environment; // $PHASELAB_DATA; empty when unset
    std::string executable;  // the program's own file; empty when unknown
    std::string prefix;      // the configured installation prefix; empty for none
};

struct DataDir {
    std::string dir;                 // absolute and normalized; empty when none was found
    std::string named_by;            // "--data" or "PHASELAB_DATA" when one of them chose it
    std::vector<std::string> looked; // the directories searched, in order (when none chosen)
};

// A directory given by the option or the variable is taken as it is (whether it
// exists is for the caller to find out); otherwise the first existing directory
// of the other three.
DataDir find_data_dir(const DataDirSearch& search);

// The search of this process: the option given, its environment, its own
// executable (/proc/self/exe) and the prefix the program was configured with.
DataDir find_data_dir(const std::string& option);
