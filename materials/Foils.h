#ifndef MATERIALS_FOILS_H
#define MATERIALS_FOILS_H

#include <string>
#include <vector>

#include "base/LinearSpline.h"
#include "base/MultiLanguageString.h"

namespace MM {

/*! A foil or vapour retarder of the foil database (files "*.f6"): a
    constant sd value, or sd values over relative humidity for the positive
    and the negative flow direction, with weight factors and scaling
    coefficients of the adaptive foil model.

    The record is plain data: reading fills it, nothing is prepared. The
    contact conditions evaluate sd values from it.
*/
class Foils {
public:
    /*! Tables, indexed by the keyword list Foils::Functions. */
    enum Functions {
        F_SD_PLUS_RH,       ///< "sd+(rh)"
        F_SD_MINUS_RH,      ///< "sd-(rh)"
        NUM_F
    };

    Foils() = default;

    /*! Reads the lines of a foil data file: keyword lines of the lists
        Foils::Ident and Foils::Param and FUNCTION blocks; other keywords are
        ignored. Throws ZBL::Exception at "[Foils::read]"; what was read
        before the error is kept. */
    void read(const std::vector<std::string> & lines);

    /*! True when the foil has a constant sd value (no sd+(rh) table). */
    bool isConstant() const { return functions[F_SD_PLUS_RH].empty(); }
    /*! True when the foil has sd values over RH for both flow directions. */
    bool isBidirectional() const {
        return !functions[F_SD_PLUS_RH].empty() && !functions[F_SD_MINUS_RH].empty();
    }

    ZBL::MultiLanguageString name;
    /*! Constant sd value (m). */
    double                   sdValue = 0;
    double                   weightFactorPos = 1;
    double                   weightFactorNeg = 1;
    /*! sd+(rh) and sd-(rh), sd values (m) over relative humidity. */
    ZBL::LinearSpline        functions[NUM_F];
    /*! Material ids given with the foil; kept, not interpreted. */
    int                      idPlus = -1;
    int                      idMinus = -1;
    ZBL::MultiLanguageString comment;
    double                   scalingAPos = 0;
    double                   scalingBPos = 0;
    double                   scalingCPos = 0;
    double                   scalingANeg = 0;
    double                   scalingBNeg = 0;
    double                   scalingCNeg = 0;

private:
    /*! The number of Foils::Param index \a index. */
    double & param(int index);
};

} // namespace MM

#endif // MATERIALS_FOILS_H
