#ifndef RESULTCONV_RESULTWRITERS_H
#define RESULTCONV_RESULTWRITERS_H

#include <string>
#include <vector>

#include "results/Morvena5GeometryTables.h"
#include "results/Morvena5OutputData.h"

/*! The file writers of the result converter: TecPlot ASCII data files and
    generic column text files made from the data of version-5 result files.

    Shared rules of all ten writers:
    - the output path comes first and the error text last;
    - every size the writer relies on is checked before the file is opened:
      a failed check replaces the error text by "[writer]  message", returns
      false and creates no file (an existing file stays untouched);
    - the file is written through a temporary file that is renamed over the
      target at the end; a stream failure also returns false and names the
      cause in the error text;
    - numbers as "%g" with 6 significant digits until the layout switches to
      15; lines end with a line feed; the last line of every file is empty.
    The writers keep no state and throw nothing.
*/
namespace RESULTCONV {

typedef MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords    ValueRows;
typedef ValueRows::ConstRow                 ValueRow;
typedef std::vector<MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry> ElementTable;
typedef std::vector<MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry>   SidesTable;

// --- time series ------------------------------------------------------------

/*! Time against the first value of every row, one TecPlot zone. */
bool write_1D_XY_tecplot_file(const std::string & path, const std::vector<double> & timePoints,
                              const ValueRows & values, const std::string & timeName,
                              const std::string & quantityName, std::string & errmsg);

/*! Several value columns over the time points of the first joined file.
    Column j is written under columnNames[j]; every column must hold a value
    for every time point. */
bool write_1D_joined_XY_tecplot_file(const std::string & path, const std::vector<double> & timePoints,
                                     const std::vector<std::vector<double> > & columns,
                                     const std::string & timeName, const std::vector<std::string> & columnNames,
                                     std::string & errmsg);

// --- profiles ---------------------------------------------------------------

/*! A field output, one zone per time point; the point of value j lies at
    geometry row selection[j]. */
bool write_1D_tecplot_field_file(const std::string & path, const ElementTable & geometry,
                                 const std::vector<int> & selection, const std::vector<double> & timePoints,
                                 const ValueRows & values, const std::string & timeName,
                                 const std::string & quantityName, std::string & errmsg);

/*! A flux output, one zone per time point; points at the sides' centres. */
bool write_1D_tecplot_flux_file(const std::string & path, const SidesTable & geometry,
                                const std::vector<int> & selection, const std::vector<double> & timePoints,
                                const ValueRows & values, const std::string & timeName,
                                const std::string & quantityName, std::string & errmsg);

/*! Several field outputs of the same elements in one file: the geometry,
    selection and time points of the first file, the values of all files. */
bool write_1D_joined_tecplot_file(const std::string & path, const ElementTable & geometry,
                                  const std::vector<int> & selection, const std::vector<double> & timePoints,
                                  const std::vector<ValueRows> & values, const std::string & timeName,
                                  const std::vector<std::string> & columnNames, std::string & errmsg);

/*! A profile drawn as one finite-element surface over space and time.
    \a binary is accepted and ignored: the file is always ASCII. */
bool write_1D_tecplot_surface_plot_file(const std::string & path, const ElementTable & geometry,
                                        const std::vector<int> & selection, const std::vector<double> & timePoints,
                                        const ValueRows & values, const std::string & timeName,
                                        const std::string & quantityName, bool binary, std::string & errmsg);

// --- two-dimensional outputs ------------------------------------------------

/*! A field output over a 2D region as quadrilateral cells between the
    centres of listed neighbouring elements (from the record's element
    matrix). \a binary is ignored. */
bool write_2D_tecplot_field_file(const std::string & path, const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & data,
                                 const std::string & timeName, const std::string & quantityName, bool binary,
                                 std::string & errmsg);

/*! A flux output as flux vectors at the centres of the cells that have
    listed sides. \a binary is ignored. */
bool write_2D_vector_tecplot_file(const std::string & path, const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & data,
                                  const std::string & timeName, const std::string & quantityName, bool binary,
                                  std::string & errmsg);

// --- generic text -----------------------------------------------------------

/*! Time against the first value of every row, as two text columns. */
bool write_XY_generic_file(const std::string & path, const std::vector<double> & timePoints,
                           const ValueRows & values, const std::string & timeName,
                           const std::string & valueName, std::string & errmsg);

/*! Three equally long columns as a table of triples. */
bool write_3D_triplet_format_file(const std::string & path, const std::vector<double> & first,
                                  const std::vector<double> & second, const std::vector<double> & third,
                                  const std::string & firstName, const std::string & secondName,
                                  const std::string & thirdName, std::string & errmsg);

// --- shared helpers ---------------------------------------------------------

/*! The two geometry rows that tell along which axis a profile runs: those
    of the first two listed elements when at least two are listed (and both
    exist), else rows 0 and 1 of the table. False when neither pair exists. */
bool profileDirectionRows(const ElementTable & geometry, const std::vector<int> & selection,
                          const MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry *& first,
                          const MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry *& second);

} // namespace RESULTCONV

#endif // RESULTCONV_RESULTWRITERS_H
