#include "post_processor/analysis/dialogs/DataSetCalculator.h"

#include <algorithm>

#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/SettingsStore.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/data/CalcTwo2DModelBase.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutpCreatorBase.h"
#include "post_processor/data/FileNames.h"

const char * const DataSetCalculator::SETTINGS_SECTION = "CalculateDialog";

namespace {

const char * const LAST_OPERATOR = "LastOperator";
const char * const LAST_VALUE = "LastValue";

bool contains(const std::vector<int> & codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

bool DataSetCalculator::takesValue(int code) {
    return contains({0, 1, 2, 3, 10}, code);
}

std::vector<int> DataSetCalculator::allowedOperators(double minimum) {
    if (minimum > 0)
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (minimum == 0)
        return {0, 1, 2, 3, 4, 5, 6, 9, 10};
    return {0, 1, 2, 3, 4, 6, 9};
}

std::vector<int> DataSetCalculator::allowedOperators(const Dim2DOutp * data, bool onValues) {
    if (data == nullptr)
        return allowedOperators(1.0);
    const DimValue minimum = onValues ? data->minValue() : data->minX();
    // a selection without valid values has no minimum: it restricts nothing
    return allowedOperators(minimum.isValid() ? minimum.value() : 1.0);
}

std::string DataSetCalculator::operatorText(int code) {
    return morvena_data::operatorSymbol(code);
}

DataSetCalculator::ZeroCheck DataSetCalculator::zeroValueCheck(int code) {
    using Kind = ZeroCheck::Kind;
    static const struct {
        int         code;
        Kind        kind;
        const char * text;
    } CHECKS[] = {
        {0, Kind::Ask, "Addition by Zero is not recommanded.\nDo you want to proceed ?"},
        {1, Kind::Ask, "Subtraction by Zero is not recommanded.\nDo you want to proceed ?"},
        {2, Kind::Ask, "Multiplication by Zero is not recommanded.\nDo you want to proceed ?"},
        {3, Kind::Refuse, "Division by zero is not possible"},
        {10, Kind::Ask, "Exponentiate by a power of Zero is not recommanded.\nDo you want to proceed ?"},
    };
    ZeroCheck check;
    for (const auto & c : CHECKS)
        if (c.code == code) {
            check.kind = c.kind;
            check.text = c.text;
            check.type = c.kind == Kind::Refuse ? PLATFORM::MsgDlgType::Error : PLATFORM::MsgDlgType::Warning;
        }
    return check;
}

void DataSetCalculator::readLast(const PLATFORM::SettingsStore & store, int & code, double & value) {
    const PLATFORM::IniFileView ini(const_cast<PLATFORM::SettingsStore &>(store));
    code = ini.ReadInteger(SETTINGS_SECTION, LAST_OPERATOR, NO_OPERATOR);
    value = 0;
    const std::string text = ini.ReadString(SETTINGS_SECTION, LAST_VALUE, "0");
    try {
        value = ZBL::string2val<double>(text);
    }
    catch (...) {
        value = 0;  // a damaged entry counts as none
    }
}

void DataSetCalculator::writeLast(PLATFORM::SettingsStore & store, int code, double value) {
    PLATFORM::IniFileView ini(store);
    ini.WriteInteger(SETTINGS_SECTION, LAST_OPERATOR, code);
    ini.WriteString(SETTINGS_SECTION, LAST_VALUE, ZBL::val2string(value));
}

DataSetCalculator::DataSetCalculator(DimDataManager & data) : m_data(data) {}

void DataSetCalculator::collect() {
    m_ids = m_data.dataIds(1);
    for (int id : m_ids)
        if (Dim2DOutp * s = m_data.data2D(id))
            s->header().setAddUpMark(0);
}

Dim2DOutp * DataSetCalculator::series(int position) const {
    if (position < 0 || position >= static_cast<int>(m_ids.size()))
        return nullptr;
    return m_data.data2D(m_ids[static_cast<std::size_t>(position)]);
}

void DataSetCalculator::toggleMarks(int first, int last) {
    for (int p = std::max(first, 0); p <= last; ++p)
        if (Dim2DOutp * s = series(p))
            s->header().setAddUpMark(s->header().addUpMark() == 1 ? 0 : 1);
}

bool DataSetCalculator::isMarked(int position) const {
    const Dim2DOutp * s = series(position);
    return s != nullptr && s->header().addUpMark() == 1;
}

DataSetCalculator::AddUpStatus DataSetCalculator::addUp(int & newId, std::string & errorText) {
    newId = -1;
    std::vector<int> marked;
    std::uint32_t length = 0;
    for (int p = 0; p < static_cast<int>(m_ids.size()); ++p) {
        if (!isMarked(p))
            continue;
        const std::uint32_t n = series(p)->size();
        if (length == 0)
            length = n;
        else if (n != length)
            return auDifferentLength;
        marked.push_back(m_ids[static_cast<std::size_t>(p)]);
    }
    if (marked.size() < 2)
        return auDone;
    const std::vector<morvena_data::Calculate::Operator> plus(marked.size() - 1, morvena_data::Calculate::Plus);
    const int id = m_data.addFromMultipleDim2D(marked, plus, errorText);
    if (id == -1)
        return auFailed;
    DimOutp * sum = m_data.data(id);
    sum->clearChartIndices();
    sum->setModified(true);
    newId = id;
    return auDone;
}

std::string DataSetCalculator::addUpName(int id) const {
    const DimOutp * sum = m_data.data(id);
    return sum != nullptr ? sum->name() + "add up" : std::string();
}

int DataSetCalculator::createOneSeries(int position, int code, double value, bool onValues, std::string & errorText) {
    const Dim2DOutp * s = series(position);
    if (s == nullptr) {
        errorText = "Parent not valid.";
        return -1;
    }
    return m_data.addCalcFromDim2D(s->id(), static_cast<morvena_data::Calculate::Operator>(code), value, onValues,
                                   errorText);
}

DataSetCalculator::UnitFit DataSetCalculator::checkUnits(const Dim2DOutp * a, const Dim2DOutp * b) {
    UnitFit fit;
    if (a != nullptr && b != nullptr) {
        const unsigned u1 = a->header().valueUnit().baseUnitId();
        const unsigned u2 = b->header().valueUnit().baseUnitId();
        const unsigned celsius = ZBL::Unit("C").baseUnitId();
        const unsigned percent = ZBL::Unit("%").baseUnitId();
        fit.climate = (u1 == celsius && u2 == percent) || (u1 == percent && u2 == celsius);
        fit.same = u1 == u2;
    }
    if (!fit.climate && !fit.same)
        fit.errorText = "Data units doesn't fit for any calculation.";
    else if (!fit.same)
        fit.errorText = "Units of y-axis values not convertible.";
    return fit;
}

bool DataSetCalculator::smallestStep(const Dim2DOutp & series, double & step) {
    if (series.size() < 2)
        return false;
    step = series.xValueAsDouble(1) - series.xValueAsDouble(0);
    for (std::uint32_t i = 2; i < series.size(); ++i)
        step = std::min(step, series.xValueAsDouble(i) - series.xValueAsDouble(i - 1));
    return true;
}

bool DataSetCalculator::timeGrid(const Dim2DOutp & a, const Dim2DOutp & b, ZBL::Parameter & start,
                                 ZBL::Parameter & end, ZBL::Parameter & step, std::string & errorText)
{
    double stepA = 0;
    double stepB = 0;
    if (!smallestStep(a, stepA) || !smallestStep(b, stepB)) {
        errorText = "A time series with fewer than two values has no time step.";
        return false;
    }
    const ZBL::Unit & unitA = a.header().xUnit();
    const ZBL::Unit & unitB = b.header().xUnit();
    ZBL::UnitList::instance().convert(unitB.id(), unitA.id(), stepB);

    // the later start and the later end, compared in A's time unit
    const auto later = [&](const DimValue & va, const DimValue & vb, const char * name) {
        double inA = vb.value();
        ZBL::UnitList::instance().convert(unitB.id(), unitA.id(), inA);
        return va.isValid() && vb.isValid() && va.value() > inA ? ZBL::Parameter(name, va.value(), unitA)
                                                                 : ZBL::Parameter(name, vb.value(), unitB);
    };
    start = later(a.selection().startValue(0), b.selection().startValue(0), "Start");
    end = later(a.selection().endValue(0), b.selection().endValue(0), "End");
    step = ZBL::Parameter("Step", stepA >= stepB ? stepB : stepA, unitA);
    return true;
}

int DataSetCalculator::createTwoSeries(int first, int second, int model, std::string & errorText) {
    const Dim2DOutp * a = series(first);
    const Dim2DOutp * b = series(second);
    if (a == nullptr || b == nullptr) {
        errorText = "Parent data IDs not valid";
        return -1;
    }
    ZBL::Parameter start;
    ZBL::Parameter end;
    ZBL::Parameter step;
    if (!timeGrid(*a, *b, start, end, step, errorText))
        return -1;
    const int id = m_data.addCalcTwo2D(a->id(), b->id(), start, end, step, model, errorText);
    if (id == -1)
        return -1;
    DimOutp * result = m_data.data(id);
    const std::string keyword = morvena_data::twoInputModelName(model);
    result->setName(insertBeforeExtension(result->name(), keyword));
    const std::string file = result->fileName();
    if (!file.empty())
        result->setHeaderFileName(ZBL::Path(insertBeforeExtension(ZBL::Path(file).absolutePath().str(), keyword)));
    result->clearChartIndices();
    result->setModified(true);
    return id;
}

bool DataSetCalculator::creatorWarning(const DimDataManager & data, int id, std::string & text) {
    text.clear();
    const DimOutp * d = data.data(id);
    const auto * creator = d != nullptr ? dynamic_cast<const morvena_data::DimOutpCreatorBase *>(d->creator())
                                        : nullptr;
    return creator != nullptr && creator->message(text);
}
