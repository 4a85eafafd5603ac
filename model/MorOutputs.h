#ifndef MODEL_MOROUTPUTS_H
#define MODEL_MOROUTPUTS_H

#include <bitset>
#include <fstream>
#include <iosfwd>
#include <functional>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Parameter.h"
#include "base/Path.h"
#include "base/ptr_list.h"
#include "model/MorInit.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"

class TiXmlElement;

namespace MORVENA5_OUTPUT_FILE_FILTERS {
class Morvena5OutputData;
}

namespace MORVENA {

class MorDisc;
class MorElement;
class MorSide;

/*! Everything a project says about its outputs: the general output
    parameters (among them the results folder) and the lists of output grids
    (when), output formats (what and how) and output files (which format and
    grid, over which elements or sides).

    The "[OUTPUTS]" section of the project file holds four sub-sections, in
    any order: GENERAL, GRIDS, FORMATS and FILES. For a run the static
    operations create the result files with their headers (initOutputFiles,
    writeHeader); the record writers of model/OutputReduction.h append the
    values at each output time. A plain copyable value.
*/
class MorOutputs {
public:
    /*! Sub-sections; keywords of "MorOutputs::outputSections_t". */
    enum outputSections_t {
        OS_GENERAL,
        OS_GRIDS,
        OS_FORMATS,
        OS_FILES,
        NUM_OS
    };

    /*! What counts a freeze-thaw cycle; keywords of "MorOutputs::ThawBeginKind". */
    enum ThawBeginKind {
        THAWZEROTEMPERATURE,    ///< the temperature rises above 0 C
        THAWICEVOLUMERATE,      ///< the ice volume ratio falls below FREEZE_BEGIN
        NUM_TB
    };

    /*! One row of the material table of a result-file header: the used
        material that elements refer to (compared by address only), its
        colour and its name. */
    struct OutputMaterial {
        const void *    identity = nullptr;
        ZBL::Color      color;
        std::string     name;
    };

    /*! What the creation of the result files needs of the project. */
    struct ProjectData {
        ZBL::Path                               projectFile;        ///< Path of the project file.
        const MorDisc *                         disc = nullptr;     ///< Discretisation (not owned).
        std::bitset<MorInit::NUM_BE>            balanceEquations;   ///< Balance equations switched on.
        ZBL::Path                               outputFolder;       ///< Output folder, may hold placeholders.
        ZBL::Path::PlaceholderMap               placeholders;       ///< Resolves the output folder.
    };

    /*! Empty lists and output folder, general parameters at their defaults. */
    MorOutputs();

    /*! Empties the lists and the output folder and sets MAX_HYG_RELHUM
        "95 %", EXP_REF_TEMPER "0 C", EXP_REF_RELHUM "60 %", FREEZE_BEGIN
        0.01 "---" and THAW_BEGIN 0. */
    void clear();

    /*! Reads the body of the "[OUTPUTS]" section (the lines after its header)
        and adds what it finds; meant for a new or cleared object. Causes are
        reported as errors (level -1) and ZBL::Exception "Error reading output
        definition data!" is thrown at "[MorOutputs::read]"; what was read
        before the failure stays. */
    void read(const std::string & data);

    /*! Writes the whole section, "[OUTPUTS]" and closing separator included;
        nothing when the lists and the output folder are empty. Errors are
        reported and put the stream into a failed state. Never throws. */
    void write(std::ostream & out) const;

    /*! When the output folder is empty, sets it to "$(PROJECT_DIR)/" + the
        project file's name without extension + ".results". Throws the error
        of ZBL::Path::filename() for an empty \a projectFile. */
    void setDefaultOutputFolder(const ZBL::Path & projectFile);

    /*! Appends the element "Outputs" of the version-6 project XML and a
        separator comment to \a parent. */
    void writeXML(TiXmlElement * parent) const;

    // --- run time ------------------------------------------------------------

    /*! Creates the result files of a run: one entry per output file in
        \a streams (emptied first), the open stream or null for an output
        whose quantity needs a balance equation that is switched off (warning)
        or that is never written (TOTAL_EXPANSION, LOCALERROR_U,
        LOCALERROR_MWV). A new run creates the files and writes their headers;
        a continued run (\a restart) appends, and writes the header only into
        a file it has to create or that is empty. Last, the construction
        outline "constr.txt" is written into the output folder when that
        exists. Every file is opened (created when missing) before any is
        emptied: when one cannot be opened, the existing files keep their
        content and the files created for this call are removed again.
        \a beforeChange, when given, is called once every file is open and
        before the first is emptied or written; an exception it throws
        leaves the files as they were (those created here removed again).
        With \a checkOnly (a test of the start, "Test init") nothing more
        happens after the files could be opened: no file is emptied or
        written, the files created here are removed again, no outline file
        is written and the stream list holds a null entry per file.
        Throws ZBL::Exception when a file cannot be created or an output's
        name is not a plain file name; header errors pass through. */
    static void initOutputFiles(const std::vector<MorOutputFile> & files, const ProjectData & project,
                                const std::vector<OutputMaterial> & materials,
                                const std::vector<MorElement> & elements, const std::vector<MorSide> & sides,
                                ZBL::ptr_list<std::ofstream> & streams, bool restart,
                                const std::function<void()> & beforeChange = std::function<void()>(),
                                bool checkOnly = false);

    /*! The same, taking what it needs from the project and its list of used
        materials (entries derived from the material class, each reachable as
        `constMaterial()`). */
    template <typename Project, typename MaterialList>
    static void initOutputFiles(const std::vector<MorOutputFile> & files, const Project & project,
                                const MaterialList & materials, const std::vector<MorElement> & elements,
                                const std::vector<MorSide> & sides, ZBL::ptr_list<std::ofstream> & streams,
                                bool restart, const std::function<void()> & beforeChange = std::function<void()>(),
                                bool checkOnly = false)
    {
        initOutputFiles(files, projectData(project), outputMaterials(materials), elements, sides, streams, restart,
                        beforeChange, checkOnly);
    }

    /*! Writes the result-file header of \a file to \a out: kind, quantity,
        reductions, units, the numbers of its elements or sides and, for
        single values over more than one element or side, the geometry of the
        whole calculation. Text or binary form as the records will be.
        Throws ZBL::Exception at "[MorOutputs::writeHeader]" when the
        format's type is neither FIELD nor FLUX or an element's material is
        missing from \a materials or numbered above 1000 (nothing written
        then); the run-time errors of the header writer pass through. */
    static void writeHeader(std::ostream & out, const MorOutputFile & file, const ZBL::Path & projectFile,
                            const MorDisc & disc, const std::vector<OutputMaterial> & materials,
                            const std::vector<MorElement> & elements, const std::vector<MorSide> & sides);

    /*! The fields of \a file's result-file header that say what its records
        hold, as writeHeader() writes them: kind, project file, quantity,
        reductions, value unit (relabelled for integrals), time unit, the
        binary flag and the element or side numbers; no geometry tables.
        Throws as MorOutputFile::fmt() when no format is assigned. */
    static void headerFields(MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & header, const MorOutputFile & file,
                             const ZBL::Path & projectFile);

    /*! Whether initOutputFiles() opens a result file for an output of \a fmt
        under the balance equations \a be (not when the quantity is never
        written or needs an equation that is off). */
    static bool createsFile(const MorOutputFormat & fmt, const std::bitset<MorInit::NUM_BE> & be);

    /*! The same, taking the project file and discretisation from the project. */
    template <typename Project, typename MaterialList>
    static void writeHeader(std::ostream & out, const MorOutputFile & file, const Project & project,
                            const MaterialList & materials, const std::vector<MorElement> & elements,
                            const std::vector<MorSide> & sides)
    {
        writeHeader(out, file, project.projectFile, project.disc, outputMaterials(materials), elements, sides);
    }

    /*! Fills the geometry tables of a result-file header: the material
        table, the grid (depth 0 for a rotationally symmetric construction),
        one definition per element (its material numbered by position in
        \a materials, from 1) and one per side. Throws ZBL::Exception at
        \a location when an element's material is missing from \a materials
        or numbered above 1000. */
    static void addGeometryTables(MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & header, const MorDisc & disc,
                                  const std::vector<OutputMaterial> & materials,
                                  const std::vector<MorElement> & elements, const std::vector<MorSide> & sides,
                                  const char * location);

    /*! The value unit text of a result-file header: \a unit relabelled for
        integrals over space and then over time (for example "W/m2" becomes
        "W" over space and "J/m2" over time). */
    static std::string headerValueUnit(int type, int spaceType, int timeType, const std::string & unit);

    /*! The material table of a header from a list of used materials (each
        entry's `constMaterial()` giving the material with its
        identification's name and colour). */
    template <typename MaterialList>
    static std::vector<OutputMaterial> outputMaterials(const MaterialList & materials) {
        std::vector<OutputMaterial> table;
        for (const auto & m : materials) {
            OutputMaterial row;
            row.identity = &m;
            row.color = m.constMaterial().m_identification.color;
            row.name = m.constMaterial().m_identification.name.string("en", true);
            table.push_back(row);
        }
        return table;
    }

    /*! A material table is taken as it is. */
    static const std::vector<OutputMaterial> & outputMaterials(const std::vector<OutputMaterial> & materials) {
        return materials;
    }

    /*! What initOutputFiles() needs of \a project. */
    template <typename Project>
    static ProjectData projectData(const Project & project) {
        ProjectData d;
        d.projectFile = project.projectFile;
        d.disc = &project.disc;
        d.balanceEquations = project.init.balanceEquations;
        d.outputFolder = project.outputs.outputFolder;
        d.placeholders = project.placeholders.placeholders();
        return d;
    }

    std::vector<MorOutputGrid>      grids;          ///< Output grids in file order.
    std::vector<MorOutputFormat>    formats;        ///< Output formats in file order.
    std::vector<MorOutputFile>      files;          ///< Output files in file order.
    ZBL::Path                       outputFolder;   ///< OUTPUT_FOLDER: results folder, normally below "$(PROJECT_DIR)".
    ZBL::Parameter                  maxHygRelHum;   ///< MAX_HYG_RELHUM: upper end of the hygroscopic range.
    ZBL::Parameter                  expRefTemper;   ///< EXP_REF_TEMPER: reference temperature of thermal expansion.
    ZBL::Parameter                  expRefRelHum;   ///< EXP_REF_RELHUM: reference relative humidity of hygric expansion.
    int                             thawBegin;      ///< THAW_BEGIN: a ThawBeginKind value.
    ZBL::Parameter                  freezeBegin;    ///< FREEZE_BEGIN: ice volume ratio that begins a freeze-thaw cycle.

private:
    void readOutputParameters(const std::string & data);
    void readOutputGrids(const std::string & data);
    void readOutputFormats(const std::string & data);
    void readOutputFiles(const std::string & data);

    void writeOutputParameters(std::ostream & out, unsigned int indent) const;
    void writeOutputGrids(std::ostream & out, unsigned int indent) const;
    void writeOutputFormats(std::ostream & out, unsigned int indent) const;
    void writeOutputFiles(std::ostream & out, unsigned int indent) const;

    /*! Writes the construction outline "constr.txt" into the output folder. */
    static void writeConstructionOutline(const ProjectData & project, const std::vector<MorSide> & sides);
};

} // namespace MORVENA

#endif // MODEL_MOROUTPUTS_H
