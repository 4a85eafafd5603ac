/*
 * Turns a tree of ".cli" files into ".ccd" files. convert resolves the root and hands it to
 * convertFolder, which walks one folder in listing order and calls itself for subfolders. A source
 * file is read into time and value vectors, optionally compressed, given a target name by
 * targetName and a quantity keyword through conditionOfOldName, then written beside the source.
 * Nothing is kept between files, so one failed file costs a log line and the walk goes on.
 */
#include "gui/climate/ClimateFolderConverter.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/StringUtils.h"
#include "climate/ClimateFiles.h"
#include "gui/climate/ClimateFolderListing.h"
#include "model/KeywordList.h"
#include "model/MorClimateCond.h"

namespace MORVENA {

namespace fs = std::filesystem;

namespace {

// The keys are lower case because targetName looks up the lowered source name; a key with a
// capital would not be found.
const std::map<std::string, std::string> & defaultNames() {
    static const std::map<std::string, std::string> names = {
        { "cloudcov.cli", "CloudCover.ccd" },     { "difrad.cli", "DiffuseRadiation.ccd" },
        { "dirrad.cli", "DirectRadiation.ccd" },  { "lwemis.cli", "LongWaveEmission.ccd" },
        { "relhum.cli", "RelativeHumidity.ccd" }, { "skyrad.cli", "SkyRadiation.ccd" },
        { "temper.cli", "Temperature.ccd" },      { "totpr.cli", "TotalPressure.ccd" },
        { "verrain.cli", "HorizontalRain.ccd" },  { "winddir.cli", "WindDirection.ccd" },
        { "windvel.cli", "WindVelocity.ccd" },
    };
    return names;
}

// Cuts at the last dot, so "a.b.cli" becomes "a.b.ccd"; a name without a dot just gets the
// extension appended.
std::string withCcdExtension(const std::string & name) {
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".ccd";
}

void convertFolder(const fs::path & root, const fs::path & folder, const ClimateFolderConverter::Options & options,
                   const ClimateFolderConverter::Log & log) {
    // The listing is complete before the loop starts, so files written or removed below do not
    // disturb the walk.
    for (const ClimateFolderListing::Entry & e : ClimateFolderListing::list(folder)) {
        if (e.folder) {
            if (!options.recursive)
                continue;
            // The path is logged relative to the fixed root, so a nested folder appears as "a/b"
            // and not as a full path.
            log((folder / e.name).lexically_relative(root).string());
            convertFolder(root, folder / e.name, options, log);
            continue;
        }
        if (ZBL::string_tolower(fs::path(e.name).extension().string()) != ".cli")
            continue;
        const std::string source = (folder / e.name).string();
        // The try block encloses a single file, so an exception ends that file's conversion and
        // the loop continues with the next entry.
        try {
            std::vector<double> t, v;
            std::string climaCond, unit, usage, comment, error;
            // A false return is turned into an exception so that it ends in the same log line as a
            // thrown error.
            if (!read_CLI(source, t, v, climaCond, unit, usage, comment, error))
                throw std::runtime_error(error);
            if (options.compress)
                compress(t, v);
            const std::string target = ClimateFolderConverter::targetName(e.name, options.defaultNames);
            log("    " + e.name + " --> " + target);
            std::string quantity = climaCond;
            // Zero is a valid condition type, hence the test for >= 0 below; an unknown name is
            // logged and written unchanged as the quantity.
            const int type = ClimateFolderConverter::conditionOfOldName(climaCond);
            if (type >= 0) {
                try {
                    quantity = KeywordList::Keyword("MorClimateCond::condition_t", type);
                    comment += "\nType: " + std::string(KeywordList::Description("MorClimateCond::condition_t", type));
                }
                catch (std::exception &) {
                    // the old name stays
                }
            }
            else
                log("      '" + climaCond + "' - unknown condition type");
            write_CCD((folder / target).string(), t, v, quantity, unit, comment);
            // Has to stay after write_CCD: an exception from the write skips the removal and the
            // source is kept.
            if (options.remove)
                fs::remove(source);
        }
        catch (std::exception &) {
            log("  CAN'T READ : " + e.name);
        }
    }
}

} // namespace

// With default names "TEMPER.CLI" gives "Temperature.ccd"; without them, or for a name not in the
// table, the lowered name is used, so "Essen.CLI" gives "essen.ccd".
std::string ClimateFolderConverter::targetName(const std::string & source, bool useDefaultNames) {
    const std::string lower = ZBL::string_tolower(source);
    if (useDefaultNames) {
        const auto it = defaultNames().find(lower);
        if (it != defaultNames().end())
            return it->second;
    }
    return withCcdExtension(lower);
}

// The match is exact and case-sensitive: "Temper" is found, "temper" gives -1.
int ClimateFolderConverter::conditionOfOldName(const std::string & climaCond) {
    static const std::map<std::string, int> types = {
        { "CloudCover", MorClimateCond::CLOUDCOV }, { "WindVel", MorClimateCond::WINDVEL },
        { "WindDir", MorClimateCond::WINDDIR },     { "VerRain", MorClimateCond::HORRAIN },
        { "TotPr", MorClimateCond::GASPRESS },      { "Temper", MorClimateCond::TEMPER },
        { "RelHum", MorClimateCond::RELHUM },       { "LwEmis", MorClimateCond::GRNDEMISS },
        { "DirRad", MorClimateCond::DIRRAD },       { "DifRad", MorClimateCond::DIFRAD },
        { "SkyRad", MorClimateCond::SKYEMISS },     { "ShWRad", MorClimateCond::SHWRAD },
    };
    const auto it = types.find(climaCond);
    return it == types.end() ? -1 : it->second;
}

void ClimateFolderConverter::convert(const ZBL::Path & root, const Options & options, const Log & log) {
    const fs::path folder(root.absolutePath().str());
    // The first argument stays the same through the recursion as the base of logged paths; the
    // second moves down the tree.
    convertFolder(folder, folder, options, log);
}

} // namespace MORVENA
