#ifndef RESULTS_MORVENA5OUTPUTDATA_H
#define RESULTS_MORVENA5OUTPUTDATA_H

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Path.h"
#include "base/Rectangle.h"
#include "results/Morvena5GeometryTables.h"
#include "results/ReadNotification.h"
#include "results/ValueRecords.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! A version-5 result file (".out") in memory: its header, geometry tables,
    the list of element or side numbers, the output times and the values.

    A file holds one output quantity over time, in a text or a binary form
    with the same content. Writers fill the header members (and, with
    geometry, the tables) and call writeHeader(), or fill everything and call
    write(). Readers call read(), which clears the record first.

    Invariants that writers establish: m_timePoints and m_values have the same
    length; for SINGLE every record of m_values holds one value per entry of
    m_nums. The readers keep times and records paired; a later record of a
    text file may hold fewer or more values than m_nums (a file still being
    written), so consumers check the length of every record they index; a
    last line without line end (the file torn inside it, a number in it
    possibly cut) is left out, whatever it holds.

    Operations that fail return false and replace (or, where documented,
    extend) the caller's text errmsg; counts in binary sections that exceed
    the format's limits throw std::runtime_error.

    The record is a value type: it can be copied and assigned as a whole.
*/
class Morvena5OutputData {
public:
    /*! Values of m_type. */
    enum outputType_t {
        OT_FIELD    = 0,    ///< values per element ("FIELD")
        OT_FLUX     = 1,    ///< values per side ("FLUX")
        OT_UNKNOWN  = 2     ///< not specified
    };
    /*! Values of m_spaceType. */
    enum spaceType_t {
        ST_SINGLE   = 0,    ///< one value per listed element or side
        ST_MEAN     = 1,    ///< their mean
        ST_INTEGRAL = 2,    ///< their integral
        ST_UNKNOWN  = 3
    };
    /*! Values of m_timeType. */
    enum timeType_t {
        TT_NONE     = 0,    ///< values at the output time
        TT_MEAN     = 1,    ///< mean over the output interval
        TT_INTEGRAL = 2,    ///< integral over the output interval
        TT_UNKNOWN  = 3
    };
    /*! Values of m_dataFormat, as createElementMatrix() classifies the layout. */
    enum dataFormat_t {
        DF_SINGLE_VALUE     = 0,    ///< one value per output time, no element matrix
        DF_PROFILE          = 1,    ///< a region one column wide or one row high
        DF_FIELD            = 2,    ///< a two-dimensional region
        DF_FLUX             = 3,    ///< side values, no element matrix
        DF_UNDETERMINED     = 4
    };

    /*! An empty record (as after clear(), m_binary false, m_nums empty,
        both selection rectangles zero). */
    Morvena5OutputData();

    /*! Resets the record: texts, tables, times, values and matrices emptied,
        m_type, m_spaceType and m_timeType UNKNOWN, m_dataFormat 4,
        m_fileSize 0. Leaves m_binary, m_nums, m_gridSelection and
        m_coordinateSelection as they are. */
    void clear();

    // --- writing -----------------------------------------------------------

    /*! Writes a whole result file (header and all records) in the form chosen
        by m_binary. The geometry is written unless m_spaceType is INTEGRAL or
        m_nums has exactly one entry. Text records: the time left-aligned in
        12 characters, " \t", then every value left-aligned in 15 characters
        and a blank; numbers in the precision and notation set on \a out.
        Binary records: the time and the values as raw doubles.
        False with a text when the header cannot be written, when times and
        records differ in number, when a binary record does not hold one
        value per entry of m_nums, or when the stream fails. */
    bool write(std::ostream & out, std::string & errmsg) const;

    /*! Writes the header in the form chosen by m_binary; with \a withGeometry
        the geometry tables too. The list of numbers is always written in full.
        False with "Output type (field or flux output) not specified." when
        m_type is UNKNOWN (nothing written), and false with a text when a
        count exceeds the limits of the binary form, a text holds a line break
        (text form) or the stream fails. Throws std::runtime_error (from the
        geometry writers, nothing written then) when a table is empty. */
    bool writeHeader(std::ostream & out, bool withGeometry, std::string & errmsg) const;

    /*! Writes the geometry tables as text at the stream's position; grid
        widths in the stream's precision and notation. Leaves left alignment
        set on the stream. Throws std::runtime_error
        "[Morvena5OutputData::writeGeometryData]  ..." when a table is empty
        (the tables before it are written). */
    void writeGeometryData(std::ostream & out) const;

    /*! Writes the binary geometry tables. Throws std::runtime_error
        "[Morvena5OutputData::writeBinaryGeometryData]  ..." when a table is
        empty or exceeds the limits of the binary form. */
    void writeBinaryGeometryData(std::ostream & out) const;

    // --- reading -----------------------------------------------------------

    /*! Reads the file \a filename (UTF-8) into the record, clearing it first.
        The first line tells the text form from the binary form; a file whose
        name ends in "ccd" (any case, trailing blanks and tabs ignored) is read
        as a climate data file, one time series in days.
        \param headerOnly stop after header and geometry
        \param errmsg receives the failure description
        \param buildElementMatrix build the element matrix after the geometry
        \param notify progress receiver, may be null
        \param cStyle read text result files through a buffered file handle
        \return true when everything requested was read.
        A string or vector count beyond the limits of the binary form
        (damaged data) throws std::runtime_error; the record then holds what
        was read before. */
    bool read(const std::string & filename, bool headerOnly, std::string & errmsg,
              bool buildElementMatrix = true, ReadNotification * notify = nullptr, bool cStyle = true);

    /*! Reads a text header (with its geometry) from a stream at the start of
        the file; the stream is left at the first data line. */
    bool readHeader(std::istream & in, const std::string & filename, std::string & errmsg,
                    bool buildElementMatrix, ReadNotification * notify);

    /*! The same through a buffered file handle opened for reading. */
    bool readHeader(std::FILE * file, const std::string & filename, std::string & errmsg,
                    bool buildElementMatrix, ReadNotification * notify);

    /*! Parses the text header lines up to and including the "ELEMENTS =" or
        "SIDES =" line, collecting the geometry tables into \a geometryText.
        True when the list of numbers was read and m_quantity and
        m_valueUnit are not empty. */
    bool parseHeader(std::istream & in, std::string & geometryText, ReadNotification * notify);

    /*! The same over a buffered file handle; the geometry tables go into the
        zero-filled buffer of \a capacity bytes (throws std::out_of_range
        "Too many data" when they do not fit). */
    bool parseHeader(std::FILE * file, char * geometryBuffer, unsigned int capacity, ReadNotification * notify);

    /*! Reads a binary header from its first byte, with the geometry and,
        when asked, the element matrix. */
    bool readBinaryHeader(std::istream & in, std::string & errmsg, bool buildElementMatrix,
                          ReadNotification * notify);

    /*! Reads the data section (text or binary form by m_binary) from the
        stream, appending to m_timePoints and m_values. */
    bool readData(std::istream & in, std::string & errmsg, ReadNotification * notify);

    /*! Reads the text data section through a buffered file handle. */
    bool readData(std::FILE * file, std::string & errmsg, ReadNotification * notify);

    /*! Parses geometry tables in text form from a stream, up to its end or
        the first "ELEMENTS =" or "SIDES =" line. */
    bool parseGeometryData(std::istream & in, std::string & errmsg, ReadNotification * notify);

    /*! Parses geometry tables in text form from a zero-terminated text. */
    bool parseGeometryData(const char * text, std::string & errmsg, ReadNotification * notify);

    /*! Reads the binary geometry tables from the stream's position. */
    bool readBinaryGeometryData(std::istream & in, std::string & errmsg, ReadNotification * notify);

    /*! Classifies the value layout in m_dataFormat and, for a field output of
        several elements, builds the element matrices over the smallest grid
        region that holds every selected element. */
    bool createElementMatrix(std::string & errmsg);

    // --- members -----------------------------------------------------------

    ZBL::Path                           m_filename;         ///< The file last read successfully.
    int                                 m_type;             ///< outputType_t
    ZBL::Path                           m_projectFile;      ///< Project file of the run.
    std::string                         m_quantity;         ///< Name of the output quantity.
    int                                 m_spaceType;        ///< spaceType_t
    int                                 m_timeType;         ///< timeType_t
    std::string                         m_valueUnit;        ///< Unit of the values.
    std::string                         m_timeUnit;         ///< Unit of the output times.
    bool                                m_binary;           ///< Binary form (read from, or to be written).
    std::vector<MaterialDef>            m_materials;        ///< MATERIALS table.
    Grid                                m_grid;             ///< GRID table and derived coordinates.
    std::vector<ElementGeometry>        m_elementGeometry;  ///< ELEMENT_GEOMETRY table.
    std::vector<SidesGeometry>          m_sidesGeometry;    ///< SIDES_GEOMETRY table.
    std::vector<int>                    m_nums;             ///< Element or side numbers ("NUMS vector").
    std::vector<double>                 m_timePoints;       ///< Output times in m_timeUnit.
    ValueRecords                        m_values;           ///< One record per output time, back to back.
    unsigned int                        m_dataFormat;       ///< dataFormat_t
    std::vector<std::vector<int> >      m_elementMatrix;    ///< [column][row] -> element number, -1 none.
    std::vector<std::vector<int> >      m_elementIndexMatrix; ///< [column][row] -> entry of m_nums, -1 none.
    ZBL::rectangle<unsigned int>        m_gridSelection;    ///< Column and row range of the selection.
    ZBL::rectangle<double>              m_coordinateSelection; ///< Edge coordinates of the selection.
    std::int64_t                        m_fileSize;         ///< Size of the file read, bytes.
    std::string                         m_binaryVersion;    ///< Version word of a binary file ("5.0").
    /*! Read a data section as a run may leave it: no record yet (only the
        header: a time-mean output before its first interval has passed, a
        run killed before its first record) and records of the time alone
        (an output of no element or side). Off by default, where a file
        without values is an error; read() and clear() leave it as it is. */
    bool                                m_acceptEmptyRecords = false;

private:
    /*! Number of file lines before the data section, counted by the text
        header readers so that the data readers can name file lines. */
    std::uint64_t                       m_headerLineCount;
};

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_MORVENA5OUTPUTDATA_H
