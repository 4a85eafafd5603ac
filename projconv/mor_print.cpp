#include "projconv/mor_print.h"

#include "projconv/lib_print.h"
#include "projconv/lib_time.h"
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

} // namespace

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
