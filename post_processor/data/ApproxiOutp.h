#ifndef POST_PROCESSOR_DATA_APPROXIOUTP_H
#define POST_PROCESSOR_DATA_APPROXIOUTP_H

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/UnitVector.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimValueVector.h"
#include "post_processor/data/Regression.h"

/*! A time series with a fitted regression model (data-set kind 5): the
    points of the series, the model value at every time point, a weight per
    point, the model kind (Regression.h: 1 "LinReg" ... 7 "CosineWave", 0 no
    model) and its named parameters.

    The header carries the model: "ApproximationKind" the model keyword,
    "Appro_NumParam" a blank and the parameter count, and the parameter
    list (updateHeader()).

    Text file (writeApproximationFile(), readFile()): a version-4 head of
    kind 5, then one line per point "time value model weight " (each a
    number or "NaN" and a blank). write() instead writes the model sampled
    at 200 points as a plain version-4 time series.

    Binary form (version 7): the fields 1 to 14 of the time series' form,
    then the model kind (byte), the parameter count and the parameters
    (float64 value, name as sized text with terminator), the points with
    time, value, model value and weight (9 bytes each), the creator.
*/
class ApproxiOutp : public Dim2DOutp {
public:
    /*! Errors of the constructors that take a model: "Too less weight
        values", "Wrong function", "Too less or wrong parameters". */
    class ParameterError : public std::logic_error {
    public:
        explicit ParameterError(const std::string & text) : std::logic_error(text) {}
    };
    /*! Errors of the binary reader: "Wrong version number". */
    class OutpReadError : public std::logic_error {
    public:
        explicit OutpReadError(const std::string & text) : std::logic_error(text) {}
    };

    typedef std::deque<TApproximationParamStruct> ParameterDeque;

    /*! The data-set version serialize() writes. */
    static const std::int32_t APPROXIMATION_VERSION = 7;
    /*! Points of the curve write() samples. */
    static const std::uint32_t SAMPLED_POINTS = 200;

    /*! \a n invalid points, weights 1.0, no model. */
    explicit ApproxiOutp(std::uint32_t n = 0);
    /*! No points and a copy of \a header (before deserialize()). */
    explicit ApproxiOutp(const DimHeader & header);
    /*! A copy of \a series (its creator cloned for the copy) with the model
        \a kind and \a parameters evaluated at every time point; one weight
        per point. Throws ParameterError. */
    ApproxiOutp(const Dim2DOutp & series, int kind, const ApproximationParameterList & parameters,
                const std::vector<double> & weights);
    /*! The points from \a x and \a y (not sorted); the creator is a
        Creator2DFromxyVector of both units and \a name. Throws
        ParameterError (and Dim2DOutp::RangeError for vectors of different
        sizes). */
    ApproxiOutp(const ZBL::UnitVector & x, const ZBL::UnitVector & y, int kind,
                const ApproximationParameterList & parameters, const std::vector<double> & weights,
                const std::string & name);
    ApproxiOutp(const ApproxiOutp &) = delete;
    ApproxiOutp & operator=(const ApproxiOutp &) = delete;
    ~ApproxiOutp() override;

    // --- DimOutp ---

    int readAscii(const std::string & fileName, clib::Notification * notification, int lineCount,
                  int headLineCount, const DimHeader & header, std::istream & in) override;
    void serialize(std::ostream & out) const override;
    /*! Reads versions 0 to 7; OutpReadError "Wrong version number" for
        others, DimOutp::read_error for a damaged buffer. */
    void deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                     clib::Notification * notification) override;
    /*! Another approximation of the same size and name with equal times,
        values, model values and weights. */
    bool isEqual(const DimOutp & other) const override;

    // --- model ---

    /*! Kinds 1..7 select their model function (true); 0 keeps the function
        and returns false; other kinds clear it and return false. */
    bool setModel(int kind);
    bool setModelKind(int kind) { return setModel(kind); }
    int modelKind() const { return m_modelKind; }
    const ParameterDeque & parameters() const { return m_parameters; }
    ApproximationParameterList parameterList() const;
    /*! The model at time \a t; NaN without a model function. Errors of the
        model (too few parameters, a power that fails) pass. */
    double modelValue(double t) const;
    /*! The model keyword, the parameter count and list into the header;
        kind 5. */
    void updateHeader();

    // --- points ---

    /*! Time, value, model value and weight of point \a i into \a out;
        false (out untouched) when there is no such point. */
    bool point(std::uint32_t i, DimValue out[4]) const;
    /*! Time, value and model value; false with invalid zeros beyond the
        points. */
    bool approximationPoint(std::uint32_t i, DimValue & time, DimValue & value, DimValue & model) const;
    /*! As above with the weight: 1.0 beyond the points. */
    bool approximationPoint(std::uint32_t i, DimValue & time, DimValue & value, DimValue & model,
                            DimValue & weight) const;
    const DimValueVector & approxValues() const { return m_approxValues; }
    const DimValueVector & weights() const { return m_weights; }
    /*! The four words of \a text into point \a i; true only when all four
        are numbers. False when there is no point \a i. */
    bool parseLine(std::uint32_t i, const std::string & text);
    /*! \a n invalid points, weights 1.0, no parameters, no model function. */
    bool resize(std::uint32_t n);

    // --- files ---

    /*! Reads an approximation text file: 0, or 1 (no head of kind 5),
        14 (no known model keyword), 10 (head lines only), 15 (damaged
        parameter list), 5 (a line whose value, model value or weight is no
        number), 6 (a line whose time is no number). With \a attachCreator
        the data set gets a new file creator of the file; a re-read by that
        creator passes false and keeps it. */
    int readFile(const std::string & fileName, clib::Notification * notification, bool attachCreator = true);
    /*! Writes the approximation text file (head updated first). 1, or 0
        with the reason in \a errorText. */
    int writeApproximationFile(const std::string & fileName, std::string * errorText = nullptr);
    /*! Writes sampledCurve(200) as a version-4 time series. 1, or 0 with
        \a errorText. */
    int write(const std::string & fileName, std::string * errorText = nullptr) const;
    /*! The model over the selected time range at \a n equidistant times, as
        a new time series owned by the caller. */
    Dim2DOutp * sampledCurve(std::uint32_t n) const;

private:
    /*! The checks and fills the two model constructors share. */
    void takeModel(int kind, const ApproximationParameterList & parameters, const std::vector<double> & weights);
    /*! Reads the body lines of a text file into the sized data set. */
    int readLines(std::istream & in, clib::Notification * notification);
    /*! Steps after the head has been read: sizes, model and parameters. */
    int prepareBody(int lineCount, int headLineCount);
    /*! The end of a successful text read. */
    int finishTextRead(const std::string & fileName, bool attachCreator);

    DimValueVector              m_approxValues;
    DimValueVector              m_weights;
    int                         m_modelKind = 0;
    ParameterDeque              m_parameters;
    ApproximationModelFunction  m_modelFunction = nullptr;
};

#endif // POST_PROCESSOR_DATA_APPROXIOUTP_H
