#include "projconv/mor_print.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/lib_time.h"
#include "projconv/mor_check.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_env.h"
#include "projconv/mor_indisc.h"
#include "projconv/mor_inspec.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_svconds.h"
#include "projconv/mor_svmat.h"
#include "projconv/mor_svoutp.h"
#include "projconv/mor_parts.h"

namespace projconv {

const char * const PRODUCT_TEXT = "Projconv 1.6.5";
const char * const AUTHOR_TEXT = "Written by the Morvena developers, March 2003 to June 2004";

namespace {

const char * const SAVE_CTX = "mor_print::SaveProjectFile()";
const char * const SECTION_LINE = "; ******************************************************************************\n";
const int FLUX_CLASS = 2;       ///< The output class of fluxes across sides.

void writeHeader(std::ostream & out) {
    const std::string date = formatCurrentTime();
    out << "\n"
        << "[PROJECT_INFO]\n"
        << "\n"
        << "  FILE_VERSION       = 1.2.11\n"
        << "  CREATED            = " << date << "\n"
        << "  LAST_EDIT          = " << date << "\n"
        << "\n"
        << "COMMENTS:\n"
        << "\n"
        << "  MORVENA4->MORVENA5/TRIVEX project file conversion\n"
        << "  Created by " << PRODUCT_TEXT << "\n"
        << "  " << AUTHOR_TEXT << "\n"
        << "\n"
        << "\n"
        << SECTION_LINE
        << "\n";
}

const int NUM_NOTE_SECTIONS = 7;

/*! Whether the converted project holds the air balance: the combination of
    moisture, air and energy is converted with two balance equations (the
    driver's correction), without air. */
bool airBalanceWritten(const INIT & init) {
    return init.AirEqu != 0 && init.EquSet != 2;
}

void writeReport(std::ostream & out, const NoteList (&notes)[NUM_NOTE_SECTIONS]) {
    static const char * const titles[NUM_NOTE_SECTIONS] = {
        "[INIT]", "[MATERIALS]", "[CONDITIONS]", "[DISCRETISATION]", "[OUTPUTS]", "[ASSIGNMENTS]", "[START CHECK]" };
    out << "AUTOMATIC CONVERSION LOG MESSAGES:\n\n"
        << "This MORVENA4 project file has been automatically converted\n"
        << "to the current format. Some of the project settings may have\n"
        << "been not converted or changed. Please check list of not converted\n"
        << "or changed project settings below.\n\n"
        << "  \n[WARNINGS]\n";
    for (const std::string & w : library().warnings)
        out << w;
    bool any = false;
    for (int i = 0; i < NUM_NOTE_SECTIONS; ++i) {
        if (notes[i].empty())
            continue;
        any = true;
        out << "  \n" << titles[i] << "\n";
        for (const std::string & line : notes[i])
            out << line;
    }
    if (!any)
        out << "  \nNo entries! Project seems to be properly converted.\n";
}

const double YEAR_SECONDS = 31536000.0;

/*! The duration line of [INIT]: the first unit that fits. */
std::string durationLine(double seconds) {
    if (seconds > YEAR_SECONDS)
        return cfmt("    DURATION           = %lf a\n", seconds / YEAR_SECONDS);
    if (seconds > 86400)
        return cfmt("    DURATION           = %lf d\n", seconds / 86400);
    if (seconds > 3600)
        return cfmt("    DURATION           = %lf h\n", seconds / 3600);
    if (seconds > 60)
        return cfmt("    DURATION           = %lf min\n", seconds / 60);
    return cfmt("    DURATION           = %lf s\n", seconds);
}

std::string solverLine(const char * key, const std::string & value) {
    return cfmt("      %-26s= %s\n", key, value.c_str());
}

} // namespace

void SaveInitFile(const std::string &, Log log, std::ostream & out, NoteList & notes, INIT * init, OUTP * outp) {
    if (init != nullptr) {
        out << "\n" << "[INIT]\n" << "\n" << "  [GENERAL]\n";
        // the combination of moisture, air and energy is converted with two
        // balance equations (the driver's correction): air is left out
        const bool air = airBalanceWritten(*init);
        std::string equations;
        if (init->EneEqu)
            equations += "ENERGY ";
        if (init->MstEqu)
            equations += "MOISTURE ";
        if (air)
            equations += "AIR";
        // an empty list would make the project unreadable: the line is left out
        if (!equations.empty())
            out << "    BALANCE_EQUATIONS  = " << equations << "\n";
        else
            notes.push_back("- No balance equation of the version 5 format is switched on: "
                            "BALANCE_EQUATIONS not written.\n");
        if (init->AirEqu != 0 && !air)
            notes.push_back("- The air balance of the combination of moisture, air and energy balances "
                            "is not converted.\n");
        if (init->SalEqu != 0)
            notes.push_back("- The salt balance is not converted.\n");
        out << "    USE_KIRCHHOFF            = yes\n"
            << "    USE_GRAVITY        = " << (init->Gravity ? "yes\n" : "no\n")
            << "    USE_HYSTERESIS           = no\n";
    }
    if (outp != nullptr) {
        DateRecord date;
        TimeTrans(log, 1, NUM_LANGUAGES, library().language, outp->StartTime, date);
        out << cfmt("    START_YEAR         = %4d\n", date.year)
            << cfmt("    START_TIME         = %6.2f\n", outp->StartTime - date.year * YEAR_SECONDS);
        double duration = 0;
        for (double d : outp->IntervalDurations)
            duration += d;
        out << durationLine(duration);
    }
    if (init == nullptr)
        return;
    out << "\n" << "  [SOLVER_SETTINGS]\n" << "\n" << "    [CVODE_SOLVER_SETTINGS]\n"
        << solverLine("INITIAL_DT", "1e-5 s")
        << solverLine("MAX_DT", cfmt("%lf s", init->HMAX))
        << solverLine("MIN_DT", "1e-7 s")
        << solverLine("USE_EQN_ABSTOL", "yes")
        << solverLine("REL_TOL", cfmt("%e", init->RTOL))
        << solverLine("ABS_TOL", cfmt("%e", init->ATOL))
        << solverLine("ABS_TOL_ENERGY", "0.1")
        << solverLine("ABS_TOL_MOISTURE", "1e-6")
        << solverLine("ABS_TOL_AIR", "0.0001")
        << solverLine("ABS_TOL_SALT", "1e-10")
        << solverLine("ABS_TOL_POLLUTANT", "1e-10")
        << solverLine("USE_AUTO_RECOVER", "yes")
        << solverLine("MAX_ORDER", "5")
        << solverLine("MAX_STEPS", cfmt("%ld", init->MXSTEP))
        << solverLine("USE_MONITORS_FILE", "yes")
        << solverLine("USE_ONE_STEP_MODE", "no")
        << solverLine("USE_ONE_STEP_MONITORS", "yes")
        << solverLine("PREVENT_OVERFILLING", "yes")
        << solverLine("NUM_HM_ITERS", "1")
        << solverLine("USE_STRICT_RANGE_CHECKING", "no")
        << "\n" << SECTION_LINE << "\n";
}

void SaveMatFile(const std::string &, Log log, std::ostream & out, NoteList & notes, MAT * mat,
                 const std::string & projectDirectory, std::vector<FilePtr> * pending)
{
    if (mat == nullptr)
        return;
    const char * const ctx = "mor_print::SaveMatFile()";
    const std::string folder = joinPath(projectDirectory, "Q5_Materials");
    out << "\n" << "[MATERIALS]\n";
    std::set<std::string> taken;
    for (ListNode<MATERIAL> * p = mat->Materials ? mat->Materials->Head : nullptr; p != nullptr; p = p->Next) {
        if (!p->Data)
            continue;
        const MATERIAL & m = *p->Data;
        // the file name comes from the old file: it stays inside the folder
        const std::string file = materialFileName(m.Name, taken);
        if (file != m.Name + ".mat")
            notes.push_back("- Material \"" + m.Name + "\" written to the file \"" + file + "\".\n");
        FilePtr f = openFile(ctx, log, nullptr, folder, file, "w");
        SaveMaterial(f->out(), &m, notes);
        if (pending != nullptr)
            pending->push_back(std::move(f));
        else
            closeFile(std::move(f));
        const long color = materialColor(m.Number);
        out << "\n" << "   [MATERIAL]\n"
            << "      EXTERNAL           = $(PROJECT_DIR)\\Q5_Materials\\" << file << "\n"
            << "      NAME               = " << m.Name << "\n"
            << cfmt("      COLOUR             = #%02lx%02lx%02lx\n", color & 0xff, (color >> 8) & 0xff,
                    (color >> 16) & 0xff);
    }
    out << "\n" << SECTION_LINE << "\n";
}

namespace {

/*! Notes what the air balance of a converted project lacks for a
    calculation: an air pressure boundary condition, which its air flow
    needs, and the air permeability of its materials (a material without
    one is written air-tight, and the air balance then has no coefficient
    in its elements: a run stops at its first step). */
void noteAirBalance(const INIT * init, const DISC * disc, NoteList & notes) {
    if (init == nullptr || disc == nullptr || !airBalanceWritten(*init))
        return;
    bool airPressure = false;
    for (AssList * a : records(disc->BoundAssList)) {
        const CondRecord * c = static_cast<const CondRecord *>(a->Ref);
        if (a->Sel && c != nullptr && c->kind() == BK_AIRPRESS && !c->typeText.empty() && c->typeText[0] != ';')
            airPressure = true;
    }
    if (!airPressure)
        notes.push_back("- The air balance is switched on, but no air pressure boundary condition (AIRPRESS) is "
                        "assigned, which a calculation needs.\n");
    std::set<const MATERIAL *> tight;
    for (AssList * a : records(disc->MatAssList)) {
        const MATERIAL * m = static_cast<const MATERIAL *>(a->Ref);
        if (a->Sel && m != nullptr && m->AirTight && tight.insert(m).second)
            notes.push_back("- Material \"" + m->Name + "\" has no air permeability and is written air-tight: with "
                            "the air balance switched on a calculation stops at its first step (\"Zero element "
                            "found in diagonal!\").\n");
    }
}

/*! The old entries behind the names of a converted project, by the name
    a calculation's messages give them: conditions by type word and name,
    materials and result files by name. */
std::map<std::string, std::string> oldEntries(const ProjectData & pd) {
    std::map<std::string, std::string> entries;
    if (pd.spec != nullptr) {
        const SPEC & spec = *pd.spec;
        auto add = [&](const auto & list, CondSection sec) {
            for (const CondRecord * r : records(list))
                if (!r->typeText.empty() && r->typeText[0] != ';')
                    entries.emplace(r->typeText + " " + r->name,
                                    spec.recordKeyword[sec] + "= " + (r->kindCode ? r->kindCode->word : r->typeText)
                                    + " Name= " + r->name + " (" + pd.partNames[PART_SPEC] + ")");
        };
        add(spec.climaList, SEC_CLIMA);
        add(spec.boundList, SEC_BOUND);
        add(spec.initList, SEC_INIT);
        add(spec.fieldList, SEC_FIELD);
        add(spec.kontcList, SEC_KONTC);
        // a climate data file is named by its path
        for (const ClimaCondRecord * r : records(spec.climaList))
            if (!r->dataFile.empty())
                entries.emplace(climateDataPath(r->dataFile, pd.projectDirectory),
                                spec.recordKeyword[SEC_CLIMA] + "= " + (r->kindCode ? r->kindCode->word : r->typeText)
                                + " Name= " + r->name + ", DataFile= " + r->dataFile + " (" + pd.partNames[PART_SPEC]
                                + ")");
    }
    if (pd.disc != nullptr) {
        for (const AssList * a : records(pd.disc->MatAssList))
            entries.emplace(a->Name, "material " + a->Name + " (" + pd.partNames[PART_DISC] + ")");
        for (int n = 1; n <= NUM_CONTROL_CLASSES; ++n)
            for (const AssList * a : records(pd.disc->ConClassAssList[n]))
                entries.emplace(resultFileName(*a), "output " + a->Name + " " + a->Record + " -> " + a->fname + " ("
                                + pd.partNames[PART_DISC] + ")");
    }
    return entries;
}

/*! One note per message of \a refusals, with the old entry whose name it
    gives in quotes (\a entries). */
void noteStartRefusals(const std::vector<std::string> & refusals, const std::map<std::string, std::string> & entries,
                       NoteList & notes) {
    for (const std::string & text : refusals) {
        std::string line = "- A calculation refuses to start: " + text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        for (const auto & e : entries)
            if (text.find("'" + e.first + "'") != std::string::npos || text.find("\"" + e.first + "\"") != std::string::npos) {
                line += " [old entry: " + e.second + "]";
                break;
            }
        notes.push_back(line + "\n");
    }
}

} // namespace

void SaveProjectFile(ProjectData * pd) {
    if (pd == nullptr)
        return;
    Log log = pd->log;
    makeDirectory(SAVE_CTX, log, nullptr, pd->projectDirectory, "Q5_Materials");
    // every file is written under a temporary name and put in place only
    // when all of them are complete: the project file last
    FilePtr project = openFile(SAVE_CTX, log, nullptr, pd->projectDirectory, "Q5_" + pd->projectFileName, "w");
    std::ostream & out = project->out();
    writeHeader(out);

    NoteList notes[NUM_NOTE_SECTIONS];
    std::vector<FilePtr> materials;
    SaveInitFile(SAVE_CTX, log, out, notes[0], pd->init.get(), pd->outp.get());
    SaveMatFile(SAVE_CTX, log, out, notes[1], pd->mat.get(), pd->projectDirectory, &materials);
    SaveSpecFile(SAVE_CTX, log, out, notes[2], pd->spec.get(), pd->disc.get(), pd->projectDirectory);
    SaveDiscFile(SAVE_CTX, log, out, notes[3], pd->disc.get());
    SaveOutpFile(SAVE_CTX, log, out, notes[4], pd->outp.get(), pd->disc.get(), pd->projectFileName);
    SaveAssignments(SAVE_CTX, log, out, notes[5], pd->spec.get(), pd->disc.get(), pd->outp.get());
    noteAirBalance(pd->init.get(), pd->disc.get(), notes[5]);

    // the materials are in place before the project is checked: it names them
    for (FilePtr & m : materials)
        closeFile(std::move(m));
    // what a calculation refuses to start, checked on the complete project
    // (still under its temporary name, beside where it is put)
    out.flush();
    if (out)
        noteStartRefusals(StartCheckRefusals(project->writer->tempFile(), project->writer->target()),
                          oldEntries(*pd), notes[6]);
    FilePtr report = openFile(SAVE_CTX, log, nullptr, pd->projectDirectory, "conversion.log", "w");
    writeReport(report->out(), notes);
    closeFile(std::move(report));
    closeFile(std::move(project));
}

// --- conditions ---------------------------------------------------------------

void SaveSpecFile(const std::string &, Log, std::ostream & out, NoteList & notes, SPEC * spec, DISC * disc,
                  const std::string & projectDirectory) {
    if (spec == nullptr)
        return;
    out << "\n" << "[CONDITIONS]\n" << "\n";
    const std::vector<BoundCondRecord *> bounds = records(spec->boundList);
    if (disc != nullptr && !bounds.empty()) {
        auto wall = [&](const char * name, PARAMETER & orientation, PARAMETER & inclination) {
            out << "      NAME               = " << name << "\n";
            SaveWallValue(out, &notes, name, "      ORIENTATION        =", orientation);
            SaveWallValue(out, &notes, name, "      INCLINATION        =", inclination);
            SaveWallValue(out, &notes, name, "      LATITUDE           =", disc->Latitude);
            out << "      WALLAREA           = 10 m2\n";
        };
        out << "\n" << "  [WALLS]\n" << "\n" << "    [WALL_DATA]\n";
        wall("Wall_X", disc->Orientation, disc->Inclination);
        if (spec->WallOrientation.given) {
            out << "\n" << "    [WALL_DATA]\n";
            wall("Wall_0", spec->WallOrientation, spec->WallInclination);
        }
        for (BoundCondRecord * b : bounds)
            if (b->kind() == BK_SHWRAD && b->settingValue() == 4)
                SaveWallData(*spec, out, b, disc->Latitude, &notes);
    }
    auto section = [&](auto & list, CondSection sec, const char * header, auto save) {
        const auto recs = records(list);
        for (auto * r : recs)
            r->typeText = conditionTypeWord(sec, r->kind());
        if (recs.empty())
            return;
        out << "\n" << header;
        for (auto * r : recs)
            save(r, spec->recordKeyword[sec]);
    };
    // written whenever there are climate conditions: the boundary conditions name the added ones too
    section(spec->climaList, SEC_CLIMA, "  [CLIMATE_CONDITIONS]\n",
            [&](ClimaCondRecord * r, const std::string & k) { SaveClimaCond(out, notes, r, k, projectDirectory); });
    section(spec->boundList, SEC_BOUND, "  [BOUNDARY_CONDITIONS]\n",
            [&](BoundCondRecord * r, const std::string & k) { SaveBoundCond(out, notes, r, disc, k); });
    section(spec->initList, SEC_INIT, "  [INITIAL_CONDITIONS]\n",
            [&](InitCondRecord * r, const std::string & k) { SaveInitCond(out, notes, r, k); });
    section(spec->fieldList, SEC_FIELD, "  [FIELD_CONDITIONS]\n",
            [&](FieldCondRecord * r, const std::string & k) { SaveFieldCond(out, notes, r, k); });
    section(spec->kontcList, SEC_KONTC, "  [CONTACT_CONDITIONS]\n",
            [&](KontcCondRecord * r, const std::string & k) { SaveKontcCond(out, notes, r, k); });
    out << "\n" << SECTION_LINE << "\n";
}

// --- discretisation -------------------------------------------------------------

void SaveDiscFile(const std::string &, Log, std::ostream & out, NoteList & notes, DISC * disc) {
    if (disc == nullptr)
        return;
    out << "\n" << "[DISCRETISATION]\n\n";
    const int x = disc->XGeometry ? disc->XGeometry->value : 1;
    const int y = disc->YGeometry ? disc->YGeometry->value : 1;
    const char * geometry = x == 2 ? "RSYM" : "PLANE2D";
    if (x == 3)
        notes.push_back("not convertible GEOMETRY keyword -> XRSYMR\nGEOMETRY was set to PLANE2D\n");
    if (y == 2)
        notes.push_back("not convertible GEOMETRY keyword -> YRSYMT\n");
    else if (y == 3)
        notes.push_back("not convertible GEOMETRY keyword -> YRSYMB\n");
    out << cfmt("  GEOMETRY                 = %s\n", geometry);
    fprintll(&out, "  X_STEPS                  = ", disc->XSteps.get());
    fprintll(&out, "  Y_STEPS                  = ", disc->YSteps.get());
    fprintpa(&out, "  Z_STEPS                  = ", &disc->ZExtent);
    out << "  THETA_Z                  = 0\n" << "  PIE_SLICE_ANGLE          = 360\n" << "\n" << SECTION_LINE << "\n";
}

// --- outputs ----------------------------------------------------------------------

namespace {

/*! Calls \a f(column, row) for every cell of \a r (the whole grid for a
    rectangle of four zeros). */
template <typename F>
void forEachCell(const DISC & disc, const SelRect & r, F f) {
    const bool all = r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0;
    for (int row = all ? 1 : r.top; row <= (all ? disc.NumY : r.bottom); ++row)
        for (int column = all ? 1 : r.left; column <= (all ? disc.NumX : r.right); ++column)
            f(column, row);
}

/*! Whether the old program attached the selection \a sel to anything in its
    rectangle \a r: an element of it, or a side of the selection's location. */
bool takesAnything(const DISC & disc, const ElemSel & sel, const SelRect & r) {
    static const std::vector<int> SIDES[9] = { {}, {}, { SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM },
                                               { SIDE_LEFT, SIDE_RIGHT }, { SIDE_TOP, SIDE_BOTTOM }, { SIDE_LEFT },
                                               { SIDE_RIGHT }, { SIDE_TOP }, { SIDE_BOTTOM } };
    const int v = sel.locationValue();
    bool taken = false;
    forEachCell(disc, r, [&](int column, int row) {
        const ELEMENT * e = disc.elementAt(column, row);
        if (e == nullptr || taken)
            return;
        if (sel.kind == 1)
            taken = std::find(sel.elements.begin(), sel.elements.end(), e) != sel.elements.end();
        else if (v >= 2 && v <= 8)
            for (int i : SIDES[v])
                if (std::find(sel.sides.begin(), sel.sides.end(), e->ElemSide[i]) != sel.sides.end())
                    taken = true;
    });
    return taken;
}

/*! Whether an output assignment takes any element or side: one that takes
    none gives a result file without values, which a run refuses to write. */
bool selectsAnything(const DISC & disc, const AssList & a) {
    for (const SelRect & r : a.Sel->rList)
        if (takesAnything(disc, *a.Sel, r))
            return true;
    return false;
}

} // namespace

void SaveOutpFile(const std::string &, Log, std::ostream & out, NoteList & notes, OUTP * outp, DISC * disc,
                  const std::string & projectFileName)
{
    if (outp == nullptr)
        return;
    const std::string stem = projectFileName.size() >= 4 ? projectFileName.substr(0, projectFileName.size() - 4)
                                                          : projectFileName;
    out << "\n" << "[OUTPUTS]\n" << "\n" << "\n" << "  [GENERAL]\n"
        << "    OUTPUT_FOLDER      = $(PROJECT_DIR)\\" << stem << ".results\n"
        << cfmt("    MAX_HYG_RELHUM     = %6.3lf ---\n", physConst().HYGF.value);
    auto grid = [&](const char * name, const std::vector<int> & counts) {
        out << "\n" << "    [OUTPUT_GRID]\n" << "      NAME               = " << name << "\n";
        const int n = outp->numIntervals();
        for (int i = 0; i < n; ++i)
            fprintint(&out, "      INTERVAL           = ", outp->intervals->x[static_cast<std::size_t>(i)],
                      counts[static_cast<std::size_t>(i)], i == n - 1);
    };
    out << "\n" << "  [GRIDS]\n";
    grid("fields grid", outp->CNumOutp);
    grid("single values grid", outp->FNumOutp);
    out << "\n" << "  [FORMATS]\n";
    for (int n = 1; n <= 5; ++n) {
        ConClass & cc = outp->classes[n];
        if (!cc.converted)
            continue;
        for (ListNode<Control> * p = cc.ctList ? cc.ctList->Head : nullptr; p != nullptr; p = p->Next) {
            setConvertedNames(*p->Data, n);
            SaveOutpFormat(out, notes, p->Data.get());
        }
    }
    out << "\n" << "  [FILES]\n\n";
    // the old program kept the result files of each class in a folder of
    // their own: a name that an earlier class uses gets the class's name
    static const char * const CLASS_FOLDERS[6] = { "", "fields", "fluxes", "loads", "sources", "matprops" };
    std::map<std::string, int> usedBy;
    // the names of the old project, which a name made here does not take
    std::set<std::string> oldNames;
    for (int n = 1; n <= 5 && disc != nullptr; ++n)
        for (const AssList * a : records(disc->ConClassAssList[n])) {
            oldNames.insert(outputFileName(a->fname));
            oldNames.insert(outputFileName(namePart(a->fname)));
        }
    for (int n = 1; n <= 5 && disc != nullptr; ++n)
        for (AssList * a : records(disc->ConClassAssList[n])) {
            const Control * c = static_cast<const Control *>(a->Ref);
            if (!a->Sel || c == nullptr)
                continue;
            // a class without any output switched on has no formats: its files are left out too
            if (!outp->classes[n].converted) {
                notes.push_back("\tNot converted ---- [OUTPUT_FILE]\t" + c->quantity->word + "\t" + c->recordName
                                + "\t" + a->fname + "\n");
                continue;
            }
            // the old program wrote nothing for a range without elements
            // (cells of an unknown material): a run refuses such a file
            if (!selectsAnything(*disc, *a)) {
                notes.push_back("- Output \"" + outputFileName(a->fname) + "\" selects no " +
                                (a->Sel->kind == 1 ? "elements" : "sides") + ": not written.\n");
                continue;
            }
            // a result file is written into the results folder: a calculation
            // refuses a name with folders (the old program took it from its class's folder)
            std::string name = outputFileName(a->fname);
            const std::string file = namePart(a->fname);
            if (file != a->fname) {
                name = file.empty() || file == "." || file == ".." ? std::string("result.out") : outputFileName(file);
                notes.push_back("- Result file \"" + a->fname + "\" of output \"" + c->quantity->word + " " +
                                c->recordName + "\" names folders, which a result file of a calculation does not "
                                "have (it is written into the project's results folder): written as \"" + name +
                                "\".\n");
            }
            const auto used = usedBy.find(name);
            if (used != usedBy.end() && used->second != n) {
                const std::size_t dot = name.rfind('.');
                const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
                const std::string ending = dot == std::string::npos ? std::string() : name.substr(dot);
                std::string unique = stem + "_" + CLASS_FOLDERS[n] + ending;
                for (int k = 2; usedBy.count(unique) != 0 || oldNames.count(unique) != 0; ++k)
                    unique = stem + "_" + CLASS_FOLDERS[n] + std::to_string(k) + ending;
                a->outName = unique;
                notes.push_back("- Result file \"" + a->fname + "\" of output \"" + c->quantity->word + " " +
                                c->recordName + "\" is also a result file of the " + CLASS_FOLDERS[used->second] +
                                " (the old program kept them in folders of their own): written as \"" + unique +
                                "\".\n");
            }
            else
                a->outName = name;
            usedBy.emplace(a->outName, n);
            SaveFileFormat(out, notes, c, a);
        }
    out << "\n" << SECTION_LINE << "\n";
}

// --- assignments ------------------------------------------------------------------

void PrintRange(std::ostream & out, const std::string & label, const SelRect * r, int lastColumn, int lastRow) {
    if (r == nullptr) {
        out << label << " not specified\n";
        return;
    }
    if (r->left != 0 || r->right != 0 || r->top != 0 || r->bottom != 0)
        out << label << cfmt(" %3d %3d %3d %3d\n", r->left - 1, r->top - 1, r->right - 1, r->bottom - 1);
    else
        out << label << cfmt("  0  0  %3d %3d\n", lastColumn, lastRow);
}

void PrintLocation(std::ostream & out, const KEYWORD * location) {
    if (location == nullptr) {
        out << "      LOCATION           = not specified\n";
        return;
    }
    static const char * const WORDS[9] = { "ELEMENT", "ELEMENT", "ELEMENT", "ELEMENT", "ELEMENT", "LEFT", "RIGHT",
                                           "TOP", "BOTTOM" };
    const int v = location->value;
    out << "      LOCATION           = " << (v >= 0 && v <= 8 ? WORDS[v] : "ELEMENT") << "\n";
}

namespace {

/*! Whether every side on the edge of the range \a r that the written
    location names (left, right, top or bottom) has an element on both sides. */
bool contactSidesInside(const DISC & disc, const ElemSel & sel, const SelRect & r) {
    const int v = sel.locationValue();
    if (v < 5 || v > 8)
        return true;
    const bool all = r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0;
    const int left = all ? 1 : r.left, right = all ? disc.NumX : r.right;
    const int top = all ? 1 : r.top, bottom = all ? disc.NumY : r.bottom;
    bool inside = true;
    auto both = [&](int c1, int r1, int c2, int r2) {
        if (disc.elementAt(c1, r1) == nullptr || disc.elementAt(c2, r2) == nullptr)
            inside = false;
    };
    for (int row = top; row <= bottom; ++row)
        if (v == 5)
            both(left - 1, row, left, row);
        else if (v == 6)
            both(right, row, right + 1, row);
    for (int column = left; column <= right; ++column)
        if (v == 7)
            both(column, top - 1, column, top);
        else if (v == 8)
            both(column, bottom, column, bottom + 1);
    return inside;
}

/*! The sides an old location of several sides names, in the order of
    the written location words; empty for the others. */
std::vector<int> severalSides(int locationValue) {
    switch (locationValue) {
    case 2: return { SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM };
    case 3: return { SIDE_LEFT, SIDE_RIGHT };
    case 4: return { SIDE_TOP, SIDE_BOTTOM };
    default: return {};
    }
}

/*! The sides an old location of sides names (one or several), in the
    order of the written location words; empty for elements. */
std::vector<int> locationSides(int locationValue) {
    switch (locationValue) {
    case 5: return { SIDE_LEFT };
    case 6: return { SIDE_RIGHT };
    case 7: return { SIDE_TOP };
    case 8: return { SIDE_BOTTOM };
    default: return severalSides(locationValue);
    }
}

const char * sideWord(int side) {
    switch (side) {
    case SIDE_LEFT: return "LEFT";
    case SIDE_RIGHT: return "RIGHT";
    case SIDE_TOP: return "TOP";
    default: return "BOTTOM";
    }
}

/*! The rectangle \a r with the whole construction's bounds for four zeros. */
SelRect bounds(const DISC & disc, const SelRect & r) {
    if (r.left != 0 || r.right != 0 || r.top != 0 || r.bottom != 0)
        return r;
    SelRect b = r;
    b.left = 1;
    b.right = disc.NumX;
    b.top = 1;
    b.bottom = disc.NumY;
    return b;
}

/*! The column or row of \a r on its edge \a side. */
SelRect edgeRange(const DISC & disc, const SelRect & r, int side) {
    SelRect e = bounds(disc, r);
    if (side == SIDE_LEFT)
        e.right = e.left;
    else if (side == SIDE_RIGHT)
        e.left = e.right;
    else if (side == SIDE_TOP)
        e.bottom = e.top;
    else
        e.top = e.bottom;
    return e;
}

/*! Whether the old selection \a taken holds a side \a side of an element
    on that edge of \a r. */
bool edgeTaken(const DISC & disc, const std::set<const Side *> & taken, const SelRect & r, int side) {
    bool found = false;
    forEachCell(disc, edgeRange(disc, r, side), [&](int column, int row) {
        const ELEMENT * e = disc.elementAt(column, row);
        if (e != nullptr && taken.count(e->ElemSide[side]) != 0)
            found = true;
    });
    return found;
}

/*! One side of an old selection: its element's cell and its index there. */
struct CellSide {
    int column, row, side;
};

/*! The sides \a edges of elements inside \a r (not on its edge) that the
    old selection \a taken reached, each once (a side between two elements
    by the first of them): a range reaches its edges only. */
std::vector<CellSide> sidesInside(const DISC & disc, const std::set<const Side *> & taken, const SelRect & r,
                                  const std::vector<int> & edges) {
    const SelRect b = bounds(disc, r);
    std::set<const Side *> inside;
    std::vector<CellSide> found;
    forEachCell(disc, b, [&](int column, int row) {
        const ELEMENT * e = disc.elementAt(column, row);
        if (e == nullptr)
            return;
        for (int side : edges) {
            const bool onEdge = (side == SIDE_LEFT && column == b.left) || (side == SIDE_RIGHT && column == b.right)
                                || (side == SIDE_TOP && row == b.top) || (side == SIDE_BOTTOM && row == b.bottom);
            if (!onEdge && taken.count(e->ElemSide[side]) != 0 && inside.insert(e->ElemSide[side]).second)
                found.push_back(CellSide{ column, row, side });
        }
    });
    return found;
}

/*! The sides \a sides as ranges of one location each: neighbouring cells of
    one column (left and right sides) or of one row (top and bottom sides)
    with the same side make one range. */
std::vector<std::pair<SelRect, int>> sideRanges(std::vector<CellSide> sides) {
    auto vertical = [](int side) { return side == SIDE_LEFT || side == SIDE_RIGHT; };
    std::sort(sides.begin(), sides.end(), [&](const CellSide & a, const CellSide & b) {
        const int fa = vertical(a.side) ? a.column : a.row, fb = vertical(b.side) ? b.column : b.row;
        const int va = vertical(a.side) ? a.row : a.column, vb = vertical(b.side) ? b.row : b.column;
        return std::tie(a.side, fa, va) < std::tie(b.side, fb, vb);
    });
    std::vector<std::pair<SelRect, int>> ranges;
    for (const CellSide & s : sides) {
        if (!ranges.empty() && ranges.back().second == s.side) {
            SelRect & last = ranges.back().first;
            if (vertical(s.side) && last.left == s.column && last.bottom + 1 == s.row) {
                last.bottom = s.row;
                continue;
            }
            if (!vertical(s.side) && last.top == s.row && last.right + 1 == s.column) {
                last.right = s.column;
                continue;
            }
        }
        SelRect r;
        r.left = r.right = s.column;
        r.top = r.bottom = s.row;
        ranges.emplace_back(r, s.side);
    }
    return ranges;
}

/*! Whether the initial condition of \a a has a value to start from; one
    without (its VALUE line was left out) is not assigned, with one note per
    condition (\a noted): what its elements start from is noted with the
    elements that no condition with a value takes. */
bool initialValueGiven(const AssList & a, NoteList & notes, std::set<const InitCondRecord *> & noted) {
    const InitCondRecord * c = static_cast<const InitCondRecord *>(a.Ref);
    if (c->value)
        return true;
    if (noted.insert(c).second)
        notes.push_back("- Initial condition \"" + c->typeText + " " + c->name + "\" has no value: not assigned.\n");
    return false;
}

/*! The initial quantity group of a condition that a calculation takes
    (with a value, unless \a withoutValue): 0 temperature, 1 moisture
    (content or relative humidity), -1 none. */
int initialGroup(const InitCondRecord & c, bool withoutValue = false) {
    if (c.typeText.empty() || c.typeText[0] == ';' || (!c.value && !withoutValue))
        return -1;
    return c.kind() == 0 ? 0 : (c.kind() == 1 || c.kind() == 2 ? 1 : -1);
}

/*! Notes where the initial state of the old project is not the one a
    calculation starts from: on the whole construction the last condition of
    a group is taken; elements that no condition of a group the old project
    gives takes (ranges that leave them out, or conditions without a value)
    start from the default. */
void noteInitialState(const DISC & disc, const SPEC * spec, NoteList & notes) {
    static const char * const GROUPS[2] = { "temperature", "moisture" };
    bool given[2] = { false, false };
    if (spec != nullptr)
        for (const InitCondRecord * c : records(spec->initList)) {
            const int g = initialGroup(*c, true);
            if (g >= 0)
                given[g] = true;
        }
    std::vector<std::string> names[2];
    std::vector<std::set<const ELEMENT *>> covered(2);
    for (AssList * a : records(disc.InitAssList)) {
        const InitCondRecord * c = static_cast<const InitCondRecord *>(a->Ref);
        const int g = c != nullptr && a->Sel ? initialGroup(*c) : -1;
        if (g < 0)
            continue;
        names[g].push_back(c->typeText + " " + c->name);
        covered[static_cast<std::size_t>(g)].insert(a->Sel->elements.begin(), a->Sel->elements.end());
        // a calculation lowers a moisture content above a material's effective saturation to it
        if (c->kind() != 1)
            continue;
        const double content = c->value->x[static_cast<std::size_t>(c->value->s)];
        std::set<const MATERIAL *> over;
        for (const ELEMENT * e : a->Sel->elements)
            if (e->Material != nullptr && e->Material->O_eff.given && content > e->Material->O_eff.value)
                over.insert(e->Material);
        for (const MATERIAL * m : over)
            notes.push_back(cfmt("- Initial moisture content %g m3/m3 of \"%s %s\" is above the effective saturation "
                                 "%g m3/m3 of material \"%s\": a calculation starts there from the effective "
                                 "saturation.\n", content, c->typeText.c_str(), c->name.c_str(), m->O_eff.value,
                                 m->Name.c_str()));
    }
    for (int g = 0; g < 2; ++g) {
        if (names[g].empty() && !given[g])
            continue;
        if (disc.InitWholeConstruction && names[g].size() > 1) {
            std::string list;
            for (std::size_t i = 0; i < names[g].size(); ++i)
                list += (i == 0 ? "\"" : (i + 1 == names[g].size() ? " and \"" : ", \"")) + names[g][i] + "\"";
            notes.push_back("- Initial conditions " + list + " have no initial ranges and start the whole "
                            "construction: a calculation takes the last one, \"" + names[g].back() + "\".\n");
        }
        const std::size_t missing = static_cast<std::size_t>(disc.NumElem) - covered[static_cast<std::size_t>(g)].size();
        if (missing > 0 && disc.InitWholeConstruction)
            notes.push_back(cfmt("- No initial %s condition has a value: the construction starts from the default "
                                 "initial state.\n", GROUPS[g]));
        else if (missing > 0)
            notes.push_back(cfmt("- %zu of %d elements lie in no initial range of a %s condition: they start from the "
                                 "default initial state.\n", missing, disc.NumElem, GROUPS[g]));
    }
}

} // namespace

void SaveAssignments(const std::string &, Log, std::ostream & out, NoteList & notes, SPEC * spec, DISC * disc,
                     OUTP * outp) {
    if (disc == nullptr)
        return;
    out << "\n" << "[ASSIGNMENTS]\n" << "\n";
    const int lastColumn = disc->NumX - 1, lastRow = disc->NumY - 1;
    auto blocks = [&](const AssList & a, const char * type, const std::string & name, const std::string * conditionType,
                      bool location) {
        const bool condition = conditionType != nullptr;
        for (const SelRect & r : a.Sel->rList) {
            // a reversed rectangle selects nothing; as a range it would be refused
            // (its whole flag may stand from a whole-construction rectangle before it)
            const bool all = r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0;
            if (!all && (r.left > r.right || r.top > r.bottom)) {
                notes.push_back(cfmt("- Empty range (columns %d to %d, rows %d to %d) of %s \"%s\" not written.\n",
                                     r.left, r.right, r.top, r.bottom, type, name.c_str()));
                continue;
            }
            // a condition that the old program attached to nothing in this
            // rectangle (a boundary condition on inner sides, a contact
            // condition beside a cell without element) is not written: as a
            // range it would act on the sides of the range's edge
            if (condition && !takesAnything(*disc, *a.Sel, r)) {
                notes.push_back(cfmt("- Range (columns %d to %d, rows %d to %d) of %s \"%s\" selects no %s: not "
                                     "written.\n", r.left, r.right, r.top, r.bottom, type, name.c_str(),
                                     a.Sel->kind == 1 ? "elements" : "sides"));
                continue;
            }
            const std::set<const Side *> taken(a.Sel->sides.begin(), a.Sel->sides.end());
            const std::vector<int> edges = a.Sel->kind == 2 ? locationSides(a.Sel->locationValue()) : std::vector<int>();
            // a condition reaches the edges of its range that the old selection took
            if (condition && std::string(type) == "CONTACTCOND" && edges.size() == 1
                && edgeTaken(*disc, taken, r, edges[0]) && !contactSidesInside(*disc, *a.Sel, r))
                notes.push_back(cfmt("- Range (columns %d to %d, rows %d to %d) of %s \"%s\" reaches a side without "
                                     "an element on both sides: a calculation refuses a contact condition there "
                                     "unless a boundary condition is assigned to that side.\n",
                                     r.left, r.right, r.top, r.bottom, type, name.c_str()));
            // the long-wave exchange in a gap needs a range of three elements across it
            const FieldCondRecord * field = std::string(type) == "FIELDCOND"
                                                ? static_cast<const FieldCondRecord *>(a.Ref) : nullptr;
            if (field != nullptr && field->kind() == FK_LW_RADIATION) {
                const bool all = r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0;
                const bool x = field->direction.value != 0;
                const int across = all ? (x ? disc->NumX : disc->NumY) : (x ? r.right - r.left : r.bottom - r.top) + 1;
                if (across < 3)
                    notes.push_back(cfmt("- Range (columns %d to %d, rows %d to %d) of %s \"%s\" has fewer than 3 "
                                         "elements in %s-direction, which a calculation refuses.\n", r.left, r.right,
                                         r.top, r.bottom, type, name.c_str(), x ? "X" : "Y"));
            }
            auto block = [&](const SelRect & range, const std::string * words) {
                out << "    [SELECTION]\n" << "      TYPE               = " << type << "\n";
                PrintRange(out, "      RANGE              =", &range, lastColumn, lastRow);
                out << "      NAME               = " << name << "\n";
                if (words != nullptr)
                    out << "      LOCATION           = " << *words << "\n";
                else if (location)
                    PrintLocation(out, a.Sel->location.get());
                if (conditionType != nullptr)
                    out << "      CONDITION_TYPE     = " << *conditionType << "\n";
                out << "\n";
            };
            // the sides inside the range that the old selection took (beside a
            // cell without element, between two materials) are ranges of their own
            auto inside = [&](const std::set<const Side *> & taken, const SelRect & range,
                              const std::vector<int> & sides) {
                const std::vector<CellSide> found = sidesInside(*disc, taken, range, sides);
                if (found.empty())
                    return;
                for (const auto & part : sideRanges(found)) {
                    const std::string word = sideWord(part.second);
                    block(part.first, &word);
                }
                notes.push_back(cfmt("- Range (columns %d to %d, rows %d to %d) of %s \"%s\": %zu sides inside the "
                                     "range that the old project took are written as ranges of their own (a range "
                                     "reaches the sides of its edges).\n", range.left, range.right, range.top,
                                     range.bottom, type, name.c_str(), found.size()));
            };
            // an output of one side takes that side of every element of its range
            if (edges.empty() || (!condition && edges.size() == 1)) {
                block(r, nullptr);
                continue;
            }
            // Sides: a condition takes the edges of its range that the
            // old selection reached as one set of locations (a calculation
            // applies each to the range's edge); an output takes its sides
            // element by element, so each edge is a range of its own column
            // or row, as the editor writes it (a set over the whole range
            // would also take every plane inside it)
            std::string words;
            for (int side : edges) {
                if (!edgeTaken(*disc, taken, r, side))
                    continue;
                if (condition)
                    words += (words.empty() ? "" : " ") + std::string(sideWord(side));
                else {
                    const std::string word = sideWord(side);
                    block(edgeRange(*disc, r, side), &word);
                }
            }
            if (condition && !words.empty())
                block(r, &words);
            if (condition)
                inside(taken, r, edges);
            else {
                const std::size_t planes = sidesInside(*disc, taken, r, edges).size();
                if (planes != 0)
                    notes.push_back(cfmt("- Range (columns %d to %d, rows %d to %d) of %s \"%s\": %zu sides inside "
                                         "the range that the old project took are not reached (a range reaches the "
                                         "sides of its edges).\n", r.left, r.right, r.top, r.bottom, type,
                                         name.c_str(), planes));
            }
        }
    };
    // a material that is not found leaves its cells without elements, as
    // the old program did: the project's word for such cells is VOID
    for (AssList * a : records(disc->MatAssList)) {
        if (!a->Sel)
            continue;
        if (a->Ref == nullptr)
            notes.push_back("- Material \"" + a->Name + "\" not found: its range is written as VOID (no elements).\n");
        blocks(*a, "MATERIAL", a->Ref != nullptr ? a->Name : std::string("VOID"), nullptr, true);
    }
    // a condition resolved in any language is written under its version-5 type
    auto conditions = [&](const ListPtr<AssList> & list, const char * type,
                          const std::function<bool(const AssList &)> & written) {
        for (AssList * a : records(list)) {
            const CondRecord * c = static_cast<const CondRecord *>(a->Ref);
            if (!a->Sel || c == nullptr || c->typeText.empty() || c->typeText[0] == ';' || !written(*a))
                continue;
            blocks(*a, type, c->typeText + " " + a->Record, &c->typeText, true);
        }
    };
    const auto all = [](const AssList &) { return true; };
    conditions(disc->BoundAssList, "BOUNDARYCOND", all);
    std::set<const InitCondRecord *> withoutValue;
    conditions(disc->InitAssList, "INITIALCOND",
               [&](const AssList & a) { return initialValueGiven(a, notes, withoutValue); });
    noteInitialState(*disc, spec, notes);
    conditions(disc->FieldAssList, "FIELDCOND", all);
    conditions(disc->KontcAssList, "CONTACTCOND", all);
    for (int n = 1; n <= 5 && outp != nullptr; ++n)
        for (AssList * a : records(disc->ConClassAssList[n])) {
            const Control * c = static_cast<const Control *>(a->Ref);
            if (!a->Sel || c == nullptr || !outp->classes[n].converted || !convertible(*c) || !selectsAnything(*disc, *a))
                continue;
            // a flux output is written as one: "OUTPUT" is read as a field output
            blocks(*a, n == FLUX_CLASS ? "FLUXOUTPUT" : "OUTPUT", resultFileName(*a), nullptr, true);
        }
    out << "\n" << SECTION_LINE << "\n";
}

} // namespace projconv
