/*
 * Decides how a foreign climate file is read and where its converted files go. A configuration is
 * found by extension or by name, its used columns can be listed as text, and its name becomes part
 * of the proposed output folder. The functions keep no state; the configurations they return are
 * pointers into the caller's vector, valid only as long as that vector is not changed.
 */
#include "gui/climate/ClimateAddRules.h"

#include <algorithm>
#include <filesystem>

namespace MORVENA {

const CCONF::ClimateConfig * ClimateAddRules::configNamed(const std::vector<CCONF::ClimateConfig> & configs,
                                                          const std::string & name) {
    const auto it = std::find_if(configs.begin(), configs.end(), CCONF::GetConfigFromName(name));
    return it == configs.end() ? nullptr : &*it;
}

const CCONF::ClimateConfig * ClimateAddRules::chooseConfig(const std::vector<CCONF::ClimateConfig> & configs,
                                                           const std::string & extension,
                                                           const std::string & selectedName) {
    // The extension decides only where it is unambiguous; "dat" skips the search, and an extension
    // without a match falls through to the selected name.
    if (extension != "dat") {
        const auto it = std::find_if(configs.begin(), configs.end(), CCONF::GetConfigFromExtension(extension));
        if (it != configs.end())
            return &*it;
    }
    return configNamed(configs, selectedName);
}

std::vector<std::string> ClimateAddRules::columnLines(const CCONF::ClimateConfig & config) {
    // The width is taken over the same complete elements that are printed below, so the padding
    // count cannot drop below two. With the names "T" and "Wind" the width is 4: "T" gets 5
    // blanks, "Wind" gets 2, and both units start in the same column.
    std::size_t width = 0;
    for (const CCONF::ClimateConfigElement & e : config.elements())
        if (e.complete)
            width = std::max(width, e.name.size());
    std::vector<std::string> lines;
    for (const CCONF::ClimateConfigElement & e : config.elements())
        if (e.complete)
            lines.push_back(e.name + std::string(width + 2 - e.name.size(), ' ') + e.unit);
    return lines;
}

ZBL::Path ClimateAddRules::proposedOutputDir(const ZBL::Path & root, const std::vector<CCONF::ClimateConfig> & configs,
                                             const std::string & kind) {
    // A kind that matches no configuration still gives a usable proposal, the "Converted" folder
    // itself.
    std::filesystem::path dir = std::filesystem::path(root.str()) / "Converted";
    if (const CCONF::ClimateConfig * c = configNamed(configs, kind))
        dir /= c->name();
    return ZBL::Path(dir.string()).absolutePath();
}

bool ClimateAddRules::targetFolder(const ZBL::Path & outputDir, const std::string & country,
                                   const std::string & location, ZBL::Path & target, std::string & error) {
    std::filesystem::path dir(outputDir.str());
    for (const std::string * part : { &country, &location }) {
        if (part->empty())
            continue;
        if (part->find_first_of("/\\") != std::string::npos || *part == "." || *part == "..") {
            error = "'" + *part + "' is not a valid folder name.";
            return false;
        }
        dir /= *part;
    }
    // Reached only when both names passed, so a refusal leaves the caller's target as it was.
    target = ZBL::Path(dir.string());
    return true;
}

} // namespace MORVENA
