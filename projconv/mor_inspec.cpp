/*
 * Reads the specification part of an old project: five sections of climate, boundary, initial,
 * field and contact conditions, each into its own list in SPEC. HandleSpecData calls InitSpecData,
 * which runs InitCondList once per section; that loads the section's kind and parameter tables and
 * then calls one record reader per record. All readers share a Reader, which carries the file, the
 * part version and the SPEC being filled, and begin with readRecordStart. Boundary and field
 * records refer to climate conditions, which AssignClimaCond looks up by kind and name. The
 * climate section therefore has to be read first, with its tables staying in SPEC for the later
 * sections.
 */
#include "projconv/mor_inspec.h"

#include <cmath>
#include <type_traits>

#include "projconv/lib_messages.h"
#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/lib_units.h"
#include "projconv/mor_env.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_physconst.h"

namespace projconv {

namespace {

// Upper limits for angles in radians: orientations run from 0 to TWO_PI, inclinations from 0 to
// PI.
const double TWO_PI = 6.283185307179586;
const double PI = 3.141592653589793;
// Stands for an open end, both in value ranges and as the end time of a condition without a usable
// time limit.
const double NO_BOUND = 1e20;

// Indices into the search strings of the environment, the same numbering that the header and
// record key columns of SECTIONS use.
const int SEARCH_NAME = 19;
const int SEARCH_COURSE = 20;
const int SEARCH_SETTING = 23;
const int SEARCH_TIME_LIMITS = 24;
const int SEARCH_WALL_INCLINATION = 82;
const int SEARCH_ORIENTATION = 86;

/*! What distinguishes the five sections. */
struct SectionInfo {
    const char * function;      ///< The record reader, for the error context.
    int          header;        ///< Search string of the section header.
    int          recordKey;     ///< Search string of the record keyword.
    // Name of the list in the enumerations file that holds the kinds; the position of an entry in
    // it is the kind code.
    const char * kindList;
    int          numKinds;
    // Name of the parameter list; the index passed to Reader::parameter is a position in this
    // list.
    const char * paramList;
    int          numParams;
};

// Indexed by CondSection, so the rows must stay in the order of that enumeration. The counts are
// the number of entries loadTables reads, and parameter indices used by a reader must stay below
// its row's last number; the boundary reader, for instance, goes up to 14 of 15.
const SectionInfo SECTIONS[NUM_COND_SECTIONS] = {
    { "ReadClimaCond", 17, 18, "ClimaConditions", NUM_CLIMA_KINDS, "ClimaParameters", 10 },
    { "ReadBoundCond", 21, 22, "BoundConditions", 8, "BoundParameters", 15 },
    { "ReadInitCond", 25, 26, "InitConditions", 10, "InitParameters", 1 },
    { "ReadFieldCond", 27, 28, "FieldConditions", 8, "FieldParameters", 10 },
    { "ReadKontcCond", 29, 30, "KontcConditions", 7, "KontcParameters", 2 },
};

// Builds the context given to messages, for example "mor_inspec::ReadBoundCond()".
std::string ctxOf(const char * function) {
    return std::string("mor_inspec::") + function + "()";
}

int lang() { return library().language; }

/*! The reading state of one section: project, file, conditions. */
struct Reader {
    ProjectData &       pd;
    InputFile &         f;
    // Supplies the tables and climate list, and receives the wall orientation and inclination,
    // which belong to the whole part and not to one condition.
    SPEC &              spec;
    CondSection         section;
    std::string         ctx;
    // Version of the specification part; it decides which entries a record of the file contains.
    int                 version;

    Log log() const { return pd.log; }
    const ENVIRE & env() const { return *pd.envire; }
    // Tables of the section being read. Climate kinds needed by another section are taken from
    // spec.tables[SEC_CLIMA] instead.
    const CondTables & tables() const { return spec.tables[section]; }

    // Reads one value under the name that the section's parameter table gives for the index, in
    // whichever language the file uses. The kind and value pairs describe the lower and upper
    // limit; where both kinds are 0, the limit values are passed as 0 too.
    void parameter(int index, const char * unit, PARAMETER & p, int lowKind, double low, int highKind, double high,
                   int mode = 5) {
        readParameterM(ctx, log(), mode, f, lang(), tables().paramKeys(index), unit, 1, &p, lowKind, low,
                       highKind, high);
    }
    // Same as parameter(), for entries whose keyword is not in the section's parameter table.
    void namedParameter(const Keys & keys, const char * unit, PARAMETER & p, int lowKind, double low,
                        int highKind, double high, int mode = 5) {
        readParameterM(ctx, log(), mode, f, lang(), keys, unit, 1, &p, lowKind, low, highKind, high);
    }
    /*! An integer parameter held as a double, named by parameter \a index. */
    void integerParameter(int index, PARAMETER & p) {
        int v = 0;
        readIntsM(ctx, log(), 5, f, lang(), tables().paramKeys(index), 1, &v);
        // Stored without a unit and under the name in the current language, so that it can be
        // handled like the parameters read as doubles.
        setParameter(p, tables().params[static_cast<std::size_t>(index)].names[lang()], v, "/", nullptr);
    }
    /*! The start and end time of a condition, read as one pair. */
    void timeLimits(PARAMETER & start, PARAMETER & end, const Keys & keys) {
        PARAMETER limits[2];
        // Both times stand behind a single keyword, so they are read into an array with one call
        // and then split.
        readParameterM(ctx, log(), 5, f, lang(), keys, "s", 2, limits, 4, 0.0, 0, 0.0);
        start = limits[0];
        end = limits[1];
    }
    // Reads the number that selects the variant of a condition; the list names the group of words
    // it is looked up in. The readers branch on its value to know which entries follow.
    KeywordPtr setting(const char * list) {
        return readKeyWordM(ctx, log(), 7, ENUMS_FILE, list, nullptr, 5, &f, env().searchKeys(SEARCH_SETTING),
                            nullptr, false, false, NUM_LANGUAGES, lang());
    }
    // Expects the climate kind's own keyword in the file and stores the reference under that kind
    // in refs.
    void clima(int kind, ClimaRefs & refs) { AssignClimaCond(pd, f, true, kind, spec, refs); }
    // Reads a keyword that may name either of two climate kinds and resolves the reference behind
    // it. Gives 1 for the first kind and 0 for the second.
    int eitherClima(int first, int second, const CondRecord & owner, ClimaRefs & refs);
    // Writes to the SPEC, so a later record that carries the orientation replaces the value of an
    // earlier one.
    void wallOrientation(int mode) {
        namedParameter(env().searchKeys(SEARCH_ORIENTATION), "Rad", spec.WallOrientation, 4, 0.0, 2, TWO_PI, mode);
    }
};

/*! Renames \a rec when an earlier record of \a list has its kind and name. */
template <typename T>
void checkRecord(const Reader & r, List<T> & list, T & rec, const std::string & kindWord) {
    // A missing name gives a warning and reading goes on with the name as it is.
    if (!isSpecified(rec.name))
        ProjectConvertWarning(r.ctx,
            cfmt("%s %s=%s %s %s", libMsg(25).c_str(), r.env().searchString(SEARCH_NAME).c_str(), rec.name.c_str(),
                 libMsg(11).c_str(), kindWord.c_str()),
            libErr(1), rec.name);
    // One counter per section, kept in the library and taken by reference so that its increments
    // last beyond this call. With the counter at 3, a second "Wall" of the same kind becomes
    // "Wall3" and the counter goes to 4.
    int & counter = library().counters.conditionRename[r.section];
    for (ListNode<T> * p = list.Head; p != nullptr; p = p->Next) {
        // The record being read may already be in the list and must not be compared with itself,
        // or it would be renamed every time.
        if (!p->Data || p->Data.get() == &rec)
            continue;
        // Kind and name together identify a condition, so equal names under different kinds are
        // left alone. The earlier record keeps its name, and references by that name go on
        // reaching it.
        if (p->Data->kind() == rec.kind() && p->Data->name == rec.name)
            rec.name = rec.name + std::to_string(counter++);
    }
}

/*! The start of every record: record keyword, kind word, name, check.
    0 at the end of the section. */
template <typename T>
int readRecordStart(Reader & r, List<T> & list, T & rec) {
    const SectionInfo & s = SECTIONS[r.section];
    // No further word means that the file has ended, which closes the last section.
    if (peekWord(r.ctx, r.f).empty())
        return 0;
    // A different keyword also ends the section; it is normally the header of the next one.
    if (!checkNextKeyWord(r.ctx, r.log(), r.f, lang(), keyTokens(r.env().searchKeys(s.recordKey)),
                          r.section == SEC_CLIMA ? "GeoFile=" : nullptr))
        return 0;
    // The kind word follows the record keyword, so the same search keys serve for both. Everything
    // after this step relies on kindCode being set, hence the error when the word is unknown.
    rec.kindCode = readKeyWordM(r.ctx, r.log(), 7, ENUMS_FILE, s.kindList, nullptr, 4, &r.f,
                                r.env().searchKeys(s.recordKey), nullptr, false, false, NUM_LANGUAGES,
                                lang());
    if (!rec.kindCode)
        ProjectConvertError(r.ctx, s.kindList, libErr(25), r.f.path);
    // Climate records need their unit and limits before their parameters are read, because
    // readClimaCond passes them on as the permitted range. This has to follow the kind, which
    // selects them.
    if constexpr (std::is_same<T, ClimaCondRecord>::value)
        SetClimaCondStandards(rec, rec.kind());
    readLineM(r.ctx, r.log(), 5, r.f, lang(), r.env().searchKeys(SEARCH_NAME), rec.name, nullptr);
    checkRecord(r, list, rec, rec.kindCode->word);
    return 1;
}

void logRecord(const Reader & r, const CondRecord & rec) {
    fprintMessage(r.log(), "        ... %s  %s\n", rec.kindCode->word, rec.name);
}

// Replaces an empty or reversed time span by an unlimited one: 0 to 0 becomes 0 to 1e20, while 0
// to 3600 stays. The negated comparison also catches values that are not numbers.
void repairTimeLimits(PARAMETER & start, PARAMETER & end) {
    if (!(start.value < end.value)) {
        start.value = 0;
        end.value = NO_BOUND;
    }
}

// Ends the conversion of a record whose setting does not exist for its kind; the message shows
// kind, name and setting. Callers rely on it not returning.
[[noreturn]] void settingError(const Reader & r, const CondRecord & rec, int setting) {
    ProjectConvertError(r.ctx, nullptr, libErr(1),
                        cfmt("%s.%s.Kind->Switch=%d", rec.kindCode->word.c_str(), rec.name.c_str(), setting));
}

// --- climate ----------------------------------------------------------------

int readClimaCond(Reader & r, List<ClimaCondRecord> & list, ClimaCondRecord & rec) {
    // Reads one climate condition: the common start, the course, then the entries which that
    // course needs. Each value goes into para[] at its index in the parameter table, so index 8,
    // the data file, has no value there.
    if (!readRecordStart(r, list, rec))
        return 0;
    rec.course = readKeyWordM(r.ctx, r.log(), 7, ENUMS_FILE, "Courses", nullptr, 5, &r.f,
                              r.env().searchKeys(SEARCH_COURSE), nullptr, false, false, NUM_LANGUAGES,
                              lang());
    const char * unit = rec.standardUnit.c_str();
    // A course that could not be read becomes -1 and ends in the default branch as an error.
    const int course = rec.course ? rec.course->value : -1;
    auto dataFile = [&] {
        readLineM(r.ctx, r.log(), 5, r.f, lang(), r.tables().paramKeys(8), rec.dataFile, nullptr);
    };
    switch (course) {
    case 0:
        r.parameter(0, unit, rec.para[0], 4, rec.minimum, 2, rec.maximum);
        break;
    case 1:
    // Course 2 is course 1 with a second group of three values: indices 1 to 4 are read for both,
    // 5 to 7 for course 2 alone. The first value is checked against the limits of the kind.
    case 2:
        r.parameter(1, unit, rec.para[1], 4, rec.minimum, 2, rec.maximum);
        r.parameter(2, unit, rec.para[2], 0, 0, 0, 0);
        r.parameter(3, "s", rec.para[3], 5, 0, 0, 0);
        r.parameter(4, "s", rec.para[4], 0, 0, 0, 0);
        if (course == 2) {
            r.parameter(5, unit, rec.para[5], 0, 0, 0, 0);
            r.parameter(6, "s", rec.para[6], 5, 0, 0, 0);
            r.parameter(7, "s", rec.para[7], 0, 0, 0, 0);
        }
        break;
    case 3:
        dataFile();
        break;
    case 4:
        // Course 4 has a value in the unit of the condition ahead of its data file; course 3 has
        // the file alone.
        r.parameter(9, unit, rec.para[9], 0, 0, 0, 0);
        dataFile();
        break;
    default:
        ProjectConvertError(r.ctx, nullptr, libErr(1), cfmt("%s.%s.Course->Switch=%d", rec.kindCode->word.c_str(),
                                                             rec.name.c_str(), course));
    }
    if (course == 3 || course == 4)
        fprintMessage(r.log(), "        ... %s  %s <-- %s\n", rec.kindCode->word, rec.name, rec.dataFile);
    else
        logRecord(r, rec);
    return 1;
}

// --- boundary ---------------------------------------------------------------

int Reader::eitherClima(int first, int second, const CondRecord & owner, ClimaRefs & refs) {
    // The keyword is consumed here, which is why AssignClimaCond is called below without searching
    // for it again.
    std::string word;
    readWords(ctx, log(), 4, f, std::string(), 1, &word);
    if (!word.empty())
        word.pop_back();
    const CondTables & c = spec.tables[SEC_CLIMA];
    auto named = [&](int kind) {
        // Compares with the names in all languages, as the file need not be in the current one.
        for (const std::string & n : c.kinds[static_cast<std::size_t>(kind)].names)
            if (n == word)
                return true;
        return false;
    };
    if (named(first)) {
        AssignClimaCond(pd, f, false, first, spec, refs);
        return 1;
    }
    if (named(second)) {
        AssignClimaCond(pd, f, false, second, spec, refs);
        return 0;
    }
    // Neither kind matched: no reference is stored, and the 0 returned makes the caller select the
    // SubCase of the second kind.
    ProjectConvertWarning(ctx,
        cfmt("%s %s %s %s", c.kinds[static_cast<std::size_t>(first)].names[0].c_str(), libMsg(13).c_str(),
             c.kinds[static_cast<std::size_t>(second)].names[lang()].c_str(), libMsg(28).c_str()),
        libErr(1), cfmt("%s %s %s.%s", word.c_str(), libMsg(11).c_str(), owner.kindCode->word.c_str(),
                        owner.name.c_str()));
    return 0;
}

// Reads one boundary condition. Kind, setting and version together decide which parameters and
// climate references follow; the calls in each branch mirror the entries of the file, so their
// order matters. A setting that a kind does not have is an error.
int readBoundCond(Reader & r, List<BoundCondRecord> & list, BoundCondRecord & rec) {
    if (!readRecordStart(r, list, rec))
        return 0;
    logRecord(r, rec);
    rec.setting = r.setting("BoundKinds");
    r.timeLimits(rec.startTime, rec.endTime, r.env().searchKeys(SEARCH_TIME_LIMITS));
    const int setting = rec.settingValue();
    const int v = r.version;
    ClimaRefs & refs = rec.climaRefs;
    auto unknown = [&] { settingError(r, rec, setting); };
    auto salt = [&] { r.eitherClima(CK_SALMASS, CK_SALCMOL, rec, refs); };
    // setting 4 of heat and vapour exchange: the wind and, in the oldest files, the wall's orientation
    auto wind = [&](int lowKind, int orientationMode) {
        r.parameter(1, "/", rec.parameter1, lowKind, 0, 0, 0);
        r.clima(CK_WINDDIR, refs);
        r.clima(CK_WINDVEL, refs);
        if (v < 2)
            r.wallOrientation(orientationMode);
    };
    // SubCase records which of two alternative quantities the file gave: 1 for relative humidity,
    // 2 for vapour pressure. The water content kind uses 3 and 4 in the same way.
    auto relhumOrVappress = [&] { rec.SubCase = r.eitherClima(CK_RELHUM, CK_VAPPRESS, rec, refs) ? 1 : 2; };
    // With setting 0 the record ends after its time limits, and no climate reference is made.
    if (setting != 0) {
        switch (rec.kind()) {
        case BK_HEATCOND:
            if (setting == 1)
                r.clima(CK_TEMPER, refs);
            else if (setting == 2)
                r.clima(CK_HEATFLUX, refs);
            else if (setting == 3 || setting == 4) {
                r.parameter(0, "W/m2K", rec.coefficient, 4, 0, 0, 0);
                r.clima(CK_TEMPER, refs);
                if (setting == 4)
                    wind(0, 5);
            }
            else
                unknown();
            break;
        case BK_VAPDIFF:
            if (setting == 2) {
                r.clima(CK_TEMPER, refs);
                r.clima(CK_VAPFLUX, refs);
            }
            else if (setting == 3 || setting == 4) {
                r.parameter(0, "s/m", rec.coefficient, 4, 0, 0, 0);
                r.clima(CK_TEMPER, refs);
                relhumOrVappress();
                if (setting == 4)
                    wind(4, 1);
            }
            else
                unknown();
            break;
        case BK_SHWRAD:
            // Both radiation settings begin with the absorptivity, so it is read before the
            // branches separate.
            if (setting == 2 || setting == 4)
                r.parameter(5, "/", rec.absorptivity, 4, 0, 2, 1);
            if (setting == 2)
                r.clima(CK_SHWRAD, refs);
            else if (setting == 4) {
                double flag = 0;
                // A surface orientation of its own exists from version 51 on, while ground
                // reflectivity and latitude are read up to version 49. A version 50 file therefore
                // has neither group: 50 > 50 and 50 < 50 are both false.
                if (v > 50) {
                    r.parameter(12, "Rad", rec.ownOrientation, 4, 0, 2, TWO_PI);
                    r.parameter(13, "Rad", rec.ownInclination, 4, 0, 2, PI);
                    r.integerParameter(14, rec.ownWall);
                    flag = rec.ownWall.value;
                }
                // Sets the flag for files of every version: older ones have no such entry and get
                // 0, newer ones keep the number just read.
                setParameter(rec.ownWall, r.tables().params[14].names[lang()], flag, "/", nullptr);
                if (v < 50)
                    r.parameter(7, "/", rec.groundReflectivity, 4, 0, 2, 1);
                r.clima(CK_DIRRAD, refs);
                r.clima(CK_DIFRAD, refs);
                if (v < 2) {
                    r.wallOrientation(5);
                    r.namedParameter(r.env().searchKeys(SEARCH_WALL_INCLINATION), "Rad", r.spec.WallInclination,
                                     4, 0, 2, PI);
                }
                if (v < 50)
                    r.parameter(8, "Rad", rec.latitude, 4, 0, 2, PI);
            }
            else
                unknown();
            break;
        case BK_RAIN:
            if (setting == 2 || setting == 4) {
                r.parameter(0, "kg/m2s", rec.coefficient, 4, 0, 0, 0);
                // Up to version 16 the entry has keywords of its own, one per language. The name
                // is then replaced by the one in the parameter table, so later code sees the same
                // name for all versions.
                if (v <= 16) {
                    r.namedParameter({ "RainCoeff", "RegenKoeff", "CoeffPluie" }, "/", rec.rainCoeff, 4, 0, 2, 1);
                    rec.rainCoeff.name = r.tables().params[2].names[lang()];
                }
                else
                    r.parameter(2, "/", rec.rainCoeff, 4, 0, 2, 1);
                r.parameter(3, "K", rec.minRainTemp, 4, 233, 2, 273);
                r.parameter(4, "l/m2s", rec.minRainFlux, 4, 0, 0, 0);
                r.clima(CK_TEMPER, refs);
                r.clima(CK_RELHUM, refs);
                // Setting 2 refers directly to the normal rain; setting 4 refers to horizontal
                // rain and needs wind direction and velocity with it.
                if (setting == 2)
                    r.clima(CK_NORRAIN, refs);
                else {
                    r.clima(CK_HORRAIN, refs);
                    r.clima(CK_WINDDIR, refs);
                    r.clima(CK_WINDVEL, refs);
                    if (v < 2)
                        r.wallOrientation(1);
                }
            }
            else
                unknown();
            break;
        case BK_WATCONTC:
            if (setting == 1) {
                rec.SubCase = r.eitherClima(CK_WATCONT, CK_PREHEAD, rec, refs) ? 3 : 4;
                r.clima(CK_TEMPER, refs);
            }
            else if (setting == 2) {
                r.clima(CK_WATFLUX, refs);
                r.clima(CK_TEMPER, refs);
            }
            else
                unknown();
            // From version 40 on a salt reference follows, whichever of the two settings was used.
            if (v >= 40)
                salt();
            break;
        case BK_LOWRAD:
            // Checked ahead of the branches because the emissivity is common to settings 2, 3 and
            // 4; the last branch below can then only be setting 4.
            if (setting < 2 || setting > 4)
                unknown();
            r.parameter(6, "/", rec.emissivity, 4, 0, 2, 1);
            if (setting == 2)
                r.clima(CK_LOWRAD, refs);
            else if (setting == 3) {
                // Before version 42 setting 3 refers to the ground emission; later files give
                // temperature, relative humidity and cloud cover in its place.
                if (v < 42)
                    r.clima(CK_GRNDEMISS, refs);
                else {
                    r.clima(CK_TEMPER, refs);
                    r.clima(CK_RELHUM, refs);
                    r.clima(CK_CLOUDCOV, refs);
                }
            }
            else {
                r.clima(CK_GRNDEMISS, refs);
                r.clima(CK_SKYEMISS, refs);
            }
            break;
        case BK_AIRPRESS:
            if (setting == 2) {
                r.clima(CK_TEMPER, refs);
                relhumOrVappress();
                // The gas pressure is an entry of setting 2 in files before version 48 only,
                // whereas setting 3 has it in all versions.
                if (v < 48)
                    r.clima(CK_GASPRESS, refs);
                r.clima(CK_FLOWRATE, refs);
            }
            else if (setting == 3) {
                r.clima(CK_TEMPER, refs);
                relhumOrVappress();
                r.clima(CK_GASPRESS, refs);
                r.parameter(0, "s/m", rec.coefficient, 4, 0, 0, 0);
            }
            else
                unknown();
            break;
        case BK_SALTDIFF:
            if (setting == 3) {
                r.parameter(0, "kg/m2s", rec.coefficient, 4, 0, 0, 0);
                salt();
            }
            else
                unknown();
            break;
        default:
            ProjectConvertError(r.ctx, nullptr, libErr(1), cfmt("%s.Cond->Switch=%d", rec.kindCode->word.c_str(),
                                                                 rec.kind()));
        }
    }
    // Done for setting 0 as well, so every boundary record leaves with a start before its end.
    repairTimeLimits(rec.startTime, rec.endTime);
    return 1;
}

// --- initial ----------------------------------------------------------------

struct InitStandard {
    const char * unit;
    double       lower, upper;
};

// Gives the unit and permitted range of an initial value by its kind. The unit is also the one
// that readInitCond stores in the record.
InitStandard initStandard(const Reader & r, const InitCondRecord & rec) {
    switch (rec.kind()) {
    case 0: return { "K", 0, NO_BOUND };
    case 1: return { "m3/m3", 0, 1 };
    case 2: return { "---", 0, 1 };
    case 3: return { "Pa", 0, NO_BOUND };
    case 4: return { "kg/kg", 0, NO_BOUND };
    case 5: return { "m3/m3", 0, 1 };
    // The unit depends on the version: version 31 and later use mol/kg_liq, 28 to 30 kg/kg, and
    // earlier ones a plain fraction from 0 to 1. A version 29 file thus passes the first test and
    // is caught by the second.
    case 6:
    case 7:
        // salt is not converted: the saturation bound of versions 28 to 30 is not applied
        if (r.version > 30)
            return { "mol/kg_liq", 0, NO_BOUND };
        if (r.version >= 28)
            return { "kg/kg", 0, NO_BOUND };
        return { "---", 0, 1 };
    case 8: return { "mol/kg_aqu", 0, NO_BOUND };
    case 9: return { "---", 0, NO_BOUND };
    default:
        ProjectConvertError(r.ctx, nullptr, libErr(1),
                            cfmt("%s.Cond->Switch=%d", rec.kindCode->word.c_str(), rec.kind()));
    }
}

int readInitCond(Reader & r, List<InitCondRecord> & list, InitCondRecord & rec) {
    if (!readRecordStart(r, list, rec))
        return 0;
    logRecord(r, rec);
    rec.setting = r.setting("InitKinds");
    const InitStandard st = initStandard(r, rec);
    rec.unit = st.unit;
    const int setting = rec.setting ? rec.setting->value : -1;
    // Setting 0 has its values in the file, as a vector within the limits of the kind. Setting 1
    // reads nothing further and leaves rec.value untouched; other numbers, or a missing setting
    // (-1), are errors.
    if (setting == 0)
        rec.value = readVectorM(r.ctx, r.log(), 5, r.f, lang(), r.tables().paramKeys(0), 0, "Unit", st.unit, 4,
                                st.lower, 2, st.upper);
    else if (setting != 1)
        settingError(r, rec, setting);
    return 1;
}

// --- field ------------------------------------------------------------------

int readFieldCond(Reader & r, List<FieldCondRecord> & list, FieldCondRecord & rec) {
    if (!readRecordStart(r, list, rec))
        return 0;
    logRecord(r, rec);
    rec.setting = r.setting("FieldKinds");
    // This section has one fixed keyword for the time limits, unlike the boundary and contact
    // sections, which use a search string of the environment.
    r.timeLimits(rec.startTime, rec.endTime, { "TimeLimit" });
    repairTimeLimits(rec.startTime, rec.endTime);
    const int setting = rec.setting ? rec.setting->value : -1;
    // Kinds 0 to 4 exist with setting 0 alone. A setting that could not be read counts as -1 and
    // is refused here too.
    if (rec.kind() >= 0 && rec.kind() <= 4 && setting != 0)
        settingError(r, rec, setting);
    ClimaRefs & refs = rec.climaRefs;
    switch (rec.kind()) {
    case FK_WATSOURCE: r.clima(CK_WATSOURCE, refs); break;
    case FK_AIRSOURCE: r.clima(CK_AIRPROD, refs); break;
    case FK_SALSOURCE: r.clima(CK_SALPROD, refs); break;
    case FK_ENESOURCE: r.clima(CK_ENESOURCE, refs); break;
    case FK_AIRFLUX:
        // The four sides are parameters 1 to 4 of the table, so side[0] takes index 1 and side[3]
        // takes index 4.
        for (int i = 0; i < 4; ++i)
            r.parameter(i + 1, "/", rec.side[i], 0, 0, 0, 0);
        // Files before version 47 lack these two entries and get fixed values, 0 for the parameter
        // and 1 for the switch, so the record is filled alike for all versions.
        if (r.version < 47) {
            setParameter(rec.parameter5, r.tables().params[5].names[lang()], 0, "/", nullptr);
            setParameter(rec.switchValue, r.tables().params[6].names[lang()], 1, "/", nullptr);
        }
        else {
            r.parameter(5, "/", rec.parameter5, 0, 0, 0, 0);
            r.integerParameter(6, rec.switchValue);
        }
        r.clima(CK_AIRFLOWRATE, refs);
        break;
    case FK_CROSSAIR:
        r.clima(CK_AIRFLOWRATE, refs);
        r.clima(CK_TEMPDIFF, refs);
        r.clima(CK_CVAPDIFF, refs);
        break;
    case FK_VAPCHANGE:
        r.clima(CK_AIRFLOWRATE, refs);
        r.clima(CK_TEMPER, refs);
        r.clima(CK_RELHUM, refs);
        break;
    case FK_LW_RADIATION:
        // Read in the order 8, 9, 7 and not by index.
        r.parameter(8, "/", rec.emiss1, 5, 0, 0, 0);
        r.parameter(9, "/", rec.emiss2, 5, 0, 0, 0);
        r.integerParameter(7, rec.direction);
        break;
    default:
        ProjectConvertError(r.ctx, nullptr, libErr(1), cfmt("%s.Cond->Switch=%d", rec.kindCode->word.c_str(),
                                                             rec.kind()));
    }
    return 1;
}

// --- contact ----------------------------------------------------------------

const char * const KONTC_UNITS[7] = { "m/s", "m2s/kg", "s/m", "m/s", "s/m", "m2/kg", "m2K/W" };

int readKontcCond(Reader & r, List<KontcCondRecord> & list, KontcCondRecord & rec) {
    if (!readRecordStart(r, list, rec))
        return 0;
    // Must come before the lookup of the unit, which would otherwise read outside the array.
    if (rec.kind() < 0 || rec.kind() > 6)
        ProjectConvertError(r.ctx, nullptr, libErr(1), cfmt("cond=%d", rec.kind()));
    rec.unit = KONTC_UNITS[rec.kind()];
    logRecord(r, rec);
    r.timeLimits(rec.startTime, rec.endTime, r.env().searchKeys(SEARCH_TIME_LIMITS));
    // The same field holds the value of every contact kind; only the unit tells them apart, for
    // example m2K/W for kind 6.
    r.parameter(0, rec.unit.c_str(), rec.resistance, 4, 0, 0, 0);
    repairTimeLimits(rec.startTime, rec.endTime);
    return 1;
}

/*! Loads the kind and parameter tables of section \a s. */
void loadTables(const std::string & ctx, Log log, const SectionInfo & s, CondTables & t) {
    // Opened anew for each section, so the search for the lists does not depend on where an
    // earlier one stopped.
    FilePtr enums = OpenEnumsFile(ENUMS_FILE);
    // Finds a list by name, skips the two lines before its entries and reads exactly count of
    // them. Entry n lands at index n, which is what makes codes usable as indices. Too few
    // readable entries stop the conversion.
    auto load = [&](const char * listName, int count, bool withUnit, std::vector<ConstantRecord> & into) {
        findKeyWord(ctx, log, 7, *enums, listName, nullptr);
        skipLines(*enums, 2);
        into.assign(static_cast<std::size_t>(count), ConstantRecord());
        for (ConstantRecord & c : into)
            if (!readConstantEntry(ctx, log, *enums, NUM_LANGUAGES, c, withUnit))
                ProjectConvertError(ctx, listName, libErr(24), ENUMS_FILE);
    };
    // Kinds have a unit in the file, parameters do not; AssignClimaCond later converts values to
    // that unit.
    load(s.kindList, s.numKinds, true, t.kinds);
    load(s.paramList, s.numParams, false, t.params);
    closeFile(std::move(enums));
}

/*! Reads section \a section into \a list with \a read. */
template <typename T>
void InitCondList(ProjectData & pd, SPEC & spec, InputFile & f, CondSection section, ListPtr<T> & list,
                  int (*read)(Reader &, List<T> &, T &))
{
    const SectionInfo & s = SECTIONS[section];
    spec.recordKeyword[section] = pd.envire->searchString(s.recordKey);
    Reader r{ pd, f, spec, section, ctxOf(s.function), partVersion(pd, PART_SPEC) };
    // Has to happen before the records are read, since the readers take their keywords from these
    // tables.
    loadTables(r.ctx, pd.log, s, spec.tables[section]);
    readListM<T>(r.ctx, pd.log, list, [&](List<T> & l, InputFile &, T & rec) { return read(r, l, rec); }, 3, f,
                 lang(), pd.envire->searchKeys(s.header), 0);
    // The type text is taken in the current language from the table, whatever language the file
    // used. Climate records added later by AssignClimaCond are not reached here and get theirs
    // there.
    for (T * rec : records(list))
        rec->typeText = spec.tables[section].kinds[static_cast<std::size_t>(rec->kind())].names[lang()];
}

} // namespace

// Compares with the kind word in each language. Languages without a word are skipped, so an empty
// word never matches; neither does a record without a kind.
bool CondRecord::kindNamed(const std::string & word) const {
    if (!kindCode)
        return false;
    for (const std::string & w : kindCode->languageWords)
        if (!w.empty() && w == word)
            return true;
    return false;
}

// Names of parameter i in all languages, as search keys. An index beyond the loaded table throws
// instead of reading outside it.
Keys CondTables::paramKeys(int i) const {
    const ConstantRecord & c = params.at(static_cast<std::size_t>(i));
    return Keys(std::begin(c.names), std::end(c.names));
}

Keys CondTables::kindKeys(int i) const {
    const ConstantRecord & c = kinds.at(static_cast<std::size_t>(i));
    return Keys(std::begin(c.names), std::end(c.names));
}

void SetClimaCondStandards(ClimaCondRecord & rec, int code) {
    struct Standard { const char * unit; double min, max; };
    // Unit, minimum and maximum by climate kind code. Rows must follow the order of the codes, and
    // each code needs one: a missing row would have a null unit.
    static const Standard TABLE[NUM_CLIMA_KINDS] = {
        { "m3/m3", 0, 1 }, { "m", 0, 0 }, { "kg/m2s", -NO_BOUND, NO_BOUND }, { "l/m2s", 0, NO_BOUND },
        { "l/m2s", 0, NO_BOUND }, { "Rad", 0, TWO_PI }, { "m/s", 0, NO_BOUND }, { "---", 0, 1 },
        { "K", 0, NO_BOUND }, { "K", -NO_BOUND, NO_BOUND }, { "kg/kg", 0, 1 }, { "mol/kg_liq", 0, NO_BOUND },
        { "mol/kg_aqu", 0, NO_BOUND }, { "W/m2", -NO_BOUND, NO_BOUND }, { "kg/m2s", -NO_BOUND, NO_BOUND },
        { "Pa", 0, NO_BOUND }, { "W/m2", 0, 1240 }, { "W/m2", 0, 1240 }, { "W/m2", 0, 1240 },
        { "W/m2", -1240, 1240 }, { "W/m2", -1240, 0 }, { "W/m2", 0, 1240 }, { "---", 0, 1 },
        { "kg/m2s", -NO_BOUND, NO_BOUND }, { "m3/s", -NO_BOUND, NO_BOUND }, { "Pa", 0, NO_BOUND },
        { "kg/m3s", -NO_BOUND, NO_BOUND }, { "kg/m3s", -NO_BOUND, NO_BOUND }, { "kg/m3s", -NO_BOUND, NO_BOUND },
        { "W/m3", -NO_BOUND, NO_BOUND }, { "1/s", -NO_BOUND, NO_BOUND }, { "K", -NO_BOUND, NO_BOUND },
        { "kg/kg", -NO_BOUND, NO_BOUND },
    };
    if (code < 0 || code >= NUM_CLIMA_KINDS)
        ProjectConvertError(ctxOf("SetClimaCondStandards"), nullptr, libErr(1), cfmt("cond=%d", code));
    const Standard & s = TABLE[code];
    rec.standardUnit = s.unit;
    rec.minimum = s.min;
    rec.maximum = s.max;
    // The limits of this kind come from the physical constants and replace those of its row.
    if (code == CK_PREHEAD) {
        rec.minimum = physConst().MAXH.value;
        rec.maximum = physConst().MINH.value;
    }
}

// Resolves one climate reference of a boundary or field record and stores it in refs under its
// kind. The file gives either the name of a climate condition or a number with a unit; the number
// becomes a new constant condition, which is then found by name like the others. With keyword
// false the caller has already consumed the kind's keyword.
void AssignClimaCond(ProjectData & pd, InputFile & f, bool keyword, int climaKind, SPEC & spec, ClimaRefs & refs) {
    const std::string ctx = ctxOf("AssignClimaCond");
    Log log = pd.log;
    const ConstantRecord & kind = spec.tables[SEC_CLIMA].kinds.at(static_cast<std::size_t>(climaKind));
    const Keys names(std::begin(kind.names), std::end(kind.names));
    if (keyword)
        findKeyWordM(ctx, log, 5, f, lang(), keyTokens(names), nullptr);
    // a value with its unit in place of a name makes a constant climate condition
    PARAMETER value;
    // Remembered so that text which turns out not to be a value with a unit can be read again from
    // here as a name.
    const std::size_t start = f.pos;
    bool inline_ = false;
    {
        double v = 0;
        while (f.peek() == ' ' || f.peek() == '\t')
            f.get();
        const std::size_t used = parseDouble(f.rest(), v);
        if (used > 0) {
            f.pos += used;
            std::string unit;
            // A number counts as a value only when a blank and a unit follow. "293.15 K" is taken
            // as a value, while "2ndFloor" goes back to the start and is read as a name.
            if ((f.peek() == ' ' || f.peek() == '\t') && readWordBounded(ctx, log, f, unit, UNITSIZE - 1)) {
                // Both spellings mean a quantity without a unit; using the table's spelling lets
                // the conversion see equal units.
                if (unit == "---" && kind.unit == "/")
                    unit = "/";
                ConvertUnits(ctx, log, kind.names[lang()], 1, &v, unit, kind.unit);
                setParameter(value, kind.names[lang()], v, kind.unit, unit.c_str());
                inline_ = true;
            }
        }
        if (!inline_)
            f.pos = start;
    }
    ClimaCondRecord * found = nullptr;
    std::string referenced;
    if (inline_) {
        // Filled as readClimaCond would fill a record with course 0: the constant goes into
        // para[0]. The limits are left open, and the kind takes its words in all languages from
        // the table so that comparisons by kind and name work on it.
        auto rec = std::make_shared<ClimaCondRecord>();
        rec->kindCode.reset(new KEYWORD);
        rec->kindCode->value = climaKind;
        rec->kindCode->word = kind.names[lang()];
        for (int l = 0; l < NUM_LANGUAGES; ++l)
            rec->kindCode->languageWords[l] = kind.names[l];
        rec->standardUnit = kind.unit;
        rec->minimum = -NO_BOUND;
        rec->maximum = NO_BOUND;
        // The counter belongs to the library, so successive added records get different names,
        // such as Added_Rec0 and then Added_Rec1.
        rec->name = cfmt("Added_Rec%d", library().counters.addedClimate++);
        rec->typeText = kind.names[lang()];
        rec->course.reset(new KEYWORD);
        rec->course->value = 0;
        rec->para[0] = value;
        rec->added = true;
        // A project without climate conditions of its own may have no list yet.
        if (!spec.climaList)
            spec.climaList = makeList<ClimaCondRecord>("ccList");
        makeNode(ctx, log, spec.climaList.get(), 0, rec);
        ++spec.addedClimaCount;
        referenced = rec->name;
    }
    else
        readLine(ctx, log, 4, f, std::string(), referenced, nullptr);
    // Kind and name must both agree. The search runs to the end, so of several matches the last
    // one is kept.
    for (ClimaCondRecord * c : records(spec.climaList))
        if (c->kind() == climaKind && c->name == referenced)
            found = c;
    if (found == nullptr)
        ProjectConvertWarning(ctx, nullptr, libErr(42), cfmt("%s.%s", kind.names[lang()].c_str(), referenced.c_str()));
    // Stored even when nothing was found, as a null pointer after the warning, so users of refs
    // have to test it. Otherwise it points to a record of the climate list and is valid no longer
    // than that record.
    refs[climaKind] = found;
}

// Reads the five sections one after the other from the same file position onwards, so the calls
// follow the order of the sections in the file. Climate comes first because boundary and field
// records refer to it, and reading those may add further climate records.
std::unique_ptr<SPEC> InitSpecData(ProjectData & pd, InputFile & f) {
    std::unique_ptr<SPEC> spec(new SPEC);
    auto progress = [&](int header) {
        fprintMessage(pd.log, "      > %s %s\n", libMsg(20), pd.envire->searchString(header));
    };
    progress(SECTIONS[SEC_CLIMA].header);
    spec->addedClimaCount = 0;
    InitCondList(pd, *spec, f, SEC_CLIMA, spec->climaList, readClimaCond);
    progress(SECTIONS[SEC_BOUND].header);
    InitCondList(pd, *spec, f, SEC_BOUND, spec->boundList, readBoundCond);
    progress(SECTIONS[SEC_INIT].header);
    InitCondList(pd, *spec, f, SEC_INIT, spec->initList, readInitCond);
    progress(SECTIONS[SEC_FIELD].header);
    InitCondList(pd, *spec, f, SEC_FIELD, spec->fieldList, readFieldCond);
    progress(SECTIONS[SEC_KONTC].header);
    InitCondList(pd, *spec, f, SEC_KONTC, spec->kontcList, readKontcCond);
    return spec;
}

// Hands the part to handlePart together with the function that reads it; the resulting record is
// owned by pd->spec.
SPEC * HandleSpecData(const std::string & ctx, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->spec, task, PART_SPEC, name, "spec.txt", "SPEC",
        [&](InputFile & f, std::unique_ptr<SPEC> & place) {
            fprintMessage(pd->log, "%s \"%s\"\n", libMsg(20), f.path);
            place = InitSpecData(*pd, f);
            // The part's file entry is released once the conditions have been read, as the record
            // now holds them.
            pd->partFiles[PART_SPEC].reset();
        });
}

} // namespace projconv
