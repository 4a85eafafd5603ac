#ifndef MODEL_MORWALLDATA_H
#define MODEL_MORWALLDATA_H

#include <iosfwd>
#include <string>

#include "base/Parameter.h"

namespace MORVENA {

/*! Wall data: orientation, inclination and area of a construction surface
    and the position and time zone of its site. Boundary conditions refer to
    an entry by name.

    Entry form in the "[CONDITIONS]" section (indentation n, keys at n + 2):

        [WALL_DATA]
          NAME                     = South wall
          ORIENTATION              = 180 Deg
          INCLINATION              = 90 Deg
          LATITUDE                 = 51 Deg

    A new or cleared entry has no parameter given. Plain copyable value class.
*/
class MorWallData {
public:
    /*! Parameters; keyword list "MorWallData::para_t". Values are held in
        base SI units. */
    enum para_t {
        ORIENTATION,    ///< Orientation of the building element (0..2 pi rad)
        INCLINATION,    ///< Inclination of the building element (0..pi/2 rad)
        LATITUDE,       ///< Latitude of the location (-pi/2..pi/2 rad)
        WALLAREA,       ///< Area of the building element (not checked)
        LONGITUDE,      ///< Longitude of the location (-pi..pi rad), optional
        TIMEZONE,       ///< Time zone of the location (-12..12 h), optional
        NUM_WP
    };

    /*! Calls clear(). */
    MorWallData();

    /*! Empties the name, clears every parameter and the used flag. */
    void clear();

    /*! Reads an entry: its keyword lines without the "[WALL_DATA]" header,
        separated by '\n'. Blank lines are skipped. The detailed error is
        reported (error, level -1, "[MorWallData::read]"), then
        ZBL::Exception "Error reading wall definition data!" is thrown. */
    void read(const std::string & text);

    /*! Writes the entry with \a indent blanks before its header; the NAME
        line is left out when the name is empty. Never throws. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Checks the ranges of orientation, inclination and latitude (required)
        and of longitude and time zone (when given); all bounds inclusive.
        The first failure is reported (error, level -1,
        "[MorWallData::checkParameters]") and ZBL::Exception
        "Error in wall definition '<name>'" is thrown. */
    void checkParameters() const;

    std::string     name;           ///< Name by which boundary conditions refer to the entry.
    ZBL::Parameter  para[NUM_WP];   ///< Parameters; given when their name is not empty.
    bool            used;           ///< Referred to by a condition of the run; not stored.
};

} // namespace MORVENA

#endif // MODEL_MORWALLDATA_H
