#ifndef MODEL_MORSOLVERSETTINGS_H
#define MODEL_MORSOLVERSETTINGS_H

#include <iosfwd>
#include <string>

#include "model/MorSolverCVODESettings.h"

class TiXmlElement;

namespace MORVENA {

/*! The numerical solution settings of a project: the sub-section
    "SOLVER_SETTINGS" of the "[INIT]" section, holding the integrator
    settings, and a switch for the solver output file that has no text form.
*/
class MorSolverSettings {
public:
    /*! Constructs the members and calls clear(). */
    MorSolverSettings();

    /*! Reads the lines of the sub-section (without its header). The text is
        split into blocks at marker lines: a line containing
        "CVODE_SOLVER_SETTINGS" starts the integrator block,
        "GENERAL_SOLVER_OPTIONS" and "COEFFICIENT_AVERAGING" start blocks
        that are accepted and ignored; lines before the first marker belong
        to the integrator block. Throws the errors of
        MorSolverCVODESettings::read(). */
    void read(const std::string & data);

    /*! Writes the sub-section with \a indent blanks before its header.
        Errors are passed on. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends the element "SolverParameter" with the time steps, the
        largest order and the tolerances to \a parent. */
    void writeXML(TiXmlElement * parent) const;

    /*! The integrator's defaults and the output-file switch off. */
    void clear();

    /*! Settings of the time integrator. */
    MorSolverCVODESettings  cvodeSettings;
    /*! The solver writes its output file; edited in the solver settings
        dialog, not stored in the file. */
    bool                    writeSolverOutputFile;
};

} // namespace MORVENA

#endif // MODEL_MORSOLVERSETTINGS_H
