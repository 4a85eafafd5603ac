#include "projconv/mor_print.h"

#include <set>

#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/lib_time.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_svmat.h"
#include "projconv/mor_parts.h"

namespace projconv {

const char * const PRODUCT_TEXT = "Projconv 1.6.5";
const char * const AUTHOR_TEXT = "Written by the Morvena developers, March 2003 to June 2004";

namespace {

const char * const SAVE_CTX = "mor_print::SaveProjectFile()";
const char * const SECTION_LINE = "; ******************************************************************************\n";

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

void writeReport(std::ostream & out, const NoteList (&notes)[6]) {
    static const char * const titles[6] = {
        "[INIT]", "[MATERIALS]", "[CONDITIONS]", "[DISCRETISATION]", "[OUTPUTS]", "[ASSIGNMENTS]" };
    out << "AUTOMATIC CONVERSION LOG MESSAGES:\n\n"
        << "This MORVENA4 project file has been automatically converted\n"
        << "to the current format. Some of the project settings may have\n"
        << "been not converted or changed. Please check list of not converted\n"
        << "or changed project settings below.\n\n"
        << "  \n[WARNINGS]\n";
    for (const std::string & w : library().warnings)
        out << w;
    bool any = false;
    for (int i = 0; i < 6; ++i) {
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
        const bool air = init->AirEqu != 0 && init->EquSet != 2;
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
                 const std::string & projectDirectory)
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

void SaveProjectFile(ProjectData * pd) {
    if (pd == nullptr)
        return;
    Log log = pd->log;
    makeDirectory(SAVE_CTX, log, nullptr, pd->projectDirectory, "Q5_Materials");
    FilePtr project = openFile(SAVE_CTX, log, nullptr, pd->projectDirectory, "Q5_" + pd->projectFileName, "w");
    std::ostream & out = project->out();
    writeHeader(out);

    NoteList notes[6];
    SaveInitFile(SAVE_CTX, log, out, notes[0], pd->init.get(), pd->outp.get());
    SaveMatFile(SAVE_CTX, log, out, notes[1], pd->mat.get(), pd->projectDirectory);
    SaveSpecFile(SAVE_CTX, log, out, notes[2], pd->spec.get(), pd->disc.get());
    SaveDiscFile(SAVE_CTX, log, out, notes[3], pd->disc.get());
    SaveOutpFile(SAVE_CTX, log, out, notes[4], pd->outp.get(), pd->disc.get(), pd->projectFileName);
    SaveAssignments(SAVE_CTX, log, out, notes[5], pd->spec.get(), pd->disc.get(), pd->outp.get());

    FilePtr report = openFile(SAVE_CTX, log, nullptr, pd->projectDirectory, "conversion.log", "w");
    writeReport(report->out(), notes);
    // the project file appears only when it is complete, the report after it
    closeFile(std::move(project));
    closeFile(std::move(report));
}

} // namespace projconv
