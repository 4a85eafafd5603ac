#ifndef POST_PROCESSOR_CHART_MODEL_UNKNOWNMORVENAOUTPUT_H
#define POST_PROCESSOR_CHART_MODEL_UNKNOWNMORVENAOUTPUT_H

#include <stdexcept>

/*! An axis shows a data set of no known kind (kind 0). */
class UnknownMorvenaOutput : public std::logic_error {
public:
    UnknownMorvenaOutput() : std::logic_error("Unknown Morvena Output File") {}
};

#endif // POST_PROCESSOR_CHART_MODEL_UNKNOWNMORVENAOUTPUT_H
