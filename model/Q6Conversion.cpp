/*
 * Converts a project in memory from the Q5 form to the Q6 form and writes the local material and
 * climate files that this needs. Q5toQ6Conversion() creates a Q6Conversion, whose run() calls the
 * steps in a fixed order on the same MorProject. The steps share the counter m_newMaterialId,
 * which hands out new material IDs, and they find materials, boundary conditions and interfaces by
 * name, so a step that renames something also updates the assignments. Missing input mostly ends
 * the conversion with a ZBL::Exception, and the changes made up to then remain in the project.
 */
#include "model/Q6Conversion.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "base/Exception.h"
#include "base/FileReader.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"

namespace MORVENA {

namespace {

const char * const FUNC_ID = "[Project::Q5toQ6Conversion]";

// These two texts are written into converted references. Their names are not in the table of
// PathPlaceholders, so a path has to be resolved before it is rewritten with them.
const char * const PROJECT_DIRECTORY = "${Project Directory}";
const char * const MATERIAL_DATABASE = "${Material Database}";

/*! The name of an embedded material: its English text, else the text of its
    first language, else its language-neutral text. */
std::string embeddedMaterialName(const MM::Material & m) {
    const ZBL::MultiLanguageString & name = m.m_identification.name;
    std::string text = name.string("en", false);
    if (!text.empty())
        return text;
    const std::vector<std::string> languages = name.languageIDs();
    if (!languages.empty())
        return name.string(languages.front(), false);
    return name.encodedString();
}

/*! \a path with its placeholder \a name, in whichever bracket form it is
    written, replaced by \a replacement. */
ZBL::Path replacePlaceholder(const ZBL::Path & path, const std::string & name, const std::string & replacement) {
    std::string text = path.str();
    // The order matters: "${X}" contains "{X}", so testing the plain brace form first would leave
    // a stray '$' in front of the replacement. Only the first form found is replaced.
    for (const std::string & form : {"$(" + name + ")", "${" + name + "}", "{" + name + "}"}) {
        if (text.find(form) != std::string::npos) {
            text = ZBL::replace_string(text, form, replacement);
            break;
        }
    }
    return ZBL::Path(text);
}

/*! The ID in a file path "<name>_<ID>.m6": the integer at the start of the
    text between the last '_' before the last ".m6" and that ".m6"; 0 when
    there is none. */
int idFromMaterialPath(const std::string & path) {
    // For "Brick_12.m6" ext is 8 and the underscore is at 5, so the digits "12" between them give
    // 12.
    const std::size_t ext = path.rfind(".m6");
    // An ext of 0 must be ruled out, since ext - 1 would wrap around and make the next search
    // cover the whole path.
    if (ext == std::string::npos || ext == 0)
        return 0;
    const std::size_t underscore = path.rfind('_', ext - 1);
    if (underscore == std::string::npos)
        return 0;
    int id = 0;
    // from_chars() stops at the first character that is no digit, so "12a" still gives 12. Text
    // without a leading number, or a number too large for int, sets an error and gives 0.
    const std::from_chars_result res = std::from_chars(path.data() + underscore + 1, path.data() + ext, id);
    return res.ec == std::errc() ? id : 0;
}

/*! The first element of \a list whose member name equals \a name, or null. */
template <typename T>
T * findByName(std::vector<T> & list, const std::string & name) {
    // The pointer leads into the vector, so it is good only until an element is added or removed.
    for (T & entry : list)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Compares the absolute paths first, which also works for files that do not exist. Only then is
// the file system asked, which recognises one file under two names, for example through a link; an
// error there, such as a missing target, counts as different.
bool sameFile(const ZBL::Path & a, const ZBL::Path & b) {
    if (a.absolutePath() == b.absolutePath())
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::path(a.str()), std::filesystem::path(b.str()), ec) && !ec;
}

/*! Creates the local folder \a folder of the files named in \a what
    ("material files", "climate data files"), reporting at \a funcId. */
void makeLocalFolder(const ZBL::Path & folder, const std::string & what, const char * funcId) {
    if (folder.isFile())
        throw ZBL::Exception(ZBL::FormatString("Target directory '%1' for local %2 exists and is a file.")
                                 .arg(folder).arg(what), funcId);
    if (!folder.exists() && !folder.makePath())
        throw ZBL::Exception(ZBL::FormatString("Cannot create target directory '%1' for local %2.")
                                 .arg(folder).arg(what), funcId);
}

/*! Schedule interval of a condition's START_TIME and END_TIME; false when
    both are 0 (no schedule). */
bool conditionInterval(const ZBL::Parameter & startTime, const ZBL::Parameter & endTime, Interval & interval) {
    const double start = startTime.get_IO_value();
    const double end = endTime.get_IO_value();
    if (start == 0 && end == 0)
        return false;
    // A start time without a unit takes that of the end time: a start of 0 without unit and an end
    // of 720 h give the interval 0 h to 720 h.
    const ZBL::Unit startUnit = (startTime.IO_unit.id() == 0) ? endTime.IO_unit : startTime.IO_unit;
    interval.parameters[Interval::IP_START].set("Start", start, startUnit);
    interval.parameters[Interval::IP_END].set("End", end, endTime.IO_unit);
    return true;
}

/*! True when the used slots of \a a and \a b have the same names, units of
    the same kind and the same numbers as written: a condition's times are
    taken as the user wrote them, so 30 d and 720 h are two intervals. */
bool sameAsWritten(const Interval & a, const Interval & b) {
    for (int k = 0; k < Interval::NUM_IP; ++k) {
        const ZBL::Parameter & p = a.parameters[k];
        const ZBL::Parameter & q = b.parameters[k];
        if (p.name != q.name || p.IO_unit.baseUnitId() != q.IO_unit.baseUnitId()
            || p.get_IO_value() != q.get_IO_value())
            return false;
    }
    return true;
}

/*! The name of the schedule with \a interval, made as "Schedule<k>" and
    appended when none has it. */
std::string scheduleFor(const Interval & interval, std::vector<Schedule> & schedules, unsigned int & counter) {
    // Every interval of every schedule is compared, and the first match wins. The counter advances
    // only when a schedule is made: with an empty list and a counter of 0, the intervals 0-30 d,
    // 0-30 d and 0-60 d give "Schedule0", "Schedule0" and "Schedule1".
    for (const Schedule & s : schedules)
        for (const Interval & i : s.intervals)
            if (sameAsWritten(i, interval))
                return s.name;
    Schedule s;
    s.intervals.push_back(interval);
    s.name = "Schedule" + ZBL::val2string(counter++);
    schedules.push_back(s);
    return s.name;
}

} // namespace


// --- conversion ---------------------------------------------------------------

Q6Conversion::Q6Conversion(const ZBL::Path & projectDir, bool copyAllFiles, const ZBL::Path & materialsPath,
                           const ZBL::Path & climatePath, bool ignoreNonValidMaterials) :
    m_projectDir(projectDir),
    m_copyAllFiles(copyAllFiles),
    m_materialsPath(materialsPath),
    m_climatePath(climatePath),
    m_ignoreNonValidMaterials(ignoreNonValidMaterials),
    m_newMaterialId(USER_MAT_ID)
{
}


// The order of the steps is part of the result. PROJECT must be set before paths are resolved, and
// material references are converted before IDs are assigned, since that step may read or number
// the materials. Locations are split and rows mirrored before createInterfaces(), which groups by
// range and location and puts the range into the names. Boundary conditions need their unique
// names by then too, because interfaces refer to them by name. Interfaces must exist before they
// can be renamed and merged.
void Q6Conversion::run(MorProject & project) {
    ZBL::message(".Q5 -> Q6 Conversion\n", ZBL::MSG_PROGRESS, FUNC_ID, 1);
    project.placeholders.setPlaceholder(PathPlaceholders::PROJECT, m_projectDir);
    convertMaterialReferences(project);
    setLocationAndDefaults(project);
    convertClimateDataFiles(project);
    assignMaterialIds(project);
    splitLocations(project);
    mirrorRows(project);
    removeOutputExtensions(project);
    cutProjectComment(project);
    createSchedules(project);
    makeBoundaryCondNamesUnique(project);
    createInterfaces(project);
    renameAndMergeInterfaces(project);
}


// Builds the stored form of a local file, for instance "${Project
// Directory}/materials/Brick_12.m6" for the folder "materials". The matching file is written by
// createNewLocalMaterial() or copyClimateDataFile() below the real project directory.
ZBL::Path Q6Conversion::localReference(const ZBL::Path & folder, const std::string & fileName) {
    ZBL::Path p(PROJECT_DIRECTORY);
    p /= folder;
    p /= fileName;
    return p;
}


// Each material takes one of three ways: an embedded one is written to a new local file, a
// numbered file that need not be copied only gets its placeholder rewritten, and any other file is
// read and written again as a local file.
void Q6Conversion::convertMaterialReferences(MorProject & project) {
    for (MaterialDescription & m : project.materials) {
        const ZBL::Path stored = m.filePath();
        if (m.external() == MaterialDescription::EMBEDDED || !stored.isValid()) {
            // The same number goes into the file name and into m_id, so the counter is advanced
            // only after both have used it.
            const std::string fileName =
                Project::safeFileName(embeddedMaterialName(m) + "_" + ZBL::val2string(m_newMaterialId) + ".m6");
            m.material().m_id = static_cast<int>(m_newMaterialId);
            Project::createNewLocalMaterial(m.material(), fileName, m_projectDir, m_materialsPath);
            m.setFilePath(localReference(m_materialsPath, fileName));
            ++m_newMaterialId;
            continue;
        }

        const ZBL::Path fileName = stored.filename();
        const std::string extension = stored.extension();
        const int id = ZBL::file_number_suffix(stored);
        // A file can stay where it is only if copying was not requested, it is no "mat" file and
        // its name carries a number. Failing any of these, it is read and stored locally further
        // down.
        if (!m_copyAllFiles && extension != "mat" && id != 0) {
            // the file can be referred to as it is
            if (!stored.hasPlaceholder())
                continue;
            // The two directories with a counterpart in the new form keep a placeholder; any other
            // placeholder is replaced by its actual directory.
            const std::string placeholder = stored.placeholderName();
            ZBL::Path newPath;
            if (placeholder == "MATERIALS_DIR")
                newPath = replacePlaceholder(stored, placeholder, MATERIAL_DATABASE);
            else if (placeholder == "PROJECT_DIR")
                newPath = replacePlaceholder(stored, placeholder, PROJECT_DIRECTORY);
            else
                newPath = project.placeholders.resolve(stored);
            ZBL::message(ZBL::FormatString("    .Material reference: '%1'\n     --> '%2'\n").arg(stored).arg(newPath),
                         ZBL::MSG_PROGRESS, FUNC_ID, -1);
            m.setFilePath(newPath);
            continue;
        }

        const ZBL::FormatString unresolved = ZBL::FormatString("Cannot resolve material filename with path "
                                                               "placeholders '%1', probably because path "
                                                               "placeholders are missing.").arg(stored);
        ZBL::Path resolved;
        // When invalid materials are to be ignored, the exception is dropped and resolved stays
        // empty, which the check below then treats like a missing file.
        try {
            resolved = project.placeholders.resolve(stored);
        }
        catch (ZBL::Exception & ex) {
            if (!m_ignoreNonValidMaterials)
                throw ZBL::Exception(ex, unresolved, FUNC_ID);
        }
        if (!resolved.isValid() || !resolved.exists()) {
            if (!m_ignoreNonValidMaterials)
                throw ZBL::Exception(unresolved, FUNC_ID);
            // An ignored material stays in the list with its reference unchanged. The stored path
            // is reported when there is no resolved one.
            ZBL::message(ZBL::FormatString("Ignoring Material: %1\n").arg(resolved.isValid() ? resolved : stored),
                         ZBL::MSG_PROGRESS, FUNC_ID, -1);
            continue;
        }

        m.material().read(resolved.absolutePath());
        std::string localName = fileName.str();
        // "Brick_12.m6" keeps its name, while "Brick.m6" and any "mat" file become "Brick_<n>.m6"
        // with the next free number, which is also stored as the material's ID.
        if (id == 0 || extension == "mat") {
            localName = fileName.withoutExtension().str() + "_" + ZBL::val2string(m_newMaterialId) + ".m6";
            m.material().m_id = static_cast<int>(m_newMaterialId);
            ++m_newMaterialId;
        }
        // The name must be cleaned before both uses, so that the reference names exactly the file
        // that is written.
        localName = Project::safeFileName(localName);
        Project::createNewLocalMaterial(m.material(), localName, m_projectDir, m_materialsPath);
        m.setFilePath(localReference(m_materialsPath, localName));
    }
}


// Gives the project fixed values for longitude and height and takes over its default conditions.
// The latitude is not set here; createInterfaces() takes it from wall data that has one.
void Q6Conversion::setLocationAndDefaults(MorProject & project) const {
    MorInit & init = project.init;
    init.longitude.set("Longitude", 13, "Deg");
    init.height.set("Height", 100, "m");
    init.defaultInitialConditions[0] = project.conditions.defaultConditions[MorConditions::DEFAULT_TEMPERATURE];
    // The assignment above copies the name of the source parameter too, so the new name has to be
    // set after it.
    init.defaultInitialConditions[0].name = "DefaultTemperature";
    init.defaultInitialConditions[1] = project.conditions.defaultConditions[MorConditions::DEFAULT_RELHUM];
    init.defaultInitialConditions[1].name = "DefaultRelativeHumidity";
}


void Q6Conversion::convertClimateDataFiles(MorProject & project) const {
    for (MorClimateCond & cc : project.conditions.climateConditions) {
        if (cc.kind != MorClimateCond::DATLINEAR)
            continue;
        // Checked before resolving, so that the message can name the climate condition concerned.
        if (!cc.filename.isValid())
            throw ZBL::Exception(ZBL::FormatString("Missing climate data filename for CC '%1'.").arg(cc.name),
                                 FUNC_ID);
        if (!m_copyAllFiles) {
            // Without copying, the reference becomes the resolved path and no longer contains a
            // placeholder.
            cc.filename = project.placeholders.resolve(cc.filename);
            continue;
        }
        // The source has to be resolved before the reference is overwritten below, since
        // cc.filename is the only record of where the file lies.
        const ZBL::Path source = project.placeholders.resolve(cc.filename).absolutePath();
        Project::copyClimateDataFile(source, m_projectDir, m_climatePath);
        cc.filename = localReference(m_climatePath, source.filename().str());
    }
}


// Gives each material assignment the number of its material in addition to the name. The first
// material with the assigned name is taken, and a name without a definition ends the conversion.
void Q6Conversion::assignMaterialIds(MorProject & project) {
    for (MorSelection & a : project.assignments) {
        if (a.type != MorSelection::MATERIAL)
            continue;
        if (a.name == "VOID") {
            // no material: nothing to number
            a.setReference(-1, a.name);
            continue;
        }
        MaterialDescription * m = nullptr;
        for (MaterialDescription & candidate : project.materials) {
            if (candidate.name() == a.name) {
                m = &candidate;
                break;
            }
        }
        if (m == nullptr)
            throw ZBL::Exception(ZBL::FormatString("Material with ID name '%1' was assigned but not defined in the "
                                                   "project.").arg(a.name), FUNC_ID);
        // The material's own ID goes first, then the number in its file name, and only when both
        // are 0 is a new one made.
        int id = m->material().m_id;
        if (id == 0 && m->filePath().isValid())
            id = idFromMaterialPath(m->filePath().str());
        if (id == 0) {
            // The counter is raised before use, so the first ID made here is above USER_MAT_ID and
            // above every ID that convertMaterialReferences() handed out.
            ++m_newMaterialId;
            id = static_cast<int>(m_newMaterialId);
            // Stored in the material as well, so that further assignments of the same material
            // find this ID and do not get another one.
            m->material().m_id = id;
            ZBL::message(ZBL::FormatString("    .New ID 'USER_MAT_ID + %1' for material '%2'\n")
                             .arg(m_newMaterialId - USER_MAT_ID).arg(a.name),
                         ZBL::MSG_PROGRESS, FUNC_ID, -1);
        }
        a.setReference(id, a.name);
    }
}


// Leaves each assignment with at most one location. The original keeps the lowest bit that is set,
// and every further bit moves to a copy: bits 1 and 3 become the original with bit 1 and a copy
// with bit 3.
void Q6Conversion::splitLocations(MorProject & project) {
    // Collected separately, because adding to the assignments while looping over them would
    // invalidate the loop.
    std::vector<MorSelection> copies;
    for (MorSelection & a : project.assignments) {
        bool first = true;
        for (std::size_t l = 0; l < MorSelection::NUM_L; ++l) {
            if (!a.location.test(l))
                continue;
            if (first) {
                first = false;
                continue;
            }
            // The copy takes over range, type and name; its location is cleared first, as it still
            // holds all the bits left in the original.
            MorSelection copy = a;
            copy.location.reset();
            copy.location.set(l);
            copies.push_back(copy);
            a.location.reset(l);
        }
    }
    project.assignments.insert(project.assignments.end(), copies.begin(), copies.end());
}


// Reverses the order of the rows and renumbers the ranges to match. With five rows, row 0 becomes
// row 4, so top 3 and bottom 1 turn into 1 and 3 and are then swapped back to top 3 and bottom 1.
void Q6Conversion::mirrorRows(MorProject & project) {
    std::vector<double> & rows = project.disc.ySteps.values;
    // A project without row steps counts as having one row, so row 0 stays row 0.
    const int n = rows.empty() ? 1 : static_cast<int>(rows.size());
    std::reverse(rows.begin(), rows.end());
    for (MorSelection & a : project.assignments) {
        a.range.top = n - 1 - a.range.top;
        a.range.bottom = n - 1 - a.range.bottom;
        // Afterwards bottom is never greater than top, whichever way round the range was given.
        if (a.range.bottom > a.range.top)
            std::swap(a.range.top, a.range.bottom);
    }
}


void Q6Conversion::removeOutputExtensions(MorProject & project) {
    for (MorSelection & a : project.assignments) {
        if (a.type != MorSelection::FIELDOUTPUT && a.type != MorSelection::FLUXOUTPUT)
            continue;
        // Cuts at the last dot only: "heat.flux.out" becomes "heat.flux". A name without a dot
        // stays as it is.
        const std::size_t dot = a.name.rfind('.');
        if (dot != std::string::npos)
            a.name.erase(dot);
    }
}


// Keeps the comment lines before the first one that contains "[DIRECTORIES]" and drops that line
// with everything behind it. Without such a line the whole comment is kept, trimmed at both ends.
void Q6Conversion::cutProjectComment(MorProject & project) {
    std::string kept;
    std::size_t pos = 0;
    const std::string & text = project.comment;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        if (line.find("[DIRECTORIES]") != std::string::npos)
            break;
        kept += line + "\n";
        // For a last line without '\n', end is the text size, so pos moves past it and the loop
        // ends.
        pos = end + 1;
    }
    project.comment = ZBL::trim_copy(kept, " \t\n");
}


void Q6Conversion::createSchedules(MorProject & project) {
    MorConditions & c = project.conditions;
    // One counter serves both loops, so the numbering continues from the boundary to the field
    // conditions, and both kinds can share a schedule.
    unsigned int counter = 0;
    for (MorBoundaryCond & bc : c.boundaryConditions) {
        Interval interval;
        if (conditionInterval(bc.startTime, bc.endTime, interval))
            bc.scheduleName = scheduleFor(interval, c.schedules, counter);
    }
    for (MorFieldCond & fc : c.fieldConditions) {
        Interval interval;
        if (conditionInterval(fc.startTime, fc.endTime, interval))
            fc.schedule = scheduleFor(interval, c.schedules, counter);
    }
}


// When two conditions have the same name, the earlier one is renamed and the later one keeps it.
// With three conditions "Wall" of type T, the first becomes "Wall [T]", the second "Wall [T] 2",
// and the third stays "Wall".
void Q6Conversion::makeBoundaryCondNamesUnique(MorProject & project) {
    std::vector<MorBoundaryCond> & bcs = project.conditions.boundaryConditions;
    for (std::size_t b = 0; b < bcs.size(); ++b) {
        // A copy of the name, as it is compared with other entries and assignments while entries
        // of the list are being renamed.
        const std::string n = bcs[b].name;
        for (std::size_t o = 0; o < b; ++o) {
            if (bcs[o].name != n)
                continue;
            const std::string t = KeywordList::Keyword("MorBoundaryCond::condition_t", bcs[o].type);
            const std::string base = n + " [" + t + "]";
            // a name that is taken already (three conditions of one name and
            // type) gets a number, so that the names stay unique
            std::string newName = base;
            for (unsigned int k = 2; findByName(bcs, newName) != nullptr; ++k)
                newName = base + " " + ZBL::val2string(k);
            bcs[o].name = newName;
            ZBL::message(ZBL::FormatString("    .Renaming BC of type '%1' with name '%2' to '%3'.\n")
                             .arg(t).arg(n).arg(newName),
                         ZBL::MSG_PROGRESS, FUNC_ID, -1);
            // The name alone does not tell which condition an assignment means, so the type has to
            // match as well; assignments of the other type keep the old name.
            for (MorSelection & a : project.assignments)
                if (a.name == n && a.conditionType == t)
                    a.name = newName;
        }
    }
}


// Makes one interface for the boundary conditions assigned to the same range and side, and adds an
// assignment for it. Wall data named by a condition supplies name, orientation and inclination;
// without wall data the interface gets default angles.
void Q6Conversion::createInterfaces(MorProject & project) {
    MorConditions & c = project.conditions;

    // groups of boundary-condition assignments of one range and side
    std::vector<std::vector<MorSelection>> groups;
    for (const MorSelection & a : project.assignments) {
        if (a.type != MorSelection::BOUNDARYCOND || a.location.test(MorSelection::ELEMENT))
            continue;
        // A group is recognised by its first member: all four range limits and the location must
        // agree. A linear search keeps the groups in the order in which they first appear, which
        // also sets the order of the interfaces.
        auto group = std::find_if(groups.begin(), groups.end(), [&a](const std::vector<MorSelection> & g) {
            const MorSelection & key = g.front();
            return key.range.left == a.range.left && key.range.top == a.range.top
                && key.range.right == a.range.right && key.range.bottom == a.range.bottom
                && key.location == a.location;
        });
        if (group == groups.end())
            groups.push_back(std::vector<MorSelection>(1, a));
        else
            group->push_back(a);
    }

    std::vector<MorSelection> interfaceAssignments;
    for (const std::vector<MorSelection> & members : groups) {
        std::vector<const MorBoundaryCond *> found;
        for (const MorSelection & a : members) {
            const MorBoundaryCond * bc = findByName(c.boundaryConditions, a.name);
            if (bc == nullptr)
                ZBL::message(ZBL::FormatString("Cannot find BC with name: '%1'").arg(a.name), ZBL::MSG_WARNING,
                             FUNC_ID, -1);
            // A condition that was not found is entered as null, and the loops below skip it. The
            // pointers stay valid because the list of boundary conditions is not changed in this
            // method.
            found.push_back(bc);
        }

        const MorSelection & key = members.front();
        const std::string range = key.rangeText();
        std::string chosen;
        for (const MorBoundaryCond * bc : found) {
            if (bc == nullptr || bc->idNames[MorBoundaryCond::ID_WALLDATA].empty())
                continue;
            const std::string & wdName = bc->idNames[MorBoundaryCond::ID_WALLDATA];
            const std::string w = "Interface at [" + range + "] " + wdName;
            const MorWallData * wd = findByName(c.walls, wdName);
            // An interface of this name is made only once. If the named wall data does not exist,
            // none is made here, but the name is still chosen and the interface below gets the
            // default angles.
            if (findByName(c.interfaces, w) == nullptr && wd != nullptr) {
                Interface i;
                i.name = w;
                i.type = Interface::DETAILED;
                if (!wd->para[MorWallData::ORIENTATION].name.empty())
                    i.parameters[Interface::P_ORIENTATION] = wd->para[MorWallData::ORIENTATION];
                if (!wd->para[MorWallData::INCLINATION].name.empty())
                    i.parameters[Interface::P_INCLINATION] = wd->para[MorWallData::INCLINATION];
                // The latitude belongs to the project and not to the interface, so the last wall
                // data that has one decides.
                if (!wd->para[MorWallData::LATITUDE].name.empty())
                    project.init.latitude = wd->para[MorWallData::LATITUDE];
                c.interfaces.push_back(i);
            }
            // With several conditions that name wall data, the last one gives the interface its
            // name.
            chosen = w;
        }
        if (chosen.empty())
            chosen = "Interface at [" + range + "]";

        // Looked up only now, after the additions above, because push_back() may move the
        // interfaces and leave an earlier pointer dangling.
        Interface * target = findByName(c.interfaces, chosen);
        if (target == nullptr) {
            Interface i;
            i.name = chosen;
            i.type = Interface::DETAILED;
            i.parameters[Interface::P_ORIENTATION].set("Orientation", 0, "Deg");
            i.parameters[Interface::P_INCLINATION].set("Inclination", 90, "Deg");
            c.interfaces.push_back(i);
            target = &c.interfaces.back();
        }
        for (const MorBoundaryCond * bc : found)
            if (bc != nullptr)
                target->bcReferences.push_back(bc->name);
        // A group in which no condition was found has nothing to refer to and gets no assignment.
        if (!target->bcReferences.empty()) {
            // The copy of the first member keeps range and location, so the interface lies exactly
            // where its conditions do.
            MorSelection a = key;
            a.type = MorSelection::INTERFACE;
            a.name = target->name;
            interfaceAssignments.push_back(a);
        }
    }
    project.assignments.insert(project.assignments.end(), interfaceAssignments.begin(), interfaceAssignments.end());
}


// Replaces the long names from createInterfaces() by short numbered ones and joins interfaces with
// equal boundary conditions. The old names stay in place during the loop and are exchanged at the
// end, because they are the keys by which interfaces and assignments are found.
void Q6Conversion::renameAndMergeInterfaces(MorProject & project) {
    std::vector<Interface> & interfaces = project.conditions.interfaces;
    std::map<std::string, std::string> renames;   // old name -> new name, ordered by old name
    for (std::size_t k = 0; k < interfaces.size(); ++k) {
        const std::string number = ZBL::val2string(static_cast<unsigned int>(k + 1));
        const std::string & current = interfaces[k].name;
        const std::size_t bracket = current.rfind(']');
        // "Interface at [<range>] North" leaves " North", whose leading blank is dropped to give
        // "North 1"; a name that ends with the bracket gives "Interface 1".
        const std::string tail = (bracket == std::string::npos) ? current : current.substr(bracket + 1);
        const std::string newName = tail.empty() ? "Interface " + number : tail.substr(1) + " " + number;
        renames[current] = newName;

        // interfaces after k with the same boundary conditions are merged into k
        for (std::size_t j = k + 1; j < interfaces.size();) {
            // The lists must be equal in order as well as in content. The earlier interface
            // survives with its own angles, and the old name of the erased one leads to the
            // survivor's new name.
            if (interfaces[j].bcReferences == interfaces[k].bcReferences) {
                renames[interfaces[j].name] = newName;
                // j is not advanced, since the next interface moves into its place. Erasing before
                // k moves on also keeps the numbers without gaps: if the second of three is merged
                // into the first, the third gets number 2.
                interfaces.erase(interfaces.begin() + static_cast<std::ptrdiff_t>(j));
            }
            else
                ++j;
        }
    }
    for (const auto & r : renames) {
        // The old name of a merged interface is in the map too, but no such interface is left, so
        // null is normal here.
        Interface * i = findByName(interfaces, r.first);
        if (i != nullptr)
            i->name = r.second;
    }
    for (MorSelection & a : project.assignments) {
        auto r = renames.find(a.name);
        if (r != renames.end())
            a.name = r->second;
    }
}


// --- entry and file helpers -------------------------------------------------------

namespace Project {

void Q5toQ6Conversion(MorProject & project, const ZBL::Path & projectDir, bool copyAllFiles,
                      const ZBL::Path & materialsPath, const ZBL::Path & climatePath, bool ignoreNonValidMaterials)
{
    // The converter lives for this call only, so the numbering of new materials starts again with
    // each project.
    Q6Conversion(projectDir, copyAllFiles, materialsPath, climatePath, ignoreNonValidMaterials).run(project);
}


void createNewLocalMaterial(MM::Material & material, const std::string & localFileName, const ZBL::Path & projectDir,
                            const ZBL::Path & materialsPath)
{
    const char * const LOCAL_ID = "[createNewLocalMaterial]";
    // only a plain file name, so that the file stays inside the folder
    if (localFileName.empty() || localFileName == "." || localFileName == ".."
        || localFileName.find_first_of("/\\:") != std::string::npos)
    {
        throw ZBL::Exception(ZBL::FormatString("Invalid file name '%1' for a local material file.").arg(localFileName),
                             LOCAL_ID);
    }
    ZBL::Path folder = projectDir;
    folder /= materialsPath;
    makeLocalFolder(folder, "material files", LOCAL_ID);
    // The target is made absolute, so the message shows the full location of the file.
    const ZBL::Path target = folder.absolutePath() / localFileName;
    material.write(target, false);
    ZBL::message(ZBL::FormatString("Writing material: %1\n").arg(target), ZBL::MSG_PROGRESS, LOCAL_ID, 1);
}


void copyClimateDataFile(const ZBL::Path & sourceFile, const ZBL::Path & projectDir, const ZBL::Path & climatePath) {
    const char * const LOCAL_ID = "[copyClimateDataFile]";
    ZBL::Path folder = projectDir;
    folder /= climatePath;
    makeLocalFolder(folder, "climate data files", LOCAL_ID);
    // The file keeps its name in the local folder, which convertClimateDataFiles() relies on when
    // it builds the reference from the same file name.
    const ZBL::Path target = folder.absolutePath() / sourceFile.filename();
    // the file is in place already: copying it onto itself would destroy it
    if (sameFile(sourceFile, target))
        return;
    if (!sourceFile.copy(target))
        throw ZBL::Exception(ZBL::FormatString("Cannot copy climate data file '%1' to '%2'.").arg(sourceFile).arg(target),
                             LOCAL_ID);
    ZBL::message(ZBL::FormatString("Copying cc file: %1\n").arg(target), ZBL::MSG_PROGRESS, LOCAL_ID, 1);
}


// Keeps ASCII letters, digits, '_', '-' and '.', and turns every other character into one '_', so
// "Ton (rot).m6" becomes "Ton__rot_.m6". Path separators are replaced too, but a text such as ".."
// passes unchanged and is refused by createNewLocalMaterial().
std::string safeFileName(const std::string & text) {
    std::string result;
    for (const char ch : text) {
        // The conversion to unsigned keeps bytes above 127 from being negative where char is
        // signed.
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == '.')
        {
            result += ch;
        }
        else if ((c & 0xC0) != 0x80) {     // continuation bytes belong to the '_' of their character
            result += '_';
        }
    }
    return result;
}

} // namespace Project

} // namespace MORVENA
