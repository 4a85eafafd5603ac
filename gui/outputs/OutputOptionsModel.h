#ifndef GUI_OUTPUTOPTIONSMODEL_H
#define GUI_OUTPUTOPTIONSMODEL_H

#include <string>

namespace MORVENA {

class MorOutputs;

/*! The output options dialog without widgets: the four values as typed
    (number text and unit), their range checks and how they are stored. */
class OutputOptionsModel {
public:
    struct Texts {
        std::string maxHyg, maxHygUnit;
        std::string offsetTemp, offsetTempUnit;
        std::string offsetRH, offsetRHUnit;
        std::string freezeBegin;
        int         thawBegin = 0;
    };

    /*! The texts that show \a outputs: values in their own units. */
    static Texts texts(const MorOutputs & outputs);

    /*! Checks the values in order; false at the first failure, with the
        message of a value out of range in \a message (empty when a text is
        no number or the unit is unknown: the dialog then stays open
        silently). */
    static bool check(const Texts & texts, std::string & message);

    /*! Stores every value whose text is a number (either decimal separator)
        with its unit, and the thaw-begin rule. */
    static void store(const Texts & texts, MorOutputs & outputs);
};

} // namespace MORVENA

#endif // GUI_OUTPUTOPTIONSMODEL_H
