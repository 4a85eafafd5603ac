/*
 * Handles one output file definition: its text entry, the lookup of its format by name, and the
 * run data collected for it. The text holds only names; the format and grid pointers are set from
 * outside, and fmt() and grid() throw while these are null. The format pointer must be in place
 * before assignRanges() meets a matching assignment and before initLastValueVector() is called,
 * since the format type decides between elements and sides in both.
 */
#include "model/MorOutputFile.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/MorElement.h"
#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"
#include "model/MorSelection.h"
#include "model/MorSide.h"

namespace MORVENA {

MorOutputFile::MorOutputFile()
    : speciesIndex(-1),
      used(false),
      format(nullptr),
      gridPtr(nullptr),
      lastOutputTime(0)
{
}


bool MorOutputFile::isPlainFileName(const std::string & fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    // Both separators are refused on every platform, so a project is judged the same way wherever
    // it is opened.
    if (fileName.find_first_of("/\\") != std::string::npos)
        return false;
    // a drive ("C:name") makes the name absolute on Windows
    if (fileName.size() >= 2 && fileName[1] == ':' &&
        ((fileName[0] >= 'A' && fileName[0] <= 'Z') || (fileName[0] >= 'a' && fileName[0] <= 'z')))
        return false;
    // Names such as "temperature.out" get here, and so does "1:a.out", since only a letter before
    // the colon counts as a drive.
    return true;
}


void MorOutputFile::read(const std::string & data) {
    const char * const FUNC_ID = "[MorOutputFile::read]";
    std::istringstream in(data);
    std::string line;
    try {
        while (std::getline(in, line)) {
            std::string keyword, value;
            // Both strings are new for each line, so no value can carry over from the line before.
            if (!ZBL::split_keyword_value(line, keyword, value))
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), FUNC_ID);
            // An output file without grid or format is written with empty
            // values; they are accepted so that such a project reads back.
            if (value.empty() && keyword != "OUTPUT_GRID" && keyword != "OUTPUT_FORMAT")
                throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), FUNC_ID);

            if (keyword == "NAME") {
                // Tested before the assignment, so a refused name leaves the previous one in
                // place.
                if (!isPlainFileName(value))
                    throw ZBL::Exception(ZBL::FormatString("Invalid output file name '%1', expected a file name "
                                                           "without folder!").arg(value), FUNC_ID);
                name = value;
            }
            else if (keyword == "OUTPUT_GRID")
                gridName = value;
            else if (keyword == "OUTPUT_FORMAT")
                formatName = value;
            else if (keyword == "SPECIES")
                species = value;
            else
                warnUnknownKeyword(keyword, FUNC_ID);
        }
    }
    catch (std::exception & ex) {
        // The detailed text goes to the message log, because the exception thrown next carries
        // only a general one.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading output file definition data!", FUNC_ID);
    }
}


void MorOutputFile::write(std::ostream & out, unsigned int indent) const {
    try {
        writeSubsectionHeader(out, indent, "OUTPUT_FILE");
        // An empty NAME could not be read back ("Missing value"), so an
        // unnamed output file (possible only in a hand-edited project) is
        // written without its NAME line, as an unnamed format is.
        if (!name.empty())
            writeKeywordLine(out, indent + 2, "NAME", name);
        // Grid and format lines are written even when empty, which read() accepts for these two
        // keywords.
        writeKeywordLine(out, indent + 2, "OUTPUT_GRID", gridName);
        writeKeywordLine(out, indent + 2, "OUTPUT_FORMAT", formatName);
        // An empty species must be left out, because read() refuses this keyword without a value.
        if (!species.empty())
            writeKeywordLine(out, indent + 2, "SPECIES", species);
        out << '\n';
        out.flush();
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorOutputFile::write]", -1);
        // No exception leaves this method, so the failed stream state is how the caller can notice
        // the error.
        out.setstate(std::ios::failbit);
    }
}


const MorOutputFormat * MorOutputFile::findFormat(const std::string & fmtName,
                                                  const std::vector<MorOutputFormat> & formats)
{
    // The result points into the caller's vector and becomes invalid when that vector reallocates
    // or is destroyed.
    for (const MorOutputFormat & f : formats)
        if (f.name == fmtName)
            return &f;
    return nullptr;
}


const MorOutputFormat * MorOutputFile::findFormat(const std::vector<MorOutputFormat> & formats) const {
    return findFormat(formatName, formats);
}


// Chosen for a non-const vector. It repeats the search because the static version returns a
// pointer to const, while this one lets the caller change the format.
MorOutputFormat * MorOutputFile::findFormat(std::vector<MorOutputFormat> & formats) const {
    for (MorOutputFormat & f : formats)
        if (f.name == formatName)
            return &f;
    return nullptr;
}


MorOutputFormat * MorOutputFile::fmt() const {
    if (format == nullptr)
        throw ZBL::Exception("Output format not assigned yet!", "[MorOutputFormat::fmt]");
    return format;
}


MorOutputGrid * MorOutputFile::grid() const {
    if (gridPtr == nullptr)
        throw ZBL::Exception("Output grid not assigned yet!", "[MorOutputFormat::grid]");
    return gridPtr;
}


// Collects pointers into the calculation's data, so the element and side storage must not be moved
// while the lists are in use.
void MorOutputFile::assignRanges(std::vector<MorElement> & elementVec, const simple_matrix<int> & elementNumbers,
                                 const std::vector<MorSelection> & assignments)
{
    const char * const FUNC_ID = "[MorOutputFile::assignRanges]";
    try {
        for (const MorSelection & sel : assignments) {
            if (sel.name != name)
                continue;
            if (sel.type != MorSelection::FIELDOUTPUT && sel.type != MorSelection::FLUXOUTPUT)
                continue;
            // fmt() throws without a format, but it is reached only for an assignment that names
            // this output; with no such assignment a missing format goes unnoticed here.
            const bool field = (fmt()->type == MorOutputFormat::FIELD);
            // Both ends of the range are included: left 2 and right 4 cover three columns. A range
            // whose left exceeds its right covers none.
            for (int col = sel.range.left; col <= sel.range.right; ++col) {
                for (int row = sel.range.top; row <= sel.range.bottom; ++row) {
                    // a negative index becomes a huge unsigned one, which the
                    // matrix refuses like any other index outside it
                    const int num = elementNumbers.at(static_cast<unsigned int>(col),
                                                      static_cast<unsigned int>(row));
                    if (num == -1)
                        continue;
                    // at() checks the number, so one beyond the vector raises an exception that
                    // the handler below turns into the general error.
                    MorElement & e = elementVec.at(static_cast<std::size_t>(num));
                    if (field) {
                        // A field output takes the whole element, so the location flags of the
                        // assignment play no part.
                        elements.push_back(&e);
                        continue;
                    }
                    // The four tests are independent, so one cell can add up to four sides. A null
                    // pointer means the element has no such side, and it is skipped.
                    if (sel.location.test(MorSelection::LEFT) && e.leftSide != nullptr)
                        sides.push_back(e.leftSide);
                    if (sel.location.test(MorSelection::RIGHT) && e.rightSide != nullptr)
                        sides.push_back(e.rightSide);
                    if (sel.location.test(MorSelection::TOP) && e.topSide != nullptr)
                        sides.push_back(e.topSide);
                    if (sel.location.test(MorSelection::BOTTOM) && e.bottomSide != nullptr)
                        sides.push_back(e.bottomSide);
                }
            }
        }
        // Overlapping ranges can add the same element more than once. unique() removes only
        // neighbouring duplicates, so sorting must come first: e3, e1, e3 becomes e1, e3, e3 and
        // then e1, e3. Within one vector, address order equals index order, and std::less gives a
        // total order for pointers.
        std::sort(elements.begin(), elements.end(), std::less<MorElement *>());
        elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
        // Sides need the same treatment, since one side may be reached from more than one cell or
        // assignment.
        std::sort(sides.begin(), sides.end(), std::less<MorSide *>());
        sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error while assigning outputs!", FUNC_ID);
    }
}


void MorOutputFile::initLastValueVector(unsigned int numElements, unsigned int numSides) {
    if (format == nullptr)
        throw ZBL::Exception("Format pointer not initialized!", "[MorOutputFile::initLastValueVector]");
    // The size is that of the whole calculation, not of the lists collected by assignRanges(), so
    // values are indexed by calculation number.
    if (format->type == MorOutputFormat::FIELD)
        lastValues.resize(numElements);
    else if (format->type == MorOutputFormat::FLUX)
        lastValues.resize(numSides);
    // resize() sets only newly added entries to zero. Growing from 5 to 8 would keep five values
    // of an earlier run, so all are overwritten.
    std::fill(lastValues.begin(), lastValues.end(), 0.0);
    lastOutputTime = 0;
}

} // namespace MORVENA
