#ifndef PROJCONV_MOR_INMAT_H
#define PROJCONV_MOR_INMAT_H

// The materials of an old project (the MAT part).

namespace projconv {

struct MAT {
};

} // namespace projconv

#endif // PROJCONV_MOR_INMAT_H
