#ifndef PROJCONV_MOR_INDISC_H
#define PROJCONV_MOR_INDISC_H

// The discretisation and assignments of an old project (the DISC part).

namespace projconv {

struct DISC {
};

} // namespace projconv

#endif // PROJCONV_MOR_INDISC_H
