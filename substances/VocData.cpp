/*
 * Turns the text of one database entry into a VOC record and answers temperature queries from its
 * two tables. read() takes the lines strictly in order, because a value is known only by its
 * position, and stops at the first one it cannot convert. Both tables go through readTable(),
 * which also prepares the spline when there is something to interpolate; rhosat() and Dair() share
 * tableValue(), which builds on that preparation.
 */
#include "substances/VocData.h"

#include <sstream>
#include <stdexcept>

#include "base/StringUtils.h"

#include "substances/DatabaseTables.h"

namespace POLLUTANT_LIB {

namespace {

/*! The value of a number field not yet read. */
const double NOT_READ = -1e-100;

/*! A free-text line, or the empty text when it says "undefined". */
std::string textOrNone(const std::string & line) {
    // Only the comparison uses the trimmed text: a line "undefined" with blanks around it gives an
    // empty string, while other lines come back unchanged, outer blanks included.
    return ZBL::trim_copy(line, " \t\r") == "undefined" ? std::string() : line;
}

/*! Reads the x and y rows of a temperature table into \a spline; on failure
    appends the spline's error and the record's message. */
bool readTable(const std::string & xRow, const std::string & yRow, ZBL::LinearSpline & spline,
               const char * readMessage, const char * invalidMessage, const std::string & entry,
               std::string & errmsg)
{
    std::string splineErr;
    if (!spline.read(xRow, yRow, &splineErr)) {
        errmsg += splineErr + "\n" + readMessage + entry + "\n";
        return false;
    }
    // With fewer than two points there is nothing to interpolate, so makeSpline() is skipped and
    // tableValue() treats these tables separately.
    if (spline.size() >= 2 && !spline.makeSpline(splineErr)) {
        errmsg += splineErr + "\n" + invalidMessage + entry + "\n";
        return false;
    }
    return true;
}

/*! The value of a table at \a T: the only point of a one-point table,
    otherwise the spline's value. */
double tableValue(const ZBL::LinearSpline & spline, double T, const char * missingMessage) {
    if (spline.empty())
        throw std::runtime_error(missingMessage);
    // readTable() leaves a one-point spline unprepared, so value() is not used for it: a table of
    // just 293 K and 0.02 gives 0.02 at every T.
    if (spline.size() == 1)
        return spline.y()[0];
    return spline.value(T);
}

} // namespace


void VocData::clear() {
    name.clear();
    alternativeNames.clear();
    formula.clear();
    molarMass = NOT_READ;
    liquidDensity = NOT_READ;
    rhosatSpline.clear();
    dairSpline.clear();
}


// Does not call clear(), so after an early return the fields not yet reached keep their previous
// contents.
bool VocData::read(const std::string & entry, std::string & errmsg) {
    std::istringstream in(entry);
    bool exhausted = false;
    std::string line;

    // 1. entity line: keyword, then the name
    SUBSTANCES::next_entry_line(in, line, exhausted);
    {
        std::istringstream words(line);
        std::string keyword;
        // The keyword is not compared with anything, and words after the name are ignored. A
        // failed extraction can leave an earlier name standing, hence the clear() below.
        if (!(words >> keyword >> name)) {
            name.clear();
            errmsg += "[VocData::read]  Undefined or invalid VOC entry: \n  " + entry + "\n";
            return false;
        }
    }
    // 2., 3. free texts
    SUBSTANCES::next_entry_line(in, line, exhausted);
    alternativeNames = textOrNone(line);
    SUBSTANCES::next_entry_line(in, line, exhausted);
    formula = textOrNone(line);
    // 4., 5. numbers
    SUBSTANCES::next_entry_line(in, line, exhausted);
    if (!SUBSTANCES::first_number(line, molarMass)) {
        errmsg += "[VocData::read]  Error reading molar mass in VOC entry: \n  " + entry + "\n";
        return false;
    }
    SUBSTANCES::next_entry_line(in, line, exhausted);
    if (!SUBSTANCES::first_number(line, liquidDensity)) {
        errmsg += "[VocData::read]  Error reading liquid density in VOC entry: \n  " + entry + "\n";
        return false;
    }
    // 6. - 9. the two temperature tables
    struct Table {
        ZBL::LinearSpline & spline;
        const char * readMessage;
        const char * invalidMessage;
    };
    // The order must match the entry, since each pass of the loop consumes the next two lines.
    const Table tables[] = {
        { rhosatSpline, "[VocData::read]  Error reading saturation density rhosat(T) of VOC entry: \n  ",
          "[VocData::read]  Invalid saturation density rhosat(T) spline of VOC entry: \n  " },
        { dairSpline, "[VocData::read]  Error reading diffusion coefficient Dair(T) of VOC entry: \n  ",
          "[VocData::read]  Invalid diffusion coefficient Dair(T) spline of VOC entry: \n  " },
    };
    for (const Table & t : tables) {
        std::string xRow, yRow;
        SUBSTANCES::next_entry_line(in, xRow, exhausted);
        SUBSTANCES::next_entry_line(in, yRow, exhausted);
        if (!readTable(xRow, yRow, t.spline, t.readMessage, t.invalidMessage, entry, errmsg))
            return false;
    }
    if (exhausted) {
        errmsg += "[VocData::read]  Missing data in VOC entry: \n  " + entry + "\n";
        return false;
    }
    return true;
}


bool VocData::prepareSplines() {
    std::string err;
    // Separate statements, so that the second spline is prepared even when the first fails; calls
    // joined by && would skip it.
    const bool rhosatOk = rhosatSpline.makeSpline(err);
    const bool dairOk = dairSpline.makeSpline(err);
    return rhosatOk && dairOk;
}


double VocData::rhosat(double T) const {
    return tableValue(rhosatSpline, T, "[VocData::rhosat]  Missing saturation density spline data!");
}


double VocData::Dair(double T) const {
    return tableValue(dairSpline, T, "[VocData::Dair]  Missing diffusion coefficient spline data!");
}

} // namespace POLLUTANT_LIB
