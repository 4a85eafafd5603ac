/*
 * Maps a data-set kind number to its display text through one switch; a number outside the
 * enumeration, negative ones included, gives an empty text instead of an error.
 */
#include "post_processor/data/OutputKind.h"

std::string outputKindName(int kind) {
    switch (kind) {
        case OUTPUT_NONE          : return "Unkown output";
        case OUTPUT_TIME_SERIES   : return "2D output";
        case OUTPUT_PROFILE       : return "3D Output";
        case OUTPUT_FIELD         : return "4D Output";
        case OUTPUT_MULTIPLE      : return "Multiplie Output";
        case OUTPUT_APPROXIMATION : return "Approximation output";
        case OUTPUT_VECTOR_FIELD  : return "Vector Output";
        default                   : return "";
    }
}
