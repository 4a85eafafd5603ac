#ifndef RESULTCONV_CONVERSIONOPTIONS_H
#define RESULTCONV_CONVERSIONOPTIONS_H

#include <string>
#include <vector>

namespace RESULTCONV {

/*! The version text of the converter plug-in. */
extern const char * const VERSION;

/*! The option lists that name the conversions; the number of an option is
    its position in its list. */
class ConversionOptions {
public:
    /*! The seven TecPlot options. */
    static const std::vector<std::string> & tecplot();
    /*! The five generic text options. */
    static const std::vector<std::string> & generic();
    /*! The position of \a text in \a list (exact comparison), or -1. */
    static int find(const std::vector<std::string> & list, const std::string & text);
};

} // namespace RESULTCONV

#endif // RESULTCONV_CONVERSIONOPTIONS_H
