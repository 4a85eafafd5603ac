#ifndef POST_PROCESSOR_DATA_OUTPUTKIND_H
#define POST_PROCESSOR_DATA_OUTPUTKIND_H

#include <string>

/*! Data-set kinds as kept in a data set's header. */
enum OutputKind {
    OUTPUT_NONE          = 0,
    OUTPUT_TIME_SERIES   = 1,
    OUTPUT_PROFILE       = 2,
    OUTPUT_FIELD         = 3,
    OUTPUT_MULTIPLE      = 4,   ///< a name only, no data set has it
    OUTPUT_APPROXIMATION = 5,
    OUTPUT_VECTOR_FIELD  = 6
};

/*! Display name of a data-set kind: 0 "Unkown output", 1 "2D output",
    2 "3D Output", 3 "4D Output", 4 "Multiplie Output", 5 "Approximation
    output", 6 "Vector Output", anything else the empty text. */
std::string outputKindName(int kind);

#endif // POST_PROCESSOR_DATA_OUTPUTKIND_H
