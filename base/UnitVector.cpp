#include "base/UnitVector.h"

#include <locale>
#include <ostream>
#include <sstream>

#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "base/StringUtils.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/UnitConversions.h"

namespace ZBL {

void UnitVector::clear() {
    values.clear();
    unit = Unit();
}


void UnitVector::read(const std::string & text, bool convertToBaseUnit) {
    const char * const FUNC_ID = "[UnitVector::read]";
    values.clear();

    // The text is taken word by word. A word that is a number whole is a
    // value. Otherwise it ends the values: a unit name is the unit word
    // (also names that begin like a number, such as "1/K", "---" or "-",
    // which a number reader would take apart); a word that begins with a
    // number ("3mm") gives that number and the rest as unit word; any other
    // word is the unit word as it stands.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string word;
    std::string token;
    while (in >> token) {
        std::istringstream tokenStream(token);
        double v = 0;
        const bool numberRead = readNumber(tokenStream, v);
        if (numberRead && (tokenStream.eof() || tokenStream.peek() == std::char_traits<char>::eof())) {
            values.push_back(v);
            continue;
        }
        if (numberRead && UnitList::instance().find(token) == nullptr) {
            values.push_back(v);
            tokenStream.clear();
            const std::streamoff pos = tokenStream.tellg();
            word = (pos > 0 && static_cast<std::size_t>(pos) < token.size()) ? token.substr(static_cast<std::size_t>(pos))
                                                                            : std::string();
        }
        else {
            word = token;
        }
        break;
    }
    if (values.empty())
        throw Exception("Error reading vector data. String was empty or did not contain any values "
                        "(started with string or similar)!", FUNC_ID);

    if (word.empty())
        return; // no unit given: the unit stays

    if (convertToBaseUnit) {
        Unit u;
        try {
            u.set(word);
        }
        catch (...) {
            throw Exception(FormatString("Invalid vector unit '%1'!").arg(word), FUNC_ID);
        }
        unit = u;
        // conversion into the own base unit cannot fail for ordinary units;
        // for special units the clamped form applies
        convert(Unit(unit.baseUnitId()));
    }
    else {
        unit = Unit();
    }
}


void UnitVector::write(std::ostream & out, unsigned int indent, bool writeUnit, bool inBaseUnit) const {
    const char * const FUNC_ID = "[UnitVector::write]";
    try {
        // convert first, so that nothing is written when the conversion fails
        const UnitVector * src = this;
        UnitVector converted;
        if (inBaseUnit) {
            converted = *this;
            converted.convert(Unit(unit.baseUnitId()));
            src = &converted;
        }
        out << std::string(indent, ' ');
        for (double v : src->values) {
            writeNumber(out, v);
            out << ' ';
        }
        if (writeUnit)
            out << src->unit.name();
    }
    catch (std::exception & ex) {
        message(ex.what(), MSG_ERROR, FUNC_ID, 1);
        throw Exception("Error writing unit vector!", FUNC_ID);
    }
}


std::string UnitVector::toString(bool writeUnit, bool inBaseUnit) const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    write(out, 0, writeUnit, inBaseUnit);
    return out.str();
}


void UnitVector::convert(const Unit & target) {
    if (target == unit)
        return;
    double factor;
    UnitData::operation_t op;
    unit.relateTo(target, factor, op);
    switch (op) {
        case UnitData::OP_ADD :
            for (double & v : values)
                v += factor;
            break;
        case UnitData::OP_MULTIPLY :
            for (double & v : values)
                v *= factor;
            break;
        case UnitData::OP_SPECIAL : {
            // into a copy, so that a failing value leaves the vector as it was
            std::vector<double> converted(values);
            for (double & v : converted)
                convert_special(target.id(), v);
            values.swap(converted);
            break;
        }
        default : ;
    }
    unit = target;
}


void UnitVector::convert_special(unsigned int dstId, double & value) const {
    const UnitList & list = UnitList::instance();
    const Unit target(dstId);
    const unsigned int baseId = unit.baseUnitId();

    // into the base unit of the vector's unit
    double v = value;
    const SpecialUnit src = specialUnit(unit.name());
    if (src != SPECIAL_NONE)
        v = clampedSpecialToBase(src, v);
    else
        list.convert(unit.id(), baseId, v);

    // from the base unit into the target unit
    const SpecialUnit dst = specialUnit(target.name());
    if (dst != SPECIAL_NONE)
        v = clampedBaseToSpecial(dst, v);
    else
        list.convert(baseId, dstId, v);

    value = v;
}


void UnitVector::writeBinary(std::ostream & out) const {
    write_string_binary(out, name);
    write_vector_binary(out, values);
}


void UnitVector::readBinary(std::istream & in) {
    // read into locals, so that a failure leaves the vector unchanged
    std::string newName;
    read_string_binary(in, newName, MAX_BINARY_NAME_LENGTH);
    std::vector<double> newValues;
    read_vector_binary(in, newValues, MAX_BINARY_VALUE_COUNT);
    name.swap(newName);
    values.swap(newValues);
}

} // namespace ZBL
