#ifndef GUI_OUTPUTGRIDMODEL_H
#define GUI_OUTPUTGRIDMODEL_H

#include <string>
#include <vector>

#include "base/Parameter.h"

namespace MORVENA {

class MorOutputGrid;

/*! The interval table of the output grid dialog without widgets: durations
    and steps of the intervals being edited, the texts of the table's cells,
    reading typed cells back and the checks of a grid. */
class OutputGridModel {
public:
    /*! Where reading the typed cells stopped. */
    struct ParseError {
        int         column = -1;    ///< interval, from 0
        int         row = 0;        ///< 1 duration, 2 step
        std::string message;
    };

    /*! The table of \a grid; a grid without durations or steps becomes one
        infinite interval (0 d) with the step 1 h. */
    void load(const MorOutputGrid & grid);

    /*! Adds or drops intervals to \a count (values below 1 are ignored): an
        infinite last interval becomes 1 d before a new infinite one with
        the step 1 h is appended; surplus intervals are dropped from the end. */
    void setIntervalCount(int count);

    std::size_t intervalCount() const { return durations.size(); }

    /*! The duration cell of interval \a i: "0" for an infinite one, else the
        number in its unit, a blank and the unit. */
    std::string durationCell(std::size_t i) const;
    /*! The step cell of interval \a i ("1 h" when it has none). */
    std::string stepCell(std::size_t i) const;
    /*! The start row: for each interval the sum of the durations before it
        as durationText(); "0" for the first and "< 1 s" for a later one
        whose text is empty. */
    std::vector<std::string> startTexts() const;

    /*! Reads the typed cells (one duration and one step per interval) into
        the table. \a outputs receives the outputs row (the number of outputs
        or "---"), \a durationCells the rewritten duration cells. False at the
        first faulty cell, described in \a error. Nothing is read when the
        cell counts differ from the intervals. */
    bool parse(std::vector<std::string> & durationCells, const std::vector<std::string> & stepCells,
               std::vector<std::string> & outputs, ParseError & error);

    /*! Days, hours, minutes and seconds of \a seconds, each part that is not
        0 right-aligned ("   1 d", " 1 h", "30 min", " 5 s") and the parts
        after the first led by two blanks; trimmed. */
    static std::string durationText(double seconds);

    /*! A time value as the table writes it: the number in the value's unit,
        a blank and the unit. */
    static std::string valueText(const ZBL::Parameter & p);

    /*! What is wrong with the name \a name (trimmed) of a grid named
        \a currentName among \a existingNames; "" when nothing is.
        \a infoBox tells that the message is the "Morvena Info" box of a
        duplicate name. */
    static std::string nameRefusal(const std::string & name, const std::string & currentName,
                                   const std::vector<std::string> & existingNames, bool & infoBox);

    std::vector<ZBL::Parameter> durations;  ///< per interval; 0 is infinite
    std::vector<ZBL::Parameter> steps;      ///< per interval
};

} // namespace MORVENA

#endif // GUI_OUTPUTGRIDMODEL_H
