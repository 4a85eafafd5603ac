#ifndef PROJCONV_MOR_INOUTP_H
#define PROJCONV_MOR_INOUTP_H

// The outputs of an old project (the OUTP part).

namespace projconv {

struct OUTP {
};

} // namespace projconv

#endif // PROJCONV_MOR_INOUTP_H
