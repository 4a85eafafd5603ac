/*
 * Reads the output part of a project into an OUTP record: start time, time scale and output
 * intervals first, then five classes of output controls. HandleOutpData is the entry and passes a
 * callback to handlePart; the callback runs InitOutpData, which calls ReadControl for one control
 * after another until a class ends. The part file is read forward, so the order of the read calls
 * follows the order of its entries. The intervals must be known before any control is read,
 * because each control holds one output count per interval. Which entries are expected depends on
 * the version of the part.
 */
#include "projconv/mor_inoutp.h"

#include "projconv/lib_messages.h"
#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/mor_elem.h"
#include "projconv/mor_env.h"
#include "projconv/mor_parts.h"

namespace projconv {

namespace {

const char * const INIT_CTX = "mor_inoutp::InitOutpData()";
const char * const CONTROL_CTX = "mor_inoutp::ReadControl()";
const char * const CHECK_CTX = "mor_inoutp::CheckOutputRecord()";

// Index of the search text for a control's name, used both to read the entry and to quote it in
// the error message.
const int SEARCH_NAME = 19;

// Fixed data of one control class. The title and header fields are indexes into the search texts
// of ENVIRE: the title introduces each single control, the header the section of the whole class.
struct ClassInfo {
    const char * listName;
    int          title;
    int          destloc;
    int          quantities;
    int          header;
};

// Indexed by class number from 1 to 5, so the empty row 0 only keeps the numbers aligned with the
// indexes.
const ClassInfo CLASSES[6] = {
    { "", 0, 0, 0, 0 },
    { "FieldControls", 54, DEST_ELEMENTS, 30, 44 },
    { "FluxControls", 55, DEST_ANY_SIDE, 14, 45 },
    { "LoadControls", 56, DEST_BOUNDARY_SIDES, 20, 46 },
    { "SourceControls", 57, DEST_ELEMENTS, 5, 47 },
    { "MatPropControls", 58, DEST_ELEMENTS, 4, 48 },
};

int lang() { return library().language; }

void progress(Log log, const std::string & text) {
    fprintMessage(log, "      > %s %s\n", libMsg(20), text);
}

// Rejects a control without a name and renames one whose quantity and name both match a control
// already in the list. The same name under another quantity is kept. The suffix comes from a
// counter shared through the library: with the counter at 3, a second "Flux" becomes "Flux3" and
// the counter moves to 4. The quantity must be set beforehand, since the error message
// dereferences it.
void CheckOutputRecord(const ENVIRE & env, ConClass & cc, Control & c) {
    if (!isSpecified(c.recordName))
        ProjectConvertError(CHECK_CTX,
            cfmt("%s %s=%s %s %s", libMsg(25).c_str(), env.searchString(SEARCH_NAME).c_str(), c.recordName.c_str(),
                 libMsg(11).c_str(), c.quantity->word.c_str()),
            libErr(1), c.recordName);
    for (ListNode<Control> * p = cc.ctList ? cc.ctList->Head : nullptr; p != nullptr; p = p->Next)
        if (p->Data && p->Data.get() != &c && p->Data->quantityValue() == c.quantityValue()
            && p->Data->recordName == c.recordName)
            c.recordName = c.recordName + std::to_string(library().counters.outputRename++);
}

// Reads one control and returns null once the next keyword is not a title of this class, which
// ends the loop in InitOutpData. The class's titleKeys, listName and quantities must already be
// filled in.
std::shared_ptr<Control> ReadControl(ProjectData & pd, InputFile & f, OUTP & outp, ConClass & cc, int version) {
    Log log = pd.log;
    const ENVIRE & env = *pd.envire;
    // the end of the file ends the last class as the next section would
    if (peekWord(CONTROL_CTX, f).empty() || !checkNextKeyWord(CONTROL_CTX, log, f, lang(), cc.titleKeys, nullptr))
        return nullptr;
    auto c = std::make_shared<Control>();
    c->quantity = readKeyWordM(CONTROL_CTX, log, 7, ENUMS_FILE, cc.listName, nullptr, 4, &f, cc.titleKeys, nullptr,
                               false, false, NUM_LANGUAGES, lang());
    if (!c->quantity)
        ProjectConvertError(CONTROL_CTX, cfmt("ccl->Num=%d", cc.Num), libErr(1), cfmt("\n%s\n", cc.title.c_str()));
    // The quantity's code doubles as the index into the class's table. A code outside the table is
    // no error here: the progress line is skipped and defaultUnit keeps its initial value.
    const int q = c->quantityValue();
    if (q >= 0 && static_cast<std::size_t>(q) < cc.quantities.size()) {
        fprintMessage(log, "        ... %s\n", cc.quantities[static_cast<std::size_t>(q)].names[0]);
        c->defaultUnit = cc.quantities[static_cast<std::size_t>(q)].unit;
    }
    readStringsM(CONTROL_CTX, log, 1, f, lang(), env.searchKeys(SEARCH_NAME), 1, &c->recordName);
    // a control without its name is rejected before its other entries are looked at
    if (!isSpecified(c->recordName))
        CheckOutputRecord(env, cc, *c);
    // With no intervals the vector stays empty and no counts are read.
    const int n = outp.numIntervals();
    c->NumOutp.assign(static_cast<std::size_t>(n), 0);
    if (n > 0)
        readIntsM(CONTROL_CTX, log, 5, f, lang(), env.searchKeys(59), n, c->NumOutp.data());
    readIntsM(CONTROL_CTX, log, 5, f, lang(), env.searchKeys(61), 1, &c->flags[0]);
    readIntsM(CONTROL_CTX, log, 5, f, lang(), env.searchKeys(62), 1, &c->flags[1]);
    // One nonzero flag in a single control is enough to mark the whole class.
    if (c->flags[0] != 0 || c->flags[1] != 0)
        cc.converted = 1;
    readUnitsM(CONTROL_CTX, log, 5, f, lang(), env.searchKeys(63), 1, &c->unit);
    c->timeMode = readKeyWordM(CONTROL_CTX, log, 7, ENUMS_FILE, "TimeModes", nullptr, 5, &f, env.searchKeys(64),
                               nullptr, false, false, NUM_LANGUAGES, lang());
    c->timeFormat = readKeyWordM(CONTROL_CTX, log, 7, ENUMS_FILE, "TimeFormats", nullptr, 5, &f, env.searchKeys(65),
                                 nullptr, false, false, NUM_LANGUAGES, lang());
    c->intgMode = readKeyWordM(CONTROL_CTX, log, 7, ENUMS_FILE, "IntgModes", nullptr, 5, &f, env.searchKeys(66),
                               nullptr, false, false, NUM_LANGUAGES, lang());
    // Parts before version 17 carry two further lines at this place; they are passed over so that
    // the next read starts at the following control.
    if (version < 17) {
        skipLines(f, 2);
    }
    // Both modes must have a code from 1 to 3. A missing keyword is reported with an empty word
    // after the equals sign.
    const int tm = c->timeModeValue();
    if (tm < 1 || tm > 3)
        ProjectConvertError(CONTROL_CTX, nullptr, libErr(1),
                            cfmt("%s=%s", env.searchString(64).c_str(), c->timeMode ? c->timeMode->word.c_str() : ""));
    const int im = c->intgModeValue();
    if (im < 1 || im > 3)
        ProjectConvertError(CONTROL_CTX, nullptr, libErr(1),
                            cfmt("%s=%s", env.searchString(66).c_str(), c->intgMode ? c->intgMode->word.c_str() : ""));
    // The control is not in the list yet, so it is compared with its predecessors only: the
    // earlier control keeps its name and the later one gets the suffix.
    CheckOutputRecord(env, cc, *c);
    return c;
}

/*! The restart file's output time and counters (option -r). */
void readRestart(ProjectData & pd, OUTP & outp) {
    // The labels in this file are fixed texts, not search keys that depend on the language.
    FilePtr f = openFile(INIT_CTX, pd.log, nullptr, pd.projectDirectory, "restart.txt", "r");
    int date[5] = { 0, 0, 0, 0, 0 };
    readInts(INIT_CTX, pd.log, 7, *f, "OutpTimeP=", 5, date);
    for (int i = 0; i < 5; ++i)
        outp.restartDate[i] = date[i];
    readInts(INIT_CTX, pd.log, 7, *f, "iNext=", 1, &outp.nextOutput);
    readDoubles(INIT_CTX, pd.log, 7, *f, "SimTime=", 1, &outp.simTime);
    readDoubles(INIT_CTX, pd.log, 7, *f, "RealTime=", 1, &outp.realTime);
    closeFile(std::move(f));
}

} // namespace

// Compares the word with the quantity's name in each language, then with the word stored in the
// keyword itself. Empty language entries are skipped so that an empty argument cannot match a
// missing translation.
bool Control::quantityNamed(const std::string & word) const {
    if (!quantity)
        return false;
    for (const std::string & w : quantity->languageWords)
        if (!w.empty() && w == word)
            return true;
    return quantity->word == word;
}

std::unique_ptr<OUTP> InitOutpData(ProjectData & pd, InputFile & f) {
    Log log = pd.log;
    const ENVIRE & env = *pd.envire;
    const int version = partVersion(pd, PART_OUTP);
    std::unique_ptr<OUTP> outp(new OUTP);
    progress(log, env.searchString(31));
    outp->StartTime = readDateEntry(INIT_CTX, log, 7, f, NUM_LANGUAGES, lang(), env.searchKeys(32), outp->startDate);
    outp->timeScale = readKeyWordM(INIT_CTX, log, 7, ENUMS_FILE, "TimeScales", nullptr, 7, &f, env.searchKeys(33),
                                   nullptr, false, false, NUM_LANGUAGES, lang());
    TimeTrans(log, 1, NUM_LANGUAGES, lang(), outp->StartTime, outp->startDateConverted);
    outp->intervals = readParaVectorM(INIT_CTX, log, 7, f, lang(), env.searchKeys(34), 0, "s", 5, 0.0, 0, 0.0);
    if (!outp->intervals)
        ProjectConvertError(INIT_CTX, nullptr, libErr(1), env.searchString(34) + " invalid");
    const int n = outp->numIntervals();
    // The default of 10 outputs per interval stands wherever the version has no such entry: before
    // version 8 for both vectors, from 8 to 12 for FNumOutp.
    outp->CNumOutp.assign(static_cast<std::size_t>(n), 10);
    outp->FNumOutp.assign(static_cast<std::size_t>(n), 10);
    if (version >= 8 && version <= 12)
        readIntsM(INIT_CTX, log, 7, f, lang(), env.searchKeys(35), n, outp->CNumOutp.data());
    else if (version >= 13) {
        readIntsM(INIT_CTX, log, 7, f, lang(), env.searchKeys(36), n, outp->CNumOutp.data());
        readIntsM(INIT_CTX, log, 7, f, lang(), env.searchKeys(37), n, outp->FNumOutp.data());
    }
    readParameterM(INIT_CTX, log, 7, f, lang(), env.searchKeys(38), "s", 1, &outp->timeParameter, 4, 0, 0, 0);
    // The entries are durations, not points in time: intervals of 3600 s and 7200 s give a total
    // of 10800 s.
    outp->totalDuration = 0;
    outp->IntervalDurations.clear();
    for (int i = 0; i < n; ++i) {
        const double d = outp->intervals->x[static_cast<std::size_t>(i)].value;
        outp->totalDuration += d;
        outp->IntervalDurations.push_back(d);
    }
    if (env.r)
        readRestart(pd, *outp);
    progress(log, env.searchString(39));
    readConstantTable(INIT_CTX, log, ENUMS_FILE, NUM_LANGUAGES, "ControlClasses", outp->controlClasses);
    // Sets up all five classes before the first control is read, because ReadControl takes its
    // title keys and quantity table from the class.
    for (int num = 1; num <= 5; ++num) {
        ConClass & cc = outp->classes[num];
        const ClassInfo & info = CLASSES[num];
        cc.Num = num;
        cc.converted = 0;
        cc.title = env.searchString(info.title);
        cc.titleKeys = env.searchKeys(info.title);
        cc.listName = info.listName;
        cc.destloc = info.destloc;
        cc.quantityCount = info.quantities;
        readConstantTable(INIT_CTX, log, ENUMS_FILE, NUM_LANGUAGES, info.listName, cc.quantities);
    }
    progress(log, env.searchString(40));
    findKeyWordM(INIT_CTX, log, 7, f, lang(), env.searchKeys(40), nullptr);
    // The three counters use the consecutive search keys 41, 42 and 43.
    for (int i = 0; i < 3; ++i)
        readIntsM(INIT_CTX, log, 6, f, lang(), env.searchKeys(41 + i), 1, &outp->counters[i]);
    for (int num = 1; num <= 5; ++num) {
        ConClass & cc = outp->classes[num];
        // A class whose header is not found is left out, and its ctList is not created here.
        if (!findKeyWordM(INIT_CTX, log, 3, f, lang(), env.searchKeys(CLASSES[num].header), nullptr))
            continue;
        progress(log, env.searchString(CLASSES[num].header));
        if (!cc.ctList)
            cc.ctList = makeList<Control>(cc.listName);
        // Each control enters the list before the next one is read, so that the duplicate check
        // sees it.
        while (std::shared_ptr<Control> c = ReadControl(pd, f, *outp, cc, version))
            makeNode(CONTROL_CTX, log, cc.ctList.get(), 0, c);
    }
    return outp;
}

OUTP * HandleOutpData(const std::string & ctx, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->outp, task, PART_OUTP, name, "outp.txt", "OUTP",
        [&](InputFile & f, std::unique_ptr<OUTP> & place) {
            // Has to come first, as InitOutpData dereferences pd->envire right at its start.
            HandleInitData(ctx, pd, 3, nullptr);
            fprintMessage(pd->log, "%s \"%s\"\n", libMsg(20), f.path);
            // The place is assigned only after InitOutpData has returned, so it never holds a
            // half-read record.
            place = InitOutpData(*pd, f);
            pd->partFiles[PART_OUTP].reset();
        });
}

} // namespace projconv
