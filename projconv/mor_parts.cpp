// The part handlers and section writers of the parts whose content is not
// converted yet: a part file is opened and its version read, and its section
// writes nothing.

#include "projconv/mor_parts.h"

#include "projconv/mor_indisc.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_inspec.h"

namespace projconv {

namespace {

template <typename R>
void readNothing(InputFile &, R &) {}

} // namespace

INIT * HandleInitData(const std::string & ctx, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->init, task, PART_INIT, name, "init.txt", "INIT", readNothing<INIT>);
}

MAT * HandleMatData(const std::string & ctx, Log, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->mat, task, PART_MAT, name, "mat.txt", "MAT", readNothing<MAT>);
}

OUTP * HandleOutpData(const std::string & ctx, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->outp, task, PART_OUTP, name, "outp.txt", "OUTP", readNothing<OUTP>);
}

SPEC * HandleSpecData(const std::string & ctx, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->spec, task, PART_SPEC, name, "spec.txt", "SPEC", readNothing<SPEC>);
}

DISC * HandleDiscData(const std::string & ctx, Log, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->disc, task, PART_DISC, name, "disc.txt", "DISC", readNothing<DISC>);
}

void SaveInitFile(const std::string &, Log, std::ostream &, NoteList &, INIT *, OUTP *) {}

void SaveMatFile(const std::string &, Log, std::ostream &, NoteList &, MAT *, const std::string &) {}

void SaveSpecFile(const std::string &, Log, std::ostream &, NoteList &, SPEC *, DISC *) {}

void SaveDiscFile(const std::string &, Log, std::ostream &, NoteList &, DISC *) {}

void SaveOutpFile(const std::string &, Log, std::ostream &, NoteList &, OUTP *, DISC *, const std::string &) {}

void SaveAssignments(const std::string &, Log, std::ostream &, NoteList &, SPEC *, DISC *, OUTP *) {}

} // namespace projconv
