/*
 * Pure checks and proposals for a new output file, with no dialog or file access. The name goes
 * through withOutExtension() for its ending, and refusal() returns the first objection as message
 * text, using folderRefusal() for names with a folder part. An empty string means acceptance.
 */
#include "gui/common/NewOutputFileRules.h"

#include "model/MorOutputFile.h"
#include "model/MorOutputGrid.h"

namespace MORVENA {

int NewOutputFileRules::defaultGrid(const std::vector<MorOutputGrid> & grids) {
    int best = -1;
    double largest = 0;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const MorOutputGrid & g = grids[i];
        if (g.stepSizes.size() != 1 || g.durations.size() != 1)
            continue;
        const double step = g.stepSizes.front().value;
        // The test on best lets the first qualifying grid in whatever its step, and the strict
        // comparison keeps the earlier of equal steps: single-interval grids with steps 0.5, 2 and
        // 2 give position 1.
        if (best < 0 || step > largest) {
            best = static_cast<int>(i);
            largest = step;
        }
    }
    return best;
}

std::string NewOutputFileRules::withOutExtension(const std::string & name) {
    if (name.empty())
        return name;
    // The text as typed: the extension is what follows the last '.' of the
    // file name part.
    const std::string::size_type slash = name.find_last_of("/\\");
    const std::string::size_type dot = name.rfind('.');
    // A dot before the last slash belongs to a folder, so "a.b/run" becomes "a.b/run.out", while
    // "run.txt" becomes "run.out". The comparison is case-sensitive: "run.OUT" also turns into
    // "run.out".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (hasExtension && name.compare(dot + 1, std::string::npos, "out") == 0)
        return name;
    return (hasExtension ? name.substr(0, dot) : name) + ".out";
}

std::string NewOutputFileRules::folderRefusal(const std::string & name) {
    if (MorOutputFile::isPlainFileName(name))
        return std::string();
    return "The filename '" + name + "' must not name a folder. Please enter a plain filename!";
}

std::string NewOutputFileRules::refusal(const std::string & name, const std::vector<MorOutputFile> & files,
                                        int gridEntry, int gridCount, bool & focusGrid)
{
    focusGrid = false;
    if (name.empty())
        return "Please enter a filename!";
    for (const MorOutputFile & f : files)
        if (f.name == name)
            return "An output file with the filename '" + name + "' already exists. Please enter a different filename!";
    const std::string folder = folderRefusal(name);
    if (!folder.empty())
        return folder;
    // Entry 0 is the placeholder, so real grids count from 1: with three grids 1 to 3 pass, and
    // with none every entry is refused.
    if (gridEntry < 1 || gridEntry > gridCount) {
        focusGrid = true;
        return "Please select an output grid. If the list is empty, please cancel this dialog, create an output grid "
               "and retry!";
    }
    return std::string();
}

} // namespace MORVENA
