/*
 * Turns old output requests into [OUTPUT_FORMAT] and [OUTPUT_FILE] blocks. setConvertedNames() has
 * to run first: it looks up the new word for the class and quantity and stores it in the Control,
 * where convertible() and both writers read it. A request without a usable word becomes a note
 * instead of a block. The two blocks are tied together by the quantity word and record name, which
 * both writers have to spell alike.
 */
#include "projconv/mor_svoutp.h"

#include "projconv/lib_print.h"

namespace projconv {

namespace {

// The index is the quantity code and entry 0 is a filler. A leading ";" marks a quantity with no
// new form, whose word serves only for the notes: code 2 gives THETAL, while code 3 is noted as
// PWatSat. Inserting an entry would shift all codes after it.
const char * const FIELD_WORDS[] = { "", "TEMPER", "THETAL", ";PWatSat", ";WatPres", ";PreHead", ";pFValue", "VAPPRESS",
    "GASPRESS", ";SalMassConc", ";SalMass", ";SalCMol", ";SalMolal", ";SalSatRate", ";SalMolSatRate", ";SalPrec",
    ";SalPrecMass", ";SalPrecVolRate", "RELHUM", "OVHWATCONT", "MOISTURE", ";SolMass", "OVHWATMASS", ";DifPres",
    ";AirPres", ";SatPres", "ENERGY", ";VapDiff", ";IceForm", ";StreamFunction" };
const char * const FLUX_WORDS[] = { "", "HEATFLUX", "WATFLUX", ";WatEnth", "VAPCONV", "VAPDIFF", ";VapEnth", "AIRFLUX",
    "AIRFLUX", ";AirEnth", ";SalConv", ";SalDiff", ";ShWRad", ";LoWRad" };
// Each word in this table and the next two is marked with ";", so load, source and material
// property requests end up as notes.
const char * const LOAD_WORDS[] = { "", ";Temper", ";ExtTemper", ";GasPres", ";VapPres", ";AirPres", ";RelHum",
    ";VerRain", ";NorRain", ";WindDir", ";WindVel", ";LoWRad", ";ShWRad", ";DirRad", ";DifRad", ";LWEmis", ";SkyRad",
    ";CloudCover", ";WatProd", ";AirChange" };
const char * const SOURCE_WORDS[] = { "", ";WatProd", ";AirProd", ";SalProd", ";EneProd" };
const char * const MATPROP_WORDS[] = { "", ";VapDiffusivity", ";WatDiffusivity", ";WatConduct" };

struct ClassWords {
    const char *         type;
    const char *         typeLine;
    const char * const * words;
    int                  count;
};

// Takes the length from the array type, so the bound used in setConvertedNames() follows when a
// table grows.
template <std::size_t N>
constexpr int countOf(const char * const (&)[N]) { return static_cast<int>(N); }

const ClassWords CLASS_WORDS[6] = {
    { "", "", nullptr, 0 },
    { "FIELD", "      FIELD_TYPE         =", FIELD_WORDS, countOf(FIELD_WORDS) },
    { "FLUX", "      FLUX_TYPE          =", FLUX_WORDS, countOf(FLUX_WORDS) },
    { "LOAD", "      LOAD_TYPE          =", LOAD_WORDS, countOf(LOAD_WORDS) },
    { "SOURCE", "      SOURCE_TYPE        =", SOURCE_WORDS, countOf(SOURCE_WORDS) },
    { "MATPROP", "      MATPROP_TYPE       =", MATPROP_WORDS, countOf(MATPROP_WORDS) },
};

// Codes 2 and 3 mean the opposite of what they mean in timeType(): here 2 is the integral and 3
// the mean.
const char * spaceType(int mode) {
    return mode == 2 ? "INTEGRAL" : (mode == 3 ? "MEAN" : "SINGLE");
}

const char * timeType(int mode) {
    return mode == 2 ? "MEAN" : (mode == 3 ? "INTEGRAL" : "NONE");
}

const char * timeUnit(int format) {
    switch (format) {
    case 4: return "min";
    case 5: return "h";
    case 6: return "d";
    case 7: return "a";
    case 8: return "sqrt(s)";
    case 9: return "sqrt(h)";
    default: return "s";
    }
}

std::string without(const std::string & word) {
    return !word.empty() && word[0] == ';' ? word.substr(1) : word;
}

} // namespace

// The last three characters are replaced without a look at what they are: "wall.dat" becomes
// "wall.out", and "ab" stays "ab".
std::string outputFileName(const std::string & oldName) {
    // an old result name ends in "dat": the new one in "out"; a short name is kept whole
    std::string name = oldName;
    if (name.size() >= 3)
        name.replace(name.size() - 3, 3, "out");
    return name;
}

std::string resultFileName(const AssList & a) {
    return a.outName.empty() ? outputFileName(a.fname) : a.outName;
}

// A class outside 1 to 5 leaves the Control untouched. A quantity code outside its table empties
// the converted name, which convertible() then rejects.
void setConvertedNames(Control & c, int classNum) {
    if (classNum < 1 || classNum > 5)
        return;
    const ClassWords & w = CLASS_WORDS[classNum];
    c.outputType = w.type;
    c.typeLine = w.typeLine;
    const int q = c.quantityValue();
    c.convertedName = q >= 1 && q < w.count ? w.words[q] : "";
}

bool convertible(const Control & c) {
    return !c.convertedName.empty() && c.convertedName[0] != ';';
}

// Returns 1 for a written block and for a mere note alike; 0 means there was no Control.
int SaveOutpFormat(std::ostream & out, NoteList & notes, Control * c) {
    if (c == nullptr)
        return 0;
    if (!convertible(*c)) {
        notes.push_back("\tNot converted ---- [OUTPUT_FORMAT]\t" + without(c->convertedName) + "\t" + c->recordName
                        + "\n");
        return 1;
    }
    // NAME has to stay identical to the OUTPUT_FORMAT entry of SaveFileFormat(), as the file block
    // refers to its format by this text.
    out << "\n" << "    [OUTPUT_FORMAT]\n"
        << "      NAME               = " << c->quantity->word << " " << c->recordName << "\n"
        << "      TYPE               = " << c->outputType << "\n"
        << c->typeLine << " " << c->convertedName << "\n"
        << "      SPACE_TYPE         = " << spaceType(c->intgModeValue()) << "\n"
        << "      TIME_TYPE          = " << timeType(c->timeModeValue()) << "\n"
        << "      TIME_UNIT          = " << timeUnit(c->timeFormatValue()) << "\n"
        // a unit that the project reader does not know: the results in its base unit
        << "      VALUE_UNIT         = " << writtenUnit(c->unit, std::string()).text << "\n"
        << "      PRECISION          = 9\n"
        << "      WIDTH              = 12\n"
        << "      FORMAT             = DEFAULT\n";
    return 1;
}

// Applies the same convertible() test as SaveOutpFormat(), so no file block points to a format
// that was left out. The note carries the old file name, the block the new one.
int SaveFileFormat(std::ostream & out, NoteList & notes, const Control * c, const AssList * a) {
    if (c == nullptr || a == nullptr)
        return 0;
    if (!convertible(*c)) {
        notes.push_back("\tNot converted ---- [OUTPUT_FILE]\t" + without(c->convertedName) + "\t" + c->recordName + "\t"
                        + a->fname + "\n");
        return 1;
    }
    out << "    [OUTPUT_FILE]\n" << "      NAME               = " << resultFileName(*a) << "\n";
    // One value per time remains when the selection has CutMode 1 or the space mode is integral
    // (2) or mean (3); such results go to the single values grid. A missing selection counts as
    // not cut.
    const bool single = (a->Sel && a->Sel->CutMode == 1) || c->intgModeValue() == 2 || c->intgModeValue() == 3;
    out << (single ? "      OUTPUT_GRID        = single values grid\n" : "      OUTPUT_GRID        = fields grid\n")
        << "      OUTPUT_FORMAT      = " << c->quantity->word << " " << c->recordName << "\n"
        << "\n";
    return 1;
}

} // namespace projconv
