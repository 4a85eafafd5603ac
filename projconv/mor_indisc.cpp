/*
 * Reads the discretisation part of the old project and turns it into a grid of numbered elements
 * and shared sides that carry materials, conditions and output requests. HandleDiscData drives the
 * sequence: InitDiscret reads the sizes and numbers the filled cells, InitElements1 builds
 * elements and sides, AssignMaterials fills them, and InitElements2 marks the material interfaces.
 * Only then can the assignment sections be read, because they attach conditions to holders made in
 * those steps. DISC owns the elements and sides, while conditions, materials and controls are
 * referenced by plain pointers into the other parts, which therefore have to outlive it.
 */
#include "projconv/mor_indisc.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "projconv/lib_math.h"
#include "projconv/lib_messages.h"
#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/mor_env.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_inspec.h"
#include "projconv/mor_parts.h"

namespace projconv {

namespace {

const char * const HANDLE_CTX = "mor_indisc::HandleDiscData()";
const char * const INIT_CTX = "mor_indisc::InitDiscret()";
const char * const ASSIGN_CTX = "mor_indisc::AssignCond()";
const char * const CLASS_CTX = "mor_indisc::AssignConClass()";
const char * const STEPS_CTX = "mor_indisc::HandleOutpFiles()";

const double PI = 3.141592653589793;
const double TWO_PI = 6.283185307179586;
const std::int64_t MAX_OUTPUT_STEPS = 1000000;

int lang() { return library().language; }

void progress(Log log, const std::string & text) {
    fprintMessage(log, "      > %s %s\n", libMsg(20), text);
}

/*! Display unit of a length made without reading. */
const char * lengthUnit(double metres) {
    // Only the display unit is chosen here; the value stays in metres. A default length of 0.001
    // is shown in "mm", 0.05 in "cm" and 2 in "m".
    return metres >= 1 ? "m" : (metres >= 0.01 ? "cm" : "mm");
}

void lengthParameter(PARAMETER & p, const std::string & name, double metres) {
    setParameter(p, name, metres, "m", lengthUnit(metres));
}

/*! The column widths or row heights under search string \a search. */
VectorPtr readSteps(Log log, InputFile & f, const ENVIRE & env, int search) {
    VectorPtr v = readVectorM(INIT_CTX, log, 7, f, lang(), env.searchKeys(search), 1, "Unit", "m", 5, 0.0, 0, 0.0);
    if (!v)
        ProjectConvertError(INIT_CTX, nullptr, libErr(1), env.searchString(search) + " invalid");
    return v;
}

// Copies the n values that start at offset s into list nodes of their own, so the list does not
// depend on the vector afterwards. An empty unit falls back to "m".
ListPtr<double> stepList(const DVECTOR & v, const std::string & name) {
    ListPtr<double> l = makeList<double>(name);
    for (int i = v.s; i < v.s + v.n; ++i)
        makeNode(INIT_CTX, nullptr, l.get(), 0, std::make_shared<double>(v.x[static_cast<std::size_t>(i)]));
    l->SI_Unit = "m";
    l->Unit = v.Unit.empty() ? "m" : v.Unit;
    return l;
}

// Adds only the n values from offset s onwards, the same range that stepList copies.
double sum(const DVECTOR & v) {
    double s = 0;
    for (int i = v.s; i < v.s + v.n; ++i)
        s += v.x[static_cast<std::size_t>(i)];
    return s;
}

/*! Reads the geometry word of one direction. */
KeywordPtr readGeometry(Log log, InputFile & f, const ENVIRE & env, bool inUse, const char * list, int search,
                        int & plane, int & radSym, int & axis, int axis2, int axis3)
{
    KeywordPtr key;
    // A direction with a single step has no geometry word to read: the keyword comes from the
    // enums list alone and is set to 1, which means plane.
    if (!inUse) {
        key = readKeyWordList(INIT_CTX, log, 7, ENUMS_FILE, list, nullptr, nullptr, 0, nullptr, NUM_LANGUAGES, lang());
        key->value = 1;
    }
    else
        key = readKeyWordM(INIT_CTX, log, 7, ENUMS_FILE, list, nullptr, 7, &f, env.searchKeys(search), nullptr, false,
                           false, NUM_LANGUAGES, lang());
    // A missing keyword counts as 0 and so ends in the same error as a value outside 1 to 3.
    const int value = key ? key->value : 0;
    plane = value == 1;
    radSym = value == 2 || value == 3;
    // The two radial words differ only in the side of the axis, which the caller supplies. For
    // XGeometry the value 2 gives axis 0 and 3 gives axis 2; for YGeometry the same values give 3
    // and 1.
    axis = value == 2 ? axis2 : (value == 3 ? axis3 : 0);
    if (value < 1 || value > 3)
        ProjectConvertError(INIT_CTX, nullptr, libErr(1),
                            cfmt("%s=%s", env.searchString(search).c_str(), key ? key->word.c_str() : ""));
    return key;
}

/*! The material assignments: selection (rectangles only) and name. */
int ReadMatAss(ProjectData & pd, InputFile & f, DISC & disc, const MAT * mat, AssList & a) {
    // The counter lives in the library state and goes up with each call, also with the last one
    // that finds no further selection.
    const int number = ++library().counters.materialAssignment;
    // No grid is passed because the elements do not exist yet; InitDiscret needs these rectangles
    // first to find out which cells are filled.
    a.Sel = ReadElemSel(pd, nullptr, f, disc.NumX, disc.NumY, DEST_ELEMENTS, number);
    if (!a.Sel)
        return 0;
    readLine(INIT_CTX, pd.log, 4, f, std::string(), a.Name, nullptr);
    a.Ref = nullptr;
    // The search runs to the end, so with duplicate names the last material wins. If none matches,
    // Ref stays null and InitDiscret warns about it.
    if (mat != nullptr && mat->Materials)
        for (ListNode<MATERIAL> * p = mat->Materials->Head; p != nullptr; p = p->Next)
            if (p->Data && p->Data->Name == a.Name)
                a.Ref = p->Data.get();
    return 1;
}

/*! Calls \a f for every cell of \a r inside the grid; four zeros are the
    whole grid. */
template <typename F>
void forCells(const DISC & disc, const SelRect & r, F f) {
    // Rectangles are inclusive and counted from 1. On a grid of 4 by 3 cells four zeros visit all
    // 12 cells, while columns 3 to 6 in row 1 are clipped to columns 3 and 4. A rectangle with
    // left greater than right visits nothing.
    const bool whole = r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0;
    const int left = whole ? 1 : r.left, right = whole ? disc.NumX : r.right;
    const int top = whole ? 1 : r.top, bottom = whole ? disc.NumY : r.bottom;
    for (int column = left; column <= right; ++column)
        for (int row = top; row <= bottom; ++row)
            if (column >= 1 && column <= disc.NumX && row >= 1 && row <= disc.NumY)
                f(column, row);
}

// Later assignments overwrite earlier ones where they overlap. InitDiscret marks the filled cells
// in the same order, so the assignment that decided whether an element exists also gives its
// material.
void AssignMaterials(ProjectData & pd, DISC & disc) {
    progress(pd.log, pd.envire->searchString(105));
    for (AssList * a : records(disc.MatAssList))
        for (const SelRect & r : a->Sel->rList)
            forCells(disc, r, [&](int column, int row) {
                // Cells without an element return null and are skipped.
                if (ELEMENT * e = disc.elementAt(column, row))
                    e->Material = static_cast<const MATERIAL *>(a->Ref);
            });
}

/*! Conditions of one kind of assignment. */
struct CondAssignment {
    int search;         ///< Section keyword.
    // One of the DEST_ values. It tells ReadElemSel what to select and decides which holder
    // receives the condition: fcAss for elements, kcAss for interface sides, bcAss otherwise.
    int destloc;
    int error;          ///< Warning text when unresolved.
    bool attach = true; ///< The condition is attached to the selected sides or elements.
};

// Reads one assignment section and links each entry to the condition with the same kind name and
// record name. A missing section gives an empty list, which AssignInitCond relies on. The matched
// conditions are referenced, not owned, by the list and the holders.
template <typename R>
ListPtr<AssList> AssignCond(ProjectData & pd, InputFile & f, DISC & disc, const ListPtr<R> * conditions,
                            const CondAssignment & how)
{
    ListPtr<AssList> list = makeList<AssList>("AssList");
    Log log = pd.log;
    const ENVIRE & env = *pd.envire;
    if (!findKeyWordM(ASSIGN_CTX, log, 3, f, lang(), env.searchKeys(how.search), nullptr))
        return list;
    progress(log, env.searchString(how.search));
    // There is no count in advance: numbers run from 1 until no further selection is found.
    for (int number = 1;; ++number) {
        ElemSelPtr sel = ReadElemSel(pd, &disc, f, disc.NumX, disc.NumY, how.destloc, number);
        if (!sel)
            break;
        auto a = std::make_shared<AssList>();
        readStrings(ASSIGN_CTX, log, 4, f, std::string(), 1, &a->Name);
        readLine(ASSIGN_CTX, log, 4, f, std::string(), a->Record, nullptr);
        R * found = nullptr;
        // The loop does not stop at a match, so the last of several equal conditions is used.
        if (conditions != nullptr)
            for (R * c : records(*conditions))
                if (c->kindNamed(a->Name) && c->name == a->Record)
                    found = c;
        // An unresolved entry only causes a warning. It stays in the list with a null Ref, so
        // users of the list have to test for that.
        if (found == nullptr)
            ProjectConvertWarning(ASSIGN_CTX, nullptr, libErr(how.error),
                                  cfmt("%s.%s", a->Name.c_str(), a->Record.c_str()));
        a->Ref = found;
        if (found != nullptr && how.attach) {
            const int kind = found->kind();
            // A selected side may lack the wanted holder, since bcAss exists only on boundary
            // sides and kcAss only on interface sides; such a side is passed over.
            auto attach = [&](std::unique_ptr<CondHolder> & h) {
                if (!h)
                    return;
                // The test keeps the index inside the eight flags. A condition of another kind is
                // still added to the list below, just without a flag.
                if (kind >= 0 && kind < 8)
                    h->flags[kind] = 1;
                h->CondList.push_back(found);
            };
            if (how.destloc == DEST_ELEMENTS)
                for (ELEMENT * e : sel->elements)
                    attach(e->fcAss);
            else
                for (Side * s : sel->sides)
                    attach(how.destloc == DEST_INTERFACE_SIDES ? s->kcAss : s->bcAss);
        }
        // The selection is moved only now because the attaching above still walks through it.
        a->Sel = std::move(sel);
        makeNode(ASSIGN_CTX, log, list.get(), 0, a);
    }
    return list;
}

/*! Every element of the construction, as a rectangle of four zeros selects it. */
ElemSelPtr wholeConstruction(const DISC & disc) {
    ElemSelPtr sel(new ElemSel);
    sel->location.reset(new KEYWORD);
    sel->location->value = 1;
    sel->location->word = "Element";
    sel->whole = 1;
    sel->kind = 1;
    SelRect r;
    r.whole = 1;
    sel->rList.push_back(r);
    // Element 0 is a placeholder, so the cells start at 1.
    for (std::size_t i = 1; i < disc.Elements.size(); ++i)
        sel->elements.push_back(disc.Elements[i].get());
    sel->eList = sel->elements;
    return sel;
}

/*! The initial assignments: the old project's initial ranges where its
    discretisation gives them (element selections, as for field
    conditions), else every initial condition on the whole construction in
    the order of the conditions file, which a calculation reads as the
    old program started: the state the old project gives everywhere. */
ListPtr<AssList> AssignInitCond(ProjectData & pd, InputFile & f, DISC & disc, SPEC * spec) {
    // Attaching is switched off, so initial conditions appear in the returned list but never in
    // the holders of the elements. Without a SPEC the entries are still read, but stay unresolved.
    ListPtr<AssList> list = AssignCond(pd, f, disc, spec != nullptr ? &spec->initList : nullptr,
                                       CondAssignment{ 102, DEST_ELEMENTS, 52, false });
    // One assignment read from the file is enough to suppress the fallback, even if its condition
    // was not found.
    if (list->Head != nullptr || spec == nullptr)
        return list;
    progress(pd.log, pd.envire->searchString(102));
    disc.InitWholeConstruction = true;
    for (InitCondRecord * c : records(spec->initList)) {
        auto a = std::make_shared<AssList>();
        a->Name = c->kindCode ? c->kindCode->word : std::string();
        a->Record = c->name;
        a->Ref = c;
        // Each assignment owns its selection, so a new one is built for each condition.
        a->Sel = wholeConstruction(disc);
        makeNode(ASSIGN_CTX, pd.log, list.get(), 0, a);
    }
    return list;
}

// Reads the output assignments of one control class. The section heading comes from ConClassName,
// which InitElements2 fills, so that has to run first. Besides the list it returns, it appends the
// resolved entries to OutpList, where the files of all classes are collected.
ListPtr<AssList> AssignConClass(ProjectData & pd, InputFile & f, DISC & disc, OUTP & outp, ConClass & cc) {
    ListPtr<AssList> list = makeList<AssList>("ccAssList");
    Log log = pd.log;
    const Keys keys(std::begin(disc.ConClassName[cc.Num]), std::end(disc.ConClassName[cc.Num]));
    if (!findKeyWordM(CLASS_CTX, log, 3, f, lang(), keys, nullptr))
        return list;
    progress(log, disc.ConClassName[cc.Num][lang()]);
    for (int number = 1;; ++number) {
        ElemSelPtr sel = ReadElemSel(pd, &disc, f, disc.NumX, disc.NumY, cc.destloc, number);
        if (!sel)
            break;
        auto a = std::make_shared<AssList>();
        readStrings(CLASS_CTX, log, 4, f, std::string(), 1, &a->Name);
        readLine(CLASS_CTX, log, 4, f, std::string(), a->Record, nullptr);
        readLine(CLASS_CTX, log, 4, f, std::string(), a->fname, nullptr);
        const Control * found = nullptr;
        for (ListNode<Control> * p = cc.ctList ? cc.ctList->Head : nullptr; p != nullptr; p = p->Next)
            if (p->Data && p->Data->quantityNamed(a->Name) && p->Data->recordName == a->Record)
                found = p->Data.get();
        if (found == nullptr)
            ProjectConvertWarning(CLASS_CTX, nullptr, libErr(59), cfmt("%s.%s", a->Name.c_str(), a->Record.c_str()));
        // The check runs before the new entry joins the list, otherwise it would match itself. A
        // repeated file name only causes a warning and both entries are kept.
        for (AssList * before : records(list))
            if (before->fname == a->fname)
                ProjectConvertWarning(CLASS_CTX, nullptr, libErr(1),
                                      cfmt("%s %s", a->fname.c_str(), libMsg(70).c_str()));
        a->Sel = std::move(sel);
        a->Ref = found;
        makeNode(CLASS_CTX, log, list.get(), 0, a);
        // Entries without a control are left out of OutpList, because HandleOutpFiles uses the
        // control pointer without testing it.
        if (found != nullptr) {
            OutputFileEntry e;
            // Class numbers start at 1 and the vector at 0. A number beyond the vector gives an
            // empty class name; 0 would wrap to a huge index and is caught by the same test.
            const std::string & className = static_cast<std::size_t>(cc.Num - 1) < outp.controlClasses.size()
                ? outp.controlClasses[static_cast<std::size_t>(cc.Num - 1)].names[lang()] : std::string();
            e.path = cfmt("%s\\%s", className.c_str(), a->fname.c_str());
            e.control = found;
            // This plain pointer stays valid as long as the assignment stays in the returned list,
            // which DISC keeps in ConClassAssList.
            e.sel = a->Sel.get();
            e.Num = cc.Num;
            e.quantity = found->quantityValue();
            disc.OutpList.push_back(e);
        }
    }
    return list;
}

// Works out how many output steps each time interval needs for all files together. Each control
// must have an entry in NumOutp for each interval.
int HandleOutpFiles(ProjectData & pd, OUTP & outp, const DISC & disc) {
    const ENVIRE & env = *pd.envire;
    const int n = outp.numIntervals();
    // The total starts at 1 and the steps of the intervals are added to it: two intervals with 10
    // and 20 steps give 31. Without output files each interval counts as one step, so two
    // intervals give 3.
    outp.totalSteps = 1;
    outp.stepsPerInterval.assign(static_cast<std::size_t>(n), 1);
    for (int i = 0; i < n; ++i) {
        std::int64_t steps = 1;
        if (!disc.OutpList.empty()) {
            std::vector<int> counts;
            for (const OutputFileEntry & e : disc.OutpList)
                counts.push_back(e.control->NumOutp[static_cast<std::size_t>(i)]);
            steps = stepCount(counts);
        }
        outp.stepsPerInterval[static_cast<std::size_t>(i)] = steps;
        // The limit applies to a single interval, not to the total. Exceeding it lists the counts
        // of all files and warns, but the number is kept unchanged.
        if (steps > MAX_OUTPUT_STEPS) {
            for (const OutputFileEntry & e : disc.OutpList)
                fprintMessage(pd.log, "\n%s->%s=\t%d", e.control->quantity->word, env.searchString(59),
                              e.control->NumOutp[static_cast<std::size_t>(i)]);
            ProjectConvertWarning(STEPS_CTX, cfmt("%s %s", libMsg(106).c_str(), env.searchString(59).c_str()),
                                  libErr(69), cfmt("NumSteps=%lld (MaxNumSteps=1000000)", static_cast<long long>(steps)));
        }
        outp.totalSteps += steps;
    }
    return 1;
}

/*! The first short-wave radiation condition of a side, or null. */
BoundCondRecord * radiationCondition(const Side & s) {
    // Inner sides have no boundary holder.
    if (!s.bcAss)
        return nullptr;
    // The cast is unchecked; it holds because bcAss is filled from the boundary conditions alone.
    return static_cast<BoundCondRecord *>(s.bcAss->first(BK_SHWRAD));
}

/*! The site values and wall angles that old files kept elsewhere. */
void handOver(ProjectData & pd, DISC & disc, SPEC & spec) {
    const int discVersion = partVersion(pd, PART_DISC);
    const int specVersion = partVersion(pd, PART_SPEC);
    const CondTables & t = spec.tables[SEC_BOUND];
    // Parameter names come from the boundary table in the current language; an index beyond a
    // short table gives an empty name.
    auto paramName = [&](int i) {
        return static_cast<std::size_t>(i) < t.params.size() ? t.params[static_cast<std::size_t>(i)].names[lang()]
                                                               : std::string();
    };
    if (discVersion < 51) {
        const BoundCondRecord * radiation = nullptr;
        // The first boundary side with a radiation condition is enough, as the site values hold
        // for the whole project.
        for (const std::unique_ptr<Side> & s : disc.Sides)
            if (s->Boundary && (radiation = radiationCondition(*s)) != nullptr)
                break;
        if (radiation != nullptr && specVersion < 50) {
            setParameter(disc.GroundReflectivity, paramName(7), radiation->groundReflectivity.value, "/", nullptr);
            setParameter(disc.Latitude, paramName(8), radiation->latitude.value, "Rad", nullptr);
        }
        else if (radiation == nullptr && (specVersion < 50 || discVersion < 50)) {
            setParameter(disc.GroundReflectivity, paramName(7), 0.2, "/", nullptr);
            setParameter(disc.Latitude, paramName(8), 50 * PI / 180, "Rad", "Deg");
        }
    }
    // Conditions with setting 4 get the wall angles as their own. Several sides can share one
    // condition; it is then written repeatedly with the same values.
    if (specVersion < 51)
        for (const std::unique_ptr<Side> & s : disc.Sides) {
            BoundCondRecord * c = radiationCondition(*s);
            if (c == nullptr || c->settingValue() != 4)
                continue;
            setParameter(c->ownOrientation, paramName(12), disc.Orientation.value, "Rad", "Deg");
            setParameter(c->ownInclination, paramName(13), disc.Inclination.value, "Rad", "Deg");
        }
}

} // namespace

// Conditions are kept in the order they were attached, so the earliest assignment of this kind
// wins.
CondRecord * CondHolder::first(int kind) const {
    for (CondRecord * c : CondList)
        if (c->kind() == kind)
            return c;
    return nullptr;
}

// Gives null for a position outside the grid, for an empty cell and for a number that has no
// element yet, so callers can ask for neighbours without checking the edges themselves.
ELEMENT * DISC::elementAt(int column, int row) const {
    if (column < 1 || column > NumX || row < 1 || row > NumY)
        return nullptr;
    const int n = elemNum(column, row);
    if (n <= 0 || static_cast<std::size_t>(n) >= Elements.size())
        return nullptr;
    return Elements[static_cast<std::size_t>(n)].get();
}

// Derives the active directions from the step counts. A grid of 5 by 1 gives dimension 1 with only
// X active, 1 by 5 gives 2 with only Y, and 5 by 4 gives 3 with both. A count below 1 ends in the
// error.
int SetDimension(DISC & disc) {
    const int n = disc.NumX, m = disc.NumY;
    // A single cell is treated as two-dimensional, so it gets sides in both directions.
    if (n == 1 && m == 1)
        disc.Dimension = 3;
    else if (n > 1 && m == 1)
        disc.Dimension = 1;
    else if (n == 1 && m > 1)
        disc.Dimension = 2;
    else if (n >= 2 && m >= 2)
        disc.Dimension = 3;
    else
        ProjectConvertError("mor_indisc::SetDimension()", nullptr, libErr(1), cfmt("Dimension= %d", 0));
    disc.NumDim = disc.Dimension == 3 ? 2 : 1;
    disc.XDir = disc.Dimension != 2;
    disc.YDir = disc.Dimension != 1;
    return disc.Dimension;
}

// Reads the grid and returns it with numbered cells but without elements; InitElements1 builds
// those from ElemNum and NumElem. The other parts must be loaded before, as wall angles, gravity
// and materials are looked up in them.
std::unique_ptr<DISC> InitDiscret(ProjectData & pd, InputFile & f) {
    Log log = pd.log;
    const ENVIRE & env = *pd.envire;
    const int version = partVersion(pd, PART_DISC);
    std::unique_ptr<DISC> disc(new DISC);
    progress(log, env.searchString(70));
    SPEC * spec = pd.spec.get();
    INIT * init = pd.init.get();
    // Files before version 5 hold no angles here. They come from the condition part if it gives
    // them, otherwise the wall is vertical (90 degrees) with an orientation of 270 degrees.
    if (version < 5) {
        disc->InclinationMode = 1;
        disc->PlaneInclinationMode = 1;
        if (spec != nullptr && spec->WallInclination.given) {
            disc->Inclination = spec->WallInclination;
            disc->YInclination = spec->WallInclination;
            // The copy brings its old name along, so the names of this part are put in its place.
            disc->Inclination.name = env.searchString(83);
            disc->YInclination.name = env.searchString(84);
        }
        else {
            setParameter(disc->Inclination, env.searchString(83), PI / 2, "Rad", "Deg");
            setParameter(disc->YInclination, env.searchString(84), PI / 2, "Rad", "Deg");
        }
        if (spec != nullptr && spec->WallOrientation.given)
            disc->Orientation = spec->WallOrientation;
        else
            setParameter(disc->Orientation, env.searchString(86), 3 * PI / 2, "Rad", "Deg");
    }
    else {
        readIntsM(INIT_CTX, log, 7, f, lang(), env.searchKeys(71), 1, &disc->InclinationMode);
        readIntsM(INIT_CTX, log, 7, f, lang(), env.searchKeys(85), 1, &disc->PlaneInclinationMode);
        readParameterM(INIT_CTX, log, 7, f, lang(), env.searchKeys(83), "Rad", 1, &disc->Inclination, 4, 0, 2, PI);
        readParameterM(INIT_CTX, log, 7, f, lang(), env.searchKeys(84), "Rad", 1, &disc->YInclination, 4, 0, 2, PI);
        readParameterM(INIT_CTX, log, 7, f, lang(), env.searchKeys(86), "Rad", 1, &disc->Orientation, 4, 0, 2, TWO_PI);
    }
    if (disc->InclinationMode == 0 && init != nullptr && init->Gravity)
        ProjectConvertWarning(INIT_CTX,
            cfmt("%s %s %s %s", env.searchString(73).c_str(), libMsg(10).c_str(), env.searchString(4).c_str(),
                 libMsg(27).c_str()), libErr(1), nullptr);
    // The length is optional; 0.001 m stands in when it is missing.
    if (!readParameterM(INIT_CTX, log, 3, f, lang(), env.searchKeys(89), "m", 1, &disc->XLength, 5, 0, 0, 0))
        lengthParameter(disc->XLength, env.searchString(89), 0.001);
    disc->XUnit = readSteps(log, f, env, 93);
    disc->XSteps = stepList(*disc->XUnit, env.searchString(93));
    // The size is the sum of the steps and is kept apart from XLength, which is read on its own.
    lengthParameter(disc->XSize, "XSize", sum(*disc->XUnit));
    disc->NumX = disc->XUnit->n;
    if (!readParameterM(INIT_CTX, log, 3, f, lang(), env.searchKeys(90), "m", 1, &disc->YLength, 5, 0, 0, 0))
        lengthParameter(disc->YLength, env.searchString(90), 0.001);
    disc->YUnit = readSteps(log, f, env, 94);
    disc->YSteps = stepList(*disc->YUnit, env.searchString(94));
    lengthParameter(disc->YSize, "YSize", sum(*disc->YUnit));
    disc->NumY = disc->YUnit->n;
    // Both step counts must be known by now, and the geometry below depends on XDir and YDir set
    // here.
    SetDimension(*disc);
    disc->XGeometry = readGeometry(log, f, env, disc->XDir != 0, "XGeometry", 96, disc->XPlane, disc->XRadSym,
                                   disc->XRadSymAxis, 0, 2);
    disc->YGeometry = readGeometry(log, f, env, disc->YDir != 0, "YGeometry", 97, disc->YPlane, disc->YRadSym,
                                   disc->YRadSymAxis, 3, 1);
    if (version >= 50) {
        readParameterM(INIT_CTX, log, 7, f, lang(), env.searchKeys(87), "Rad", 1, &disc->Latitude, 4,
                       -1.5697963267948967, 2, 1.5717963267948964);
        readParameterM(INIT_CTX, log, 7, f, lang(), env.searchKeys(88), "/", 1, &disc->GroundReflectivity, 4, 0, 2, 1);
    }
    // Only one direction can be radial, since the depth has to be an angle around a single axis.
    if (disc->XRadSym && disc->YRadSym)
        ProjectConvertError(INIT_CTX, nullptr, libErr(1),
            cfmt("%s %s %s %s %s %s", disc->XGeometry->word.c_str(), libMsg(10).c_str(), disc->YGeometry->word.c_str(),
                 libMsg(27).c_str(), libMsg(11).c_str(), env.searchString(70).c_str()));
    // With a radial direction the depth is an angle in radians, otherwise a length in metres. This
    // decides how the Z step is read and how ZExtent is stored.
    const bool radial = disc->XRadSym || disc->YRadSym;
    disc->ZUnit = radial
        ? readVectorM(INIT_CTX, log, 7, f, lang(), env.searchKeys(95), 0, "Unit", "Rad", 5, 0.0, 2, 6.283285307179586)
        : readVectorM(INIT_CTX, log, 7, f, lang(), env.searchKeys(95), 0, "Unit", "m", 5, 0.0, 0, 0.0);
    if (!disc->ZUnit)
        ProjectConvertError(INIT_CTX, nullptr, libErr(1), env.searchString(95) + " invalid");
    // The grid is flat, so exactly one step in depth is accepted.
    if (disc->ZUnit->n != 1)
        ProjectConvertError(INIT_CTX, nullptr, libErr(1), cfmt("NumZSteps= %d (%s 1)", disc->ZUnit->n, libMsg(1).c_str()));
    const double z = disc->ZUnit->x[0];
    if (radial)
        setParameter(disc->ZExtent, env.searchString(95), z, "Rad", disc->ZUnit->Unit.c_str());
    else
        lengthParameter(disc->ZExtent, env.searchString(95), z);
    const MAT * mat = pd.mat.get();
    DISC & d = *disc;
    readListM<AssList>(INIT_CTX, log, disc->MatAssList,
                       [&](List<AssList> &, InputFile & file, AssList & a) { return ReadMatAss(pd, file, d, mat, a); },
                       3, f, lang(), env.searchKeys(98), 0);
    // A border of empty cells surrounds the grid, so looking one cell past an edge reads 0 instead
    // of leaving the array. A grid of 4 by 3 needs 6 * 5 = 30 entries.
    disc->ElemNum.assign(static_cast<std::size_t>(disc->NumX + 2) * static_cast<std::size_t>(disc->NumY + 2), 0);
    for (AssList * a : records(disc->MatAssList)) {
        // an unresolved material leaves its cells without elements: say so
        if (a->Ref == nullptr)
            ProjectConvertWarning(INIT_CTX, nullptr, libErr(27),
                                  cfmt("%s=%s", env.searchString(15).c_str(), a->Name.c_str()));
        // For now 1 only means filled. An unresolved material writes 0 and so also clears cells
        // that an earlier assignment had filled.
        for (const SelRect & r : a->Sel->rList)
            forCells(d, r, [&](int column, int row) { d.elemNum(column, row) = a->Ref != nullptr ? 1 : 0; });
    }
    int number = 0;
    // Numbers run along the shorter direction first, which keeps the numbers of neighbours close
    // together. With 4 columns and 2 filled rows, column 1 gets 1 and 2, and column 2 starts at 3.
    // Equal counts take the other branch and go row by row. Empty cells keep 0, so the numbers
    // have no gaps.
    if (disc->NumY < disc->NumX) {
        for (int column = 1; column <= disc->NumX; ++column)
            for (int row = 1; row <= disc->NumY; ++row)
                if (d.elemNum(column, row) != 0)
                    d.elemNum(column, row) = ++number;
    }
    else {
        for (int row = 1; row <= disc->NumY; ++row)
            for (int column = 1; column <= disc->NumX; ++column)
                if (d.elemNum(column, row) != 0)
                    d.elemNum(column, row) = ++number;
    }
    disc->NumElem = number;
    return disc;
}

// Builds elements and sides from the numbered grid. It starts by clearing both, which invalidates
// plain pointers to them held elsewhere. Materials are not needed yet.
int InitElements1(DISC & disc) {
    disc.Elements.clear();
    disc.Sides.clear();
    // One more than NumElem is created, so that an element's number is also its index and slot 0
    // stays unused.
    for (int i = 0; i <= disc.NumElem; ++i)
        disc.Elements.emplace_back(new ELEMENT);
    for (int column = 1; column <= disc.NumX; ++column)
        for (int row = 1; row <= disc.NumY; ++row)
            if (const int n = disc.elemNum(column, row)) {
                ELEMENT & e = *disc.Elements[static_cast<std::size_t>(n)];
                e.x = column;
                e.y = row;
                e.Num = n;
            }
    auto empty = [&](int column, int row) { return disc.elemNum(column, row) == 0; };
    for (int i = 1; i <= disc.NumElem; ++i) {
        ELEMENT & e = *disc.Elements[static_cast<std::size_t>(i)];
        // Only active directions count. In a one-dimensional grid the empty border above and below
        // would otherwise make each element a boundary element.
        e.Boundary = (disc.XDir && (empty(e.x - 1, e.y) || empty(e.x + 1, e.y)))
                     || (disc.YDir && (empty(e.x, e.y - 1) || empty(e.x, e.y + 1)));
        if (disc.XDir) {
            e.Neighbour[SIDE_LEFT] = disc.elementAt(e.x - 1, e.y);
            e.Neighbour[SIDE_RIGHT] = disc.elementAt(e.x + 1, e.y);
        }
        if (disc.YDir) {
            e.Neighbour[SIDE_TOP] = disc.elementAt(e.x, e.y - 1);
            e.Neighbour[SIDE_BOTTOM] = disc.elementAt(e.x, e.y + 1);
        }
    }
    // hand out the sides: all left and right sides first, then top and bottom
    auto newSide = [&]() {
        // Sides are allocated one by one, so pointers to them survive when the vector grows.
        disc.Sides.emplace_back(new Side);
        return disc.Sides.back().get();
    };
    auto walk = [&](int first, int second) {
        // This table is indexed by the side constants and depends on their values.
        const int opposite[4] = { SIDE_RIGHT, SIDE_TOP, SIDE_LEFT, SIDE_BOTTOM };
        for (int i = 1; i <= disc.NumElem; ++i) {
            ELEMENT & e = *disc.Elements[static_cast<std::size_t>(i)];
            for (int index : { first, second }) {
                // A side between two elements is created once and given to both. Two cells next to
                // each other in X therefore have three sides, not four.
                if (e.ElemSide[index] == nullptr) {
                    Side * s = newSide();
                    e.ElemSide[index] = s;
                    if (ELEMENT * nb = e.Neighbour[index])
                        nb->ElemSide[opposite[index]] = s;
                }
                Side & s = *e.ElemSide[index];
                // The second element to visit a shared side overwrites what the first wrote, so
                // the side ends with the higher element number and counts as its left or top side.
                // The position agrees either way: the right side of column 1 and the left side of
                // column 2 both have x = 1.
                s.Num = e.Num;
                s.Loc = index;
                s.Dir = (index == SIDE_LEFT || index == SIDE_RIGHT) ? 1 : 2;
                s.x = index == SIDE_LEFT ? e.x - 1 : e.x;
                s.y = index == SIDE_TOP ? e.y - 1 : e.y;
                if (e.Neighbour[index] == nullptr)
                    s.Boundary = 1;
            }
        }
    };
    if (disc.XDir)
        walk(SIDE_LEFT, SIDE_RIGHT);
    if (disc.YDir)
        walk(SIDE_TOP, SIDE_BOTTOM);
    disc.NumSides = static_cast<int>(disc.Sides.size());
    // Only outer sides get a boundary holder, which is what keeps boundary conditions off inner
    // sides.
    for (const std::unique_ptr<Side> & s : disc.Sides)
        if (s->Boundary)
            s->bcAss.reset(new CondHolder);
    return 1;
}

// Needs the materials in place, since it finds the interfaces by comparing them. Boundary, initial
// and field assignments follow it because it also creates the element holders.
int InitElements2(ProjectData & pd, DISC & disc) {
    const ENVIRE & env = *pd.envire;
    fprintMessage(pd.log, "      > %s %s %s\n", libMsg(20), env.searchString(99), libMsg(72));
    for (std::size_t i = 1; i < disc.Elements.size(); ++i) {
        ELEMENT & e = *disc.Elements[i];
        e.fcAss.reset(new CondHolder);
        e.MatInterface = 0;
        for (Side * s : e.ElemSide)
            if (s != nullptr)
                s->MatInterface = 0;
    }
    for (std::size_t i = 1; i < disc.Elements.size(); ++i) {
        ELEMENT & e = *disc.Elements[i];
        for (int index : { SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM }) {
            Side * s = e.ElemSide[index];
            const ELEMENT * nb = e.Neighbour[index];
            // Materials are compared by record, not by content, so two records with equal values
            // still form an interface. Each pair is seen from both elements, which marks both of
            // them.
            if (s == nullptr || s->Boundary || nb == nullptr || nb->Material == e.Material)
                continue;
            e.MatInterface = 1;
            s->MatInterface = 1;
        }
    }
    // Outer sides were skipped above, so a side has either a boundary or an interface holder,
    // never both.
    for (const std::unique_ptr<Side> & s : disc.Sides)
        if (s->MatInterface && !s->kcAss)
            s->kcAss.reset(new CondHolder);
    // Class numbers start at 1, so class 1 takes its name from search string 106.
    for (int n = 1; n <= NUM_CONTROL_CLASSES; ++n)
        for (int l = 0; l < NUM_LANGUAGES; ++l)
            disc.ConClassName[n][l] = env.searchStrings[105 + n].names[l];
    return 1;
}

// Checks that the air flows set on both sides of each inner side cancel out. Returns 1 only if
// mismatches were found and the report was written; 0 means that nothing was wrong or that the
// file could not be written.
int AirBalanceReport(const DISC & disc, const std::string & folder) {
    auto airFlux = [](const ELEMENT * e) -> const FieldCondRecord * {
        // The flag set by AssignCond saves the search through the conditions.
        if (e == nullptr || !e->fcAss || !e->fcAss->flags[FK_AIRFLUX])
            return nullptr;
        return static_cast<const FieldCondRecord *>(e->fcAss->first(FK_AIRFLUX));
    };
    // sides in the order left, right, bottom, top; their values and the neighbour's opposite one
    struct Check { int side; int value; int opposite; const char * name; const char * other; };
    // A record stores its side values as left, right, top, bottom, which differs from the side
    // constants, so the table holds both indices. The neighbour's value is the one across: for the
    // left side it is index 1, its right.
    static const Check CHECKS[4] = {
        { SIDE_LEFT, 0, 1, "left", "right" }, { SIDE_RIGHT, 1, 0, "right", "left" },
        { SIDE_BOTTOM, 3, 2, "bottom", "top" }, { SIDE_TOP, 2, 3, "top", "bottom" },
    };
    auto failures = [&](const ELEMENT & e, std::vector<std::string> * lines) {
        const FieldCondRecord * c = airFlux(&e);
        // A record whose switch is 0 is not checked.
        if (c == nullptr || c->switchValue.value == 0)
            return 0;
        int count = 0;
        for (const Check & k : CHECKS) {
            const Side * s = e.ElemSide[k.side];
            if (s == nullptr || s->Boundary)
                continue;
            const FieldCondRecord * nc = airFlux(e.Neighbour[k.side]);
            const double own = c->side[k.value].value;
            std::string line;
            // A neighbour without an air flow counts as zero, so any flow towards it is an error.
            if (nc == nullptr) {
                if (own != 0)
                    line = cfmt("Record %s %s side not zero for Element x= %d y= %d\n", c->name.c_str(), k.name, e.x, e.y);
            }
            else if (own + nc->side[k.opposite].value != 0)
                line = cfmt("%s side of Record %s and %s sid of record %s for Element x= %d y= %d not equal\n", k.name,
                            c->name.c_str(), k.other, nc->name.c_str(), e.x, e.y);
            if (!line.empty()) {
                ++count;
                if (lines != nullptr)
                    lines->push_back(line);
            }
        }
        return count;
    };
    // A first pass stops at the first mismatch, so a balanced grid creates no file.
    bool any = false;
    for (std::size_t i = 1; i < disc.Elements.size() && !any; ++i)
        any = failures(*disc.Elements[i], nullptr) > 0;
    if (!any)
        return 0;
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < disc.Elements.size(); ++i)
        failures(*disc.Elements[i], &lines);
    // a report that cannot be written is no reason to stop the conversion
    try {
        FilePtr out = openFile("mor_indisc::AirBalanceReport()", nullptr, nullptr, folder, "AirFlowErrors.txt", "n");
        if (!out)
            return 0;
        for (const std::string & line : lines)
            out->out() << line;
        closeFile(std::move(out));
    }
    catch (const ConvertError &) {
        return 0;
    }
    return 1;
}

// Passes the loading steps to handlePart as a function. Their order is fixed, as each builds on
// the grid state left by the one before.
DISC * HandleDiscData(const std::string & ctx, Log log, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->disc, task, PART_DISC, name, "disc.txt", "DISC",
        [&](InputFile & f, std::unique_ptr<DISC> & place) {
            // The environment must already exist: task 3 only fetches it and reports an error
            // otherwise.
            HandleEnvire(HANDLE_CTX, pd, 0, nullptr, 3);
            HandleInitData(HANDLE_CTX, pd, 3, nullptr);
            HandleMatData(HANDLE_CTX, log, pd, 3, nullptr);
            SPEC * spec = HandleSpecData(HANDLE_CTX, pd, 3, nullptr);
            // The output part is taken directly because it may be absent; the control classes are
            // then skipped.
            OUTP * outp = pd->outp.get();
            fprintMessage(log, "%s \"%s\"\n", libMsg(20), f.path);
            place = InitDiscret(*pd, f);
            DISC & disc = *place;
            if (InitElements1(disc))
                AssignMaterials(*pd, disc);
            InitElements2(*pd, disc);
            // Boundary conditions need the holders from InitElements1, field and interface
            // conditions those from InitElements2.
            disc.BoundAssList = AssignCond(*pd, f, disc, &spec->boundList, { 101, DEST_BOUNDARY_SIDES, 50 });
            disc.InitAssList = AssignInitCond(*pd, f, disc, spec);
            disc.FieldAssList = AssignCond(*pd, f, disc, &spec->fieldList, { 103, DEST_ELEMENTS, 55 });
            disc.KontcAssList = AssignCond(*pd, f, disc, &spec->kontcList, { 104, DEST_INTERFACE_SIDES, 58 });
            if (outp != nullptr) {
                for (int n = 1; n <= NUM_CONTROL_CLASSES; ++n)
                    disc.ConClassAssList[n] = AssignConClass(*pd, f, disc, *outp, outp->classes[n]);
                // Runs after the loop because the steps depend on the output files of all classes
                // together.
                HandleOutpFiles(*pd, *outp, disc);
            }
            // The last section has been read, so the file can be released; f must not be used
            // below.
            pd->partFiles[PART_DISC].reset();
            // the report goes beside the project, never into the host program's working folder
            if (AirBalanceReport(disc, pd->projectDirectory))
                ProjectConvertWarning(HANDLE_CTX, "AirFlowErrors.txt", libErr(1),
                                      joinPath(pd->projectDirectory, "AirFlowErrors.txt"));
            handOver(*pd, disc, *spec);
        });
}

} // namespace projconv
