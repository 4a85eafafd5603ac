#ifndef PROJCONV_MOR_PARTS_H
#define PROJCONV_MOR_PARTS_H

// The part handlers and section writers that the driver calls. Each part
// handler takes a task: 2 reads the part and makes its record, 3 returns
// the existing record, 5 frees it. Each section writer writes its section
// of the new project file and appends its notes for "conversion.log".

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "projconv/lib_text.h"
#include "projconv/mor_remodo.h"

namespace projconv {

/*! Notes of one section for "conversion.log": complete lines. */
using NoteList = std::vector<std::string>;

INIT * HandleInitData(const std::string & ctx, ProjectData * pd, int task, const char * name);
MAT *  HandleMatData(const std::string & ctx, Log log, ProjectData * pd, int task, const char * name);
OUTP * HandleOutpData(const std::string & ctx, ProjectData * pd, int task, const char * name);
SPEC * HandleSpecData(const std::string & ctx, ProjectData * pd, int task, const char * name);
DISC * HandleDiscData(const std::string & ctx, Log log, ProjectData * pd, int task, const char * name);

void SaveInitFile(const std::string & ctx, Log log, std::ostream & out, NoteList & notes, INIT * init, OUTP * outp);
/*! Material files are put in place at once, or, with \a pending, left to
    the caller (who closes them once the whole conversion has succeeded). */
void SaveMatFile(const std::string & ctx, Log log, std::ostream & out, NoteList & notes, MAT * mat,
                 const std::string & projectDirectory, std::vector<FilePtr> * pending = nullptr);
void SaveSpecFile(const std::string & ctx, Log log, std::ostream & out, NoteList & notes, SPEC * spec, DISC * disc,
                  const std::string & projectDirectory = std::string());
void SaveDiscFile(const std::string & ctx, Log log, std::ostream & out, NoteList & notes, DISC * disc);
void SaveOutpFile(const std::string & ctx, Log log, std::ostream & out, NoteList & notes, OUTP * outp, DISC * disc,
                  const std::string & projectFileName);
void SaveAssignments(const std::string & ctx, Log log, std::ostream & out, NoteList & notes, SPEC * spec,
                     DISC * disc, OUTP * outp);

struct SelRect;
struct KEYWORD;
/*! One RANGE line: the label and the zero-based left, top, right, bottom
    of \a r (the whole grid up to \a lastColumn, \a lastRow for four
    zeros); "not specified" without a rectangle. */
void PrintRange(std::ostream & out, const std::string & label, const SelRect * r, int lastColumn, int lastRow);
/*! One LOCATION line for the location word \a location. */
void PrintLocation(std::ostream & out, const KEYWORD * location);

/*! The version of the part file \a part: the code of its "Version" entry,
    or the newest version known when the file has none (its warning is
    recorded when the file is opened). */
int partVersion(const ProjectData & pd, PartKind part);

/*! The newest part-file version the converter knows. */
const int NEWEST_VERSION = 60;

/*! The task handling shared by the part handlers: task 2 opens the part
    file (reading its version) and lets \a read make the record, task 3
    returns it, task 5 frees it. */
template <typename R, typename Read>
R * handlePart(const std::string & ctx, ProjectData * pd, std::unique_ptr<R> & place, int task, PartKind part,
               const char * name, const char * defaultName, const char * recordName, Read read)
{
    if (pd == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(3), "ProjectData");
    switch (task) {
    case 2: {
        InputFile * f = OpenMorInputFile(ctx, *pd, part, name, defaultName);
        place.reset();
        read(*f, place);
        if (!place)
            place.reset(new R);
        return place.get();
    }
    case 3:
        if (!place)
            ProjectConvertError(ctx, nullptr, libErr(3), recordName);
        return place.get();
    case 5:
        place.reset();
        return nullptr;
    default:
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("Task=%d", task));
    }
}

} // namespace projconv

#endif // PROJCONV_MOR_PARTS_H
