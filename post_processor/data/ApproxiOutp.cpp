#include "post_processor/data/ApproxiOutp.h"

#include <cmath>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Creator2DFromxyVector.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/TemporaryInputStream.h"
#include "post_processor/data/TextFileWriting.h"

namespace {

/*! Weights of a new or resized approximation. */
DimValueVector unitWeights(std::uint32_t n) {
    DimValueVector w(n);
    for (std::uint32_t i = 0; i < n; ++i)
        w.set(i, DimValue(1.0));
    return w;
}

/*! Bytes of the smallest parameter record: value, length, terminator. */
const std::int64_t MIN_PARAMETER_BYTES = 8 + 4 + 1;

} // namespace

ApproxiOutp::ApproxiOutp(std::uint32_t n) :
    Dim2DOutp(n),
    m_approxValues(n),
    m_weights(unitWeights(n))
{
    setOutputType(5);
    resetSelection();
}

ApproxiOutp::ApproxiOutp(const DimHeader & header) :
    Dim2DOutp(header)
{
}

ApproxiOutp::ApproxiOutp(const Dim2DOutp & series, int kind, const ApproximationParameterList & parameters,
                         const std::vector<double> & weights) :
    Dim2DOutp(series)
{
    takeModel(kind, parameters, weights);
    header().assign(series.header());
    updateHeader();
    setSelection(series.selection().start(0), series.selection().end(0));
}

ApproxiOutp::ApproxiOutp(const ZBL::UnitVector & x, const ZBL::UnitVector & y, int kind,
                         const ApproximationParameterList & parameters, const std::vector<double> & weights,
                         const std::string & name) :
    Dim2DOutp(x, y, name, false)
{
    setCreator(new morvena_data::Creator2DFromxyVector(this, x.unit, y.unit, name));
    takeModel(kind, parameters, weights);
    updateHeader();
    resetSelection();
}

ApproxiOutp::~ApproxiOutp() {
    m_modelFunction = nullptr;
}

void ApproxiOutp::takeModel(int kind, const ApproximationParameterList & parameters,
                            const std::vector<double> & weights)
{
    if (weights.size() != size())
        throw ParameterError("Too less weight values");
    if (!setModel(kind))
        throw ParameterError("Wrong function");
    const int required = approximationParameterCount(kind);
    if (required != 0 && required != static_cast<int>(parameters.size()))
        throw ParameterError("Too less or wrong parameters");
    m_parameters.assign(parameters.begin(), parameters.end());
    const ApproximationParameterList list = parameterList();
    m_approxValues = DimValueVector(size());
    m_weights = DimValueVector(size());
    for (std::uint32_t i = 0; i < size(); ++i) {
        m_approxValues.set(i, DimValue(m_modelFunction(list, times()[i].value())));
        m_weights.set(i, DimValue(weights[i]));
    }
}

// --- model ---

bool ApproxiOutp::setModel(int kind) {
    if (kind >= 1 && kind <= 7) {
        m_modelKind = kind;
        m_modelFunction = approximationModelFunction(kind);
        return true;
    }
    m_modelKind = 0;
    if (kind != 0)
        m_modelFunction = nullptr;
    return false;
}

ApproximationParameterList ApproxiOutp::parameterList() const {
    return ApproximationParameterList(m_parameters.begin(), m_parameters.end());
}

double ApproxiOutp::modelValue(double t) const {
    if (m_modelFunction == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    return m_modelFunction(parameterList(), t);
}

void ApproxiOutp::updateHeader() {
    DimHeader & h = header();
    h.setParameter(DimHeader::APPROXIMATION_KIND, approximationModelName(m_modelKind), false);
    h.setParameter(DimHeader::APPRO_NUM_PARAM, " " + std::to_string(m_parameters.size()), false);
    h.setApproximationParameters(parameterList());
    h.setOutputType(5);
}

// --- points ---

bool ApproxiOutp::point(std::uint32_t i, DimValue out[4]) const {
    if (i >= size())
        return false;
    out[0] = times()[i];
    out[1] = values()[i];
    out[2] = i < m_approxValues.size() ? m_approxValues[i] : DimValue();
    out[3] = i < m_weights.size() ? m_weights[i] : DimValue(1.0);
    return true;
}

bool ApproxiOutp::approximationPoint(std::uint32_t i, DimValue & time, DimValue & value, DimValue & model) const {
    DimValue weight;
    return approximationPoint(i, time, value, model, weight);
}

bool ApproxiOutp::approximationPoint(std::uint32_t i, DimValue & time, DimValue & value, DimValue & model,
                                     DimValue & weight) const
{
    DimValue p[4];
    if (!point(i, p)) {
        time = value = model = DimValue();
        weight = DimValue(1.0);
        return false;
    }
    time = p[0];
    value = p[1];
    model = p[2];
    weight = p[3];
    return true;
}

bool ApproxiOutp::parseLine(std::uint32_t i, const std::string & text) {
    if (i >= size())
        return false;
    DimValue t, v, m, w;
    const bool allValid = DimValue::parseValueQuad(text, t, v, m, w);
    timesForFill().set(i, t);
    valuesForFill().set(i, v);
    m_approxValues.set(i, m);
    m_weights.set(i, w);
    return allValid;
}

bool ApproxiOutp::resize(std::uint32_t n) {
    Dim2DOutp::resize(n);
    setOutputType(5);
    m_approxValues = DimValueVector(n);
    m_weights = unitWeights(n);
    m_parameters.clear();
    m_modelKind = 0;
    m_modelFunction = nullptr;
    updateUnitsDefined();
    makeSICopy();
    return true;
}

// --- files ---

int ApproxiOutp::prepareBody(int lineCount, int headLineCount) {
    int kind = 0;
    if (!header().approximationModel(kind))
        return 14;
    if (lineCount == headLineCount)
        return 10;
    const std::uint32_t n = static_cast<std::uint32_t>(lineCount - headLineCount);
    // resize() starts the data set afresh: keep what the read set so far.
    const DimHeader kept = header();
    const std::string keptName = name(), keptSource = sourceText();
    resize(n);
    header().assign(kept);
    setName(keptName);
    setSourceText(keptSource);
    setModelKind(kind);
    ApproximationParameterList list;
    if (!header().approximationParameters(list))
        return 15;
    m_parameters.assign(list.begin(), list.end());
    return 0;
}

int ApproxiOutp::readLines(std::istream & in, clib::Notification * notification) {
    if (!in.good())
        return 0;
    std::string line;
    for (std::uint32_t i = 0; i < size() && std::getline(in, line); ++i) {
        if (notification != nullptr) {
            const std::uint64_t permille = size() > 1 ? 1000ull * i / (size() - 1) : 1000ull;
            notification->progress(static_cast<double>(permille));
        }
        const bool ok = parseLine(i, line);
        if (!ok || !times()[i].isValid())
            return times()[i].isValid() ? 5 : 6;
    }
    return 0;
}

int ApproxiOutp::finishTextRead(const std::string & fileName, bool attachCreator) {
    header().setFileTime(fileName);
    updateUnitsDefined();
    makeSICopy();
    resetSelection();
    if (attachCreator)
        morvena_data::attachFileCreator(*this, 1, fileName);
    return 0;
}

int ApproxiOutp::readFile(const std::string & fileName, clib::Notification * notification, bool attachCreator) {
    startReading(fileName, std::string());
    auto finish = [notification](int code) {
        if (notification != nullptr)
            notification->message(std::string(), clib::Notification::KIND_FINISHED);
        return code;
    };
    if (notification != nullptr)
        notification->message("Read Approxi-Data", clib::Notification::KIND_START);
    kx_lib::TemporaryInputStream in(fileName);
    const int lineCount = static_cast<int>(in.lineCount());
    DimHeader head;
    const int headLines = head.readQ4(in, fileName);
    if (headLines == 0 || head.outputType() != 5)
        return finish(1);
    header().assign(head);
    const int prepared = prepareBody(lineCount, headLines);
    if (prepared == 10)
        return finish(10);
    if (prepared != 0)
        return prepared;
    const int code = readLines(in, notification);
    if (code != 0)
        return finish(code);
    finishTextRead(fileName, attachCreator);
    return finish(0);
}

int ApproxiOutp::readAscii(const std::string & fileName, clib::Notification *, int lineCount, int headLineCount,
                           const DimHeader & head, std::istream & in)
{
    startReading(fileName, fileName);
    header().assign(head);
    const int prepared = prepareBody(lineCount, headLineCount);
    if (prepared != 0)
        return prepared;
    const int code = readLines(in, nullptr);
    if (code != 0)
        return code;
    return finishTextRead(fileName, true);
}

int ApproxiOutp::writeApproximationFile(const std::string & fileName, std::string * errorText) {
    updateHeader();
    return writeTextFile(fileName, [this](std::ostream & out) {
        fileHead().write(out);
        for (std::uint32_t i = 0; i < size(); ++i)
            out << times()[i] << values()[i] << m_approxValues[i] << m_weights[i] << '\n';
    }, errorText);
}

int ApproxiOutp::write(const std::string & fileName, std::string * errorText) const {
    std::unique_ptr<Dim2DOutp> curve(sampledCurve(SAMPLED_POINTS));
    return curve->write(fileName, errorText);
}

Dim2DOutp * ApproxiOutp::sampledCurve(std::uint32_t n) const {
    std::unique_ptr<Dim2DOutp> curve(new Dim2DOutp(n));
    const double tMin = minXValue().value();
    const double tMax = maxXValue().value();
    const double step = n > 1 ? (tMax - tMin) / (n - 1) : 0.0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const double t = tMin + i * step;
        curve->setPoint(i, t, modelValue(t), ZBL::Unit());
    }
    curve->header().assign(header());
    curve->header().clearParameter(DimHeader::APPROXIMATION_KIND);
    curve->header().clearParameter(DimHeader::APPRO_NUM_PARAM);
    curve->header().setApproximationParameters(ApproximationParameterList());
    curve->updateUnitsDefined();
    curve->makeSICopy();
    if (size() > 0)
        curve->setSelectionByTime(times()[selection().start(0)], times()[selection().end(0)]);
    return curve.release();
}

// --- binary form ---

void ApproxiOutp::serialize(std::ostream & out) const {
    writeSeriesHead(out, APPROXIMATION_VERSION);
    binary_buffer::writeByte(out, static_cast<unsigned char>(m_modelKind));
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(m_parameters.size()));
    for (const TApproximationParamStruct & p : m_parameters)
        writeApproximationParameter(p, out);
    for (std::uint32_t i = 0; i < size(); ++i) {
        times()[i].serialize(out);
        values()[i].serialize(out);
        m_approxValues[i].serialize(out);
        m_weights[i].serialize(out);
    }
    writeCreator(out);
}

void ApproxiOutp::deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                              clib::Notification *)
{
    clearChartIndices();
    SeriesHead head;
    readSeriesVersion(in, bufferVersion, info, head);
    if (head.version < 0 || head.version > APPROXIMATION_VERSION)
        throw OutpReadError("Wrong version number");
    readSeriesFields(in, APPROXIMATION_VERSION, 36, head);

    const int kind = readByte(in);
    const std::int32_t m = readInt32(in);
    if (!binary_buffer::countFits(in, m, MIN_PARAMETER_BYTES))
        throw read_error("Invalid number of approximation parameters: " + std::to_string(m));
    ParameterDeque parameters;
    for (std::int32_t k = 0; k < m; ++k) {
        TApproximationParamStruct p;
        try {
            readApproximationParameter(p, in);
        }
        catch (std::logic_error & e) {
            throw read_error(e.what());
        }
        parameters.push_back(p);
    }
    readLateHeader(in, bufferVersion, head);

    const std::uint32_t n = static_cast<std::uint32_t>(head.count);
    if (!binary_buffer::countFits(in, head.count, 36))
        throw read_error("Invalid number of points: " + std::to_string(head.count));
    DimValueVector t(n), v(n), a(n), w(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        t.set(i, readValue(in));
        v.set(i, readValue(in));
        a.set(i, readValue(in));
        w.set(i, readValue(in));
    }
    checkStoredSelection(head.selection, head.count);
    takePoints(t, v);
    m_approxValues.swap(a);
    m_weights.swap(w);
    setModel(kind);
    m_parameters.swap(parameters);
    if (head.version > 5)
        readCreator(in);
    finishSeriesRead(head);
}

bool ApproxiOutp::isEqual(const DimOutp & other) const {
    const ApproxiOutp * o = dynamic_cast<const ApproxiOutp *>(&other);
    if (o == nullptr || o->size() != size() || o->name() != name())
        return false;
    return times() == o->times() && values() == o->values() && m_approxValues == o->m_approxValues
        && m_weights == o->m_weights;
}
