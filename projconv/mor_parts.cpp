// The part handlers and section writers of the parts whose content is not
// converted yet (outputs, conditions, discretisation): a part file is opened
// and its version read, and its section writes nothing.

#include "projconv/mor_parts.h"

#include "projconv/mor_indisc.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_inspec.h"

namespace projconv {

namespace {

template <typename R>
void readNothing(InputFile &, std::unique_ptr<R> & place) { place.reset(new R); }

} // namespace

int partVersion(const ProjectData & pd, PartKind part) {
    const KEYWORD * v = pd.versions[part].get();
    return v != nullptr ? v->value : NEWEST_VERSION;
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

void SaveSpecFile(const std::string &, Log, std::ostream &, NoteList &, SPEC *, DISC *) {}

void SaveDiscFile(const std::string &, Log, std::ostream &, NoteList &, DISC *) {}

void SaveOutpFile(const std::string &, Log, std::ostream &, NoteList &, OUTP *, DISC *, const std::string &) {}

void SaveAssignments(const std::string &, Log, std::ostream &, NoteList &, SPEC *, DISC *, OUTP *) {}

} // namespace projconv
