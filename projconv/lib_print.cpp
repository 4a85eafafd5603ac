#include "projconv/lib_print.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "base/UnitList.h"

#include "projconv/lib_text.h"
#include "projconv/lib_units.h"

namespace projconv {

namespace {

const char * const CONVERSIONS = "Xcdefgsx";

/*! Whether \a spec is one printf conversion: '%', flags, digits of width
    and precision, length letters and its letter. */
bool wellFormed(const std::string & spec) {
    std::size_t i = 1;
    while (i < spec.size() && std::strchr("-+ #0", spec[i]) != nullptr)
        ++i;
    while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i])))
        ++i;
    if (i < spec.size() && spec[i] == '.') {
        ++i;
        while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i])))
            ++i;
    }
    while (i < spec.size() && std::strchr("hlLqjzt", spec[i]) != nullptr)
        ++i;
    return i + 1 == spec.size();
}

/*! \a spec without its length letters, with \a length put before the letter. */
std::string withLength(const std::string & spec, const char * length) {
    std::string s;
    for (std::size_t i = 0; i + 1 < spec.size(); ++i)
        if (std::strchr("hlLqjzt", spec[i]) == nullptr)
            s += spec[i];
    return s + length + spec.back();
}

[[noreturn]] void formatError(const char * message, const std::string & info) {
    ProjectConvertError(nullptr, "ArgType():", message, info);
}

std::string piece(const std::string & literal, const std::string & spec, const PrintArg * arg) {
    const std::string format = literal + spec;
    if (!wellFormed(spec))
        formatError("Unknown format:", spec);
    if (arg == nullptr)
        formatError("Missing argument:", format);
    switch (spec.back()) {
    case 'e': case 'f': case 'g':
        if (arg->kind == PrintArg::Text)
            formatError("Argument does not fit:", format);
        return cfmt((literal + withLength(spec, "")).c_str(), arg->kind == PrintArg::Double ? arg->d : static_cast<double>(arg->i));
    case 's':
        if (arg->kind != PrintArg::Text)
            formatError("Argument does not fit:", format);
        return cfmt((literal + withLength(spec, "")).c_str(), arg->s.c_str());
    case 'c':
        if (arg->kind != PrintArg::Integer)
            formatError("Argument does not fit:", format);
        return cfmt((literal + withLength(spec, "")).c_str(), static_cast<int>(arg->i));
    default:
        if (arg->kind != PrintArg::Integer)
            formatError("Argument does not fit:", format);
        return cfmt((literal + withLength(spec, "ll")).c_str(), arg->i);
    }
}

/*! Values between 0.001 and \a upper (and 0) are written fixed, others in
    exponent notation. */
std::string valueText(const char * fixed, const char * exponent, double v, double upper) {
    const double a = std::fabs(v);
    return cfmt((v == 0 || (a >= 0.001 && a <= upper)) ? fixed : exponent, v);
}

int put(std::ostream * out, const std::string & text) {
    if (out == nullptr)
        return 0;
    *out << text;
    return static_cast<int>(text.size());
}

const char * const PRINT_CTX = "lib_print";

/*! The name under which the project reader knows the base unit \a base of
    the converter's table; \a base itself when there is none. */
std::string projectBaseUnit(const std::string & base) {
    if (base == "/")
        return "-";
    // base units of the table that the project reader spells otherwise
    static const char * const SPELLED[][2] = {
        { "kg/msPa", "s" }, { "mol/kg_aqu", "mol/kg" }, { "mol/kg_liq", "mol/kg" } };
    for (const auto & s : SPELLED)
        if (base == s[0])
            return s[1];
    return base;
}

} // namespace

WrittenUnit writtenUnit(const std::string & unit, const std::string & baseUnit) {
    if (unit == "/" || unit == "-")
        return { "/", "-" };
    if (ZBL::UnitList::instance().find(unit) != nullptr)
        return { unit, unit };
    // a unit that only the old programs knew: the value in its base unit
    const std::string base = !baseUnit.empty() && baseUnit != "SI" ? baseUnit : baseUnitName(unit);
    if (base.empty())
        return { unit, unit };
    return { base, projectBaseUnit(base) };
}

const char * copyLiteral(const char * text, std::string & literal) {
    const char * p = std::strchr(text, '%');
    literal.assign(text, p != nullptr ? static_cast<std::size_t>(p - text) : std::strlen(text));
    return p;
}

const char * ArgType(const char * text, std::string & spec) {
    spec.clear();
    for (const char * p = text; *p != '\0'; ++p) {
        if (spec.size() >= NAMESIZE - 1)
            ProjectConvertError(nullptr, "ArgType():", "Subscript out of range:", "(i>=NAMESIZE)");
        spec += *p;
        if (p != text && std::strchr(CONVERSIONS, *p) != nullptr)
            return p + 1;
    }
    formatError("Unknown format:", text);
}

int fprintMessageArgs(std::ostream * out, const char * format, const std::vector<PrintArg> & args) {
    if (out == nullptr)
        return 0;
    std::string result, literal, spec;
    std::size_t next = 0;
    const char * p = format;
    for (;;) {
        const char * percent = copyLiteral(p, literal);
        if (percent == nullptr) {
            result += literal;
            break;
        }
        p = ArgType(percent, spec);
        result += piece(literal, spec, next < args.size() ? &args[next] : nullptr);
        ++next;
    }
    return put(out, result);
}

int fprintpa(std::ostream * out, const std::string & label, PARAMETER * parameter) {
    if (parameter == nullptr)
        return put(out, cfmt("%s not specified\n", label.c_str()));
    // a unit once written as "-" is still the dimensionless "/"; a unit the
    // project reader does not know is written as the value's base unit
    const WrittenUnit w = writtenUnit(parameter->unit, parameter->baseUnit);
    double v = parameter->value;
    ConvertUnits(std::string(PRINT_CTX) + "::fprintpa()", nullptr, label, 1, &v, parameter->baseUnit, w.unit);
    if (parameter->unit == "/")
        parameter->unit = "-";
    return put(out, label + valueText(" %10.6f", " %10.6e", v, 100000) + " " + w.text + "\n");
}

int fprintll(std::ostream * out, const std::string & label, const List<double> * list) {
    if (list == nullptr)
        return put(out, cfmt("%s not specified\n", label.c_str()));
    std::string text = label;
    const WrittenUnit w = writtenUnit(list->Unit, list->SI_Unit);
    for (const ListNode<double> * p = list->Head; p != nullptr; p = p->Next) {
        if (!p->Data)
            continue;
        double v = *p->Data;
        ConvertUnits(std::string(PRINT_CTX) + "::fprintll()", nullptr, label, 1, &v, list->SI_Unit, w.unit);
        text += valueText(" %10.6f", " %10.6e", v, 10000);
    }
    return put(out, text + " " + w.text + "\n");
}

int fprintvv(std::ostream * out, const std::string & label, const DVECTOR * vector) {
    if (vector == nullptr)
        return put(out, cfmt("%s not specified\n", label.c_str()));
    std::string text = label;
    const WrittenUnit w = writtenUnit(vector->Unit, vector->SI_Unit);
    for (int i = 0; i < vector->n && static_cast<std::size_t>(i) < vector->x.size(); ++i) {
        double v = vector->x[static_cast<std::size_t>(i)];
        ConvertUnits(std::string(PRINT_CTX) + "::fprintvv()", nullptr, vector->Name, 1, &v, vector->SI_Unit, w.unit);
        text += valueText(" %10.6f", " %10.6e", v, 10000);
    }
    return put(out, text + " " + w.text + "\n");
}

int fprintint(std::ostream * out, const std::string & label, const PARAMETER & duration, int steps, bool zero) {
    double v = zero ? 0.0 : duration.value;
    const WrittenUnit w = writtenUnit(duration.unit, duration.baseUnit);
    ConvertUnits(std::string(PRINT_CTX) + "::fprintint()", nullptr, label, 1, &v, duration.baseUnit, w.unit);
    std::string text = label + valueText(" %10.6f", " %10.6e", v, 100000) + " " + w.text;
    const double t = duration.value / steps;
    if (t >= 31536000)
        text += cfmt("%10.2f a\n", t / 31536000);
    else if (t >= 86400)
        text += cfmt("%10.2f d\n", t / 86400);
    else if (t >= 3600)
        text += cfmt("%10.2f h\n", t / 3600);
    else if (t >= 60)
        text += cfmt("%10.2f min\n", t / 60);
    else
        text += cfmt("%10.2f s\n", t);
    return put(out, text);
}

} // namespace projconv
