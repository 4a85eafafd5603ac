#ifndef MODEL_MOROUTPUTFILE_H
#define MODEL_MOROUTPUTFILE_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Matrix.h"
#include "base/Path.h"

namespace MORVENA {

class MorElement;
class MorSide;
class MorSelection;
class MorOutputFormat;
class MorOutputGrid;

/*! One output file of a project: the name of the result file and the names
    of its output format and output grid.

    One entry of the FILES sub-section of "[OUTPUTS]":

        [OUTPUT_FILE]
          NAME                     = temperature.out
          OUTPUT_GRID              = hourly
          OUTPUT_FORMAT            = temp_single
          SPECIES                  = NaCl

    SPECIES is optional. The name is a plain file name inside the project's
    output folder; names holding '/', '\', a drive or that are "." or ".."
    are refused, so that no output can write outside that folder.

    Which elements or sides an output covers is given by the FIELDOUTPUT and
    FLUXOUTPUT assignments that name it. For a run the calculation setup sets
    the format and grid pointers and the path and calls assignRanges(), which
    collects the covered elements (field outputs) or sides (flux outputs) in
    the order of the calculation's vectors. The pointers do not own what they
    point to. A plain copyable value.
*/
class MorOutputFile {
public:
    /*! Empty texts and path, no lists, not used, no format or grid. */
    MorOutputFile();

    /*! Reads the keyword lines of one entry (without the "[OUTPUT_FILE]"
        line; lines end with '\n'): NAME, OUTPUT_GRID, OUTPUT_FORMAT and
        SPECIES. OUTPUT_GRID and OUTPUT_FORMAT may be empty (an unnamed grid
        or format is written that way). A failing line is reported as an error
        (level -1) and ZBL::Exception "Error reading output file definition
        data!" is thrown at "[MorOutputFile::read]"; lines before it have
        taken effect. */
    void read(const std::string & data);

    /*! Writes the entry at \a indent blanks, "[OUTPUT_FILE]" line and closing
        empty line included. Errors are reported and put the stream into a
        failed state. Never throws. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! The first format of \a formats whose name equals formatName exactly,
        or null. */
    const MorOutputFormat * findFormat(const std::vector<MorOutputFormat> & formats) const;
    MorOutputFormat * findFormat(std::vector<MorOutputFormat> & formats) const;

    /*! The first format of \a formats named \a formatName exactly, or null. */
    static const MorOutputFormat * findFormat(const std::string & formatName,
                                              const std::vector<MorOutputFormat> & formats);

    /*! The assigned format; throws ZBL::Exception "Output format not assigned
        yet!" when there is none. */
    MorOutputFormat * fmt() const;

    /*! The assigned grid; throws ZBL::Exception "Output grid not assigned
        yet!" when there is none. */
    MorOutputGrid * grid() const;

    /*! Adds the elements (field format) or sides (flux format) that the
        FIELDOUTPUT and FLUXOUTPUT assignments naming this output cover;
        \a elementNumbers gives the element number of every grid cell (column,
        row), -1 for a cell without element. The lists are then sorted in the
        order of the calculation's vectors, without duplicates (entries of an
        earlier call stay). Errors are reported and ZBL::Exception "Error
        while assigning outputs!" is thrown. Requires the format. */
    void assignRanges(std::vector<MorElement> & elements, const simple_matrix<int> & elementNumbers,
                      const std::vector<MorSelection> & assignments);

    /*! Sizes lastValues to the number of elements (field format) or sides
        (flux format) and sets every entry and lastOutputTime to 0. Throws
        ZBL::Exception "Format pointer not initialized!" without a format. */
    void initLastValueVector(unsigned int numElements, unsigned int numSides);

    /*! True when \a fileName can name a result file inside the output
        folder: not empty, not "." or "..", no '/', no '\' and no drive. */
    static bool isPlainFileName(const std::string & fileName);

    std::string                 name;           ///< NAME: result file name inside the output folder.
    std::string                 formatName;     ///< OUTPUT_FORMAT: name of the output format.
    std::string                 gridName;       ///< OUTPUT_GRID: name of the output grid.
    ZBL::Path                   path;           ///< Full path of the result file in a run.
    std::string                 species;        ///< SPECIES: salt species the output refers to; empty for none.
    std::int32_t                speciesIndex;   ///< Position of the species in the run's species list (salt set-up), -1 for none.
    std::vector<MorElement *>   elements;       ///< Elements of a field output, in calculation order.
    std::vector<MorSide *>      sides;          ///< Sides of a flux output, in calculation order.
    bool                        used;           ///< Set by the calculation setup when an assignment uses the output.
    MorOutputFormat *           format;         ///< Assigned format (not owned), or null.
    MorOutputGrid *             gridPtr;        ///< Assigned grid (not owned), or null.
    std::vector<double>         lastValues;     ///< One value per element or side of the calculation.
    double                      lastOutputTime; ///< Time of the last output, s.
};

} // namespace MORVENA

#endif // MODEL_MOROUTPUTFILE_H
