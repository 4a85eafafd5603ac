// The data manager's derived data sets and isopleth series: each data set
// is built complete with the creator that rebuilds it, and added only then.

#include "post_processor/data/DataManager.h"

#include <memory>

#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/CalcOne2DSmooth.h"
#include "post_processor/data/CalcTwo2DToAbsoluteAirMoisture.h"
#include "post_processor/data/CalcTwo2DToDewPointTemperature.h"
#include "post_processor/data/CalcTwo2DToDifference.h"
#include "post_processor/data/CalcTwo2DToSum.h"
#include "post_processor/data/CalcTwo2DToVaporPressure.h"
#include "post_processor/data/CalcTwo2DToViitanenMouldIndex.h"
#include "post_processor/data/CalcTwo2DToViitanenWoodDegradation.h"
#include "post_processor/data/Creator2DFromArray.h"
#include "post_processor/data/DataCreator2DCalcFromDim2D.h"
#include "post_processor/data/DataCreator2DFromDim3D.h"
#include "post_processor/data/DataCreator2DFromMultipleDim2D.h"
#include "post_processor/data/DataCreator2DFromOne2D.h"
#include "post_processor/data/DataCreator2DFromTwo2D.h"
#include "post_processor/data/DataCreator3DCutFromDim3D.h"
#include "post_processor/data/DataCreatorCutFromDim4D.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/Isopleths.h"
#include "post_processor/data/JoinTwo2DData.h"

namespace kx_lib {

namespace {

// Shared by addCalcTwo2D() and addClimateModel(), so a two-parent derivation reports a bad id in
// the same words whichever of the two parents was not found.
const char * const PARENTS_NOT_VALID = "Parent data IDs not valid";
const char * const NO_MODEL = "No valid calculation model";

/*! The built-in isopleth tables, made on first use. */
const Isopleths & isoplethTables() {
    // A function-local static is built by the first caller only, even when several threads arrive
    // together, and stays until the program ends. The reference handed out can therefore be kept.
    static const Isopleths tables;
    return tables;
}

/*! The two-input model of number \a type known to addCalcTwo2D(); null for
    others (1 and 2, the VTT models, have operations of their own). */
morvena_data::CalcTwo2DModelBase * twoInputModel(int type) {
    using namespace morvena_data;
    // Each case hands a new object to the caller, who must pass it on or delete it. The numbers
    // are the model types callers use, so a new model needs a free number and existing ones must
    // keep theirs.
    switch (type) {
        case 0: return new JoinTwo2DData();
        case 3: return new CalcTwo2DToVaporPressure();
        case 4: return new CalcTwo2DToAbsoluteAirMoisture();
        case 5: return new CalcTwo2DToSum();
        case 6: return new CalcTwo2DToDifference();
        case 7: return new CalcTwo2DToDewPointTemperature();
        default: return nullptr;
    }
}

/*! Begin, end and step of a two-input model, each in its own unit. */
void setTimes(morvena_data::CalcTwo2DModelBase & model, const ZBL::Parameter & begin, const ZBL::Parameter & end,
              const ZBL::Parameter & step)
{
    // Each value is read in the parameter's IO unit and passed together with that same unit. A
    // step of 1.0 with unit h arrives as the pair (1.0, h), so the three parameters need not share
    // a unit.
    model.setBeginTime(begin.get_IO_value(), begin.IO_unit, false);
    model.setEndTime(end.get_IO_value(), end.IO_unit, false);
    model.setStepSize(step.get_IO_value(), step.IO_unit, false);
}

/*! Runs the first update of a new data set's creator; false with its text. */
bool firstUpdate(DimOutp & dataSet, std::string & errorText) {
    // Needs a creator attached by setCreator() beforehand, since the result of creator() is used
    // without a check. The same update() that later rebuilds the data set also fills it the first
    // time, so first and later results come from one path.
    return dataSet.creator()->update(errorText, nullptr);
}

} // namespace

// --- empty data sets ---

int DataManager::addEmpty2D(std::uint32_t n) {
    return adopt(new Dim2DOutp(n));
}

int DataManager::addEmpty3D() {
    return adopt(new Dim3DOutp(0, 0));
}

int DataManager::addEmpty4D() {
    return adopt(new Dim4DOutp());
}

int DataManager::addEmptyApproximation() {
    return adopt(new ApproxiOutp());
}

// Used for cuts and statistics, whose values are already in the data set, so no first update is
// run. The data set must not be null: it is dereferenced before adopt() could answer -1. Attaching
// the creator first means the data set is never in the list without the means to rebuild it.
int DataManager::adoptWithCreator(DimOutp * dataSet, morvena_data::CreatorBase * creator) {
    dataSet->setCreator(creator);
    return adopt(dataSet);
}

// --- calculated series ---

int DataManager::addFromArrays(const ZBL::UnitVector & x, const ZBL::UnitVector & y, const std::string & description,
                               std::string & errorText)
{
    // The unique_ptr holds the series until its first update has succeeded, so the early return
    // deletes it and the list never sees it. Only release() in the last line passes it to the
    // manager. The other calculated series follow the same pattern.
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    series->setCreator(new morvena_data::Creator2DFromArray(series.get(), x, y, description));
    if (!firstUpdate(*series, errorText))
        return -1;
    return adopt(series.release());
}

int DataManager::addCalcFromDim2D(int parentId, morvena_data::Calculate::Operator operatorKind, double operand,
                                  bool onValues, std::string & errorText)
{
    // Held from the parent lookup until the new series is in the list. Removals take the same
    // lock, so the parent cannot be deleted between the check and the creator's use of its
    // pointer. The mutex is recursive, so members called from here may lock it again.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim2DOutp * parent = data2D(parentId);
    if (parent == nullptr) {
        errorText = "Parent not valid.";
        return -1;
    }
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    series->setCreator(new morvena_data::DataCreator2DCalcFromDim2D(parent, series.get(), operatorKind, operand,
                                                                     onValues));
    if (!firstUpdate(*series, errorText))
        return -1;
    return adopt(series.release());
}

// Parents are looked up in the order given, because that order decides the calculation: ids {4, 9,
// 4} with two operators give ((4 op1 9) op2 4). An id may occur more than once. The first id that
// is no time series ends the call before anything is built.
int DataManager::addFromMultipleDim2D(const std::vector<int> & parentIds,
                                      const std::vector<morvena_data::Calculate::Operator> & operators,
                                      std::string & errorText)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::vector<const DimOutp *> parents;
    for (int id : parentIds) {
        const Dim2DOutp * parent = data2D(id);
        if (parent == nullptr) {
            errorText = "parent not valid";
            return -1;
        }
        parents.push_back(parent);
    }
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    series->setCreator(new morvena_data::DataCreator2DFromMultipleDim2D(parents, operators, series.get()));
    if (!firstUpdate(*series, errorText))
        return -1;
    return adopt(series.release());
}

// --- cuts ---

int DataManager::add2DFromDim3D(int profileId, int cutKind, unsigned index) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim3DOutp * profile = data3D(profileId);
    if (profile == nullptr)
        return -1;
    // The cut is made straight into the new series. If the profile refuses the kind or index, the
    // unique_ptr deletes the series and only -1 is returned; there is no error text to fill.
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    if (!profile->cutPoint(*series, cutKind, index))
        return -1;
    // Built in its own statement because it needs series.get(). Within one call the order of
    // argument evaluation is not fixed, so release() could run first and leave the creator with a
    // null target.
    auto * creator = new morvena_data::DataCreator2DFromDim3D(profile, series.get(), cutKind, index);
    return adoptWithCreator(series.release(), creator);
}

bool DataManager::update2DFromDim3D(int profileId, int seriesId, int cutKind, unsigned index) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim3DOutp * profile = data3D(profileId);
    Dim2DOutp * series = data2D(seriesId);
    if (profile == nullptr || series == nullptr)
        return false;
    // A trial cut into a scratch series. When it fails, the existing series keeps its values and
    // its creator; only after it succeeds is the same cut repeated into the real series.
    Dim2DOutp cut;
    if (!profile->cutPoint(cut, cutKind, index))
        return false;
    profile->cutPoint(*series, cutKind, index);
    // The creator must describe the new cut as well. With the previous one still attached, the
    // next update would rebuild the series from its former source and undo this change.
    series->setCreator(new morvena_data::DataCreator2DFromDim3D(profile, series, cutKind, index));
    return true;
}

bool DataManager::update2DFromDim4D(int fieldId, int seriesId, int cutKind, unsigned index) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Dim4DOutp * field = data4D(fieldId);
    Dim2DOutp * series = data2D(seriesId);
    if (field == nullptr || series == nullptr || (cutKind != 7 && cutKind != 8))
        return false;
    // The time step is read once and used for the trial cut, the real cut and the creator. The
    // series thus stays tied to the step that was current at this call: if the field stood at step
    // 12, later updates are given 12 even when the field has moved on.
    const unsigned step = static_cast<unsigned>(field->timeIndex());
    Dim2DOutp cut;
    if (!field->cutPoint(cut, cutKind, index, step))
        return false;
    field->cutPoint(*series, cutKind, index, step);
    series->setCreator(new morvena_data::DataCreatorCutFromDim4D(field, series, cutKind, static_cast<int>(index),
                                                                  static_cast<int>(step)));
    return true;
}

std::array<int, 3> DataManager::addStatisticsFromDim3D(int profileId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // All three ids stay -1 when the profile is unknown or the statistics fail, so a caller can
    // test each entry on its own.
    std::array<int, 3> ids = {{-1, -1, -1}};
    const Dim3DOutp * profile = data3D(profileId);
    if (profile == nullptr)
        return ids;
    std::unique_ptr<Dim2DOutp> minimum(new Dim2DOutp()), maximum(new Dim2DOutp()), mean(new Dim2DOutp());
    // The call fills minimum, maximum, mean in that order, while the ids are returned as maximum,
    // minimum, mean. Keep the two orders apart when changing either.
    if (!profile->cutStatistics(*minimum, *maximum, *mean, 1))
        return ids;
    using morvena_data::DataCreator2DFromDim3D;
    // Cut kinds 9, 10 and 11 tell the creator to rebuild minimum, maximum and mean; the index is 0
    // for all three. Both arguments use get(), and release() follows as a separate statement,
    // because releasing inside the call could hand the creator a null target.
    ids[0] = adoptWithCreator(maximum.get(), new DataCreator2DFromDim3D(profile, maximum.get(), 10, 0));
    maximum.release();
    ids[1] = adoptWithCreator(minimum.get(), new DataCreator2DFromDim3D(profile, minimum.get(), 9, 0));
    minimum.release();
    ids[2] = adoptWithCreator(mean.get(), new DataCreator2DFromDim3D(profile, mean.get(), 11, 0));
    mean.release();
    return ids;
}

// What a and b select depends on the cut kind. For kinds 7 and 8, update2DFromDim4D() passes the
// index as a and the time step as b. The creator receives the same pair, so a rebuild repeats this
// cut.
int DataManager::addCutFromDim4D(int fieldId, int cutKind, unsigned a, unsigned b) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim4DOutp * field = data4D(fieldId);
    if (field == nullptr)
        return -1;
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    if (!field->cutPoint(*series, cutKind, a, b))
        return -1;
    auto * creator = new morvena_data::DataCreatorCutFromDim4D(field, series.get(), cutKind, static_cast<int>(a),
                                                               static_cast<int>(b));
    return adoptWithCreator(series.release(), creator);
}

int DataManager::add3DCutFromDim3D(int profileId, const std::vector<unsigned> * selection1,
                                   const std::vector<unsigned> * selection2)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim3DOutp * profile = data3D(profileId);
    if (profile == nullptr)
        return -1;
    std::unique_ptr<Dim3DOutp> cut(new Dim3DOutp(0, 0));
    if (!profile->cutSelection(*cut, selection1, selection2))
        return -1;
    // The creator gets the same two selections as the cut just made, so that a rebuild picks the
    // same part of the profile.
    auto * creator = new morvena_data::DataCreator3DCutFromDim3D(profile, cut.get(), selection1, selection2);
    return adoptWithCreator(cut.release(), creator);
}

int DataManager::add3DCutFromDim4D(int fieldId, int cutKind, unsigned index) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim4DOutp * field = data4D(fieldId);
    if (field == nullptr)
        return -1;
    std::unique_ptr<Dim3DOutp> cut(new Dim3DOutp(0, 0));
    if (!field->cutArea(*cut, cutKind, index))
        return -1;
    // cutArea() takes a single index, so the creator's second number has no counterpart here and
    // is passed as 0.
    auto * creator = new morvena_data::DataCreatorCutFromDim4D(field, cut.get(), cutKind, static_cast<int>(index), 0);
    return adoptWithCreator(cut.release(), creator);
}

// --- models ---

int DataManager::addCalcOne2D(int parentId, int modelType, double factor, std::string & errorText) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim2DOutp * parent = data2D(parentId);
    if (parent == nullptr) {
        errorText = "Parent data ID not valid";
        return -1;
    }
    // Checked before the model is created, so this return has nothing to free. A bad parent id is
    // reported ahead of a bad model type.
    if (modelType != morvena_data::CalcOne2DSmooth::TYPE) {
        errorText = NO_MODEL;
        return -1;
    }
    auto * model = new morvena_data::CalcOne2DSmooth();
    model->setDoubleParameter(0, factor, false);
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    series->setCreator(new morvena_data::DataCreator2DFromOne2D(parent, series.get(), model));
    if (!firstUpdate(*series, errorText))
        return -1;
    return adopt(series.release());
}

// Takes no lock itself: both callers, addCalcTwo2D() and addClimateModel(), already hold it, which
// keeps the two parent references valid. A new caller must do the same. The name is set only after
// a successful update, and an empty one leaves the series' name as it is.
int DataManager::addTwoInputModel(const Dim2DOutp & parent1, const Dim2DOutp & parent2,
                                  morvena_data::CalcTwo2DModelBase * model, const std::string & name,
                                  std::string & errorText)
{
    std::unique_ptr<Dim2DOutp> series(new Dim2DOutp());
    series->setCreator(new morvena_data::DataCreator2DFromTwo2D(&parent1, &parent2, series.get(), model));
    if (!firstUpdate(*series, errorText))
        return -1;
    if (!name.empty())
        series->setName(name);
    return adopt(series.release());
}

int DataManager::addCalcTwo2D(int parentId1, int parentId2, const ZBL::Parameter & input1,
                              const ZBL::Parameter & input2, const ZBL::Parameter & output, int modelType,
                              std::string & errorText)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim2DOutp * parent1 = data2D(parentId1);
    const Dim2DOutp * parent2 = data2D(parentId2);
    if (parent1 == nullptr || parent2 == nullptr) {
        errorText = PARENTS_NOT_VALID;
        return -1;
    }
    // Created only once both parents are known, so the earlier return leaves no model behind. From
    // here it is this method's to pass on, which the call to addTwoInputModel() does.
    morvena_data::CalcTwo2DModelBase * model = twoInputModel(modelType);
    if (model == nullptr) {
        errorText = NO_MODEL;
        return -1;
    }
    setTimes(*model, input1, input2, output);
    return addTwoInputModel(*parent1, *parent2, model, std::string(), errorText);
}

int DataManager::addClimateModel(int temperatureId, int humidityId, morvena_data::CalcTwo2DModelBase * model,
                                 std::string & errorText)
{
    // Ownership is taken before the lock and the lookups, so an invalid parent id deletes the
    // model on return. That is why the callers can build and set up their model first and need no
    // cleanup of their own.
    std::unique_ptr<morvena_data::CalcTwo2DModelBase> owned(model);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Dim2DOutp * temperature = data2D(temperatureId);
    const Dim2DOutp * humidity = data2D(humidityId);
    if (temperature == nullptr || humidity == nullptr) {
        errorText = PARENTS_NOT_VALID;
        return -1;
    }
    // named by both series, the temperature's name first
    return addTwoInputModel(*temperature, *humidity, owned.release(), temperature->name() + humidity->name(),
                            errorText);
}

int DataManager::addMouldIndex(int temperatureId, int humidityId, const ZBL::Parameter & input1,
                               const ZBL::Parameter & input2, int p0, int p1, double p2, std::string & errorText)
{
    auto * model = new morvena_data::CalcTwo2DToViitanenMouldIndex();
    // The step is fixed at one hour, which is why this method, unlike addWoodDegradation(), takes
    // no output parameter.
    setTimes(*model, input1, input2, ZBL::Parameter("", 1.0, ZBL::Unit("h")));
    model->setIntParameter(0, p0, false);
    model->setIntParameter(1, p1, false);
    model->setIntParameter(2, static_cast<std::int32_t>(p2), false);
    return addClimateModel(temperatureId, humidityId, model, errorText);
}

int DataManager::addWoodDegradation(int temperatureId, int humidityId, const ZBL::Parameter & input1,
                                    const ZBL::Parameter & input2, const ZBL::Parameter & output, int p0,
                                    std::string & errorText)
{
    auto * model = new morvena_data::CalcTwo2DToViitanenWoodDegradation();
    setTimes(*model, input1, input2, output);
    model->setIntParameter(0, p0, false);
    return addClimateModel(temperatureId, humidityId, model, errorText);
}

// --- approximations ---

int DataManager::addApproximation(const Dim2DOutp & series, int model, const ApproximationParameterList & parameters,
                                  const std::vector<double> & weights)
{
    // No lock is taken here, since no data set is looked up by id; the series comes from the
    // caller, who must keep it alive during the call. If the constructor throws, the language
    // frees the memory and adopt() is not reached, so the list stays unchanged.
    return adopt(new ApproxiOutp(series, model, parameters, weights));
}

int DataManager::addApproximationFromArrays(const ZBL::UnitVector & x, const ZBL::UnitVector & y, int model,
                                            const ApproximationParameterList & parameters,
                                            const std::vector<double> & weights)
{
    return adopt(new ApproxiOutp(x, y, model, parameters, weights, std::string()));
}

// --- isopleths ---

Dim2DOutp * DataManager::isoplethData(int substrateClass, int curve) {
    // Covers the whole path from reading the stored id to writing the new one. Otherwise two
    // threads asking for the same curve could each find it absent and add it twice.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // numbers outside the tables name no curve
    if (substrateClass < 0 || std::size_t(substrateClass) >= m_isoplethIds.size() || curve < 0 ||
        std::size_t(curve) >= m_isoplethIds[0].size())
        return nullptr;
    // A reference into the table, so the assignments below update the stored entry itself. A
    // negative value means no series exists for this curve.
    int & id = m_isoplethIds[static_cast<std::size_t>(substrateClass)][static_cast<std::size_t>(curve)];
    if (id >= 0) {
        // A series removed meanwhile is made again.
        if (Dim2DOutp * made = data2D(id))
            return made;
        // Reached when data2D() no longer finds the id. Clearing it first matters for an empty
        // curve: the return below then leaves "not made" stored, not an outdated id.
        id = -1;
    }
    const ZBL::LinearSpline spline = isoplethTables().curve(substrateClass, curve);
    if (spline.size() == 0)
        return nullptr;
    const ZBL::UnitVector x(spline.x().begin(), spline.x().end(), ZBL::Unit("C"));
    const ZBL::UnitVector y(spline.y().begin(), spline.y().end(), ZBL::Unit("%"));
    Dim2DOutp * series = new Dim2DOutp(x, y, isoplethTables().curveName(substrateClass, curve), false);
    // The manager owns the series from here on; the returned pointer is valid only until the
    // series is removed. The stored id lets the next request return this same series.
    id = add(series);
    return series;
}

} // namespace kx_lib
