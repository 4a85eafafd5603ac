/*
 * Turns a definition text into an indexed list of units and converts values between units of the
 * same group. read() parses the text, creates the records and, once all of it is accepted, fills
 * the two lookup tables that point to those records. For a conversion, relate_units() reduces the
 * pair of units to one operation and one factor, and convert() applies them. Square-root and
 * logarithmic units branch off to convert_special(), which goes through the base unit and calls
 * convert() again for an ordinary side.
 */
#include "base/UnitList.h"

#include <set>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitConversions.h"

namespace ZBL {

// The groups in this order give every unit its index (0 = "undefined",
// 248 = "m2/m3", 249 = "mm/mK"). Binary files store these indices: append,
// never reorder. A group whose head is "+" and an earlier base unit adds its
// units to that unit's group (at the end of the list, so that no index
// moves): "mm/mK", the default unit of the thermal expansion coefficients,
// is 1e-3 1/K. The token "mm/mK" after "-" is part of the historic text; it
// ends that group without defining a unit.
const char * const DEFAULT_UNITS =
    "undefined; "
    "m * 1000 mm * 100 cm * 10 dm; "
    "m2 * 1000000 mm2 * 10000 cm2 * 100 dm2; "
    "m3 * 1000000000 mm3 * 1000000 cm3 * 1000 dm3; "
    "s / 60 min / 3600 h / 86400 d / 31536000 a % 0 sqrt(s) % 0 sqrt(h) * 1000 ms; "
    "s/s / 60 min/s / 3600 h/s / 86400 d/s / 31536000 a/s; "
    "m/s * 100 cm/s * 360000 cm/h * 8640000 cm/d; "
    "m2/s * 10000 cm2/s * 3600 m2/h * 36000000 cm2/h; "
    "m/s2; "
    "s/m * 1 kg/m2sPa; "
    "s2/m2; "
    "kg * 1000 g * 1000000 mg; "
    "kg/ms; "
    "kg/s * 3600 kg/h * 86400 kg/d * 86400000 g/d * 3.1536e10 g/a * 1000000 mg/s * 1000000000 µg/s; "
    "kg/m2 / 100 kg/dm2 * 10 g/dm2 / 10 g/cm2 * 1000000 mg/m2; "
    "kg/m2s * 1000 g/m2s * 3600000 g/m2h * 86400000 g/m2d * 3600 kg/m2h * 1000000 mg/m2s * 1000000000 µg/m2s * 3600000000 mg/m2h * 3.6e12 µg/m2h; "
    "kg/m3 / 1000 kg/dm3 * 1 g/dm3 / 1000 g/cm3 * 1000 g/m3 * 1000000 mg/m3 * 1000000000 µg/m3 % 0 log(kg/m3) % 0 log(g/m3) % 0 log(mg/m3) % 0 log(µg/m3); "
    "kg/m3s * 1000 g/m3s * 3600000 g/m3h * 3600 kg/m3h * 1000000 mg/m3s * 1000000000 µg/m3s * 3600000000 mg/m3h * 3.6e12 µg/m3h; "
    "kg/m * 1000 g/m * 1 g/mm / 1000 kg/mm; "
    "kg/kg * 1000 g/kg * 1000000 mg/kg; "
    "J / 1000 kJ / 1000000 MJ / 3600000000 MWh / 3600000 kWh / 3600 Wh; "
    "J/m2 / 1000 kJ/m2 / 1000000 MJ/m2 / 1000000000 GJ/m2 / 100 J/dm2 / 10000 J/cm2 / 3600000 kWh/m2; "
    "J/m3 * 1 Ws/m3 / 1000 kJ/m3 / 1000000 MJ/m3 / 1000000000 GJ/m3 / 1000 J/dm3 / 1000000 J/cm3 / 3600000 kWh/m3; "
    "J/m3s / 1000 kJ/m3s / 1000000 MJ/m3s / 1000 J/dm3s / 1000000 J/cm3s * 3600 J/m3h * 1 W/m3 / 1000 kW/m3 / 1000000 MW/m3 / 1000 W/dm3 / 1000000 W/cm3 / 1000000000 W/mm3; "
    "J/m3K / 1000 kJ/m3K; "
    "J/s * 3600 J/h * 86400 J/d * 86.4 kJ/d * 1 W / 1000 kW / 1000000 MW * 1 Nm/s; "
    "J/kg / 1000 kJ/kg; "
    "J/kgK / 1000 kJ/kgK * 1 Ws/kgK / 1000 J/gK / 1000 Ws/gK; "
    "J/K / 1000 kJ/K; "
    "J/m2s * 1 W/m2 / 1000 kW/m2 / 1000000 MW/m2 / 100 W/dm2 / 10000 W/cm2; "
    "W/mK / 1000 kW/mK; "
    "W/m2K; "
    "W/m2K2; "
    "W/mK2; "
    "l/m2s * 3600 l/m2h * 86400 l/m2d * 86400 mm/d * 3600 mm/h; "
    "l/m3s * 3600 l/m3h; "
    "m3/m2s * 3600 m3/m2h * 1000 dm3/m2s * 3600000 dm3/m2h; "
    "m3/m2sPa * 3600 m3/m2hPa; "
    "m3/s * 3600 m3/h * 1000 dm3/s * 3600000 dm3/h; "
    "m3/m3 * 100 Vol%; "
    "m3/m3d * 100 Vol%/d; "
    "--- * 100 % * 1 1 * 10 1/10 * 8 1/8; "
    "---/d * 100 %/d; "
    "K - 273.15 C; "
    "1/K; "
    "K/m; "
    "m2s/kg; "
    "Pa / 100 hPa / 1000 kPa * 1e-05 Bar * 0.000145038 PSI * 0.00750062 Torr; "
    "1/Pa; "
    "Pa/m / 1000 kPa/m; "
    "Lux / 1000 kLux; "
    "Rad * 57.2958 Deg; "
    "m2/kg; "
    "m2K/W; "
    "1/m / 100 1/cm; "
    "logcm; "
    "logm; "
    "logPa; "
    "K/Pa; "
    "mol/kg / 1000 mol/g; "
    "kg/mol * 1000 g/mol; "
    "J/mol / 1000 kJ/mol; "
    "kg/m2s05 * 60 kg/m2h05; "
    "1/logcm; "
    "mol/m3 / 1000 mol/ltr / 1000 mol/dm3 / 1000000 mol/cm3; "
    "mol * 1000 mmol; "
    "- mm/mK; "
    "mm/m; "
    "m3m/m3m * 1000 m3mm/m3m; "
    "kg/m3sK * 1000 g/m3sK * 3600000 g/m3hK * 3600 kg/m3hK * 1000000 mg/m3sK * 1000000000 µg/m3sK * 3600000000 mg/m3hK * 3.6e12 µg/m3hK; "
    "1/s * 60 1/min * 3600 1/h; "
    "W/m2s * 3600 W/m2h / 1000 kW/m2s / 1000000 MW/m2s / 100 W/dm2s / 10000 W/cm2s; "
    "Person/m2; "
    "W/Person / 1000 kW/Person; "
    "W/K; "
    "kWh/m2a; "
    "kWh/a; "
    "m2/m3; "
    "+1/K * 1000 mm/mK;";


namespace {

/*! Splits a group of the definition text at runs of blanks and tabs. */
std::vector<std::string> splitAtBlanks(const std::string & text) {
    // Runs of blanks give no empty tokens, so callers may look at the first character of a token
    // without testing its length. Only blanks and tabs separate; a line break would become part of
    // a token.
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
        }
        else
            current += c;
    }
    // The last token has no blank after it and is still pending when the loop ends.
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

UnitData::operation_t operationFromToken(const std::string & token) {
    switch (token[0]) {
        case '*' : return UnitData::OP_MULTIPLY;
        case '/' : return UnitData::OP_DIVIDE;
        case '+' : return UnitData::OP_ADD;
        case '-' : return UnitData::OP_SUBTRACT;
        case '%' : return UnitData::OP_SPECIAL;
        default  : return UnitData::OP_NONE;
    }
}

// Marked noreturn so that the branches of relate_units() that call it need neither a break nor a
// value for the factor.
[[noreturn]] void throwConversionError(const char * what, const UnitData & src, const UnitData & dst) {
    throw Exception(std::string(what) + " (tried to convert [" + src.name + "] to [" + dst.name + "] )!",
                    "[UnitList::relate_units]");
}

/*! The special unit of a record marked special; every special unit of the
    definition text is one of those handled by the special conversions. */
SpecialUnit checkedSpecialUnit(const UnitData & u) {
    // The record's operation says only that a unit is special; which formula applies follows from
    // its name. A new "%" unit in the definition text therefore also needs an entry in
    // specialUnit(), or its first conversion throws here.
    const SpecialUnit s = specialUnit(u.name);
    if (s == SPECIAL_NONE)
        throw Exception(FormatString("Unknown special unit '%1'.").arg(u.name), "[UnitList::convert_special]");
    return s;
}

} // namespace


UnitList & UnitList::instance() {
    // Built on first use; a constructor that throws leaves the list unbuilt,
    // so the next call tries again.
    static UnitList list(DEFAULT_UNITS);
    return list;
}


UnitList::UnitList(const std::string & definition) {
    read(definition);
}


UnitList::~UnitList() {
}


// The records are created anew, so pointers obtained earlier from retrieve() or find() must not be
// used after this call.
void UnitList::read_default() {
    read(DEFAULT_UNITS);
}


// Within the loop over the groups, index is the next free index when a group starts and the last
// one given out while its units are added. With the default text, "undefined" gets 0, "m" 1, "mm"
// 2, "cm" 3, "dm" 4 and "m2" 5.
void UnitList::read(const std::string & definition) {
    const char * const FUNC_ID = "[UnitList::read_default]";
    clear();
    // The tables point to records of the list, so they are emptied together with it and refilled
    // only after the whole text has been parsed. A failure in between leaves them empty rather
    // than pointing to discarded records.
    m_byIndex.clear();
    m_byName.clear();
    try {
        std::vector<std::string> groups;
        explode(definition, groups, ';');
        std::set<std::string> seen;
        unsigned int index = 0;
        for (const std::string & group : groups) {
            std::vector<std::string> tokens = splitAtBlanks(group);
            // An empty group, such as the text after a final ";", uses up no index and so does not
            // shift the units behind it.
            if (tokens.empty())
                continue;
            unsigned int baseIndex = index;
            // A "+" standing alone is not a continuation; it would be taken as the name of a base
            // unit.
            const bool continued = tokens[0].size() > 1 && tokens[0][0] == '+';
            if (continued) {
                // further units of an earlier group: they take the next indices
                const std::string baseName = tokens[0].substr(1);
                // The search runs over the list itself because the lookup tables are still empty
                // at this point. Requiring base_id == id accepts base units only: "+1/K" is found,
                // while "+mm" would be refused because "mm" belongs to the group of "m".
                const UnitData * base = nullptr;
                for (const UnitData * u : *this)
                    if (u->name == baseName && u->base_id == u->id)
                        base = u;
                if (base == nullptr)
                    throw Exception(FormatString("Unknown base unit '%1' to continue.").arg(baseName), FUNC_ID);
                baseIndex = base->id;
                // This cancels the increment that comes before each added unit: the group "+1/K"
                // starts with index 249, drops to 248 and returns to 249 for "mm/mK". The unsigned
                // value cannot wrap below 0, since at index 0 the list is still empty and the base
                // lookup has already thrown.
                --index;    // the head takes no index
            }
            else {
                // The set spans all groups, so a name is unique in the whole text. The lookup by
                // name depends on this, as it holds one record per name.
                if (!seen.insert(tokens[0]).second)
                    throw Exception(FormatString("Duplicate unit '%1' defined.").arg(tokens[0]), FUNC_ID);
                // baseIndex still equals index here, which gives the record base_id == id, the
                // mark of a base unit.
                add(new UnitData(index, tokens[0], baseIndex, 1, UnitData::OP_NONE));
            }
            // triples of operator, factor and name; an incomplete triple ends the group
            for (std::size_t i = 1; i + 2 < tokens.size(); i += 3) {
                const double factor = string2val<double>(tokens[i + 1]);
                const std::string & name = tokens[i + 2];
                if (!seen.insert(name).second)
                    throw Exception(FormatString("Duplicate unit '%1' defined.").arg(name), FUNC_ID);
                const UnitData::operation_t op = operationFromToken(tokens[i]);
                // Special units carry factor 0 by convention; for the others 0 would make the way
                // back to the base unit a division by zero or lose the value. The test comes
                // before the increment, so a skipped unit leaves no gap in the indices.
                if (factor == 0 && op != UnitData::OP_SPECIAL) {
                    message("Invalid unit definition: factor = 0, but not a special unit conversion!",
                            MSG_WARNING, "UnitList::read_default", 3);
                    continue;
                }
                ++index;
                add(new UnitData(index, name, baseIndex, factor, op));
            }
            ++index;
        }
    }
    catch (...) {
        // Units added before the failure are dropped, so no partly built list remains, and the
        // original exception is passed on unchanged.
        clear();
        throw;
    }
    // The position in this table must equal the id of the record, because retrieve() uses the
    // index directly. This holds as long as ids are given out without gaps in the order in which
    // units are added.
    m_byIndex.reserve(size());
    for (const UnitData * u : *this) {
        m_byIndex.push_back(u);
        m_byName.emplace(u->name, u);
    }
}


const UnitData * UnitList::retrieve(unsigned int index) const {
    if (index >= m_byIndex.size()) {
        std::ostringstream msg;
        // Keeps a global locale from putting digit grouping into the index.
        msg.imbue(std::locale::classic());
        // The signed cast makes the upper limit of an empty list read -1 instead of a huge
        // unsigned number.
        msg << "[UnitList::retrieve]  Unit index " << index << " out of range 0.."
            << static_cast<long long>(m_byIndex.size()) - 1 << "!";
        throw Exception(msg.str(), "[UnitList::retrieve]");
    }
    return m_byIndex[index];
}


const UnitData * UnitList::find(const std::string & name) const {
    const auto it = m_byName.find(name);
    return (it == m_byName.end()) ? nullptr : it->second;
}


// Combines the way from src back to the base unit with the way from there to dst. Subtraction is
// returned as OP_ADD with a negative factor and division as OP_MULTIPLY with the reciprocal, so
// callers need to handle only those two, OP_SPECIAL and OP_NONE.
void UnitList::relate_units(const UnitData & src, const UnitData & dst,
                            double & factor, UnitData::operation_t & operation) const
{
    if (src.base_id != dst.base_id)
        throw Exception("Can't relate unit [" + src.name + "] to [" + dst.name + "]!", "[UnitList::relate_units]");

    // This must come before the switch: a special source would otherwise reach the default branch
    // and be treated like a divisor of 0. The factor 1 is only a filler, as no single factor
    // describes these conversions.
    if (src.operation == UnitData::OP_SPECIAL || dst.operation == UnitData::OP_SPECIAL) {
        factor = 1;
        operation = UnitData::OP_SPECIAL;
        return;
    }

    const double g = dst.factor;
    switch (src.operation) {
        case UnitData::OP_NONE :
            switch (dst.operation) {
                case UnitData::OP_ADD       : factor = g;  operation = UnitData::OP_ADD; return;
                case UnitData::OP_SUBTRACT  : factor = -g; operation = UnitData::OP_ADD; return;
                case UnitData::OP_MULTIPLY  : factor = g;  operation = UnitData::OP_MULTIPLY; return;
                case UnitData::OP_DIVIDE    :
                    // read() lets no zero factor into the list for an ordinary unit, but this
                    // method also accepts records built elsewhere.
                    if (g == 0)
                        throwConversionError("Div by zero!", src, dst);
                    factor = 1 / g;
                    operation = UnitData::OP_MULTIPLY;
                    return;
                default :
                    factor = 1;
                    operation = UnitData::OP_NONE;
                    return;
            }

        case UnitData::OP_ADD :
        case UnitData::OP_SUBTRACT : {
            // offset that leads back to the base unit
            const double d = (src.operation == UnitData::OP_ADD) ? -src.factor : src.factor;
            // From C to K, src subtracts 273.15, so d is 273.15 and the base unit adds nothing: 20
            // C becomes 293.15 K.
            switch (dst.operation) {
                case UnitData::OP_ADD       : factor = d + g; break;
                case UnitData::OP_SUBTRACT  : factor = d - g; break;
                case UnitData::OP_NONE      : factor = d; break;
                default :
                    throwConversionError("* and / operations not allowed when using + and - operations!", src, dst);
            }
            operation = UnitData::OP_ADD;
            return;
        }

        default : { // OP_MULTIPLY, OP_DIVIDE
            // c is the multiplier that leads from src to the base unit. From mm to cm it is 1 /
            // 1000, and times 100 this gives 0.1, so 5 mm are 0.5 cm. From min to h it is 60, and
            // divided by 3600 this gives 1/60.
            double c;
            if (src.operation == UnitData::OP_MULTIPLY) {
                if (src.factor == 0)
                    throwConversionError("Div by zero!", src, dst);
                c = 1 / src.factor;
            }
            else
                c = src.factor;
            switch (dst.operation) {
                case UnitData::OP_MULTIPLY  : factor = c * g; break;
                case UnitData::OP_DIVIDE    :
                    if (g == 0)
                        throwConversionError("Div by zero!", src, dst);
                    factor = c / g;
                    break;
                case UnitData::OP_NONE      : factor = c; break;
                default :
                    throwConversionError("+ and - operations not allowed when using * and / operations!", src, dst);
            }
            operation = UnitData::OP_MULTIPLY;
            return;
        }
    }
}


void UnitList::convert(unsigned int srcId, unsigned int dstId, double & value) const {
    // Both indices are looked up before the value is touched, so an index out of range throws with
    // the value intact.
    convert(*retrieve(srcId), *retrieve(dstId), value);
}


void UnitList::convert(const UnitData & src, const UnitData & dst, double & value) const {
    // Both variables are set by relate_units() unless it throws, and the value is changed only
    // after that.
    double factor;
    UnitData::operation_t op;
    relate_units(src, dst, factor, op);
    switch (op) {
        case UnitData::OP_ADD       : value += factor; break;
        case UnitData::OP_MULTIPLY  : value *= factor; break;
        case UnitData::OP_SPECIAL   : convert_special(src, dst, value); break;
        // OP_NONE, from a base unit to itself, leaves the value as it is.
        default : ;
    }
}


void UnitList::convert_special(const UnitData & src, const UnitData & dst, double & value) const {
    // The base unit is an ordinary unit, so the calls of convert() below never come back here.
    // Example from min to sqrt(h): 240 min become 14400 s, and sqrt(14400 / 3600) is 2.
    const UnitData & base = *retrieve(src.base_id);

    // into the base unit
    double v = value;
    if (src.operation == UnitData::OP_SPECIAL)
        v = strictSpecialToBase(checkedSpecialUnit(src), v);
    else
        convert(src, base, v);

    // from the base unit into the target unit
    if (dst.operation == UnitData::OP_SPECIAL)
        v = strictBaseToSpecial(checkedSpecialUnit(dst), v);
    else
        convert(base, dst, v);

    // Stored only after both steps have succeeded; until then the work is done on the local copy.
    value = v;
}


bool UnitList::relatedUnits(const Unit & unit, std::vector<Unit> & units, bool excludeSelf) const {
    // The result is emptied before unit is read, so unit must not refer to an element of units.
    units.clear();
    const unsigned int baseId = unit.baseUnitId();
    // The whole list is searched because a group need not be contiguous: "mm/mK" stands at the
    // very end, far from its base unit "1/K".
    for (const UnitData * u : m_byIndex) {
        if (u->base_id != baseId)
            continue;
        if (excludeSelf && u->id == unit.id())
            continue;
        units.push_back(Unit(u->id));
    }
    // With excludeSelf, a unit that is alone in its group gives an empty result and false.
    return !units.empty();
}

} // namespace ZBL
