/*
 * Holds the head of a result data file as numbered parameters, a text and a "set" flag for each,
 * and converts it between "Keyword= value" text and a versioned binary form. Text goes in through
 * readQ4(), which passes each line to the parameter setters and derives units, quantity and kind
 * from the titles; write() puts the set parameters out again. serialize() emits the current binary
 * layout, while deserialize() also accepts older ones and swaps the result in only after a
 * complete read. Units travel as TUnit records inside the binary form.
 */
#include "post_processor/data/DimHeader.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "base/UnitList.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/SizedString.h"
#include "post_processor/data/TemporaryFile.h"
#include "post_processor/data/TextFileCleaning.h"
#include "post_processor/data/TitleUnits.h"

namespace {

const char * const TRIM_CHARS = " \t\r\n";

// The position in this table is the parameter number, also used for m_values, m_isSet and the
// numeric ranges in setFlagsOfKind(). Entry 0 is a placeholder, so valid numbers start at 1.
// Reordering entries would change which text a number stands for and the order of the binary form.
const char * const KEYWORDS[DimHeader::PARAMETER_COUNT + 1] = {
    "", "FileType", "Project", "Dimension", "Presentation", "DataType", "CutMode",
    "TimeMode", "TimeFormat", "IntgMode", "XTitle", "YTitle", "DatFormat", "ZTitle",
    "TTitle", "XGeometry", "XRange", "YGeometry", "YRange", "ApproximationKind",
    "Appro_Parameter", "Appro_NumParam"
};

bool validNumber(int i) { return i >= 1 && i <= DimHeader::PARAMETER_COUNT; }

/*! The unit of that name; "undefined" when the unit list does not hold it. */
ZBL::Unit unitByName(const std::string & name) {
    const ZBL::UnitData * data = ZBL::UnitList::instance().find(name);
    return data != nullptr ? ZBL::Unit(data->id) : ZBL::Unit();
}

/*! The unit of that index; "undefined" when the unit list does not hold it. */
ZBL::Unit unitByIndex(std::int64_t index) {
    // The index arrives as 64 bits so that bytes, 32-bit values and shifted indices can all be
    // range-checked before the cast to unsigned; a negative one would otherwise turn into a huge
    // index.
    if (index < 0 || index >= static_cast<std::int64_t>(ZBL::UnitList::instance().size()))
        return ZBL::Unit();
    return ZBL::Unit(static_cast<unsigned int>(index));
}

/*! One line of a version-4 head (a trailing carriage return dropped). */
bool nextLine(std::istream & in, std::string & line, int & counter) {
    if (!std::getline(in, line))
        return false;
    // kindOfQ4File() opens its stream in binary mode, where a line ending in CR LF still carries
    // the '\r' after getline. Only one is removed.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Counts only lines really read, since readQ4() returns this number as the length of the head.
    ++counter;
    return true;
}

// Declared noreturn because readInt32() and readByte() return their variable right after the check
// and must not reach that point without a value.
[[noreturn]] void throwIncomplete() {
    throw DimHeader::ReadError("Header data incomplete");
}

std::int32_t readInt32(std::istream & in) {
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throwIncomplete();
    return v;
}

unsigned char readByte(std::istream & in) {
    unsigned char v;
    if (!binary_buffer::readByte(in, v))
        throwIncomplete();
    return v;
}

} // namespace


// clear() has to come first: setFlagsOfKind() only raises flags and relies on all of them being
// down.
DimHeader::DimHeader(int kind, int geometryDirection) {
    clear();
    m_kind = kind;
    m_geometryDirection = geometryDirection;
    setFlagsOfKind(kind, geometryDirection);
}

// Members are given defined values before assign() swaps them into its temporary. The geometry
// direction is not taken over, see assign().
DimHeader::DimHeader(const DimHeader & other) {
    clear();
    assign(other);
}

// Fills a fresh header and swaps it in at the end, so an exception while copying strings leaves
// this header unchanged. The geometry direction is deliberately reset to 0 instead of copied, and
// self-assignment has the same effect. A member missing from this list would silently get its
// clear() default in every copy.
void DimHeader::assign(const DimHeader & other) {
    if (this == &other) {
        m_geometryDirection = 0;
        return;
    }
    DimHeader copy(0, 0);
    copy.m_xUnit = other.m_xUnit;
    copy.m_valueUnit = other.m_valueUnit;
    copy.m_valueBaseUnit = other.m_valueBaseUnit;
    copy.m_zUnit = other.m_zUnit;
    copy.m_tUnit = other.m_tUnit;
    copy.m_xUnitAsRead = other.m_xUnitAsRead;
    copy.m_valueUnitAsRead = other.m_valueUnitAsRead;
    copy.m_zUnitAsRead = other.m_zUnitAsRead;
    copy.m_tUnitAsRead = other.m_tUnitAsRead;
    for (int k = 0; k < 4; ++k)
        copy.m_scale[k] = other.m_scale[k];
    copy.m_kind = other.m_kind;
    for (int i = 0; i <= PARAMETER_COUNT; ++i) {
        copy.m_values[i] = other.m_values[i];
        copy.m_isSet[i] = other.m_isSet[i];
    }
    copy.m_hasFileTime = other.m_hasFileTime;
    copy.m_readFromQ4File = other.m_readFromQ4File;
    copy.m_reservedFlag = other.m_reservedFlag;
    copy.m_fileTime = other.m_fileTime;
    copy.m_approximationParameterCount = other.m_approximationParameterCount;
    copy.m_quantity = other.m_quantity;
    copy.m_reservedText1 = other.m_reservedText1;
    copy.m_reservedText2 = other.m_reservedText2;
    copy.m_fileName = other.m_fileName;
    copy.m_approximationParameters = other.m_approximationParameters;
    copy.m_geometryDirection = 0;
    copy.m_addUpMark = other.m_addUpMark;
    swap(copy);
}

// Exchanges the full state, including the geometry direction that assign() drops. assign() and
// deserialize() both finish through here, so a new member needs a line here as well as in clear()
// and assign(); otherwise its new value would be lost with the temporary.
void DimHeader::swap(DimHeader & other) {
    std::swap(m_xUnit, other.m_xUnit);
    std::swap(m_valueUnit, other.m_valueUnit);
    std::swap(m_valueBaseUnit, other.m_valueBaseUnit);
    std::swap(m_zUnit, other.m_zUnit);
    std::swap(m_tUnit, other.m_tUnit);
    std::swap(m_xUnitAsRead, other.m_xUnitAsRead);
    std::swap(m_valueUnitAsRead, other.m_valueUnitAsRead);
    std::swap(m_zUnitAsRead, other.m_zUnitAsRead);
    std::swap(m_tUnitAsRead, other.m_tUnitAsRead);
    for (int k = 0; k < 4; ++k)
        std::swap(m_scale[k], other.m_scale[k]);
    std::swap(m_kind, other.m_kind);
    for (int i = 0; i <= PARAMETER_COUNT; ++i) {
        m_values[i].swap(other.m_values[i]);
        std::swap(m_isSet[i], other.m_isSet[i]);
    }
    std::swap(m_hasFileTime, other.m_hasFileTime);
    std::swap(m_readFromQ4File, other.m_readFromQ4File);
    std::swap(m_reservedFlag, other.m_reservedFlag);
    std::swap(m_fileTime, other.m_fileTime);
    std::swap(m_approximationParameterCount, other.m_approximationParameterCount);
    m_quantity.swap(other.m_quantity);
    m_reservedText1.swap(other.m_reservedText1);
    m_reservedText2.swap(other.m_reservedText2);
    m_fileName.swap(other.m_fileName);
    m_approximationParameters.swap(other.m_approximationParameters);
    std::swap(m_geometryDirection, other.m_geometryDirection);
    std::swap(m_addUpMark, other.m_addUpMark);
}

// Sets the defaults that the constructors build on. The scales start at 1.0, the value
// deserializeBody() also expects when it tests the layout of versions 3 and 4, and the reserved
// flag starts as true.
void DimHeader::clear() {
    m_xUnit = m_valueUnit = m_valueBaseUnit = m_zUnit = m_tUnit = ZBL::Unit();
    m_xUnitAsRead = m_valueUnitAsRead = m_zUnitAsRead = m_tUnitAsRead = ZBL::Unit();
    for (int k = 0; k < 4; ++k)
        m_scale[k] = 1.0;
    m_kind = 0;
    for (int i = 0; i <= PARAMETER_COUNT; ++i) {
        m_values[i].clear();
        m_isSet[i] = false;
    }
    m_hasFileTime = false;
    m_readFromQ4File = false;
    m_reservedFlag = true;
    m_fileTime = 0;
    m_approximationParameterCount = 0;
    m_quantity.clear();
    m_reservedText1.clear();
    m_reservedText2.clear();
    m_fileName.clear();
    m_approximationParameters.clear();
    m_geometryDirection = 0;
    m_addUpMark = 0;
}

// Raises the flags of the parameters a kind of head uses, by their position in KEYWORDS, and never
// lowers one. For kind 2 with direction 1 these are 1 to 13 plus 15 and 16: everything up to
// ZTitle, then XGeometry and XRange. TTitle (14) stays down, which is how write() tells a profile
// from a field.
void DimHeader::setFlagsOfKind(int kind, int geometryDirection) {
    auto flag = [this](int from, int to) {
        for (int i = from; i <= to; ++i)
            m_isSet[i] = true;
    };
    if (kind != 0)
        flag(1, 11);
    if (kind == 2)
        flag(12, 13);
    if (kind == 5)
        flag(19, 20);
    if (kind == 3 || kind == 6)
        flag(12, 18);
    if (geometryDirection == 1)
        flag(15, 16);
    if (geometryDirection == 2)
        flag(17, 18);
}

// --- parameters ---

const std::string & DimHeader::keyword(int i) {
    // Built once and kept for the life of the program, so the returned reference stays valid. A
    // number out of range gets a reference to an empty string.
    static const std::vector<std::string> keywords(KEYWORDS, KEYWORDS + PARAMETER_COUNT + 1);
    static const std::string none;
    return validNumber(i) ? keywords[i] : none;
}

std::string DimHeader::value(int i) const {
    return validNumber(i) ? m_values[i] : std::string();
}

bool DimHeader::isSet(int i) const {
    return validNumber(i) && m_isSet[i];
}

// Stores one parameter and updates what depends on it: the approximation count and the quantity.
// With split, the text must be a whole line whose part before the first "=" equals the keyword
// exactly, blanks and case included; otherwise nothing is changed. Without split, the text is
// stored as it stands.
bool DimHeader::setParameter(int i, const std::string & text, bool split) {
    if (!validNumber(i))
        return false;
    std::string value = text;
    if (split) {
        const std::string::size_type e = text.find('=');
        const std::string prefix = e == std::string::npos ? std::string() : text.substr(0, e);
        // Also turns away a line without "=": its prefix is empty, and no valid number has an
        // empty keyword. So e + 1 below is only computed from a real position.
        if (prefix != keyword(i))
            return false;
        value = ZBL::trim_copy(text.substr(e + 1), TRIM_CHARS);
    }
    m_values[i] = value;
    m_isSet[i] = true;
    // The count is kept as a number too, because it drives the loops in readTimeSeriesHead(),
    // write() and serialize(). Text that is no number makes the call fail, though the text itself
    // is already stored.
    if (i == APPRO_NUM_PARAM) {
        try {
            m_approximationParameterCount = ZBL::string2val<int>(ZBL::trim_copy(value, TRIM_CHARS));
        }
        catch (ZBL::Exception &) {
            return false;
        }
    }
    if (i == Y_TITLE)
        quantityFromTitle(text, m_quantity);
    return true;
}

bool DimHeader::setParameterLine(int i, const std::string & line) {
    return setParameter(i, line, true);
}

// Finds the parameter by its keyword and returns its number, or 0 when no keyword matches or the
// approximation count is not a number. The head readers compare the result with the number they
// expect, which is how they enforce the order of lines. For "ZTitle=  abc" the value "abc" is
// stored and 13 returned.
int DimHeader::setParameterFromLine(const std::string & line) {
    const std::string::size_type e = line.find('=');
    const std::string prefix = e == std::string::npos ? std::string() : line.substr(0, e);
    for (int n = 1; n <= PARAMETER_COUNT; ++n) {
        if (prefix != keyword(n))
            continue;
        const std::string value = ZBL::trim_copy(line.substr(e + 1), TRIM_CHARS);
        m_values[n] = value;
        if (n == APPRO_NUM_PARAM) {
            try {
                m_approximationParameterCount = ZBL::string2val<int>(value);
            }
            catch (ZBL::Exception &) {
                return 0;
            }
        }
        if (n == Y_TITLE)
            quantityFromTitle(line, m_quantity);
        m_isSet[n] = true;
        return n;
    }
    return 0;
}

// Removes only the text and the flag; the quantity, units and approximation list derived from the
// parameter stay as they are.
bool DimHeader::clearParameter(int i) {
    if (!validNumber(i))
        return false;
    m_values[i].clear();
    m_isSet[i] = false;
    return true;
}

// Copies the text only, and only between parameters set on both sides, so it never adds a
// parameter to this header. Units, quantity and approximation count are not derived anew.
bool DimHeader::copyParameter(const DimHeader & source, int from, int to) {
    if (!isSet(to) || !source.isSet(from))
        return false;
    m_values[to] = source.m_values[from];
    return true;
}

// --- units ---

void DimHeader::setValueUnit(const ZBL::Unit & u) {
    // The base unit is kept in step with the value unit; each place that changes m_valueUnit on
    // its own has to do the same.
    m_valueUnit = u;
    m_valueBaseUnit = u.baseUnit();
}

// Derives the units from the stored titles and tells whether the header has all it needs. The x
// and value units are required in any case, those of z and t only when their titles are set. A
// title without a unit leaves the present unit alone, so a unit set earlier still counts.
bool DimHeader::unitsFromParameters() {
    struct Slot { int parameter; ZBL::Unit * unit; ZBL::Unit * asRead; };
    const Slot slots[] = {
        {X_TITLE, &m_xUnit, &m_xUnitAsRead},
        {Y_TITLE, &m_valueUnit, &m_valueUnitAsRead},
        {Z_TITLE, &m_zUnit, &m_zUnitAsRead},
        {T_TITLE, &m_tUnit, &m_tUnitAsRead},
    };
    for (const Slot & s : slots) {
        std::string text;
        if (!unitFromTitle(m_values[s.parameter], text))
            continue;
        // A known unit that already bears this name is kept, and with it the as-read unit, which
        // may differ from it.
        if (s.unit->id() != 0 && s.unit->name() == text)
            continue;
        *s.unit = unitByName(text);
        *s.asRead = *s.unit;
        if (s.unit == &m_valueUnit)
            m_valueBaseUnit = m_valueUnit.baseUnit();
    }
    bool ok = m_xUnit.id() != 0 && m_valueUnit.id() != 0;
    if (isSet(Z_TITLE))
        ok = ok && m_zUnit.id() != 0;
    if (isSet(T_TITLE))
        ok = ok && m_tUnit.id() != 0;
    return ok;
}

// Looks up the unit named in a title line and stores it both as current and as read. A line
// without a unit changes nothing; a name the unit list does not hold sets both to "undefined".
void DimHeader::setUnitFromTitleLine(const std::string & line, ZBL::Unit & unit, ZBL::Unit & asRead,
                                     bool isValueUnit)
{
    std::string text;
    if (!unitFromTitle(line, text))
        return;
    // Titles may spell the square root as "s05", while the lookup needs the form "sqrt(s)". The
    // replacement must precede unitByName(), or such a unit would come out as undefined.
    text = ZBL::replace_string(text, "s05", "sqrt(s)");
    unit = unitByName(text);
    asRead = unit;
    // Works because callers that pass true hand in m_valueUnit itself as the unit, so it has its
    // new value by now.
    if (isValueUnit)
        m_valueBaseUnit = m_valueUnit.baseUnit();
}

// --- source file ---

void DimHeader::setFileTime(const std::string & fileName) {
    // The time is narrowed to 32 bits, the width the binary form stores. Zero counts as "no time".
    m_fileTime = static_cast<std::int32_t>(ZBL::Path(fileName).lastWriteTime());
    m_hasFileTime = m_fileTime != 0;
}

// --- approximation ---

void DimHeader::setApproximationParameters(const ApproximationParameterList & list) {
    m_approximationParameterCount = static_cast<std::int32_t>(list.size());
    m_approximationParameters.clear();
    // The reader splits an entry at its "=": a name without one (however
    // it came into the list) gets it, so that the file opens again.
    for (const TApproximationParamStruct & p : list) {
        // Both "a" and "a=" become " a= " followed by the number, so the mark is never doubled.
        const bool marked = !p.name.empty() && p.name.back() == '=';
        m_approximationParameters.push_back(" " + p.name + (marked ? " " : "= ") + ZBL::val2string(p.value));
    }
}

// Splits the stored entries into name and number. Without entries it returns false and leaves the
// list untouched; if one number cannot be read, it returns false with the list emptied, so a
// caller never sees part of a list.
bool DimHeader::approximationParameters(ApproximationParameterList & list) const {
    if (m_approximationParameters.empty())
        return false;
    list.clear();
    for (const std::string & entry : m_approximationParameters) {
        const std::string::size_type e = entry.find('=');
        TApproximationParamStruct p;
        // The name keeps its "=" (as the models name their parameters,
        // "a="), so that a list read back is the list written and writes
        // again as it was read.
        p.name = ZBL::trim_copy(e == std::string::npos ? entry : entry.substr(0, e + 1), TRIM_CHARS);
        const std::string number = e == std::string::npos ? std::string() : entry.substr(e + 1);
        try {
            p.value = ZBL::string2val<double>(ZBL::trim_copy(number, TRIM_CHARS));
        }
        catch (ZBL::Exception &) {
            list.clear();
            return false;
        }
        list.push_back(p);
    }
    return true;
}

// Model number 0 stands for "not recognised". The output is written even then, but stays untouched
// when no approximation kind is set.
bool DimHeader::approximationModel(int & model) const {
    if (!isSet(APPROXIMATION_KIND))
        return false;
    model = approximationModelNumber(m_values[APPROXIMATION_KIND]);
    return model != 0;
}

// --- version-4 heads ---

int DimHeader::readQ4(std::istream & in, const std::string & fileName) {
    // Returns the number of lines the head takes, leading comment lines included, or 0 if it is
    // not a valid head. Kind 0 is set first, and the branch readers replace it once they know
    // more.
    m_kind = 0;
    m_fileName = fileName;
    m_readFromQ4File = true;
    int counter = 0;
    std::string line;
    if (!in || !nextLine(in, line, counter))
        return 0;
    // Comment lines before the "FileType" line are skipped (and counted).
    while (!setParameterLine(FILE_TYPE, line))
        if (!nextLine(in, line, counter))
            return 0;
    // These lines are mandatory and must come in exactly the order of their numbers; a missing,
    // extra or swapped line ends the reading.
    for (int n = PROJECT; n <= INTG_MODE; ++n)
        if (!nextLine(in, line, counter) || setParameterFromLine(line) != n)
            return 0;
    if (!nextLine(in, line, counter))
        return 0;
    bool ok = false;
    // The line after the common part decides the branch: XTitle at once means a time series or an
    // approximation, DatFormat a profile or a field.
    switch (setParameterFromLine(line)) {
        case X_TITLE:
            setUnitFromTitleLine(line, m_xUnit, m_xUnitAsRead, false);
            readTimeSeriesHead(in, counter, ok);
            break;
        case DAT_FORMAT:
            readProfileOrFieldHead(in, counter, ok);
            break;
        default:
            break;
    }
    return ok ? counter : 0;
}

// Reads on from the XTitle line. Without leading comments, FileType, the eight lines from Project
// to IntgMode, XTitle and YTitle give a count of 11. An approximation with two parameters adds its
// kind, its count and two parameter lines, giving 15 and kind 5 instead of 1.
void DimHeader::readTimeSeriesHead(std::istream & in, int & counter, bool & ok) {
    m_kind = 1;
    std::string line;
    if (!nextLine(in, line, counter) || setParameterFromLine(line) != Y_TITLE)
        return;
    std::string quantity, unit;
    if (splitTitle(line, quantity, unit))
        m_quantity = quantity;
    setUnitFromTitleLine(line, m_valueUnit, m_valueUnitAsRead, true);

    // Whether an approximation follows shows only in the next line, so the position is saved and
    // the line counted in a separate probe. The real counter moves on only if the line belongs to
    // the head.
    const std::istream::pos_type mark = in.tellg();
    int probe = counter;
    if (!nextLine(in, line, probe) || setParameterFromLine(line) != APPROXIMATION_KIND) {
        // Not an approximation: that line belongs to the body.
        in.clear();
        // The stream may have hit its end on the probe, and seeking back needs the error state
        // cleared first.
        in.seekg(mark);
        ok = true;
        return;
    }
    counter = probe;
    m_kind = 5;
    if (!nextLine(in, line, counter) || setParameterFromLine(line) != APPRO_NUM_PARAM)
        return;
    // Each parameter line overwrites the same slot in m_values, so the entries are gathered here
    // one by one. Fewer lines than the count announces leave ok false.
    m_approximationParameters.clear();
    for (std::int32_t k = 0; k < m_approximationParameterCount; ++k) {
        if (!nextLine(in, line, counter) || setParameterFromLine(line) != APPRO_PARAMETER)
            return;
        m_approximationParameters.push_back(m_values[APPRO_PARAMETER]);
    }
    ok = true;
}

// Reads on from the DatFormat line. XTitle next means a profile, TTitle a field, and anything else
// leaves ok false.
void DimHeader::readProfileOrFieldHead(std::istream & in, int & counter, bool & ok) {
    std::string line;
    auto expect = [&](int n) { return nextLine(in, line, counter) && setParameterFromLine(line) == n; };
    // XTitle (already read), YTitle and ZTitle: units and the quantity.
    auto axisTitles = [&]() {
        setUnitFromTitleLine(line, m_xUnit, m_xUnitAsRead, false);
        if (!expect(Y_TITLE))
            return false;
        setUnitFromTitleLine(line, m_valueUnit, m_valueUnitAsRead, true);
        if (!expect(Z_TITLE))
            return false;
        std::string quantity, unit;
        // Here the quantity comes from ZTitle and replaces the one taken from YTitle when that
        // line was stored.
        if (splitTitle(line, quantity, unit))
            m_quantity = quantity;
        setUnitFromTitleLine(line, m_zUnit, m_zUnitAsRead, false);
        return true;
    };
    if (!nextLine(in, line, counter))
        return;
    const int next = setParameterFromLine(line);
    if (next == X_TITLE) {
        // A profile.
        if (!axisTitles())
            return;
        // A profile may end right after ZTitle; the head is then complete, with kind 0.
        if (!nextLine(in, line, counter)) {
            ok = true;
            return;
        }
        const int geometry = setParameterFromLine(line);
        if (geometry == X_GEOMETRY) {
            m_geometryDirection = 1;
            m_kind = 2;
            ok = expect(X_RANGE);
        }
        else if (geometry == Y_GEOMETRY) {
            m_geometryDirection = 2;
            m_kind = 2;
            ok = expect(Y_RANGE);
        }
        else {
            ok = true;      // a head without geometry: kind 0
        }
    }
    else if (next == T_TITLE) {
        // A field.
        setUnitFromTitleLine(line, m_tUnit, m_tUnitAsRead, false);
        // Format and data type must match as a pair, since RECTANGLES with VECTOR, for example,
        // leaves the kind at 0. The head can still be read as valid, so the kind has to be checked
        // separately.
        if (m_values[DAT_FORMAT] == "RECTANGLES" && m_values[DATA_TYPE] == "SCALAR")
            m_kind = 3;
        else if (m_values[DAT_FORMAT] == "TRIPLETS" && m_values[DATA_TYPE] == "VECTOR")
            m_kind = 6;
        if (!expect(X_TITLE) || !axisTitles())
            return;
        // Unlike a profile, a field needs both geometries with their ranges, in this order.
        ok = expect(X_GEOMETRY) && expect(X_RANGE) && expect(Y_GEOMETRY) && expect(Y_RANGE);
    }
}

// Writes the set parameters in the order readQ4() expects, which differs from their numbering:
// TTitle comes before XTitle, for example. Returns false only when XTitle and DatFormat are set
// but neither TTitle nor a geometry is. The result speaks of the head alone; the state of the
// stream is the caller's to check.
bool DimHeader::write(std::ostream & out) const {
    auto line = [&](int i) {
        const char * separator = (i == APPROXIMATION_KIND || i == APPRO_NUM_PARAM || i == APPRO_PARAMETER) ? "= " : "=  ";
        out << keyword(i) << separator << m_values[i] << '\n';
    };
    auto lineIfSet = [&](int i) {
        if (m_isSet[i])
            line(i);
    };
    for (int i = FILE_TYPE; i <= INTG_MODE; ++i)
        lineIfSet(i);
    // XTitle without DatFormat marks a time series or an approximation, the same distinction
    // readQ4() makes by the line after IntgMode.
    if (m_isSet[X_TITLE] && !m_isSet[DAT_FORMAT]) {
        lineIfSet(X_TITLE);
        lineIfSet(Y_TITLE);
        if (m_isSet[APPROXIMATION_KIND]) {
            line(APPROXIMATION_KIND);
            lineIfSet(APPRO_NUM_PARAM);
            for (std::int32_t k = 0; k < m_approximationParameterCount; ++k) {
                // As many lines are written as the count says, with blank entries if the list is
                // shorter, because the reader consumes exactly that many.
                const std::string entry = k < static_cast<std::int32_t>(m_approximationParameters.size())
                                        ? m_approximationParameters[k] : std::string();
                out << keyword(APPRO_PARAMETER) << "= " << entry << '\n';
            }
        }
        return true;
    }
    lineIfSet(DAT_FORMAT);
    if (!m_isSet[X_TITLE] || m_isSet[T_TITLE]) {
        for (int i : {T_TITLE, X_TITLE, Y_TITLE, Z_TITLE, X_GEOMETRY, X_RANGE, Y_GEOMETRY, Y_RANGE})
            lineIfSet(i);
        return true;
    }
    line(X_TITLE);
    lineIfSet(Y_TITLE);
    lineIfSet(Z_TITLE);
    // A profile has a single geometry; if both are set, x wins.
    if (m_isSet[X_GEOMETRY]) {
        line(X_GEOMETRY);
        lineIfSet(X_RANGE);
    }
    else if (m_isSet[Y_GEOMETRY]) {
        line(Y_GEOMETRY);
        lineIfSet(Y_RANGE);
    }
    else {
        return false;
    }
    return true;
}

int DimHeader::kindOfQ4File(const std::string & fileName) {
    std::string quantity;
    return kindOfQ4File(fileName, quantity);
}

int DimHeader::kindOfQ4File(const std::string & fileName, std::string & quantity) {
    bool isResult = false;
    return kindOfQ4File(fileName, quantity, isResult);
}

// Reads the head from a cleaned copy of the file. A result of 0 can mean a failure or a head of
// kind 0, and isResult tells the two apart. The quantity is only changed on success.
int DimHeader::kindOfQ4File(const std::string & fileName, std::string & quantity, bool & isResult) {
    isResult = false;
    try {
        TemporaryFile copy("morvena_head");
        if (cleanTextFile(fileName, copy.path(), 25, 4096) == 0)
            return 0;
        std::ifstream in(copy.path(), std::ios::binary);
        DimHeader header;
        if (header.readQ4(in, fileName) == 0)
            return 0;
        isResult = true;
        quantity = header.quantity();
        return header.outputType();
    }
    catch (std::runtime_error &) {
        return 0;       // no temporary file could be made
    }
}

// --- binary form ---

void DimHeader::serialize(std::ostream & out) const {
    binary_buffer::writeInt32(out, VERSION);
    for (int i = 1; i <= PARAMETER_COUNT; ++i) {
        // Parameter lines repeat, so they follow as a counted list instead of a single value.
        if (i == APPRO_PARAMETER)
            continue;
        binary_buffer::writeByte(out, m_isSet[i] ? 1 : 0);
        writeSizedString(out, keyword(i), false);
        writeSizedString(out, m_values[i], false);
    }
    if (m_isSet[APPROXIMATION_KIND]) {
        writeSizedString(out, keyword(APPRO_PARAMETER), false);
        // The reader rejects a negative count, so it is written as zero. Entries missing from the
        // list are filled with empty strings to match the count.
        const std::int32_t count = std::max<std::int32_t>(0, m_approximationParameterCount);
        binary_buffer::writeInt32(out, count);
        for (std::int32_t k = 0; k < count; ++k)
            writeSizedString(out, k < static_cast<std::int32_t>(m_approximationParameters.size())
                                  ? m_approximationParameters[k] : std::string(), false);
    }
    binary_buffer::writeInt32(out, m_fileTime);
    binary_buffer::writeByte(out, static_cast<unsigned char>(m_kind));
    for (const ZBL::Unit * u : {&m_xUnit, &m_valueUnit, &m_zUnit, &m_tUnit,
                                &m_xUnitAsRead, &m_valueUnitAsRead, &m_zUnitAsRead, &m_tUnitAsRead})
        TUnit::Write(*u, out);
    for (int k = 0; k < 4; ++k)
        binary_buffer::writeDouble(out, m_scale[k]);
    writeSizedString(out, m_reservedText2, false);
    writeSizedString(out, m_reservedText1, false);
    writeSizedString(out, m_fileName.absolutePath().str(), false);
    binary_buffer::writeByte(out, m_readFromQ4File ? 1 : 0);
    binary_buffer::writeByte(out, m_reservedFlag ? 1 : 0);
    writeSizedString(out, m_quantity, false);
}

void DimHeader::deserialize(std::istream & in, int bufferVersion) {
    std::int32_t version = 0;
    // Buffers older than 320 carry no header version at all; they are read as version 0.
    if (bufferVersion >= 320) {
        version = readInt32(in);
        if (version < 0 || version > VERSION)
            throw ReadError("Unknown header version " + std::to_string(version));
    }
    // Read into a copy, so that a damaged form leaves this header as it was.
    DimHeader h(*this);
    // Copying resets the geometry direction and the form does not contain it, so it has to be
    // carried over by hand before the swap.
    h.m_geometryDirection = m_geometryDirection;
    h.deserializeBody(in, version);
    swap(h);
}

// Reads all layouts up to the current one. Strings are terminated before version 10; approximation
// data starts with version 2, the names and flags at the end with 4, the quantity with 7 and the
// 32-bit file time with 9. Any short read throws, which is harmless to the caller's header because
// deserialize() runs this on a copy.
void DimHeader::deserializeBody(std::istream & in, std::int32_t version) {
    const bool terminated = version < 10;
    std::string text;
    for (int i = 1; i <= PARAMETER_COUNT; ++i) {
        if (i == APPRO_PARAMETER)
            continue;
        if ((i == APPROXIMATION_KIND || i == APPRO_NUM_PARAM) && version <= 1)
            continue;
        m_isSet[i] = readByte(in) != 0;
        readSizedString(text, in, terminated);          // the keyword, fixed by the number
        readSizedString(m_values[i], in, terminated);
    }
    if (m_isSet[APPROXIMATION_KIND]) {
        readSizedString(text, in, terminated);
        // The count is checked in both directions before the loop, so a damaged number cannot make
        // the list grow without limit.
        const std::int32_t count = readInt32(in);
        if (count > maxApproximationParameterCount())
            throw ReadError("Too many approximation parameters");
        if (count < 0)
            throw ReadError("Invalid number of approximation parameters");
        m_approximationParameters.clear();
        for (std::int32_t k = 0; k < count; ++k) {
            readSizedString(text, in, terminated);
            m_approximationParameters.push_back(text);
        }
        m_approximationParameterCount = count;
        // Leaves the last entry in the parameter slot, as reading a text head does.
        if (!m_approximationParameters.empty())
            m_values[APPRO_PARAMETER] = m_approximationParameters.back();
    }
    if (version >= 9) {
        m_fileTime = readInt32(in);
        m_hasFileTime = true;
    }
    else {
        // Older forms have eight bytes in this place; they are skipped to keep the following
        // fields aligned, and the header counts as having no file time.
        char skipped[8];
        if (!in.read(skipped, 8))
            throwIncomplete();
        m_fileTime = 0;
        m_hasFileTime = false;
    }
    m_kind = readByte(in);
    if (version <= 1)
        return;

    ZBL::Unit * const units[8] = {&m_xUnit, &m_valueUnit, &m_zUnit, &m_tUnit,
                                  &m_xUnitAsRead, &m_valueUnitAsRead, &m_zUnitAsRead, &m_tUnitAsRead};
    auto readScales = [&](double (&scale)[4]) {
        for (int k = 0; k < 4; ++k)
            if (!binary_buffer::readDouble(in, scale[k]))
                return false;
        return true;
    };
    // Remembered because versions 3 and 4 may have to be read a second time from here.
    const std::istream::pos_type mark = in.tellg();
    if (version == 3 || version == 4) {
        // The unit list of those versions lacked its two first entries.
        ZBL::Unit read[8];
        double scale[4];
        // The number alone does not settle the layout, so the data is tested: eight indices within
        // the unit list followed by four scales of exactly 1.0. Results stay in local variables
        // until the test has passed.
        bool plausible = true;
        for (int k = 0; k < 8 && plausible; ++k) {
            std::int32_t index;
            if (!binary_buffer::readInt32(in, index)) {
                plausible = false;
                break;
            }
            // A stored index 5 thus means entry 7 of today's list, and a negative one becomes 0.
            // The 64-bit sum cannot overflow near the upper end of the 32-bit range.
            const std::int64_t mapped = index < 0 ? 0 : static_cast<std::int64_t>(index) + 2;
            if (mapped >= static_cast<std::int64_t>(ZBL::UnitList::instance().size()))
                plausible = false;
            else
                read[k] = ZBL::Unit(static_cast<unsigned int>(mapped));
        }
        plausible = plausible && readScales(scale);
        for (int k = 0; k < 4 && plausible; ++k)
            plausible = scale[k] == 1.0;
        if (plausible) {
            for (int k = 0; k < 8; ++k)
                *units[k] = read[k];
            for (int k = 0; k < 4; ++k)
                m_scale[k] = scale[k];
        }
        else {
            // Written by version 5 under an older number: read it as such.
            in.clear();
            in.seekg(mark);
            // The new number also steers the checks below: units are read as one-byte records,
            // then the scales, then the names and flags, even if the form said 3.
            version = 5;
        }
    }
    if (version == 2) {
        for (int k = 0; k < 8; ++k)
            *units[k] = unitByIndex(readInt32(in));
    }
    else if (version >= 5) {
        // Version 5 stores a unit as a one-byte index, later ones by name, which keeps its meaning
        // when the unit list changes.
        for (int k = 0; k < 8; ++k)
            TUnit::Read(*units[k], in, version == 5 ? 1 : 2);
    }
    // For versions 3 and 4 the scales were already taken during the test above, so reading them
    // here would run into the next field.
    if (version == 2 || version >= 5)
        if (!readScales(m_scale))
            throwIncomplete();
    // The base unit is not stored, so it is derived once the value unit is final.
    m_valueBaseUnit = m_valueUnit.baseUnit();

    if (version >= 4) {
        const bool term = version < 10;
        readSizedString(m_reservedText2, in, term);
        readSizedString(m_reservedText1, in, term);
        readSizedString(text, in, term);
        m_fileName = text;
        m_readFromQ4File = readByte(in) != 0;
        m_reservedFlag = readByte(in) != 0;
    }
    if (version >= 7)
        readSizedString(m_quantity, in, terminated);
}

// --- unit records ---

void TUnit::Read(ZBL::Unit & unit, std::istream & in, int recordVersion) {
    const DimHeader::ReadError damaged("[TUnit::Read] damaged unit record!");
    switch (recordVersion) {
        case 0: {
            std::int32_t index;
            if (!binary_buffer::readInt32(in, index))
                throw damaged;
            unit = unitByIndex(index);
            return;
        }
        case 1: {
            unsigned char index;
            if (!binary_buffer::readByte(in, index))
                throw damaged;
            unit = unitByIndex(index);
            return;
        }
        case 2:
        case 3: {
            const std::int32_t MAX_NAME = 1000;
            std::int32_t n;
            // The length is checked before the string is allocated, so a damaged record cannot ask
            // for a huge buffer. Zero is allowed and leads to a lookup of the empty name.
            if (!binary_buffer::readInt32(in, n) || n < 0 || n > MAX_NAME || !binary_buffer::countFits(in, n, 1))
                throw damaged;
            std::string name(static_cast<std::size_t>(n), '\0');
            if (n > 0 && !in.read(&name[0], n))
                throw damaged;
            unit = unitByName(name);
            return;
        }
        default:
            throw std::runtime_error("[TUnit::Read] wrong unit version!");
    }
}

// Writes record form 2: the length as 32 bits, then the bytes without a terminator. Read() refuses
// names longer than 1000 bytes.
void TUnit::Write(const ZBL::Unit & unit, std::ostream & out) {
    const std::string & name = unit.name();
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(name.size()));
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
}
