/*
 * Turns the parameters of a boundary condition into editable text lines and back, for one pair of
 * type and kind. Two tables drive this: BLOCKS holds what fill() writes and REQUIRED what check()
 * demands, and both pick their rows by type and by a kind set that inSet() resolves. check() and
 * read() share isComment() and readLine(), so they accept the same lines. check() stops at the
 * first problem, while read() passes over lines it cannot parse, so check() has to run first if
 * errors are to be reported.
 */
#include "gui/conditions/BoundaryParameterText.h"

#include <exception>
#include <sstream>

#include "base/Unit.h"
#include "gui/common/KeywordText.h"
#include "model/ClimateDependency.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

typedef MorBoundaryCond B;

// These names tell KeywordList and KeywordText which enumeration a number or keyword belongs to.
const char * const TYPE_ENUM = "MorBoundaryCond::condition_t";
const char * const KIND_ENUM = "MorBoundaryCond::kind_t";
const char * const PARA_ENUM = "MorBoundaryCond::para_t";

// Kind sets of the table rows.
enum KindSet {
    K_EXCHANGE_OR_LAYER,    // Exchange coefficient, Boundary layer
    K_LAYER,                // Boundary layer
    K_EXCHANGE,             // Exchange coefficient
    K_HEATPIPE,
    K_RAIN,                 // Imposed flux, Standard rain model
    K_SUNRADM,
    K_SW_FLUX_OR_SUN,       // Imposed flux, Direct sun radiation model
    K_SOLARCOLL,
    K_LW_GROUND,            // Long wave components, Boltzmann (only with the ground box)
    K_LW_ALL,               // Imposed flux, Long wave components, Boltzmann
    K_FLOWCOEFF
};

// The sets overlap: IMPFLUX is in K_RAIN, K_SW_FLUX_OR_SUN and K_LW_ALL, so a row is identified
// only together with its type. K_LW_GROUND alone depends on includeGround; when that is false, the
// ground's emission coefficient is neither written nor demanded, while K_LW_ALL still matches.
bool inSet(KindSet set, int kind, bool includeGround) {
    switch (set) {
    case K_EXCHANGE_OR_LAYER:   return kind == B::EXCHANGE || kind == B::EXCHANGE_VEL;
    case K_LAYER:               return kind == B::EXCHANGE_VEL;
    case K_EXCHANGE:            return kind == B::EXCHANGE;
    case K_HEATPIPE:            return kind == B::HEATPIPE;
    case K_RAIN:                return kind == B::IMPFLUX || kind == B::STDRAIN;
    case K_SUNRADM:             return kind == B::SUNRADM;
    case K_SW_FLUX_OR_SUN:      return kind == B::IMPFLUX || kind == B::SUNRADM;
    case K_SOLARCOLL:           return kind == B::SOLARCOLL;
    case K_LW_GROUND:           return includeGround && (kind == B::LRADCOMP || kind == B::BOLTZMAN);
    case K_LW_ALL:              return kind == B::IMPFLUX || kind == B::LRADCOMP || kind == B::BOLTZMAN;
    case K_FLOWCOEFF:           return kind == B::FLOWCOEFF;
    }
    // Reached only by a value outside the enumeration, as each named set returns above.
    return false;
}

/*! One block of the parameter text. */
struct Block {
    int         type;
    KindSet     kinds;
    B::para_t   para;
    const char * comment;   // lines separated by '\n'
    // The default in the unit below, written when the condition has no fitting value of its own.
    double      value;
    const char * unit;
};

// The order of the rows is the order of the text. One parameter may have rows under several types
// with different units: EXCOEFF is in W/m2K for heat and in s/m for vapor. For HEATCOND the kind
// EXCHANGE_VEL matches three rows (slope, exponent, exchange coefficient), while EXCHANGE matches
// only the last of these.
const Block BLOCKS[] = {
    { B::HEATCOND, K_LAYER, B::EXCH_SLOPE, "; Slope coefficient for moving air", 1, "J/m3K" },
    { B::HEATCOND, K_LAYER, B::EXCH_EXP, "; Exponent for moving air", 1, "-" },
    { B::HEATCOND, K_EXCHANGE_OR_LAYER, B::EXCOEFF,
      "; Exchange coefficient for heat flow\n"
      "; Typical values: indoors (low air velocity) 8 W/m2K, outdoors (higher air velocity) 25 W/m2K", 8, "W/m2K" },
    { B::HEATCOND, K_HEATPIPE, B::HP_RADIUS, "; Heat pipe: Radius", 0.008, "m" },
    { B::HEATCOND, K_HEATPIPE, B::HP_LENGTH, "; Heat pipe: Length", 5, "m" },
    { B::HEATCOND, K_HEATPIPE, B::HP_CAPACITY, "; Heat pipe: Fluid heat capacity", 4200, "J/kgK" },
    { B::HEATCOND, K_HEATPIPE, B::HP_TRANSFER, "; Heat pipe: Thermal transfer coefficient", 30000, "W/m2K" },
    { B::HEATCOND, K_HEATPIPE, B::HP_TEMPER_UPPER_LIMIT, "; Heat pipe: Upper temperature limit", 200, "C" },
    { B::HEATCOND, K_HEATPIPE, B::HP_TEMPER_UPPER_HYST, "; Heat pipe: Upper temperature hysteresis", 1, "K" },
    { B::HEATCOND, K_HEATPIPE, B::HP_TEMPER_LOWER_LIMIT, "; Heat pipe: Lower temperature limit", -200, "C" },
    { B::HEATCOND, K_HEATPIPE, B::HP_TEMPER_LOWER_HYST, "; Heat pipe: Lower temperature hysteresis", 1, "K" },
    { B::VAPDIFF, K_LAYER, B::EXCH_SLOPE, "; Slope coefficient for moving air", 1e-8, "s2/m2" },
    { B::VAPDIFF, K_LAYER, B::EXCH_EXP, "; Exponent for moving air", 1, "-" },
    { B::VAPDIFF, K_EXCHANGE_OR_LAYER, B::EXCOEFF,
      "; Exchange coefficient for vapor diffusion\n"
      "; Typical values: indoors (low air velocity) 3e-8 s/m, outdoors (higher air velocity) 2e-7 s/m", 3e-8, "s/m" },
    { B::VAPDIFF, K_EXCHANGE_OR_LAYER, B::SD_VALUE, "; sd-value of painting / surface coating", 0, "m" },
    { B::RAIN, K_RAIN, B::EXPCOEFF, "; Rain exposure coefficient (accounts for sheltering)", 1, "-" },
    { B::RAIN, K_RAIN, B::MINRTEMP, "; Minimum rain temperature (below rain falls as snow)", -2, "C" },
    { B::RAIN, K_RAIN, B::MINRFLUX, "; Minimum normal rain intensity (lower values are neglected)", 0, "l/m2s" },
    { B::SHWRAD, K_SUNRADM, B::GRDREFLE, "; Reflection coefficient of the surrounding ground (albedo)", 0.9, "-" },
    { B::SHWRAD, K_SW_FLUX_OR_SUN, B::SURABSOR,
      "; Absorption coefficient of the building surface\n"
      "; Typical values: Black surface = 1, perfectly reflecting surface = 0, medium gray wall = 0.6", 0.6, "-" },
    { B::SHWRAD, K_SOLARCOLL, B::SOLAR_ETA0,
      "; Collector coefficient eta0 for solar transmission and absorption gains", 0.8, "-" },
    { B::SHWRAD, K_SOLARCOLL, B::SOLAR_K0, "; Collector coefficient k0 for heat transmission losses", 1.95, "W/m2K" },
    { B::SHWRAD, K_SOLARCOLL, B::SOLAR_K1, "; Collector coefficient k1 for heat transmission losses", 0.0039,
      "W/m2K2" },
    { B::LOWRAD, K_LW_GROUND, B::GRDEMISS, "; Emission coefficient of the surrounding ground", 0.9, "-" },
    { B::LOWRAD, K_LW_ALL, B::SUREMISS, "; Emission coefficient of the building surface", 0.9, "-" },
    { B::AIRPRESS, K_EXCHANGE, B::EXCOEFF, "; Air convection exchange coefficient", 1000, "s/m" },
    { B::AIRPRESS, K_FLOWCOEFF, B::AP_FLOWCOEFF, "; Air convection flow coefficient", 1, "-" },
    { B::VOCDIFF, K_EXCHANGE, B::EXCOEFF, "; Exchange coefficient for VOC diffusion", 1e-8, "m/s" },
};

/*! One required parameter of the check. */
struct Requirement {
    int         type;
    KindSet     kinds;
    B::para_t   para;
    // Inserted into the messages of check(), so it has to read well in the middle of a sentence.
    const char * text;
    // Compared by base unit only, so it names a dimension and not the one unit allowed.
    const char * unit;
};

// The order decides which problem is reported first. The table is not a mirror of BLOCKS: the heat
// pipe's temperature limits and hystereses, for example, are written by fill() but may be missing
// from the checked text.
const Requirement REQUIRED[] = {
    { B::HEATCOND, K_EXCHANGE, B::EXCOEFF, "heat exchange coefficient for still air", "W/m2K" },
    { B::HEATCOND, K_LAYER, B::EXCH_SLOPE, "slope coefficient for moving air", "J/m3K" },
    { B::HEATCOND, K_LAYER, B::EXCH_EXP, "Exponent for moving air", "-" },
    { B::HEATCOND, K_LAYER, B::EXCOEFF, "heat exchange coefficient for still air", "W/m2K" },
    { B::HEATCOND, K_HEATPIPE, B::HP_RADIUS, "Heat pipe: Radius", "m" },
    { B::HEATCOND, K_HEATPIPE, B::HP_LENGTH, "Heat pipe: Length", "m" },
    { B::HEATCOND, K_HEATPIPE, B::HP_CAPACITY, "Heat pipe: Fluid heat capacity", "J/kgK" },
    { B::HEATCOND, K_HEATPIPE, B::HP_TRANSFER, "Heat pipe: Thermal transfer coefficient", "W/m2K" },
    { B::VAPDIFF, K_LAYER, B::EXCH_SLOPE, "slope coefficient for moving air", "s2/m2" },
    { B::VAPDIFF, K_LAYER, B::EXCH_EXP, "Exponent for moving air", "-" },
    { B::VAPDIFF, K_EXCHANGE_OR_LAYER, B::EXCOEFF, "vapor exchange coefficient for still air", "s/m" },
    { B::VAPDIFF, K_EXCHANGE_OR_LAYER, B::SD_VALUE, "sd-value of painting / surface coating", "m" },
    { B::RAIN, K_RAIN, B::EXPCOEFF, "rain exposure coefficient", "-" },
    { B::RAIN, K_RAIN, B::MINRTEMP, "minimum rain temperature", "K" },
    { B::RAIN, K_RAIN, B::MINRFLUX, "minimum rain flux", "l/m2s" },
    { B::SHWRAD, K_SUNRADM, B::GRDREFLE, "reflection coefficient of surrounding ground", "-" },
    { B::SHWRAD, K_SW_FLUX_OR_SUN, B::SURABSOR, "absorption coefficient of building surface", "-" },
    { B::SHWRAD, K_SOLARCOLL, B::SOLAR_ETA0,
      "Collector coefficient eta0 for solar transmission and absorption gains", "-" },
    { B::SHWRAD, K_SOLARCOLL, B::SOLAR_K0, "Collector coefficient k0 for heat transmission losses", "W/m2K" },
    { B::SHWRAD, K_SOLARCOLL, B::SOLAR_K1, "Collector coefficient k1 for heat transmission losses", "W/m2K2" },
    { B::LOWRAD, K_LW_GROUND, B::GRDEMISS, "emission coefficient of surrounding ground", "-" },
    { B::LOWRAD, K_LW_ALL, B::SUREMISS, "emission coefficient of building surface", "-" },
    { B::AIRPRESS, K_EXCHANGE, B::EXCOEFF, "air convection exchange coefficient", "s/m" },
    { B::AIRPRESS, K_FLOWCOEFF, B::AP_FLOWCOEFF, "air convection flow coefficient", "-" },
};

/*! The value as the standard stream writes it (six significant digits). */
std::string numberText(double v) {
    std::ostringstream s;
    // The classic locale keeps the full stop as decimal separator whatever the program's locale
    // is; readLine() reads with the same one. With six digits 1234567 is written as 1.23457e+06,
    // so digits beyond that do not survive a pass through the text.
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

} // namespace

std::vector<MorBoundaryCond::condition_t> BoundaryParameterText::offeredTypes(bool saltAllowed) {
    std::vector<B::condition_t> types;
    // Relies on the types from HEATCOND to VOCDIFF being consecutive numbers; a type inserted
    // between them is offered without a change here.
    for (int t = B::HEATCOND; t <= B::VOCDIFF; ++t)
        types.push_back(static_cast<B::condition_t>(t));
    // Appended last, so the positions of the other types do not depend on the flag.
    if (saltAllowed)
        types.push_back(B::SOLCONTC);
    return types;
}

std::vector<MorBoundaryCond::kind_t> BoundaryParameterText::offeredKinds(int type) {
    // Fills the shared table on first use; with an empty table the range test below would reject
    // each type.
    if (climateDependencyTable.empty())
        initClimateDependencies();
    std::vector<B::kind_t> kinds;
    // A type without a row in the table, negative numbers included, gets an empty list.
    if (type < 0 || static_cast<std::size_t>(type) >= climateDependencyTable.size())
        return kinds;
    const auto & row = climateDependencyTable[static_cast<std::size_t>(type)];
    // A kind is offered when its cell in the type's row is not empty. The second limit covers a
    // row that is shorter than the number of kinds.
    for (int k = 0; k < B::NUM_BK && static_cast<std::size_t>(k) < row.size(); ++k)
        if (!row[static_cast<std::size_t>(k)].empty())
            kinds.push_back(static_cast<B::kind_t>(k));
    return kinds;
}

std::string BoundaryParameterText::typeText(int type) {
    return KeywordText::describe(TYPE_ENUM, type);
}

std::string BoundaryParameterText::kindText(int kind) {
    return KeywordText::describe(KIND_ENUM, kind);
}

bool BoundaryParameterText::hasParameterGroup(int type) {
    // Looks at the type alone, so true does not promise any text: HEATCOND has rows, yet fill()
    // returns nothing for it with a kind that is in none of their sets.
    for (const Block & b : BLOCKS)
        if (b.type == type)
            return true;
    return false;
}

std::vector<std::string> BoundaryParameterText::fill(const MorBoundaryCond & cond, int type, int kind,
                                                     bool includeGround, std::vector<std::string> & errors)
{
    std::vector<std::string> lines;
    for (const Block & b : BLOCKS) {
        if (b.type != type || !inSet(b.kinds, kind, includeGround))
            continue;
        // The try block sits inside the loop, so a failing row is reported and the others are
        // still written. The value line is complete before the comment lines are added, so a
        // failure in building it leaves no comment without its value.
        try {
            const std::string keyword = KeywordList::Keyword(PARA_ENUM, b.para);
            const ZBL::Unit listed(b.unit);
            const ZBL::Parameter & own = cond.para[b.para];
            std::string valueLine;
            // The condition's own value is used only if it is named and its unit has the same base
            // unit as the row's. The slot is shared between types, so a heat coefficient in W/m2K
            // left in EXCOEFF gives way to the default when the vapor row in s/m is written. An
            // own value keeps its own unit and is not converted to the listed one.
            if (!own.name.empty() && own.IO_unit.baseUnitId() == listed.baseUnitId())
                valueLine = keyword + " = " + numberText(own.get_IO_value()) + " " + own.IO_unit.name();
            else
                valueLine = keyword + " = " + numberText(b.value) + " " + listed.name();
            // Splits the comment at '\n': the heat exchange coefficient gives two comment lines,
            // followed by its value line, which by default ends in "= 8 W/m2K".
            std::istringstream comment(b.comment);
            std::string piece;
            while (std::getline(comment, piece))
                if (!piece.empty())
                    lines.push_back(piece);
            lines.push_back(valueLine);
        }
        catch (std::exception & ex) {
            errors.push_back(std::string("ZBL exception ") + ex.what());
        }
    }
    return lines;
}

bool BoundaryParameterText::isComment(const std::string & line) {
    // Blank lines count as comments, so they are skipped and not reported as errors. A ';' makes a
    // comment only as the first character after spaces and tabs.
    const std::string::size_type first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == ';';
}

bool BoundaryParameterText::readLine(const std::string & line, ZBL::Parameter & p, int & index) {
    try {
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        // Parsing goes into a local object, so p changes only on success. index may already have
        // been overwritten when false is returned, so it must not be used then.
        ZBL::Parameter read;
        read.read(in);
        if (!KeywordList::KeywordExists(PARA_ENUM, read.name))
            return false;
        index = KeywordList::Enumeration(PARA_ENUM, read.name);
        // Callers use the index on arrays of parameters without a test of their own, so the range
        // has to be settled here.
        if (index < 0 || index >= B::NUM_BP)
            return false;
        // Stores the keyword list's own name for the index in place of the name as typed.
        read.name = KeywordList::Keyword(PARA_ENUM, index);
        p = read;
        return true;
    }
    catch (std::exception &) {
        return false;
    }
}

BoundaryParameterText::CheckResult BoundaryParameterText::check(const std::vector<std::string> & lines, int type,
                                                                int kind, bool includeGround)
{
    CheckResult r;
    // An entry whose name is still empty after the loop did not occur in the text.
    ZBL::Parameter para[B::NUM_BP];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isComment(lines[i]))
            continue;
        ZBL::Parameter p;
        int index = -1;
        if (!readLine(lines[i], p, index)) {
            r.ok = false;
            r.message = "Error parsing parameters in line " + std::to_string(i + 1);
            r.line = static_cast<int>(i);
            return r;
        }
        // A parameter given twice overwrites the earlier one, so the last line counts, as it does
        // in read().
        para[index] = p;
    }
    for (const Requirement & q : REQUIRED) {
        if (q.type != type || !inSet(q.kinds, kind, includeGround))
            continue;
        const ZBL::Parameter & p = para[q.para];
        // A missing parameter belongs to no line, so only the message is set and r.line keeps its
        // initial value. The same holds for a wrong unit below.
        if (p.name.empty()) {
            r.ok = false;
            r.message = std::string("An ") + q.text + " is required for this boundary condition.";
            return r;
        }
        // Only the dimension is tested, not the size of the number: where "m" is listed, another
        // unit of length passes too.
        if (p.IO_unit.baseUnitId() != ZBL::Unit(q.unit).baseUnitId()) {
            r.ok = false;
            r.message = std::string("Invalid or unrecognized unit for ") + q.text + " (must be convertible into " +
                        q.unit + ").";
            return r;
        }
    }
    return r;
}

void BoundaryParameterText::read(const std::vector<std::string> & lines, MorBoundaryCond & cond) {
    // Clears each slot first, so a parameter whose line was deleted from the text does not stay in
    // the condition with its old value.
    for (ZBL::Parameter & p : cond.para)
        p.clear();
    for (const std::string & line : lines) {
        if (isComment(line))
            continue;
        ZBL::Parameter p;
        int index = -1;
        // Neither type nor kind is tested here, so a known parameter is stored even if the present
        // kind does not use it.
        if (readLine(line, p, index))
            cond.para[index] = p;
    }
}

} // namespace MORVENA
