/*
 * Finds climate locations on disk and turns a chosen one into project objects. tree supplies the
 * folders to choose from, conditionClimateMap maps a folder's files to quantities, and
 * outsideOffered derives from that map which exterior items are possible. createConditions builds
 * climate conditions, a wall and boundary conditions into a separate result, which
 * createAssignments can place on a construction and merge copies into the project. The objects
 * refer to one another by name, so the names composed in createConditions must agree throughout
 * these steps.
 */
#include "gui/climate/ClimateImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MultiLanguageString.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "climate/ClimateDataLoader.h"
#include "gui/climate/ClimateFolderListing.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"

namespace MORVENA {

namespace fs = std::filesystem;

// The order is shared with ClimateImportInputs::outside and the vector from outsideOffered: index
// 3 means long wave radiation in all three.
const char * const ClimateImport::OUTSIDE_ITEMS[5] = { "Heat conduction", "Vapor diffusion", "Short wave radiation",
                                                       "Long wave radiation", "Rain" };

namespace {

const char * const CLIMATE_TYPES = "MorClimateCond::condition_t";

typedef ClimateFolderListing::Entry Entry;

std::vector<Entry> listing(const fs::path & dir) { return ClimateFolderListing::list(dir); }

bool hasExtension(const std::string & name, const char * ext) { return ClimateFolderListing::hasExtension(name, ext); }

// Returns true when dir itself holds a climate file, which tells the caller to give its node a
// location. Entries come in byte order and the first climate file ends the loop, so with "A",
// "b.ccd" and "c" the subfolder "A" is scanned and "c" is not.
bool scanInto(const fs::path & dir, bool user, std::vector<ClimateTreeNode> & nodes) {
    for (const Entry & e : listing(dir)) {
        if (e.folder) {
            ClimateTreeNode node;
            node.text = ClimateImport::displayName(e.name);
            node.user = user;
            if (scanInto(dir / e.name, user, node.children))
                node.location = ZBL::Path((dir / e.name).string());
            // A folder with neither its own climate file nor a useful subfolder is dropped, which
            // prunes empty branches from the bottom up.
            if (!node.location.str().empty() || !node.children.empty())
                nodes.push_back(node);
        }
        else if (hasExtension(e.name, ".CCD") || hasExtension(e.name, ".CLI"))
            return true;    // the first climate file makes a location; the rest is not visited
    }
    return false;
}

void errorBox(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

// Closing the box or any answer other than Yes counts as a refusal.
bool confirmed(const std::string & question) {
    return PLATFORM::GuiServices::messageBoxes().messageDlg(question, PLATFORM::MsgDlgType::Warning,
                                                            PLATFORM::mbYes | PLATFORM::mbNo) == PLATFORM::mrYes;
}

std::string typeDescription(int type) { return KeywordList::Description(CLIMATE_TYPES, type); }

/*! The inside value \a text as a constant climate condition; false after
    the error box. */
bool insideCondition(const std::string & text, MorClimateCond::condition_t type, const char * name,
                     const char * referenceUnit, const char * invalid, const char * needUnit, MorClimateCond & cond) {
    // The text is parsed as number and unit together; a parse error gets the "invalid" message,
    // while a readable value of the wrong kind gets the "needUnit" message.
    ZBL::Parameter p;
    try {
        p.set("CONSTVALUE", text);
    }
    catch (ZBL::Exception &) {
        errorBox(invalid);
        return false;
    }
    // "nan C" or "inf C" holds no readable number either: a constant climate of it stops every run
    if (p.IO_unit.id() == 0 || p.IO_unit.baseUnitId() != ZBL::Unit(referenceUnit).baseUnitId() ||
        !std::isfinite(p.value)) {
        errorBox(needUnit);
        return false;
    }
    // cond is written after the checks have passed, so a rejected input leaves the caller's object
    // as it was. The unit typed by the user is kept as the data unit.
    cond = MorClimateCond();
    cond.type = type;
    cond.kind = MorClimateCond::CONSTANT;
    cond.name = name;
    cond.para[MorClimateCond::CP_CONSTVALUE] = p;
    cond.dataUnit = p.IO_unit;
    return true;
}

MorBoundaryCond boundary(const std::string & name, MorBoundaryCond::condition_t type, MorBoundaryCond::kind_t kind) {
    MorBoundaryCond b;
    b.name = name;
    b.type = type;
    b.kind = kind;
    return b;
}

// The parameter's keyword is looked up from the same index that selects its slot, so the two
// cannot drift apart.
void setPara(MorBoundaryCond & b, MorBoundaryCond::para_t p, double value, const char * unit) {
    b.para[p].set(KeywordList::Keyword("MorBoundaryCond::para_t", p), value, unit);
}

bool containsName(const std::vector<MorClimateCond> & list, const std::string & name) {
    return std::any_of(list.begin(), list.end(), [&](const MorClimateCond & c) { return c.name == name; });
}

/*! Asks \a question when an object of \a prepared has the name of one of
    \a existing; false when the answer is not Yes. */
template <class A, class B>
bool collisionsConfirmed(const std::vector<A> & prepared, const std::vector<B> & existing, const char * question) {
    // The first match asks and its answer decides for the whole list, so ten collisions still give
    // one question. Without a collision nothing is asked and the result is true.
    for (const A & a : prepared)
        for (const B & b : existing)
            if (a.name == b.name)
                return confirmed(question);
    return true;
}

// Replacing in place keeps the order of the project's list. Two imported objects of one name end
// as one entry, because the second finds the first and overwrites it.
template <class T>
void mergeByName(std::vector<T> & target, const std::vector<T> & imported) {
    for (const T & t : imported) {
        const auto it = std::find_if(target.begin(), target.end(), [&](const T & o) { return o.name == t.name; });
        if (it != target.end())
            *it = t;
        else
            target.push_back(t);
    }
}

} // namespace

std::string ClimateImport::displayName(const std::string & folderName) {
    // The position is counted from zero, so 3 is the fourth character. A name such as "A-B - C"
    // has its first '-' at 1 and is returned whole.
    if (folderName.find('-') != 3)
        return folderName;
    // The size test protects substr, which throws when the start lies beyond the end: "DE -" has
    // four characters and gives an empty text.
    return folderName.size() > 5 ? folderName.substr(5) : std::string();
}

std::vector<ClimateTreeNode> ClimateImport::scan(const ZBL::Path & root, bool user) {
    std::vector<ClimateTreeNode> nodes;
    // The return value of scanInto is dropped, so a climate file directly in the root creates no
    // node for the root itself, though it still ends the root's listing.
    if (!root.str().empty())
        scanInto(fs::path(root.absolutePath().str()), user, nodes);
    return nodes;
}

std::vector<ClimateTreeNode> ClimateImport::tree(const ZBL::Path & climateDir, const ZBL::Path & userClimateDir) {
    std::vector<ClimateTreeNode> nodes = scan(climateDir, false);
    std::vector<ClimateTreeNode> user = scan(userClimateDir, true);
    // The user nodes follow the database nodes and are not merged with them; a folder name present
    // in both roots appears twice, told apart by the user flag.
    nodes.insert(nodes.end(), user.begin(), user.end());
    return nodes;
}

ClimateFileMap ClimateImport::conditionClimateMap(const ZBL::Path & dir) {
    ClimateFileMap files;
    const fs::path folder(dir.absolutePath().str());
    for (const Entry & e : listing(folder)) {
        if (e.folder || !hasExtension(e.name, ".CCD"))
            continue;
        const std::string path = (folder / e.name).string();
        // Binary mode leaves the '\r' of Windows line ends in the line; the blank test below
        // counts it as white space and the word extraction stops at it.
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            // A UTF-8 byte order mark would otherwise stick to the first word and keep the
            // quantity keyword from being recognised.
            if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);
            std::istringstream words(line);
            std::string first;
            words >> first;
            // Upper case makes the spelling in the file irrelevant to the lookup.
            const std::string keyword = ZBL::string_toupper(first);
            try {
                // The keyword is resolved before operator[] runs, so an exception for an unknown
                // one leaves no empty entry in the map.
                files[KeywordList::Enumeration(CLIMATE_TYPES, keyword)] = ZBL::Path(path);
            }
            catch (ZBL::Exception & ex) {
                ZBL::message(ZBL::FormatString("Error while check climate data '%1'\n%2").arg(path).arg(ex.what()),
                             ZBL::MSG_WARNING, "[TMorClimateImportForm::conditionClimateMap]", 3);
            }
            // The first data line decides, whether or not its keyword was known. A file without a
            // data line adds nothing and gives no warning.
            break;
        }
    }
    return files;
}

// These conditions must match the require calls in createConditions, or an offered item would end
// in an error box there. A location with just TEMPER and RELHUM gives true, true, false, false,
// false. Long wave radiation needs one of its two quantities, not both.
std::vector<bool> ClimateImport::outsideOffered(const ClimateFileMap & f) {
    auto has = [&](int t) { return f.count(t) != 0; };
    return { has(MorClimateCond::TEMPER), has(MorClimateCond::TEMPER) && has(MorClimateCond::RELHUM),
             has(MorClimateCond::DIRRAD) && has(MorClimateCond::DIFRAD),
             has(MorClimateCond::SKYEMISS) || has(MorClimateCond::SKYTEMP),
             has(MorClimateCond::HORRAIN) && has(MorClimateCond::WINDDIR) && has(MorClimateCond::WINDVEL) &&
                 has(MorClimateCond::TEMPER) && has(MorClimateCond::RELHUM) };
}

// The steps build on each other: the location's names exist before the exterior conditions refer
// to them, and the filter at the end needs the types those references recorded. A false return can
// leave result partly filled, so callers may use it after true only. The project is const here;
// changing it is left to merge.
bool ClimateImport::createConditions(const ClimateImportInputs & in, const ClimateFileMap & files,
                                     const MorProject & project, const PathPlaceholders & placeholders,
                                     ClimateImportResult & result, bool * insideInvalid) {
    result = ClimateImportResult();
    if (insideInvalid != nullptr)
        *insideInvalid = false;

    // 1, 2: the inside climate, checked on every run
    MorClimateCond insideT, insideRH;
    // The humidity is not checked after a bad temperature, so the user sees one error box at a
    // time.
    if (!insideCondition(in.insideTemperature, MorClimateCond::TEMPER, "Inside: Temperature", "K",
                         "Invalid temperature input!", "Need a temperature unit (C or K)!", insideT) ||
        !insideCondition(in.insideHumidity, MorClimateCond::RELHUM, "Inside: Relative humidity", "%",
                         "Invalid relative humidity input!", "Need a relative humidity (% or unitless)!", insideRH)) {
        if (insideInvalid != nullptr)
            *insideInvalid = true;
        return false;
    }

    // 3: interior boundary conditions
    std::vector<std::string> insideNames;
    if (in.inside[0]) {
        MorBoundaryCond b = boundary("Inside: Heat conduction", MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE);
        // The link to the climate condition is its name, stored in the slot of its type.
        b.climateCondNames[MorClimateCond::TEMPER] = insideT.name;
        setPara(b, MorBoundaryCond::EXCOEFF, 8, "W/m2K");
        result.climateConditions.push_back(insideT);
        result.boundaryConditions.push_back(b);
    }
    if (in.inside[1]) {
        MorBoundaryCond b = boundary("Inside: Vapor diffusion", MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE);
        b.climateCondNames[MorClimateCond::TEMPER] = insideT.name;
        b.climateCondNames[MorClimateCond::RELHUM] = insideRH.name;
        setPara(b, MorBoundaryCond::EXCOEFF, 3e-8, "s/m");
        // The temperature is already in the list when the heat conduction item was chosen too;
        // adding it again would give two conditions of one name.
        if (!containsName(result.climateConditions, insideT.name))
            result.climateConditions.push_back(insideT);
        result.climateConditions.push_back(insideRH);
        result.boundaryConditions.push_back(b);
    }
    // Must run before the location's conditions are appended: at this point the list holds just
    // the inside ones, and these names protect them from the filter in step 8.
    for (const MorClimateCond & c : result.climateConditions)
        insideNames.push_back(c.name);

    // 4: the location's climate conditions
    std::string names[MorClimateCond::NUM_CT];
    const int placeholder = in.inClimateDatabase ? PathPlaceholders::CLIMATE : PathPlaceholders::USER_CLIMATE;
    for (int t = 0; t < MorClimateCond::NUM_CT; ++t) {
        const auto f = files.find(t);
        if (f == files.end())
            continue;
        MorClimateCond c;
        c.type = static_cast<MorClimateCond::condition_t>(t);
        c.kind = MorClimateCond::DATLINEAR;
        // For the location "Essen" the name starts with "Essen: ", which keeps it apart from the
        // "Inside: " conditions and from those of other locations.
        c.name = in.locationName + ": " + typeDescription(t);
        c.filename = placeholders.pathWithPlaceholder(f->second, placeholder);
        names[t] = c.name;
        result.climateConditions.push_back(c);
    }

    // 5: the wall with the location's position
    MorWallData wall;
    // Latitude and city fall back to these values when there is no description, or when reading it
    // fails before they are assigned.
    double latitude = 51.4;
    std::string city = "Essen";
    const fs::path description = fs::path(in.folder.absolutePath().str()) / "description.xml";
    std::error_code ec;
    // The error_code overload does not throw, so a missing or unreachable file simply leads to the
    // else branch.
    if (fs::is_regular_file(description, ec)) {
        try {
            ZQM::ClimateDataLoader loader;
            loader.readDescriptionCCD(ZBL::Path(description.string()));
            wall.para[MorWallData::LONGITUDE].set("LONGITUDE", loader.longitude, "Deg");
            latitude = loader.latitude;
            city = ZBL::MultiLanguageString(loader.city).string("en", true);
            wall.para[MorWallData::TIMEZONE].set("TIMEZONE", loader.timeZone, "h");
        }
        catch (std::exception &) {
            // a broken description leaves the defaults
        }
    }
    else {
        // Without a description there is no fallback for longitude and time zone, so both are
        // cleared, whereas the latitude is still set below.
        wall.para[MorWallData::LONGITUDE].clear();
        wall.para[MorWallData::TIMEZONE].clear();
    }
    // The name states the two angles set next, 270 degrees for west and 90 for vertical, and must
    // change with them. Radiation and rain conditions refer to the wall by this name, so it has to
    // be final before step 6.
    wall.name = "Wall (vertical, facing west) " + city;
    wall.para[MorWallData::ORIENTATION].set("ORIENTATION", 270, "Deg");
    wall.para[MorWallData::INCLINATION].set("INCLINATION", 90, "Deg");
    wall.para[MorWallData::LATITUDE].set("LATITUDE", latitude, "Deg");
    // The wall is added whatever items are chosen, so a heat conduction import brings one along as
    // well.
    result.walls.push_back(wall);

    // 6: exterior boundary conditions
    std::vector<int> used;
    // Stops at the first missing type with one error box. It has to precede refer for the same
    // types, since refer would otherwise store an empty name.
    auto require = [&](const MorBoundaryCond & b, std::initializer_list<int> types) {
        for (int t : types)
            if (names[t].empty()) {
                errorBox("A climate data file for the climatic condition '" + typeDescription(t) +
                         "' is needed to create boundary condition '" + b.name + "'.");
                return false;
            }
        return true;
    };
    // Storing the name and recording the type belong together: a type missing from used is
    // filtered out in step 8, leaving the boundary condition with a name that no condition has.
    auto refer = [&](MorBoundaryCond & b, std::initializer_list<int> types) {
        for (int t : types) {
            b.climateCondNames[t] = names[t];
            used.push_back(t);
        }
    };
    const std::string & loc = in.locationName;
    if (in.outside[0]) {
        MorBoundaryCond b = boundary(loc + ": Heat conduction", MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE);
        if (!require(b, { MorClimateCond::TEMPER }))
            return false;
        refer(b, { MorClimateCond::TEMPER });
        setPara(b, MorBoundaryCond::EXCOEFF, 25, "W/m2K");
        result.boundaryConditions.push_back(b);
    }
    if (in.outside[1]) {
        MorBoundaryCond b = boundary(loc + ": Vapor diffusion", MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE);
        if (!require(b, { MorClimateCond::TEMPER, MorClimateCond::RELHUM }))
            return false;
        refer(b, { MorClimateCond::TEMPER, MorClimateCond::RELHUM });
        setPara(b, MorBoundaryCond::EXCOEFF, 2e-6, "s/m");
        result.boundaryConditions.push_back(b);
    }
    if (in.outside[2]) {
        MorBoundaryCond b = boundary(loc + ": Short wave radiation", MorBoundaryCond::SHWRAD, MorBoundaryCond::SUNRADM);
        if (!require(b, { MorClimateCond::DIRRAD, MorClimateCond::DIFRAD }))
            return false;
        refer(b, { MorClimateCond::DIRRAD, MorClimateCond::DIFRAD });
        setPara(b, MorBoundaryCond::SURABSOR, 0.6, "-");
        setPara(b, MorBoundaryCond::GRDREFLE, 0.2, "-");
        b.idNames[MorBoundaryCond::ID_WALLDATA] = wall.name;
        result.boundaryConditions.push_back(b);
    }
    if (in.outside[3]) {
        // The sky temperature wins when both quantities are present, and it also selects the kind
        // of the boundary condition. SKYEMISS is then not recorded as used, so step 8 drops its
        // climate condition.
        const bool sky = !names[MorClimateCond::SKYTEMP].empty();
        MorBoundaryCond b = boundary(loc + ": Long wave radiation", MorBoundaryCond::LOWRAD,
                                     sky ? MorBoundaryCond::BOLTZMAN : MorBoundaryCond::LRADCOMP);
        // Reached without a sky temperature file, so a failure here means that neither quantity
        // exists; the message names SKYEMISS alone.
        if (!sky && !require(b, { MorClimateCond::SKYEMISS }))
            return false;
        if (sky)
            refer(b, { MorClimateCond::SKYTEMP });
        else
            refer(b, { MorClimateCond::SKYEMISS });
        setPara(b, MorBoundaryCond::SUREMISS, 0.9, "-");
        b.idNames[MorBoundaryCond::ID_WALLDATA] = wall.name;
        result.boundaryConditions.push_back(b);
    }
    if (in.outside[4]) {
        MorBoundaryCond b = boundary(loc + ": Rain", MorBoundaryCond::RAIN, MorBoundaryCond::STDRAIN);
        // One list serves both the check and the references, so a type cannot be referred to
        // without having been checked.
        const std::initializer_list<int> rainTypes = { MorClimateCond::HORRAIN, MorClimateCond::WINDDIR,
                                                       MorClimateCond::WINDVEL, MorClimateCond::TEMPER,
                                                       MorClimateCond::RELHUM };
        if (!require(b, rainTypes))
            return false;
        refer(b, rainTypes);
        setPara(b, MorBoundaryCond::EXPCOEFF, 1, "-");
        setPara(b, MorBoundaryCond::MINRTEMP, -2, "C");
        setPara(b, MorBoundaryCond::MINRFLUX, 0, "l/m2s");
        b.idNames[MorBoundaryCond::ID_WALLDATA] = wall.name;
        result.boundaryConditions.push_back(b);
    }

    // 7: name collisions with the project
    if (!collisionsConfirmed(result.climateConditions, project.conditions.climateConditions,
                             "One or more climatic conditions exist already in your project. Overwrite those "
                             "conditions?") ||
        !collisionsConfirmed(result.walls, project.conditions.walls,
                             "One or more wall definitions exist already in your project. Overwrite those wall "
                             "definitions?") ||
        !collisionsConfirmed(result.boundaryConditions, project.conditions.boundaryConditions,
                             "One or more boundary conditions already exist in your project that have the names of "
                             "imported BC. Overwrite those conditions with the imported conditions?"))
        return false;

    // 8: only the climate conditions a created boundary condition names
    std::vector<MorClimateCond> kept;
    // Exterior needs are matched by type, inside conditions by name. With the default choices and
    // a location of eleven quantities, used holds TEMPER and RELHUM, so four conditions remain:
    // the two inside ones and the location's temperature and humidity.
    for (const MorClimateCond & c : result.climateConditions)
        if (std::find(used.begin(), used.end(), c.type) != used.end() ||
            std::find(insideNames.begin(), insideNames.end(), c.name) != insideNames.end())
            kept.push_back(c);
    result.climateConditions = kept;
    return true;
}

// Both sizes must be at least 1, as 0 would give a last index of -1. With nx = 5, ny = 1 and
// insideLeft, interior conditions get column 0 and exterior ones column 4. A single column,
// including a 1 by 1 grid, is treated as a stack of rows with top and bottom sides.
std::vector<MorSelection> ClimateImport::createAssignments(const std::vector<MorBoundaryCond> & conditions,
                                                           std::size_t nx, std::size_t ny, bool insideLeft) {
    std::vector<MorSelection> list;
    const int lastX = static_cast<int>(nx) - 1;
    const int lastY = static_cast<int>(ny) - 1;
    const bool horizontal = nx != 1;
    for (const MorBoundaryCond & b : conditions) {
        // The name is the sole mark of an interior condition, so the "Inside:" prefix given in
        // createConditions must not change without this test.
        const bool interior = b.name.find("Inside:") != std::string::npos;
        MorSelection s(MorSelection::BOUNDARYCOND);
        s.name = b.name;
        s.conditionType = KeywordList::Keyword("MorBoundaryCond::condition_t", b.type);
        // True for interior conditions when the inside is left, and for exterior ones when it is
        // right; both cases belong on the first column or row.
        const bool first = insideLeft == interior;
        if (horizontal) {
            s.location.set(first ? MorSelection::LEFT : MorSelection::RIGHT);
            s.range = first ? ZBL::rectangle<int>(0, 0, 0, lastY) : ZBL::rectangle<int>(lastX, 0, lastX, lastY);
        }
        else {
            s.location.set(first ? MorSelection::TOP : MorSelection::BOTTOM);
            s.range = first ? ZBL::rectangle<int>(0, 0, lastX, 0) : ZBL::rectangle<int>(0, lastY, lastX, lastY);
        }
        list.push_back(s);
    }
    return list;
}

// Overwrites without asking, because the questions about equal names belong to createConditions;
// call it after that has returned true. A null assignments pointer leaves the project's
// assignments untouched.
void ClimateImport::merge(MorProject & project, const ClimateImportResult & result,
                          const std::vector<MorSelection> * assignments) {
    mergeByName(project.conditions.climateConditions, result.climateConditions);
    mergeByName(project.conditions.walls, result.walls);
    mergeByName(project.conditions.boundaryConditions, result.boundaryConditions);
    if (assignments == nullptr)
        return;
    // Type and name must both match, so an assignment of another type that happens to share the
    // name survives. The first match is replaced in its position.
    for (const MorSelection & s : *assignments) {
        const auto it = std::find_if(project.assignments.begin(), project.assignments.end(), [&](const MorSelection & o) {
            return o.type == MorSelection::BOUNDARYCOND && o.name == s.name;
        });
        if (it != project.assignments.end())
            *it = s;
        else
            project.assignments.push_back(s);
    }
}

// The numbers are the sizes of the result lists, so objects that replaced existing ones in the
// project are counted as well.
std::string ClimateImport::summary(const std::string & location, const ClimateImportResult & r, bool assigned) {
    std::string text = "Imported climate data for '" + location + "'.\nCreated:\n\n";
    text += "  " + std::to_string(r.climateConditions.size()) + " climatic conditions,\n";
    text += "  " + std::to_string(r.boundaryConditions.size()) + " boundary conditions, and\n";
    text += "  " + std::to_string(r.walls.size()) + " wall definitions.\n";
    if (assigned)
        text += "\nThe boundary conditions were also assigned to the respective sides of the construction!";
    return text;
}

} // namespace MORVENA
