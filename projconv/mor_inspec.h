#ifndef PROJCONV_MOR_INSPEC_H
#define PROJCONV_MOR_INSPEC_H

// The conditions of an old project (the SPEC part).

namespace projconv {

struct SPEC {
};

} // namespace projconv

#endif // PROJCONV_MOR_INSPEC_H
