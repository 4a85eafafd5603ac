/*
 * Collects the result files beside a project file, finds grid positions in loaded data sets and
 * words the errors of failed reads. ScanResultFolders() locates one folder per group, reads the
 * head of each ".dat" file for its kind, lets markCurrent() order and flag the group, and numbers
 * the entries last. The Find functions share one linear search, which differs only in how a value
 * is fetched and compared.
 */
#include "post_processor/chart_data/ResultFolderScan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Path.h"
#include "base/StringUtils.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileKinds.h"

namespace fs = std::filesystem;

namespace {

// One row per group, in the order of TDimOutpDirStruct::Group, because the scan uses the group
// number as index. Within a row the first name that matches a folder wins.
const std::vector<std::vector<std::string>> GroupFolderNames = {
    {"Fields", "Felder", "Champs"},
    {"Fluxes", "Fluesse", "Fluxes"},
    {"Loads", "Lasten", "Charges"},
    {"Sources", "Quellen", "Sources"},
    {"MatProps"},
};

/*! The names of the entries of \a folder, sorted (empty when it cannot be
    listed). */
std::vector<fs::directory_entry> listFolder(const fs::path & folder) {
    std::vector<fs::directory_entry> list;
    std::error_code ec;
    // The error_code forms keep the iteration from throwing on a file system error; a failure
    // midway ends the loop with the entries gathered so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        list.push_back(*it);
    // Directory iteration has no specified order, so sorting by path makes the result repeatable.
    std::sort(list.begin(), list.end(),
              [](const fs::directory_entry & a, const fs::directory_entry & b) { return a.path() < b.path(); });
    return list;
}

/*! The sub-folder of \a base named \a name in any case (the exact spelling
    first); empty when there is none. */
fs::path findFolder(const fs::path & base, const std::vector<fs::directory_entry> & listing, const std::string & name) {
    std::error_code ec;
    if (fs::is_directory(base / name, ec))
        return base / name;
    for (const fs::directory_entry & e : listing)
        if (e.is_directory(ec) && ZBL::string_nocase_equal(e.path().filename().string(), name))
            return e.path();
    return fs::path();
}

/*! Sorts newest first and sets the current flags (see ScanResultFolders()). */
void markCurrent(std::deque<TDimOutpClass> & list, bool fields, std::int64_t restartTime) {
    // The stable sort keeps files of equal age in the path order of the listing.
    std::stable_sort(list.begin(), list.end(),
                     [](const TDimOutpClass & a, const TDimOutpClass & b) { return a.age > b.age; });
    bool current = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each file is compared with its newer neighbour, not with the newest, so a long run may
        // span more than SameRunSeconds. Ages 1000, 995, 980 give gaps of 5 and 15, so the third
        // file ends the current ones. In the fields folder with a restart time of 985 it stays
        // current, since 985 - 980 is 5. Once the flag drops, it stays false for the remaining
        // files.
        if (i > 0 && current && list[i - 1].age - list[i].age > SameRunSeconds)
            current = fields ? restartTime - list[i].age <= SameRunSeconds : false;
        list[i].current = current;
    }
}

// Walks up from index 0 while goOn() holds, so the values are expected in ascending order. For 0,
// 10, 20 a given 10 yields index 1, 12 yields 2, and 50 yields 2 as the last index.
template <typename Get, typename T>
std::uint32_t searchIndex(std::uint32_t count, Get valueAt, bool (*goOn)(const T &, const T &), const T & given) {
    // Without the exception expected from this call, count - 1 would wrap around to the largest
    // 32-bit number.
    if (count == 0)
        valueAt(0);     // the data set's range error
    for (std::uint32_t i = 0; i < count; ++i)
        if (!goOn(valueAt(i), given))
            return i;
    return count - 1;
}

// An invalid value on either side ends the search, so an invalid given value yields index 0.
bool greaterValid(const DimValue & atIndex, const DimValue & given) {
    return atIndex.isValid() && given.isValid() && given.value() > atIndex.value();
}

bool lessDouble(const double & atIndex, const double & given) {
    return atIndex < given;
}

std::string kindName(int kind) {
    switch (kind) {
    case 1: return "DIM2D Output.";
    case 2: return "DIM3D Output.";
    case 3: return "DIM4D Output.";
    case 5: return "Approximation Output.";
    default: return "unknown.";
    }
}

} // namespace

bool ScanResultFolders(TDimOutpDirStruct & dirs, const std::string & project) {
    const ZBL::Path projectPath(project);
    if (project.empty() || !projectPath.isFile())
        return false;
    dirs.Clear();
    // The path is made absolute first, because a bare file name would have an empty parent path.
    const fs::path projectFile = fs::path(projectPath.absolutePath().str());
    const fs::path base = projectFile.parent_path();
    const std::vector<fs::directory_entry> baseListing = listFolder(base);
    // Stays 0 without a restart file. The difference in markCurrent() is then not positive for
    // files dated 1970 or later, so no gap ends the current files of the fields folder.
    std::int64_t restartTime = 0;
    for (const fs::directory_entry & e : baseListing) {
        std::error_code ec;
        if (e.is_regular_file(ec) && ZBL::string_nocase_equal(e.path().filename().string(), "restart.txt")) {
            restartTime = ZBL::Path(e.path().string()).lastWriteTime();
            break;
        }
    }
    dirs.projectPath = project;

    for (int g = 0; g < TDimOutpDirStruct::GroupCount; ++g) {
        fs::path folder;
        for (const std::string & name : GroupFolderNames[std::size_t(g)]) {
            folder = findFolder(base, baseListing, name);
            if (!folder.empty())
                break;
        }
        if (folder.empty())
            continue;
        dirs.folders[std::size_t(g)] = folder.string();
        for (const fs::directory_entry & e : listFolder(folder)) {
            std::error_code ec;
            const std::string name = e.path().filename().string();
            // The length test must come before substr(), as size() - 4 would wrap around for
            // shorter names.
            if (!e.is_regular_file(ec) || name.size() < 4 ||
                !ZBL::string_nocase_equal(name.substr(name.size() - 4), ".dat"))
                continue;
            std::string header;
            int kind = 0;
            try {
                // a ".dat" that is no result file is not listed; a result's
                // head without a kind counts as time series
                kind = resultDimensionInfo(e.path().string(), header);
            }
            catch (std::exception &) {
                kind = 0;   // unreadable files are not listed
            }
            if (kind == 0)
                continue;
            TDimOutpClass entry;
            entry.path = e.path().string();
            entry.name = name;
            entry.headerText = header;
            entry.kind = kind;
            entry.age = ZBL::Path(entry.path).lastWriteTime();
            dirs.entries[std::size_t(g)].push_back(entry);
        }
        markCurrent(dirs.entries[std::size_t(g)], g == TDimOutpDirStruct::Fields, restartTime);
    }
    // Numbered only now, because markCurrent() reorders the lists. Keys run on across the groups:
    // with 3 fields and 2 fluxes, the fluxes get 3 and 4.
    int key = 0;
    for (auto & list : dirs.entries)
        for (TDimOutpClass & entry : list)
            entry.key = key++;
    return key > 0;
}

std::uint32_t FindXIndex(const Dim2DOutp & data, const DimValue & x) {
    return searchIndex(data.size(), [&](std::uint32_t i) { return data.xValue(i); }, greaterValid, x);
}

std::uint32_t FindXIndex(const Dim3DOutp & data, const DimValue & x) {
    return searchIndex(data.xCount(), [&](std::uint32_t i) { return data.xValue(i); }, greaterValid, x);
}

std::uint32_t FindXIndex(const Dim3DOutp & data, double x) {
    return searchIndex(data.xCount(), [&](std::uint32_t i) { return data.xValueAsDouble(i); }, lessDouble, x);
}

std::uint32_t FindYIndex(const Dim3DOutp & data, const DimValue & y) {
    return searchIndex(data.yCount(), [&](std::uint32_t i) { return data.yValue(i); }, greaterValid, y);
}

std::uint32_t FindTimeIndex(const Dim4DOutp & data, double t) {
    return searchIndex(data.timeCount(), [&](std::uint32_t i) { return data.timeDimValue(i).value(); }, lessDouble, t);
}

std::string OutputTypeName(int kind) {
    switch (kind) {
    case 1: return "2D-Output";
    case 2: return "3D-Output";
    case 3: return "4D-Output";
    case 5: return "Approximation Output";
    default: return "Unknown Output";
    }
}

// A known kind that differs from the expected one is reported as a wrong file type: found 2 and
// expected 1 give "Filetype is DIM3D Output." and "File must be a DIM2D Output.". If the kinds
// agree, or found is 0, the text comes from errorCode, with the place and the file name added.
std::string FileReadErrorText(int found, int expected, int errorCode, const std::string & fileName) {
    if (found != expected && found != 0) {
        const bool known = expected == 1 || expected == 2 || expected == 3 || expected == 5;
        return "File Read Error! Filetype is " + kindName(found) + "\n" +
               (known ? "File must be a " + kindName(expected) : std::string("Wrong default FileType!"));
    }
    std::string where;
    switch (found) {
    case 1: where = " in DIM2D output file."; break;
    case 2: where = " in DIM3D output file."; break;
    case 3: where = " in DIM4D output file."; break;
    case 5: where = " in Approximation Output."; break;
    default: where = " in unknown file."; break;
    }
    return readErrorText(errorCode) + where + "\nFilename: \"" + fileName + "\"";
}

void ShowFileReadError(PLATFORM::MessageBoxes & boxes, int found, int expected, int errorCode,
                       const std::string & fileName) {
    boxes.error("Error", FileReadErrorText(found, expected, errorCode, fileName));
}
