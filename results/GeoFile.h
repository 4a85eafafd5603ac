#ifndef RESULTS_GEOFILE_H
#define RESULTS_GEOFILE_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Path.h"

namespace ZBL {
class NotificationHandler;
}

namespace DATAIO {

/*! The geometry of the results of one simulation: materials, the calculation
    grid, the element table and the side table.

    Filled from a geometry file (".g6a" text, ".g6b" binary; the form is told
    by the first four bytes) by read(), or by the result reader from the
    geometry section embedded in a version-5 result file (majorFileVersion 5,
    through parseGeometryData() and readBinaryGeometryData()).

    Result files refer to elements and sides by number; the number of an
    element is its position in \a elements (text files check that, binary
    files are taken as stored). Nothing checks that an element's material or
    grid indices lie inside the tables: users guard their indices.
*/
class GeoFile {
public:
    /*! One row of the material table. */
    struct Material {
        std::uint32_t   id = 0;     ///< Material number as stored in the file.
        ZBL::Color      color;      ///< Display colour.
        std::string     name;       ///< Name; every word followed by one blank in text files.
    };

    /*! Cell widths per direction and the coordinates derived from them (m). */
    struct Grid {
        std::vector<double> xWidths;
        std::vector<double> yWidths;
        std::vector<double> zWidths;
        std::vector<double> xCenters;   ///< one entry per cell
        std::vector<double> yCenters;
        std::vector<double> zCenters;
        std::vector<double> xCoords;    ///< grid lines, one entry more than cells
        std::vector<double> yCoords;
        std::vector<double> zCoords;
        /*! 3: two or more z cells; 2: one z cell of width 0 (rotationally
            symmetric); 1: more than one x and y cell; 0 otherwise. */
        std::int32_t        gridKind = 0;

        /*! Sets gridKind from the widths. */
        void updateGridKind();
    };

    /*! One calculation cell. */
    struct Element {
        std::uint32_t   n = 0;          ///< element number; 4294967295 marks an entry without element
        double          x = 0;          ///< centre coordinates
        double          y = 0;
        double          z = 0;
        std::uint32_t   i = 0;          ///< column
        std::uint32_t   j = 0;          ///< row
        std::uint32_t   k = 0;          ///< layer
        std::uint32_t   material = 0;   ///< position of the material in the material table
    };

    /*! One cell face. */
    struct Side {
        std::uint32_t   n = 0;
        double          x = 0;
        double          y = 0;
        double          z = 0;
        std::uint32_t   i = 0;
        std::uint32_t   j = 0;
        std::uint32_t   k = 0;
        std::uint32_t   orientation = 0;    ///< stored and copied, never interpreted
    };

    /*! The short element record of binary geometry sections in version-5
        result files; converted into Element while reading. */
    struct Element2D {
        std::uint32_t   n = 0;
        double          x = 0;
        double          y = 0;
        std::uint32_t   i = 0;
        std::uint32_t   j = 0;
        std::uint32_t   material = 0;
    };

    /*! The short side record of version-5 sections. */
    struct Side2D {
        std::uint32_t   n = 0;
        double          x = 0;
        double          y = 0;
        std::uint32_t   i = 0;
        std::uint32_t   j = 0;
        bool            orientation = false;
    };

    /*! Limits of the binary form, checked before anything is allocated. */
    static const unsigned int MAX_MATERIALS = 100000;
    static const unsigned int MAX_NAME_LENGTH = 10000;
    static const unsigned int MAX_WIDTHS = 10000;
    static const unsigned int MAX_ELEMENTS = 1000000;

    GeoFile();

    /*! Empties filename, the tables and the grid; gridKind and
        majorFileVersion become 0. isBinary keeps its value. */
    void clear();

    /*! Replaces the content by the geometry file \a fname (major versions 6
        and 7). \a notification (may be null) receives the progress of the
        text reader. filename stays empty: the owner sets it.
        Throws ZBL::Exception with a message chain; after a failure the
        object holds what was read up to it. */
    void read(const ZBL::Path & fname, ZBL::NotificationHandler * notification);

    /*! Reads a text body (the lines after the 16-byte header), adding to the
        current content; majorFileVersion must be set by the caller. */
    void parseGeometryData(const std::vector<std::string> & lines);

    /*! Reads a binary body from the stream's position; majorFileVersion must
        be set by the caller (below 6: the short records of version 5). The
        stream is left after the side records. */
    void readBinaryGeometryData(std::istream & in);

    /*! Turns the row direction of data of major version 6 and lower around:
        element rows j become (rows - 1 - j), the y widths are reversed and
        the y coordinates derived anew. Nothing for version 7 and later or
        without y widths. */
    void adjustYDirection();

    std::vector<Material>   materials;
    Grid                    grid;
    std::vector<Element>    elements;
    std::vector<Side>       sides;
    bool                    isBinary = true;        ///< form of the last header read
    ZBL::Path               filename;               ///< set by the owner, emptied by clear()
    std::uint32_t           majorFileVersion = 0;   ///< 6 or 7 from files, 5 for embedded sections
};

} // namespace DATAIO

#endif // RESULTS_GEOFILE_H
