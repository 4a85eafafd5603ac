#ifndef GUI_TIMELIMITENTRIES_H
#define GUI_TIMELIMITENTRIES_H

#include <string>

class QComboBox;
class QLineEdit;

namespace ZBL {
class Parameter;
}

namespace MORVENA {

/*! The start and end time of a condition in an edit and a unit list: an
    unset start shows "0", an unset end "Infinity"; 0 (and "Infinity" for
    the end) clears the limit when stored. */
class TimeLimitEntries {
public:
    /*! Every unit of time ("s" alone when there is none). */
    static void fillUnits(QComboBox * units);
    /*! The limit in its own unit, or \a unsetText with the first unit. */
    static void show(const ZBL::Parameter & p, QLineEdit * edit, QComboBox * units, const char * unsetText);
    /*! From \a text in \a unit: "Infinity" (in any letter case with
        \a infinityAnyCase, else exactly; only with \a end) and 0 clear the
        limit, another number sets it named \a keyword, a text that is no
        number leaves it unchanged. */
    static void store(ZBL::Parameter & p, const char * keyword, const std::string & text, const std::string & unit,
                      bool end, bool infinityAnyCase);
    /*! Whether \a text means no end. */
    static bool isInfinity(const std::string & text, bool anyCase);
};

} // namespace MORVENA

#endif // GUI_TIMELIMITENTRIES_H
