#ifndef MATERIALS_MODELBLOCKTEXT_H
#define MATERIALS_MODELBLOCKTEXT_H

#include <string>

namespace MM {

/*! Turns the one-line form of a GAUSS retention model (modality N, then N
    triples W R S) into the text of a "[MODEL]" block body with the keys
    GAUSS_MODALITY, GAUSS_Si, GAUSS_Wi and GAUSS_Ri. Returns the empty text
    when the line does not describe such a model. */
std::string gaussModelText(const std::string & line);

/*! Turns the one-line form of a serial-parallel vapour transport model
    (KScale SP UNSAT UseAdsorption pCmax n, then n pairs ThetaLAdditional Kl)
    into the text of a "[MODEL]" block body. Returns the empty text when the
    line does not describe such a model. */
std::string serialParallelModelText(const std::string & line);

} // namespace MM

#endif // MATERIALS_MODELBLOCKTEXT_H
