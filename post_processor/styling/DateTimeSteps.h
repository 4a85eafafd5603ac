#ifndef POST_PROCESSOR_STYLING_DATETIMESTEPS_H
#define POST_PROCESSOR_STYLING_DATETIMESTEPS_H

#include <string>

/*! The label steps of a date-time axis, from one microsecond to one year,
    and "None" for an increment that is no step. Steps are in days. */
class DateTimeSteps {
public:
    /*! The steps and "None". */
    static constexpr int Count = 28;
    /*! Index of "None". */
    static constexpr int None = 27;

    /*! Name of step \a index ("" outside 0..27). */
    static std::string Name(int index);
    /*! Step \a index in days; 0 for "None" and outside. */
    static double Step(int index);
    /*! The first step that equals \a increment exactly; None when none does. */
    static int IndexOfIncrement(double increment);
    /*! Index of \a name among the 27 steps; None when it is none of them. */
    static int IndexOfName(const std::string & name);
    /*! The first step of at least \a increment days; None when even a year
        is less. */
    static int FirstAtLeast(double increment);
    /*! The minor ticks between two labels of step \a index (from one
        minute up); -1 for the shorter steps and "None", which keep the
        count they have. */
    static int MinorCount(int index);
};

#endif // POST_PROCESSOR_STYLING_DATETIMESTEPS_H
