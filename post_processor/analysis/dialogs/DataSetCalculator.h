#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_DATASETCALCULATOR_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_DATASETCALCULATOR_H

#include <string>
#include <vector>

#include "base/Parameter.h"
#include "platform/gui/MessageBoxes.h"

class DimDataManager;
class Dim2DOutp;

namespace PLATFORM {
class SettingsStore;
}

/*! What the data-set calculator decides and makes without its widgets:
    the time series it offers, the add-up marks and the sum of the marked
    series, the operators offered for one series and the questions about a
    value of zero, the operations two series allow by their units, their
    common time grid, and the stored last operator and value. New data sets
    are made by the data manager's derivations and belong to it. */
class DataSetCalculator {
public:
    /*! What a run of the calculator made. */
    enum ResultKind {
        rkNothing = 0,  ///< nothing, or cancelled
        rkAddedUp = 1,  ///< the add-up ran
        rkCreated = 2   ///< a one- or two-series data set was made
    };
    /*! The stored operator code that means "none stored". */
    static constexpr int NO_OPERATOR = 13;
    /*! Section and values of the stored settings. */
    static const char * const SETTINGS_SECTION;     ///< "CalculateDialog"

    // --- operators of the one-series page (codes 0 to 10) -----------------

    static bool takesValue(int code);
    /*! The codes offered for an axis whose smallest value is \a minimum:
        all eleven above 0, without "log" and "ln" at 0, and "+", "-",
        "*", "/", "dY", "sqr", "exp" below 0; in code order. */
    static std::vector<int> allowedOperators(double minimum);
    /*! The codes offered for \a data (null: all), by the smallest value of
        its values (\a onValues) or times within its selection. */
    static std::vector<int> allowedOperators(const Dim2DOutp * data, bool onValues);
    /*! The operator's text ("+" ... "pow"). */
    static std::string operatorText(int code);

    /*! What happens to operator \a code with the value 0. */
    struct ZeroCheck {
        enum Kind { Proceed, Ask, Refuse } kind = Proceed;
        std::string         text;
        PLATFORM::MsgDlgType type = PLATFORM::MsgDlgType::Warning;
    };
    static ZeroCheck zeroValueCheck(int code);

    // --- settings -----------------------------------------------------------

    /*! The stored operator (NO_OPERATOR when none) and value (0). */
    static void readLast(const PLATFORM::SettingsStore & store, int & code, double & value);
    static void writeLast(PLATFORM::SettingsStore & store, int code, double value);

    explicit DataSetCalculator(DimDataManager & data);

    DimDataManager & data() { return m_data; }

    /*! Takes the ids of the manager's time series and clears their add-up
        marks. */
    void collect();
    /*! Ids of the time series, in list order (after collect()). */
    const std::vector<int> & seriesIds() const { return m_ids; }
    /*! The time series at \a position of seriesIds(); null outside. */
    Dim2DOutp * series(int position) const;

    // --- add-up ---------------------------------------------------------------

    /*! Toggles the add-up mark of the series at positions \a first to \a last. */
    void toggleMarks(int first, int last);
    bool isMarked(int position) const;

    enum AddUpStatus {
        auDone,             ///< the sum was made (\a newId), or there was nothing to add
        auDifferentLength,  ///< "Data sets has different length"
        auFailed            ///< the data manager refused (reason in \a errorText)
    };
    /*! The point-by-point sum of the marked series: with more than one
        marked series a new data set (its id in \a newId, chart indices
        cleared, modified); -1 in \a newId otherwise. */
    AddUpStatus addUp(int & newId, std::string & errorText);
    /*! The proposed name of the sum \a id: its name and "add up". */
    std::string addUpName(int id) const;

    // --- one series --------------------------------------------------------------

    /*! The series at \a position combined with \a value by \a code on its
        values or its times; the new id, or -1 with the reason. */
    int createOneSeries(int position, int code, double value, bool onValues, std::string & errorText);

    // --- two series --------------------------------------------------------------

    /*! Which two-series operations the value units of \a a and \a b allow. */
    struct UnitFit {
        bool        climate = false;    ///< a temperature and a relative humidity
        bool        same = false;       ///< the same base unit
        std::string errorText;          ///< why operations are not offered
    };
    static UnitFit checkUnits(const Dim2DOutp * a, const Dim2DOutp * b);

    /*! The smallest time step of \a series in its time unit; false for
        fewer than two values. */
    static bool smallestStep(const Dim2DOutp & series, double & step);
    /*! The common start, end and step of \a a and \a b; false with the
        reason when a series has fewer than two values. */
    static bool timeGrid(const Dim2DOutp & a, const Dim2DOutp & b, ZBL::Parameter & start, ZBL::Parameter & end,
                         ZBL::Parameter & step, std::string & errorText);
    /*! Model \a model of the series at positions \a first and \a second,
        named and with a file name carrying the model's keyword; the new
        id, or -1 with the reason. */
    int createTwoSeries(int first, int second, int model, std::string & errorText);
    /*! The warning the creator of data set \a id left about its build, in
        \a text; false when there is none (or no such data set). */
    static bool creatorWarning(const DimDataManager & data, int id, std::string & text);

private:
    DimDataManager &    m_data;
    std::vector<int>    m_ids;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_DATASETCALCULATOR_H
