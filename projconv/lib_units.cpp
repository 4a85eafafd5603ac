#include "projconv/lib_units.h"

#include <cstdlib>

#include "projconv/lib_read.h"
#include "projconv/lib_text.h"

namespace projconv {

namespace {

UNITS & table() {
    static UNITS units;
    return units;
}

const std::string UNITS_FILE = "units.txt";

/*! The units file from the first of its places that opens: the working
    folder, the converter folder, the folder of MORVENAPATH and two folders
    above that. */
FilePtr openUnitsFile(Log log) {
    const std::string ctx = "lib_units::InitUnits()";
    FilePtr f = openFile(ctx, log, nullptr, std::string(), UNITS_FILE, "t");
    if (!f)
        f = openFile(ctx, log, nullptr, library().converterDirectory, UNITS_FILE, "t");
    if (!f)
        f = openFile(ctx, log, "MORVENAPATH", std::string(), UNITS_FILE, "t");
    if (!f)
        f = openFile(ctx, log, "MORVENAPATH", std::string(), "../../" + UNITS_FILE, "t");
    if (!f)
        ProjectConvertError(ctx, nullptr, libErr(32), UNITS_FILE);
    return f;
}

int readIOUnit(const std::string & ctx, Log log, InputFile & f, IO_Unit & u) {
    char oper = 0;
    readChars(ctx, log, 4, f, std::string(), 1, &oper);
    if (oper == '\\')
        return 0;
    u.Oper = oper;
    readDoubles(ctx, log, 4, f, std::string(), 1, &u.Fact);
    readUnits(ctx, log, 4, f, std::string(), 1, &u.Name);
    return 1;
}

int readSIUnit(const std::string & ctx, Log log, InputFile & f, SI_Unit & u) {
    if (!readUnits(ctx, log, 0, f, std::string(), 1, &u.Name))
        return 0;
    u.IO_UnitList = makeList<IO_Unit>("IO_Units");
    readList<IO_Unit>(ctx, log, u.IO_UnitList, [&](List<IO_Unit> &, InputFile & file, IO_Unit & e) {
        return readIOUnit(ctx, log, file, e);
    }, 0, f, std::string(), 0);
    return 1;
}

bool isBaseUnit(const UNITS & units, const std::string & name) {
    for (ListNode<SI_Unit> * p = units.SI_UnitList->Head; p != nullptr; p = p->Next)
        if (p->Data->Name == name)
            return true;
    return false;
}

/*! The derived unit \a name under any base unit; the last base unit that
    has it wins, within one base unit the first entry. */
const IO_Unit * findDerived(const UNITS & units, const std::string & name) {
    const IO_Unit * found = nullptr;
    for (ListNode<SI_Unit> * p = units.SI_UnitList->Head; p != nullptr; p = p->Next) {
        if (!p->Data->IO_UnitList)
            continue;
        for (ListNode<IO_Unit> * q = p->Data->IO_UnitList->Head; q != nullptr; q = q->Next)
            if (q->Data->Name == name) {
                found = q->Data.get();
                break;
            }
    }
    return found;
}

/*! The derived unit \a name under \a base; the last entry wins. */
const IO_Unit * findUnder(const SI_Unit & base, const std::string & name) {
    const IO_Unit * found = nullptr;
    if (base.IO_UnitList)
        for (ListNode<IO_Unit> * q = base.IO_UnitList->Head; q != nullptr; q = q->Next)
            if (q->Data->Name == name)
                found = q->Data.get();
    return found;
}

const SI_Unit * firstBase(const UNITS & units, const std::string & name) {
    for (ListNode<SI_Unit> * p = units.SI_UnitList->Head; p != nullptr; p = p->Next)
        if (p->Data->Name == name)
            return p->Data.get();
    return nullptr;
}

std::string unitInfo(const std::string & name, const std::string & s, const std::string & d) {
    return cfmt("%s\nSourceUnit=%s DestinUnit=%s", name.c_str(), s.c_str(), d.c_str());
}

} // namespace

std::string baseUnitName(const std::string & unit) {
    const UNITS & units = table();
    if (!units.Init || !units.SI_UnitList)
        return std::string();
    if (isBaseUnit(units, unit))
        return unit;
    // the base unit whose entry a conversion into "SI" takes: the last that has it
    std::string base;
    for (ListNode<SI_Unit> * p = units.SI_UnitList->Head; p != nullptr; p = p->Next)
        if (p->Data->IO_UnitList)
            for (ListNode<IO_Unit> * q = p->Data->IO_UnitList->Head; q != nullptr; q = q->Next)
                if (q->Data->Name == unit) {
                    base = p->Data->Name;
                    break;
                }
    return base;
}

UNITS * HandleUnits(const std::string & ctx, Log log, int task) {
    UNITS & units = table();
    switch (task) {
    case 2:
        FreeUnits(log, units);
        units.Init = 0;
        units.Init = InitUnits(log, units);
        return &units;
    case 3:
        if (!units.Init)
            ProjectConvertError(ctx, nullptr, libErr(3), "Units");
        return &units;
    case 5:
        FreeUnits(log, units);
        units.Init = 0;
        return nullptr;
    default:
        ProjectConvertError("lib_units::HandleUnits()", nullptr, libErr(1), cfmt("Task=%d", task));
    }
}

int InitUnits(Log log, UNITS & units) {
    const std::string ctx = "lib_units::InitUnits()";
    FilePtr f = openUnitsFile(log);
    units.SI_UnitList = makeList<SI_Unit>("SI_UnitList");
    int numSI = 0;
    if (readInts(ctx, log, 2, *f, "NumSI_Units", 1, &numSI)) {
        for (int i = 0; i < numSI; ++i) {
            auto u = std::make_shared<SI_Unit>();
            int numIO = 0;
            readInts(ctx, log, 4, *f, std::string(), 1, &numIO);
            readUnits(ctx, log, 4, *f, std::string(), 1, &u->Name);
            u->IO_UnitList = makeList<IO_Unit>("IO_UnitList");
            for (int k = 0; k < numIO; ++k) {
                auto io = std::make_shared<IO_Unit>();
                readChars(ctx, log, 4, *f, std::string(), 1, &io->Oper);
                readDoubles(ctx, log, 4, *f, std::string(), 1, &io->Fact);
                readUnits(ctx, log, 4, *f, std::string(), 1, &io->Name);
                makeNode(ctx, log, u->IO_UnitList.get(), 0, io);
            }
            makeNode(ctx, log, units.SI_UnitList.get(), 0, u);
        }
    }
    else {
        f->rewind();
        readList<SI_Unit>(ctx, log, units.SI_UnitList, [&](List<SI_Unit> &, InputFile & file, SI_Unit & e) {
            return readSIUnit(ctx, log, file, e);
        }, 0, *f, std::string(), 0);
    }
    auto dimensionless = std::make_shared<SI_Unit>();
    dimensionless->Name = "/";
    dimensionless->IO_UnitList = makeList<IO_Unit>("IO_UnitList");
    makeNode(ctx, log, units.SI_UnitList.get(), 0, dimensionless);
    closeFile(std::move(f));
    return 1;
}

int FreeUnits(Log, UNITS & units) {
    units.SI_UnitList.reset();
    return 0;
}

char inverseOper(const std::string & ctx, Log, const std::string & name, char oper) {
    switch (oper) {
    case '*': return '/';
    case '/': return '*';
    case '+': return '-';
    case '-': return '+';
    default:
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("%s Oper=%c", name.c_str(), oper));
    }
}

int convertValues(const std::string & ctx, Log log, UNITS & units, const std::string & name, int count,
                  double * values, const std::string & source, const std::string & destination)
{
    char oper = 0;
    double fact = 0;
    if (destination == "SI" || source == "SI") {
        const std::string & unit = destination == "SI" ? source : destination;
        if (unit == "SI" || isBaseUnit(units, unit))
            return 1;
        const IO_Unit * u = findDerived(units, unit);
        if (u == nullptr)
            ProjectConvertError(ctx, nullptr, libErr(13), unitInfo(name, source, destination));
        oper = destination == "SI" ? inverseOper(ctx, log, name, u->Oper) : u->Oper;
        fact = u->Fact;
    }
    else {
        const SI_Unit * base = firstBase(units, source);
        const bool fromBase = base != nullptr;
        if (!fromBase)
            base = firstBase(units, destination);
        if (base == nullptr)
            ProjectConvertError(ctx, nullptr, libErr(14), unitInfo(name, source, destination));
        if (source == destination)
            return 1;
        const IO_Unit * u = findUnder(*base, fromBase ? destination : source);
        if (u == nullptr)
            ProjectConvertError(ctx, nullptr, libErr(13), unitInfo(name, source, destination));
        oper = fromBase ? u->Oper : inverseOper(ctx, log, name, u->Oper);
        fact = u->Fact;
    }
    if (values == nullptr)
        return 1;
    if (oper == '/' && fact == 0)
        ProjectConvertError(ctx, nullptr, libErr(15),
            cfmt("%s\nSourceUnit=%s DestinUnit=%s Fact=%e", name.c_str(), source.c_str(), destination.c_str(), fact));
    if (oper != '+' && oper != '-' && oper != '*' && oper != '/')
        ProjectConvertError(ctx, nullptr, libErr(1),
            cfmt("%s\nSourceUnit=%s DestinUnit=%s Oper=%c", name.c_str(), source.c_str(), destination.c_str(), oper));
    for (int i = 0; i < count; ++i) {
        double & v = values[i];
        if (v == NO_VALUE)
            continue;
        switch (oper) {
        case '+': v += fact; break;
        case '-': v -= fact; break;
        case '*': v *= fact; break;
        default:  v /= fact; break;
        }
    }
    return 1;
}

int ConvertUnits(const std::string & ctx, Log log, const std::string & name, int count, double * values,
                 const std::string & source, const std::string & destination)
{
    UNITS & units = *HandleUnits(ctx, log, 3);
    if (values == nullptr || count <= 0)
        return 1;
    if (isBaseUnit(units, source) || isBaseUnit(units, destination))
        return convertValues(ctx, log, units, name, count, values, source, destination);
    convertValues(ctx, log, units, name, count, values, source, "SI");
    convertValues(ctx, log, units, name, count, values, "SI", destination);
    return 1;
}

} // namespace projconv
