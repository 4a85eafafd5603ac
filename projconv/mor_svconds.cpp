#include "projconv/mor_svconds.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "projconv/lib_files.h"
#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/mor_indisc.h"

namespace projconv {

namespace {

// the water content of a surface is no climate quantity that the project
// reader knows (it refuses the whole project for it): not converted
const char * const CLIMA_TYPES[NUM_CLIMA_KINDS] = {
    ";WATCONT", "PREHEAD", "WATFLUX", "NORRAIN", "HORRAIN", "WINDDIR", "WINDVEL", "RELHUM", "TEMPER",
    ";EXTTEMPER", ";SALMASS", ";SALCMOL", ";SALMOLAL", "HEATFLUX", ";VAPFLUX", "VAPPRESS", "SHWRAD", "DIRRAD",
    "DIFRAD", "LOWRAD", "GRNDEMISS", "SKYEMISS", "CLOUDCOV", "FLOWRATE", "AIRFLOWRATE", "GASPRESS", "WATSOURCE",
    ";AIRPROD", ";SALPROD", "ENESOURCE", "AIRCHANGERATE", ";TEMPDIFF", ";CVAPDIFF" };
const char * const BOUND_TYPES[8] = { "HEATCOND", "VAPDIFF", "SHWRAD", "RAIN", "WATCONTC", "LOWRAD", "AIRPRESS",
                                      ";SALTDIFF" };
const char * const INIT_TYPES[10] = { "TEMPER", "MSTCONT", "RELHUM", ";GASPRESS", ";SALMASS", ";SALPREC", ";SALCONC",
                                      ";SALCMOL", ";SALMOLAL", ";CFDModel" };
// the vapour exchange by an air flow rate is the project reader's air change
// with the flag USE_FLOWRATE (it refuses the type word VAPCHANGE)
const char * const FIELD_TYPES[8] = { "WATSOURCE", ";AIRSOURCE", ";SALSOURCE", "ENESOURCE", ";AIRFLUX", ";CROSSAIR",
                                      "AIRCHANGE", "LW_RADIATION" };
const char * const KONTC_TYPES[7] = { "WATCOND", ";WATDIFF", "VAPDIFF", "AIRPERM", ";SALDIFF", ";SALDISP", "THECOND" };

const std::string KIND = "      KIND               = ";

void line(std::ostream & out, const std::string & text) { out << text; }

bool notConverted(const CondRecord & rec) {
    return !rec.typeText.empty() && rec.typeText[0] == ';';
}

/*! The keyword of a line label: "      EXCOEFF            =" gives "EXCOEFF". */
std::string labelKeyword(const char * label) {
    std::string k = label;
    const std::size_t first = k.find_first_not_of(' ');
    const std::size_t last = k.find_last_not_of(" =");
    return first == std::string::npos || last == std::string::npos || last < first ? k : k.substr(first, last - first + 1);
}

/*! The note of a line that is left out because the old file gave no value:
    the project reader refuses a "not specified" value. */
std::string missingText(const char * label, const char * block) {
    return "Not specified, line left out: " + labelKeyword(label) + " ---- [" + block + "]";
}

/*! The lines of one condition block, with the notes of what it cannot write. */
struct Block {
    std::ostream &          out;
    NoteList &              notes;
    const char *            name;           ///< The block's heading word.
    const std::string &     recordKeyword;
    const CondRecord &      rec;

    void note(const std::string & text) const { notes.push_back(conditionNote(text, recordKeyword, rec)); }

    /*! The parameter line of \a p; a value the old file did not give is
        left out with a note. */
    void para(const char * label, PARAMETER & p) const {
        if (!p.given) {
            note(missingText(label, name));
            return;
        }
        fprintpa(&out, label, &p);
    }

    /*! The reference line of \a ref; a climate condition that is not
        converted is noted: the condition lacks it in a calculation. */
    void ref(const ClimaCondRecord * r) const {
        writeClimaRef(out, r);
        if (r != nullptr && notConverted(*r))
            note("Climate condition " + r->typeText.substr(1) + " \"" + r->name +
                 "\" not converted, which a calculation needs ---- [" + name + "]");
    }
};

void head(std::ostream & out, const char * block, const CondRecord & rec, bool withType = true) {
    out << "\n" << "    [" << block << "]\n";
    if (withType)
        out << "      TYPE               = " << rec.typeText << "\n";
    out << "      NAME               = " << rec.typeText << " " << rec.name << "\n";
}

void times(std::ostream & out, const PARAMETER & start, const PARAMETER & end) {
    if (start.value > 0)
        out << cfmt("      START_TIME         = %8.2lf s\n", start.value);
    if (end.value < 1e20)
        out << cfmt("      END_TIME           = %8.2lf s\n", end.value);
}

/*! The SUREMISS line: the emissivity e over cos^2(i/2), times \a factor. A
    surface facing straight down has no sky in view: there the emissivity
    is written as it is, with a note. An emission coefficient above 1 is
    written as it comes out and noted: the solver refuses it. */
void sureMiss(const Block & b, const BoundCondRecord & rec, const DISC * disc, double factor) {
    const double inclination = disc != nullptr ? disc->Inclination.value : std::acos(-1.0) / 2;
    const double c = std::cos(inclination / 2);
    const double e = rec.emissivity.value;
    double value = factor * e;
    if (c * c < 1e-12)
        b.note("Emissivity not corrected for the inclination ---- [BOUND_COND]");
    else
        value = factor * e / (c * c);
    const std::string text = cfmt("%lf", value);
    b.out << "      SUREMISS           = " << text << " -\n";
    if (value > 1)
        b.note("SUREMISS = " + text + " - is above 1, which a calculation refuses ---- [BOUND_COND]");
}

} // namespace

const char * conditionTypeWord(CondSection section, int code) {
    switch (section) {
    case SEC_CLIMA: return code >= 0 && code < NUM_CLIMA_KINDS ? CLIMA_TYPES[code] : ";";
    case SEC_BOUND: return code >= 0 && code < 8 ? BOUND_TYPES[code] : ";";
    case SEC_INIT: return code >= 0 && code < 10 ? INIT_TYPES[code] : ";";
    case SEC_FIELD: return code >= 0 && code < 8 ? FIELD_TYPES[code] : ";";
    case SEC_KONTC: return code >= 0 && code < 7 ? KONTC_TYPES[code] : ";";
    default: return ";";
    }
}

std::string conditionNote(const std::string & text, const std::string & recordKeyword, const CondRecord & rec) {
    const std::string type = notConverted(rec) ? rec.typeText.substr(1) : rec.typeText;
    return "\t" + text + "\t" + recordKeyword + "\t" + type + "\t" + rec.name + "\n";
}

void SaveWallValue(std::ostream & out, NoteList * notes, const std::string & wall, const char * label, PARAMETER & p) {
    if (!p.given) {
        if (notes != nullptr)
            notes->push_back("\t" + missingText(label, "WALL_DATA") + "\t" + wall + "\n");
        return;
    }
    std::ostringstream line;
    fprintpa(&line, label, &p);
    out << line.str();
    // the angles a calculation takes (in Rad): an old file allows walls that
    // lean over (up to 180 Deg) and latitudes beyond the poles
    struct Range { const char * keyword; double low, high; const char * text; };
    const double pi = std::acos(-1.0);
    const Range RANGES[] = { { "ORIENTATION", 0, 2 * pi, "0 to 360 Deg" },
                             { "INCLINATION", 0, pi / 2, "0 to 90 Deg" },
                             { "LATITUDE", -pi / 2, pi / 2, "-90 to 90 Deg" } };
    const std::string keyword = labelKeyword(label);
    for (const Range & r : RANGES)
        if (keyword == r.keyword && (p.value < r.low || p.value > r.high) && notes != nullptr) {
            std::string written = line.str().substr(std::string(label).size());
            written.erase(0, written.find_first_not_of(' '));
            written.erase(written.find_last_not_of('\n') + 1);
            notes->push_back("\t" + keyword + " = " + written + " is outside " + r.text +
                             ", which a calculation refuses ---- [WALL_DATA]\t" + wall + "\n");
        }
}

void writeClimaRef(std::ostream & out, const ClimaCondRecord * ref) {
    if (ref == nullptr)
        return;
    out << cfmt("      %s             = %s %s\n", ref->typeText.c_str(), ref->typeText.c_str(), ref->name.c_str());
}

int SaveWallData(const SPEC & spec, std::ostream & out, BoundCondRecord * rec, PARAMETER & latitude, NoteList * notes) {
    if (rec == nullptr)
        return 0;
    if (rec->ownWall.value == 0) {
        rec->wallName = spec.WallOrientation.given ? "Wall_0" : "Wall_X";
        return 1;
    }
    rec->wallName = cfmt("Wall_%d", library().counters.wall++);
    out << "\n" << "    [WALL_DATA]\n" << "      NAME               = " << rec->wallName << "\n";
    SaveWallValue(out, notes, rec->wallName, "      ORIENTATION        =", rec->ownOrientation);
    SaveWallValue(out, notes, rec->wallName, "      INCLINATION        =", rec->ownInclination);
    SaveWallValue(out, notes, rec->wallName, "      LATITUDE           =", latitude);
    out << "      WALLAREA           = 10 m2\n";
    return 1;
}

namespace {

/*! The name a converted project gives the climate data file \a name of an
    old one, relative to its project folder (absolute: as it stands): a
    name relative to the old project (the old program read it from the
    project's folder) stays inside the folder; one that leads out of it
    ("..") is not followed, its file name is taken in the folder. */
std::string climateDataName(const std::string & name) {
    if (isAbsolutePath(name) != 0 || staysInFolder(name) != 0)
        return name;
    const std::string file = namePart(name);
    return file == ".." || file == "." ? std::string() : file;
}

} // namespace

/*! The name a converted project gives the climate data file \a name of an
    old one: a name relative to the old project is put under the folder's
    placeholder, as the material files are, so that a run started from any
    folder finds it; an absolute name stays. A file that is not there is
    noted. */
std::string climateDataPath(const std::string & name, const std::string & projectDirectory) {
    std::string local = climateDataName(name);
    replaceChar(local, '\\', '/');
    return isAbsolutePath(name) != 0 || projectDirectory.empty() ? local : joinPath(projectDirectory, local);
}

namespace {

std::string climateDataFile(const Block & b, const std::string & name, const std::string & projectDirectory) {
    const bool absolute = isAbsolutePath(name) != 0;
    const std::string local = climateDataName(name);
    if (local != name)
        b.note("Climate data file \"" + name + "\" leads out of the project folder, which a converted project does "
               "not follow: written as \"$(PROJECT_DIR)\\" + local + "\" (put the file there, or name it by its "
               "absolute path) ---- [CLIMATE_COND]");
    const std::string path = climateDataPath(name, projectDirectory);
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), error))
        b.note("Climate data file \"" + path + "\" not found, which a calculation needs ---- [CLIMATE_COND]");
    return absolute ? name : "$(PROJECT_DIR)\\" + local;
}

} // namespace

int SaveClimaCond(std::ostream & out, NoteList & notes, ClimaCondRecord * rec, const std::string & recordKeyword,
                  const std::string & projectDirectory) {
    if (rec == nullptr)
        return 0;
    if (notConverted(*rec)) {
        notes.push_back(conditionNote("Not converted ---- [CLIMATE_COND]", rec->added ? "ClimaCond" : recordKeyword,
                                      *rec));
        return 1;
    }
    const std::string keyword = rec->added ? "ClimaCond" : recordKeyword;
    head(out, "CLIMATE_COND", *rec);
    const Block b{ out, notes, "CLIMATE_COND", keyword, *rec };
    PARAMETER * p = rec->para;
    switch (rec->course ? rec->course->value : -1) {
    case 0:
        line(out, KIND + "CONSTANT\n");
        b.para("      CONSTVALUE         =", p[0]);
        break;
    case 1:
    case 2:
        line(out, KIND + (rec->course->value == 1 ? "SINUS\n" : "2SINUS\n"));
        b.para("      MEANVALUE          =", p[1]);
        b.para("      AMPLITUDE1         =", p[2]);
        b.para("      OSCPERIOD1         =", p[3]);
        b.para("      PHASESHIFT1        =", p[4]);
        if (rec->course->value == 2) {
            b.para("      AMPLITUDE2         =", p[5]);
            b.para("      OSCPERIOD2         =", p[6]);
            b.para("      PHASESHIFT2        =", p[7]);
        }
        break;
    case 3:
    case 4:
        line(out, KIND + "DATLINEAR\n");
        out << "      FILENAME           = " << climateDataFile(b, rec->dataFile, projectDirectory) << "\n"
            << "      USE_INTERPOLATION  = yes\n";
        if (rec->course->value == 3)
            out << "      SHIFTVALUE         = 0 " << rec->standardUnit << "\n";
        else
            b.para("      SHIFTVALUE         =", p[9]);
        break;
    default:
        break;
    }
    return 1;
}

int SaveBoundCond(std::ostream & out, NoteList & notes, BoundCondRecord * rec, DISC * disc,
                  const std::string & recordKeyword)
{
    if (rec == nullptr)
        return 0;
    if (notConverted(*rec)) {
        notes.push_back(conditionNote("Not converted ---- [BOUND_COND]", recordKeyword, *rec));
        return 1;
    }
    head(out, "BOUND_COND", *rec);
    const Block b{ out, notes, "BOUND_COND", recordKeyword, *rec };
    times(out, rec->startTime, rec->endTime);
    ClimaCondRecord ** ref = rec->climaRefs;
    auto relhumOrVappress = [&] {
        if (rec->SubCase == 1)
            b.ref(ref[CK_RELHUM]);
        else if (rec->SubCase == 2)
            b.ref(ref[CK_VAPPRESS]);
    };
    PARAMETER none;
    PARAMETER & groundReflectivity = disc != nullptr ? disc->GroundReflectivity : none;
    const int setting = rec->settingValue();
    // the setting "none" has no model in version 5: the block has no KIND,
    // which a calculation refuses, as for the settings without a form below
    if (setting == 0)
        b.note("Not converted ---- [BOUND_COND]");
    switch (rec->kind()) {
    case BK_HEATCOND:
        if (setting == 1) {
            line(out, KIND + "SURFVAL\n");
            b.ref(ref[CK_TEMPER]);
        }
        else if (setting == 2) {
            line(out, KIND + "IMPFLUX\n");
            b.ref(ref[CK_HEATFLUX]);
        }
        else if (setting == 3) {
            line(out, KIND + "EXCHANGE\n");
            b.para("      EXCOEFF            =", rec->coefficient);
            b.ref(ref[CK_TEMPER]);
        }
        else if (setting == 4)
            notes.push_back(conditionNote("Not converted ---- [BOUND_COND]", recordKeyword, *rec));
        break;
    case BK_VAPDIFF:
        if (setting == 2) {
            line(out, KIND + "IMPFLUX\n");
            b.ref(ref[CK_TEMPER]);
            b.ref(ref[CK_VAPFLUX]);
        }
        else if (setting == 3) {
            line(out, KIND + "EXCHANGE\n");
            b.para("      EXCOEFF            =", rec->coefficient);
            b.ref(ref[CK_TEMPER]);
            relhumOrVappress();
        }
        else if (setting == 4)
            notes.push_back(conditionNote("Not converted ---- [BOUND_COND]", recordKeyword, *rec));
        break;
    case BK_SHWRAD:
        if (setting == 2 || setting == 4) {
            line(out, KIND + (setting == 2 ? "IMPFLUX\n" : "SUNRADM\n"));
            b.para("      SURABSOR           =", rec->absorptivity);
            b.para("      GRDREFLE           =", groundReflectivity);
            if (setting == 2)
                b.ref(ref[CK_SHWRAD]);
            else {
                b.ref(ref[CK_DIRRAD]);
                b.ref(ref[CK_DIFRAD]);
                out << "      WALLDATA           = " << rec->wallName << "\n";
            }
        }
        break;
    case BK_RAIN:
        if (setting == 2 || setting == 4) {
            line(out, KIND + (setting == 2 ? "IMPFLUX\n" : "STDRAIN\n"));
            b.para("      EXPCOEFF           =", rec->rainCoeff);
            b.para("      MINRTEMP           =", rec->minRainTemp);
            b.para("      MINRFLUX           =", rec->minRainFlux);
            b.ref(ref[CK_TEMPER]);
            b.ref(ref[CK_RELHUM]);
            if (setting == 2)
                b.ref(ref[CK_NORRAIN]);
            else {
                b.ref(ref[CK_HORRAIN]);
                b.ref(ref[CK_WINDDIR]);
                b.ref(ref[CK_WINDVEL]);
                out << "      WALLDATA           = Wall_X\n";
            }
        }
        break;
    case BK_WATCONTC:
        if (setting == 1) {
            line(out, KIND + "SURFVAL\n");
            // the water content climate is not converted: the surface value
            // lacks the climate condition a calculation drives it with
            if (rec->SubCase == 3) {
                if (ref[CK_WATCONT] != nullptr)
                    b.ref(ref[CK_WATCONT]);
                else
                    b.note("Climate condition WATCONT not given, which a calculation needs ---- [BOUND_COND]");
            }
            else if (rec->SubCase == 4)
                b.ref(ref[CK_PREHEAD]);
            b.ref(ref[CK_TEMPER]);
        }
        else if (setting == 2) {
            line(out, KIND + "IMPFLUX\n");
            b.ref(ref[CK_WATFLUX]);
            b.ref(ref[CK_TEMPER]);
        }
        break;
    case BK_LOWRAD:
        if (setting == 2) {
            line(out, KIND + "IMPFLUX\n");
            b.para("      SUREMISS           =", rec->emissivity);
            b.ref(ref[CK_LOWRAD]);
        }
        else if (setting == 3) {
            line(out, KIND + "BOLTZMAN\n");
            out << "      FLAGS              = INCLUDE_RH_CLOUD\n";
            sureMiss(b, *rec, disc, 1.0);
            b.note("Climate condition \"Sky temperature\" (SKYTEMP) not given, which a calculation needs ---- [BOUND_COND]");
            b.ref(ref[CK_TEMPER]);
            b.ref(ref[CK_RELHUM]);
            b.ref(ref[CK_CLOUDCOV]);
            out << "      WALLDATA           = Wall_X\n";
        }
        else if (setting == 4) {
            line(out, KIND + "LRADCOMP\n");
            out << "      FLAGS              = INCLUDE_RH_CLOUD\n";
            sureMiss(b, *rec, disc, 0.9);
            b.ref(ref[CK_SKYEMISS]);
            out << "      WALLDATA           = Wall_X\n";
        }
        break;
    case BK_AIRPRESS:
        if (setting == 2) {
            line(out, KIND + "SURFVAL\n");
            b.ref(ref[CK_TEMPER]);
            relhumOrVappress();
            b.ref(ref[CK_FLOWRATE]);
        }
        else if (setting == 3) {
            line(out, KIND + "EXCHANGE\n");
            b.ref(ref[CK_TEMPER]);
            relhumOrVappress();
            b.ref(ref[CK_GASPRESS]);
            b.para("      EXCOEFF            =", rec->coefficient);
        }
        break;
    default:
        break;
    }
    return 1;
}

int SaveInitCond(std::ostream & out, NoteList & notes, InitCondRecord * rec, const std::string & recordKeyword) {
    if (rec == nullptr)
        return 0;
    if (notConverted(*rec)) {
        notes.push_back(conditionNote("Not converted ---- [INIT_COND]", recordKeyword, *rec));
        return 1;
    }
    head(out, "INIT_COND", *rec);
    // without values the line would read "not specified", and a list of
    // several values is no single value: the project reader refuses both
    if (rec->value && rec->value->n > 1) {
        DVECTOR first = *rec->value;
        first.n = 1;
        fprintvv(&out, "      VALUE              = ", &first);
        notes.push_back(conditionNote(cfmt("Only the first of %d values written: VALUE ---- [INIT_COND]", rec->value->n),
                                      recordKeyword, *rec));
    }
    else if (rec->value)
        fprintvv(&out, "      VALUE              = ", rec->value.get());
    else
        notes.push_back(conditionNote(missingText("      VALUE              =", "INIT_COND"), recordKeyword, *rec));
    // the old limit of an initial temperature takes 0 K, which a calculation refuses
    if (rec->value && rec->value->n > 0 && rec->kind() == 0 && rec->value->x[static_cast<std::size_t>(rec->value->s)] <= 0)
        notes.push_back(conditionNote(cfmt("VALUE = %g K is at or below absolute zero, which a calculation refuses "
                                           "---- [INIT_COND]", rec->value->x[static_cast<std::size_t>(rec->value->s)]),
                                      recordKeyword, *rec));
    return 1;
}

int SaveFieldCond(std::ostream & out, NoteList & notes, FieldCondRecord * rec, const std::string & recordKeyword) {
    if (rec == nullptr)
        return 0;
    if (notConverted(*rec)) {
        notes.push_back(conditionNote("Not converted ---- [FIELD_COND]", recordKeyword, *rec));
        return 1;
    }
    head(out, "FIELD_COND", *rec);
    const Block b{ out, notes, "FIELD_COND", recordKeyword, *rec };
    times(out, rec->startTime, rec->endTime);
    ClimaCondRecord ** ref = rec->climaRefs;
    switch (rec->kind()) {
    case FK_WATSOURCE: b.ref(ref[CK_WATSOURCE]); break;
    case FK_ENESOURCE: b.ref(ref[CK_ENESOURCE]); break;
    case FK_VAPCHANGE:
        out << "      FLAGS                    = USE_FLOWRATE\n";
        b.ref(ref[CK_AIRFLOWRATE]);
        b.ref(ref[CK_TEMPER]);
        b.ref(ref[CK_RELHUM]);
        break;
    case FK_LW_RADIATION:
        if (rec->direction.value == 0) {
            out << "      FLAGS                    = LW_RADIATION_Y\n";
            b.para("      TOP_EMISS_COEFF          = ", rec->emiss1);
            b.para("      BOTTOM_EMISS_COEFF       = ", rec->emiss2);
        }
        else {
            out << "      FLAGS                    = LW_RADIATION_X\n";
            b.para("      LEFT_EMISS_COEFF         = ", rec->emiss1);
            b.para("      RIGHT_EMISS_COEFF        = ", rec->emiss2);
        }
        break;
    default:
        break;
    }
    return 1;
}

int SaveKontcCond(std::ostream & out, NoteList & notes, KontcCondRecord * rec, const std::string & recordKeyword) {
    if (rec == nullptr)
        return 0;
    if (notConverted(*rec)) {
        notes.push_back(conditionNote("Not converted ---- [CONTACT_COND]", recordKeyword, *rec));
        return 1;
    }
    head(out, "CONTACT_COND", *rec, false);
    const Block b{ out, notes, "CONTACT_COND", recordKeyword, *rec };
    switch (rec->kind()) {
    case KK_WATCOND: b.para("      WATCONDRES         =", rec->resistance); break;
    case KK_VAPDIFF:
        // held in s/m since it was read, converted once: the project reader's
        // unit of the vapour diffusion resistance is called "m/s"
        if (!rec->resistance.given)
            b.para("      VAPDIFFRES         =", rec->resistance);
        else {
            rec->resistance.unit = "s/m";
            std::ostringstream value;
            fprintpa(&value, "      VAPDIFFRES         =", &rec->resistance);
            std::string text = value.str();
            text.replace(text.rfind(" s/m\n"), 5, " m/s\n");
            out << text;
        }
        break;
    case KK_AIRPERM: b.para("      AIRCONVRES         =", rec->resistance); break;
    case KK_THECOND: b.para("      HEATCONDRES        =", rec->resistance); break;
    default: break;
    }
    return 1;
}

} // namespace projconv
