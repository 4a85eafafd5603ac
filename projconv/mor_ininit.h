#ifndef PROJCONV_MOR_ININIT_H
#define PROJCONV_MOR_ININIT_H

// The initial settings of an old project (the INIT part).

namespace projconv {

struct INIT {
    int EquCoupl = 0;   ///< Code of the coupled balance equations.
    int NumBalEqu = 0;  ///< Number of balance equations.
    int EquSet = 0;     ///< Equation set written to the new project.
};

} // namespace projconv

#endif // PROJCONV_MOR_ININIT_H
