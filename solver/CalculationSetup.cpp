/*
 * Turns a project into the linked model of one run: definitions are copied, reduced to those in
 * use and checked, then elements, sides and output files are built on them. What is in use spreads
 * along references: assignments select boundary and field conditions, and these in turn select
 * wall data and climate conditions. Links are pointers into the result vectors, so each vector
 * gets its final size before anything points into it. A later erase or push_back could leave such
 * pointers dangling. Failures are rethrown with a text for the step, where it has one, and then
 * with a common text for the whole setup.
 */
#include "solver/CalculationSetup.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Matrix.h"
#include "base/MessageIndentor.h"

#include "model/MarkUsed.h"
#include "model/MorProject.h"
#include "model/MorSelection.h"

#include "solver/CalculationPreparation.h"
#include "solver/ElementAssignment.h"
#include "solver/ElementNumbering.h"
#include "solver/FieldCondAssignment.h"
#include "solver/SetupMessages.h"
#include "solver/SideBuilder.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

namespace {

// --- used marks of the copied definitions -----------------------------------

bool isUsed(const MaterialDescription & m) { return m.used(); }
void clearUsed(MaterialDescription & m) { m.setUsed(false); }

// Serves the records with a plain used field. MaterialDescription has functions instead, and its
// non-template overload wins because overload resolution prefers it on an equal match.
template <typename Definition>
bool isUsed(const Definition & d) { return d.used; }
template <typename Definition>
void clearUsed(Definition & d) { d.used = false; }

/*! Removes the definitions without used mark, keeping the order. */
template <typename Definition>
void eraseUnused(std::vector<Definition> & defs) {
    // remove_if moves the kept definitions to the front and erase cuts off the rest, so marks of
    // true, false, true leave the first and third. Elements change their addresses here, so no
    // pointer into the vector may exist yet.
    defs.erase(std::remove_if(defs.begin(), defs.end(), [](const Definition & d) { return !isUsed(d); }),
               defs.end());
}

/*! Runs \a step; any standard exception it throws is written as an error
    and replaced by ZBL::Exception \a failureText. */
template <typename Step>
void guarded(Step step, const char * failureText) {
    // Exceptions not derived from std::exception pass through unchanged.
    try {
        step();
    }
    catch (std::exception & ex) {
        // The new exception carries only the general text, so the cause is written out here or it
        // would be lost.
        setup_error(ex.what());
        throw ZBL::Exception(failureText, SETUP_FUNC_ID);
    }
}

/*! Copies \a source into \a target with the used marks cleared, so that
    only the marking below decides what stays. */
template <typename Source, typename Definition>
void copyDefinitions(const Source & source, std::vector<Definition> & target) {
    // Marks are set on these copies, which leaves the project untouched and lets the same project
    // be set up again.
    target.assign(source.begin(), source.end());
    for (Definition & d : target)
        clearUsed(d);
}

/*! Copies \a source, marks the copies that \a assignmentType assignments
    name and removes the rest; \a failureText replaces a marking error. */
template <typename Source, typename Definition>
void transferAssigned(const Source & source, std::vector<Definition> & target,
                      const std::vector<MorSelection> & assignments, int assignmentType, const char * failureText)
{
    // Copying stays outside the guarded step, so an error here is not reported as an assignment
    // error.
    copyDefinitions(source, target);
    guarded([&]() {
        // Marking must come first, because all copies start unmarked and erasing now would empty
        // the list. With definitions A, B, C and assignments naming C and A, the result is A, C in
        // the order of the definitions.
        mark_used(assignments, target, assignmentType);
        eraseUnused(target);
    }, failureText);
}

// --- steps ------------------------------------------------------------------

/*! A boundary condition of type ROOM for a room interface. */
MorBoundaryCond roomInterfaceCondition(const char * name, RoomInterface * room) {
    MorBoundaryCond bc;
    bc.name = name;
    bc.type = MorBoundaryCond::ROOM;
    // Only the pointer is stored, so the condition works on the project's own room object, which
    // must outlive it.
    bc.room = room;
    return bc;
}

/*! The adsorption field condition that every calculation carries last. */
MorFieldCond automaticAdsorptionCondition() {
    MorFieldCond fc;
    fc.type = MorFieldCond::VOCADSORPTION;
    // This is the only parameter set here; the others keep the state they have after construction.
    fc.para[MorFieldCond::GAS2SOLID_TRANSFER_COEFF] = ZBL::Parameter("Automatic adsorption FC", 0.1, "m3/s");
    return fc;
}

/*! Marks the climate conditions that the solution definitions name; each
    must be of type PERCENTAGE. */
void markSolutionClimateConds(const std::vector<MorSolutionDefinition> & solutions,
                              std::vector<MorClimateCond> & climateConds)
{
    // Unlike guarded, this keeps the inner exception and adds a text to it, so the name of the
    // offending climate condition stays in the error.
    try {
        for (const MorSolutionDefinition & sd : solutions) {
            const std::string & ccName = sd.percentage;
            // A solution definition without a name here refers to no climate condition, which is
            // allowed.
            if (ccName.empty())
                continue;
            MorClimateCond * cc = find_by_name(climateConds, ccName);
            if (cc == nullptr)
                throw ZBL::Exception(ZBL::FormatString("Missing climate condition of type PERCENTAGE with name '%1'")
                                         .arg(ccName), SETUP_FUNC_ID);
            if (cc->type != MorClimateCond::PERCENTAGE)
                throw ZBL::Exception(ZBL::FormatString("Climate condition with name '%1' should have type "
                                                       "PERCENTAGE.").arg(ccName), SETUP_FUNC_ID);
            // Marks only add up: a condition already marked through a boundary or field condition
            // stays marked, and naming it twice does no harm.
            cc->used = true;
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Wrong climate condition assignment in solution definition!", SETUP_FUNC_ID);
    }
}

/*! The output folder with its placeholders replaced, in absolute form,
    created when missing. */
ZBL::Path prepareOutputFolder(const MorProject & project) {
    const ZBL::Path p = project.placeholders.resolve(project.outputs.outputFolder).absolutePath();
    // This has to be asked before the existence test below, since a plain file exists too and
    // would otherwise be returned as the output folder.
    if (p.isFile())
        throw ZBL::Exception("Couldn't create output directory '" + p.str()
                             + "'. A file with this path exists already.", SETUP_FUNC_ID);
    // An existing folder is used as it is; nothing in it is removed here.
    if (!p.exists()) {
        setup_progress("Creating output folder '" + p.str() + "'\n");
        if (!p.makePath())
            throw ZBL::Exception("Couldn't create directory '" + p.str() + "' (access denied?)", SETUP_FUNC_ID);
    }
    return p;
}

/*! Copies the output files that FIELDOUTPUT or FLUXOUTPUT assignments name,
    all output formats and the grids the used files refer to. */
void transferOutputs(const MorProject & project, std::vector<MorOutputFormat> & outputFormats,
                     std::vector<MorOutputFile> & outputFiles, std::vector<MorOutputGrid> & outputGrids)
{
    setup_progress("Setting up output grids\n");
    copyDefinitions(project.outputs.files, outputFiles);
    // Formats are not filtered, so ones that no file uses stay in the list too.
    outputFormats = project.outputs.formats;
    const char * const failureText = "Error in output file assignment!";
    try {
        // Both passes must finish before the erase. A file named only by a FLUXOUTPUT assignment
        // is still unmarked after the first pass and would be dropped.
        mark_used(project.assignments, outputFiles, MorSelection::FIELDOUTPUT);
        mark_used(project.assignments, outputFiles, MorSelection::FLUXOUTPUT);
        eraseUnused(outputFiles);
    }
    catch (ZBL::Exception & ex) {
        // This type can take the old exception along as its cause, while the handler below has to
        // write the text out before replacing it.
        throw ZBL::Exception(ex, failureText, SETUP_FUNC_ID);
    }
    catch (std::exception & ex) {
        setup_error(ex.what());
        throw ZBL::Exception(failureText, SETUP_FUNC_ID);
    }
    // Going through the grids rather than the files copies a grid once even if several files share
    // it. A file whose grid is missing goes unnoticed here and fails in assignOutputRanges.
    for (const MorOutputGrid & g : project.outputs.grids) {
        const bool referred = std::any_of(outputFiles.begin(), outputFiles.end(),
                                          [&](const MorOutputFile & f) { return f.gridName == g.name; });
        if (referred)
            outputGrids.push_back(g);
    }
}

/*! Gives every output file its grid, format, result file path and the
    elements or sides it covers. */
void assignOutputRanges(const MorProject & project, const ZBL::Path & outputDir,
                        std::vector<MorOutputFormat> & outputFormats, std::vector<MorOutputFile> & outputFiles,
                        std::vector<MorOutputGrid> & outputGrids, const simple_matrix<int> & elementIndexMatrix,
                        std::vector<MorElement> & elements)
{
    setup_progress("Assigning output ranges\n");
    for (MorOutputFile & f : outputFiles) {
        // The pointer leads into outputGrids, which must not grow or shrink from here on.
        f.gridPtr = find_by_name(outputGrids, f.gridName);
        if (f.gridPtr == nullptr)
            throw ZBL::Exception("Output grid '" + f.gridName + "' used by output file '" + f.name
                                 + "' is not defined!", SETUP_FUNC_ID);

        auto sameName = [&](const MorOutputFormat & fmt) { return fmt.name == f.formatName; };
        auto format = std::find_if(outputFormats.begin(), outputFormats.end(), sameName);
        if (format == outputFormats.end())
            throw ZBL::Exception("Output format '" + f.formatName + "' used by output file '" + f.name
                                 + "' is not defined!", SETUP_FUNC_ID);
        // The search resumes behind the first hit, which the check above has shown to exist. For
        // formats a, b, a and a file asking for a, the first hit is index 0 and this search finds
        // index 2, so the name is ambiguous. Duplicate names that no used file asks for are
        // accepted.
        if (std::find_if(format + 1, outputFormats.end(), sameName) != outputFormats.end())
            throw ZBL::Exception("Ambiguous assignment of output format with name '" + f.formatName + "'!",
                                 SETUP_FUNC_ID);
        f.format = &*format;

        // the name comes from the project file: it must not lead out of the
        // output folder
        if (!MorOutputFile::isPlainFileName(f.name))
            throw ZBL::Exception("Invalid output file name '" + f.name
                                 + "': it must be a plain file name inside the output folder!", SETUP_FUNC_ID);
        f.path = (outputDir / f.name).absolutePath();
        // Needs the finished element numbering, so build_elements must have run before.
        f.assignRanges(elements, elementIndexMatrix, project.assignments);
    }
}

} // namespace


// The order of the stages follows their dependencies and should not be changed lightly. There is
// no rollback: after an exception the containers hold whatever had been filled by then, and an
// output folder already created remains.
void setup_calculation(const MorProject & project,
                       std::vector<MaterialDescription> & materials,
                       std::vector<MorWallData> & wallData,
                       std::vector<MorClimateCond> & climateConds,
                       std::vector<MorBoundaryCond> & boundaryConds,
                       std::vector<MorInitialCond> & initialConds,
                       std::vector<MorFieldCond> & fieldConds,
                       std::vector<MorContactCond> & contactConds,
                       std::vector<MorOutputFormat> & outputFormats,
                       std::vector<MorOutputFile> & outputFiles,
                       std::vector<MorOutputGrid> & outputGrids,
                       std::vector<MorElement> & elements,
                       std::vector<MorSide> & sides,
                       std::vector<std::vector<double> > & sideContactParameters,
                       unsigned int & bandWidth,
                       bool & rowWiseNumbering,
                       ZBL::Path & outputDir)
{
    ZBL::MessageIndentor indent;

    // Emptying is needed for correct results, not just tidiness: transferOutputs, for one, appends
    // its grids, so a second run would otherwise keep the old ones.
    materials.clear();
    wallData.clear();
    climateConds.clear();
    boundaryConds.clear();
    initialConds.clear();
    fieldConds.clear();
    contactConds.clear();
    outputFormats.clear();
    outputFiles.clear();
    outputGrids.clear();
    elements.clear();
    sides.clear();
    sideContactParameters.clear();
    bandWidth = 0;
    rowWiseNumbering = false;
    outputDir.clear();

    const MorConditions & conds = project.conditions;
    const std::vector<MorSelection> & assignments = project.assignments;
    try {
        setup_progress("Transferring materials and conditions\n");

        transferAssigned(project.materials, materials, assignments, MorSelection::MATERIAL,
                         "Error in material assignment!");

        transferAssigned(conds.boundaryConditions, boundaryConds, assignments, MorSelection::BOUNDARYCOND,
                         "Error in boundary condition assignment!");
        // Only boundary conditions that survived the filter are checked, so a bad parameter in an
        // unassigned one does not stop the run.
        for (const MorBoundaryCond & bc : boundaryConds)
            if (!bc.checkParameters())
                throw ZBL::Exception("Error in boundary condition parameter", SETUP_FUNC_ID);
        for (MorBoundaryCond & bc : boundaryConds)
            bc.prepareHeatPipe();

        // The room conditions come from no assignment, so they are appended after the filter,
        // which would overwrite the list. They must still be in place before wall data, climate
        // conditions and sides are linked.
        if (project.roomInterfaceLeft != nullptr)
            boundaryConds.push_back(roomInterfaceCondition("Room interface left", project.roomInterfaceLeft));
        if (project.roomInterfaceRight != nullptr)
            boundaryConds.push_back(roomInterfaceCondition("Room interface right", project.roomInterfaceRight));

        transferAssigned(conds.fieldConditions, fieldConds, assignments, MorSelection::FIELDCOND,
                         "Error in field condition assignment!");
        for (const MorFieldCond & fc : fieldConds)
            fc.checkParameters();
        // Appending has to wait until the filter has run and must precede the linking below, as
        // growth may move the elements. With two assigned conditions, this one gets index 2.
        fieldConds.push_back(automaticAdsorptionCondition());
        for (MorFieldCond & fc : fieldConds)
            fc.assignRemoteFieldCond(fieldConds);

        // Wall data are selected by the remaining boundary conditions rather than by assignments,
        // so those only named by a dropped boundary condition disappear as well.
        copyDefinitions(conds.walls, wallData);
        guarded([&]() {
            mark_used_wd(boundaryConds, wallData);
            eraseUnused(wallData);
        }, "Wrong wall data assignment in boundary condition!");
        for (MorBoundaryCond & bc : boundaryConds)
            bc.assignWallData(wallData);
        for (const MorWallData & wd : wallData)
            wd.checkParameters();

        // Three sources mark climate conditions: boundary conditions, field conditions and
        // solution definitions. The erase must wait for all three, or a condition needed only by a
        // later source would be lost.
        copyDefinitions(conds.climateConditions, climateConds);
        guarded([&]() { mark_used_cc(boundaryConds, climateConds); },
                "Wrong climate condition assignment in boundary condition!");
        guarded([&]() { mark_used_cc(fieldConds, climateConds); },
                "Wrong climate condition assignment in field condition!");
        markSolutionClimateConds(conds.solutionDefinitions, climateConds);
        eraseUnused(climateConds);
        // Linking follows the erase because the shift of elements would make earlier links point
        // to the wrong condition.
        for (MorBoundaryCond & bc : boundaryConds)
            bc.assignClimateCond(climateConds);
        for (MorFieldCond & fc : fieldConds)
            fc.assignClimateCond(climateConds);

        transferAssigned(conds.initialConditions, initialConds, assignments, MorSelection::INITIALCOND,
                         "Error in initial condition assignment!");

        transferAssigned(conds.contactConditions, contactConds, assignments, MorSelection::CONTACTCOND,
                         "Error in contact condition assignment!");
        for (MorContactCond & kc : contactConds) {
            kc.checkParameters();
            kc.prepareCalculation();
        }

        const GridGeometry grid(project.disc);
        simple_matrix<int> elementIndexMatrix;
        // Fills the index matrix and the elements that all later assignment steps work on, so
        // nothing below can move ahead of it.
        build_elements(grid, assignments, elementIndexMatrix, elements, bandWidth, rowWiseNumbering);

        setup_progress("Assigning materials\n");
        assign_mat(assignments, materials, elementIndexMatrix, elements);
        setup_progress("Assigning initial conditions\n");
        assign_ic(assignments, initialConds, elementIndexMatrix, elements);
        setup_progress("Assigning field conditions\n");
        assign_fc(assignments, fieldConds, elementIndexMatrix, elements);
        // These checks look at the elements, so they follow assign_fc.
        for (MorFieldCond & fc : fieldConds)
            fc.checkElementVolumes(elements);
        check_remote_water_sinks(fieldConds, elements);

        build_sides(grid, assignments, elementIndexMatrix, elements, boundaryConds, contactConds,
                    project.roomInterfaceLeft, project.roomInterfaceRight, sides, sideContactParameters);

        // The disk is first touched here, so a project that fails in an earlier stage leaves no
        // new folder behind.
        outputDir = prepareOutputFolder(project);
        transferOutputs(project, outputFormats, outputFiles, outputGrids);
        assignOutputRanges(project, outputDir, outputFormats, outputFiles, outputGrids, elementIndexMatrix, elements);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error during project setup for calculation!", SETUP_FUNC_ID);
    }
    catch (std::exception & ex) {
        setup_error(ex.what());
        throw ZBL::Exception("Error during project setup for calculation!", SETUP_FUNC_ID);
    }
}


// Expects the filtered lists of setup_calculation, so unused definitions cost no file reading and
// raise no errors. Climate data come first, so if both parts would fail, the climate error is the
// one reported.
void prepare_calculation(unsigned long balanceEquations, std::vector<MaterialDescription> & materials,
                         std::vector<MorClimateCond> & climateConds, const PathPlaceholders & placeholders)
{
    prepare_climate_conditions(climateConds, placeholders);
    check_material_capabilities(balanceEquations, materials, &placeholders);
}

} // namespace MORVENA_SOLVER_LIB
