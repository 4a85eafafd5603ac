// Solver object: output records at output times.

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/NumberFormat.h"
#include "base/StringUtils.h"
#include "base/UnitVector.h"

#include "materials/MaterialIdentification.h"
#include "model/KeywordList.h"
#include "model/MorOutputs.h"
#include "model/OutputReduction.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA::MorOutputFormat;

namespace {

const char * const WRITE_ID = "[MorvenaCvodeSolver::writeOutput]";
const char * const FLUX_ID = "[MorvenaCvodeSolver::writeSingleValueFlux]";

const double RHO_W = 1000;
const double R_V = 461.89;

/*! Capillary pressure of the relative humidity \a phi at \a T. */
double capillaryPressure(double phi, double T) {
    if (phi < 1e-10)
        return -23.02585093 * RHO_W * R_V * T;
    if (std::exp(-1 / (RHO_W * R_V * T)) > phi)
        return std::log(phi) * RHO_W * R_V * T;
    return -1;
}

/*! What a flux quantity reads, and which time types write it. */
struct FluxColumn {
    enum table_t { HEAT, MOISTURE, VOC, RAIN, AIR };
    table_t table;
    unsigned int column;
    bool mean;      ///< time type MEAN supported
    bool integral;  ///< time type INTEGRAL supported
};

const FluxColumn FLUX_COLUMNS[MorOutputFormat::NUM_FX] = {
    { FluxColumn::HEAT, 1, true, true },        // HEATFLUX
    { FluxColumn::MOISTURE, 0, false, true },   // MOISTFLUX
    { FluxColumn::MOISTURE, 3, true, true },    // WATFLUX
    { FluxColumn::MOISTURE, 1, false, true },   // VAPDIFF
    { FluxColumn::MOISTURE, 2, false, true },   // VAPCONV
    { FluxColumn::AIR, 0, false, false },       // AIRFLUX
    { FluxColumn::VOC, 0, false, true },        // VOCFLUX
    { FluxColumn::VOC, 1, false, false },       // VOCDIFF
    { FluxColumn::VOC, 2, false, false },       // VOCCONV
    { FluxColumn::RAIN, 5, true, true },        // NORMRAIN
    { FluxColumn::HEAT, 2, true, true },        // SHWRAD
    { FluxColumn::HEAT, 3, true, true },        // LWRAD
    { FluxColumn::HEAT, 7, false, false },      // AIRENTH
    { FluxColumn::RAIN, 6, true, true },        // RAINRUNOFF
    { FluxColumn::HEAT, 9, true, true },        // RAINRUNOFFENTH
    { FluxColumn::HEAT, 8, true, true },        // WATENTH
};

/*! Whether the balance equations \a be give the flux quantity \a q. */
bool fluxQuantityOn(const std::bitset<MORVENA::MorInit::NUM_BE> & be, int q) {
    const bool H = be[MORVENA::MorInit::BE_ENERGY], M = be[MORVENA::MorInit::BE_MOISTURE];
    const bool A = be[MORVENA::MorInit::BE_AIR], P = be[MORVENA::MorInit::BE_POLLUTANT];
    const bool FLUX_ON[MorOutputFormat::NUM_FX] = { H, M, M, M, M, A, P, P, P, M, H, H, H && A, M, M, M };
    return q >= 0 && q < MorOutputFormat::NUM_FX && FLUX_ON[q];
}

std::string description(const char * typeName, int quantity) {
    return KeywordList::Description(typeName, quantity);
}

void warn(const std::string & text) {
    ZBL::message(text, ZBL::MSG_WARNING, WRITE_ID, -1);
}

} // namespace

std::size_t MorvenaCvodeSolver::gridIndex(const MORVENA::MorOutputFile & file) const {
    const MORVENA::MorOutputGrid * grid = file.grid();
    if (!m_outputGrids.empty() && grid >= &m_outputGrids.front() && grid <= &m_outputGrids.back())
        return static_cast<std::size_t>(grid - &m_outputGrids.front());
    for (std::size_t g = 0; g < m_outputGrids.size(); ++g)
        if (m_outputGrids[g].name == grid->name)
            return g;
    throw ZBL::Exception("Output grid '" + grid->name + "' of output file '" + file.name + "' is not used in this run!",
                         WRITE_ID);
}

void MorvenaCvodeSolver::selectIntegratedColumns() {
    m_integratedColumns.clear();
    for (const MORVENA::MorOutputFile & file : m_outputFiles) {
        const MorOutputFormat * fmt = file.fmt();
        if (fmt == nullptr || fmt->type != MorOutputFormat::FLUX || fmt->quantity < 0 ||
            fmt->quantity >= MorOutputFormat::NUM_FX ||
            (fmt->timeType != MorOutputFormat::TT_MEAN && fmt->timeType != MorOutputFormat::TT_INTEGRAL))
            continue;
        const FluxColumn & c = FLUX_COLUMNS[fmt->quantity];
        if (c.table == FluxColumn::AIR)
            continue;       // no time mean or integral of the air flux
        const IntegratedColumn column{ static_cast<int>(c.table), c.column };
        if (std::none_of(m_integratedColumns.begin(), m_integratedColumns.end(), [&column](const IntegratedColumn & k) {
                return k.table == column.table && k.column == column.column;
            }))
            m_integratedColumns.push_back(column);
    }
}

MorvenaCvodeSolver::DerivedOutputs MorvenaCvodeSolver::derivedOutputsDue() const {
    // the files writeOutput() writes now (an open stream, the grid due)
    DerivedOutputs due;
    ZBL::ptr_list<std::ofstream>::const_iterator streamIt = m_outputStreams.begin();
    for (std::size_t i = 0; i < m_outputFiles.size() && streamIt != m_outputStreams.end(); ++i, ++streamIt) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MorOutputFormat * fmt = file.fmt();
        if (*streamIt == nullptr || fmt == nullptr || fmt->type != MorOutputFormat::FIELD ||
            fmt->timeType != MorOutputFormat::TT_NONE || !m_gridDue[gridIndex(file)])
            continue;
        switch (fmt->quantity) {
            case MorOutputFormat::F_OVHWATCONT:
            case MorOutputFormat::F_OVHWATMASS:
                due.overhygroscopic = true;
                break;
            case MorOutputFormat::F_HYGRIC_EXPANSION:
            case MorOutputFormat::F_TOTAL_EXPANSION:
                due.hygricExpansion = true;
                break;
            case MorOutputFormat::F_DEW_POINT:
                due.dewPoint = true;
                break;
            default:
                break;
        }
    }
    return due;
}

void MorvenaCvodeSolver::calculateDerivedOutputs(const DerivedOutputs & due) {
    const bool energy = m_init.balanceEquations[MORVENA::MorInit::BE_ENERGY];
    const bool moisture = m_init.balanceEquations[MORVENA::MorInit::BE_MOISTURE];
    const bool air = m_init.balanceEquations[MORVENA::MorInit::BE_AIR];
    for (int i = 0; i < m_nElements; ++i) {
        const MORVENA::MorElement & el = m_elements[i];
        const MORVENA::MaterialDescription * mat = el.material;
        const double T = m_T[i];
        const double thetal = m_thetal[i];
        const MORVENA::MorSide * sides[4] = { el.leftSide, el.rightSide, el.topSide, el.bottomSide };

        if (moisture && mat != nullptr) {
            const unsigned int flags = mat->m_identification.flags;
            const double rho = mat->m_paraStorage[MM::Material::MP_RHO].value;
            if (flags & MM::MaterialIdentification::AIR) {
                m_ovhWaterContent[i] = thetal;
                m_ovhWaterMass[i] = RHO_W * thetal;
                m_hygricExpansion[i] = 0;
            }
            else if ((flags & MM::MaterialIdentification::VAPOR_TIGHT) &&
                     (flags & MM::MaterialIdentification::WATER_TIGHT)) {
                m_ovhWaterContent[i] = 0;
                m_uLiqu[i] = 0;
                m_ovhWaterMass[i] = 0;
                m_hygricExpansion[i] = 0;
            }
            else {
                // the two storage-function look-ups only where a file due now shows them
                const MM::MoistureStorage & mst = mat->m_moistureStorage;
                if (due.overhygroscopic) {
                    const double thetaHyg = mst.Thetal_pl(capillaryPressure(m_maxHygRelHum.value, T), T);
                    m_ovhWaterContent[i] = std::max(thetal - thetaHyg, 0.0);
                    m_ovhWaterMass[i] = RHO_W * m_ovhWaterContent[i];
                }
                m_uLiqu[i] = rho > 0 ? RHO_W * thetal / rho : 0;
                if (due.hygricExpansion)
                    m_hygricExpansion[i] = (thetal - mst.Thetal_pl(capillaryPressure(m_expRefRelHum.value, T), T)) *
                                           mat->m_paraMechanical[MM::Material::MP_BETA_THETA_L].value;
            }
        }
        if (moisture) {
            const double porosity = mat != nullptr ? mat->m_paraStorage[MM::Material::MP_THETA_POR].value : 0;
            m_satDegree[i] = porosity > 0 ? thetal / porosity : 0;
            const double phi = m_rh[i];
            if (due.dewPoint)
                m_dewPoint[i] = T >= 273.15 ? std::pow(phi, 1 / 8.02) * (T - 163.35) + 163.35
                                            : std::pow(phi, 1 / 12.3) * (T - 124.55) + 124.55;
            m_waterMass[i] = m_wv[i] - m_rhoIce[i] - m_vaporMass[i];
            m_moistureSource[i] = m_moistureSources[i][0];
        }
        if (energy) {
            const double alpha = mat != nullptr ? mat->m_paraMechanical[MM::Material::MP_ALPHA].value : 0;
            m_thermalExpansion[i] = (T - m_expRefTemper.value) * alpha;
            m_heatSource[i] = m_heatSources[i][0];
            m_hpFlowTemperature[i] = 0;
            m_hpReturnFlowTemperature[i] = 0;
            m_hpHeatFlux[i] = 0;
            for (const MORVENA::MorBoundaryCond * bc : el.boundaryConds) {
                if (bc != nullptr && bc->isHeatPipe()) {
                    m_hpFlowTemperature[i] = bc->heatPipe.supplyTemperature;
                    m_hpReturnFlowTemperature[i] = bc->heatPipe.returnTemperature;
                    m_hpHeatFlux[i] = bc->heatPipe.heatFlow;
                }
            }
            double sum = 0;
            int count = 0;
            for (const MORVENA::MorSide * s : sides) {
                if (s == nullptr)
                    continue;
                ++count;
                if (s->area > 0)
                    sum += std::fabs(m_heatFlux[s->number][1]) / s->area;
            }
            m_heatFluxMean[i] = count > 0 ? sum / count : 0;
        }
        m_totalExpansion[i] = (energy ? m_thermalExpansion[i] : 0) + (moisture ? m_hygricExpansion[i] : 0);

        if (air) {
            m_gasPressureDiff[i] = m_pgas[i] - 101325;
            double sumQ = 0, sumH = 0;
            int count = 0;
            double maxX = 0, maxY = 0;
            for (int k = 0; k < 4; ++k) {
                const MORVENA::MorSide * s = sides[k];
                if (s == nullptr)
                    continue;
                ++count;
                const double q = s->area > 0 ? m_airMassFlux[s->number] / s->area : 0;
                sumQ += std::fabs(q);
                if (s->area > 0)
                    sumH += std::fabs(m_heatFlux[s->number][7]) / s->area;
                double & running = k < 2 ? maxX : maxY;
                if (std::fabs(q) > std::fabs(running))
                    running = q;
            }
            m_airFluxMean[i] = count > 0 ? sumQ / count : 0;
            m_airEnthalpyFlux[i] = count > 0 ? sumH / count : 0;
            m_airFluxMaxX[i] = maxX;
            m_airFluxMaxY[i] = maxY;
        }
    }
}

void MorvenaCvodeSolver::convertToOutputUnit(const MORVENA::MorOutputFile & file, std::vector<double> & values) const {
    const ZBL::Unit & target = file.fmt()->valueUnit;
    ZBL::UnitVector v;
    v.unit = ZBL::Unit(target.baseUnitId());
    v.values.swap(values);
    v.convert(target);
    v.values.swap(values);
    if (v.unit.id() != target.id())
        throw ZBL::Exception(ZBL::FormatString("Cannot convert the values of output file '%1' into its unit '%2'!")
                             .arg(file.path.str()).arg(target.name()), WRITE_ID);
}

void MorvenaCvodeSolver::writeFieldValues(double t, const MORVENA::MorOutputFile & file, std::ostream & out,
                                          const std::vector<double> & values)
{
    m_conversionBuffer.assign(values.begin(), values.end());
    convertToOutputUnit(file, m_conversionBuffer);
    MORVENA::writeFieldRecord(out, *file.fmt(), t, m_conversionBuffer, file.elements.begin(), file.elements.end());
}

void MorvenaCvodeSolver::writeSingleValueFlux(double t, const MORVENA::MorOutputFile & file, std::ostream & out,
                                              const std::vector<std::vector<double> > & table, unsigned int column)
{
    if (table.empty() || column >= table.front().size())
        throw ZBL::Exception("Invalid input (empty data vector or index out of range)!", FLUX_ID);
    m_conversionBuffer.resize(table.size());
    for (std::size_t s = 0; s < table.size(); ++s)
        m_conversionBuffer[s] = table[s][column];
    convertToOutputUnit(file, m_conversionBuffer);
    MORVENA::writeFluxRecord(out, *file.fmt(), t, m_conversionBuffer, file.sides.begin(), file.sides.end(), false);
}

void MorvenaCvodeSolver::writeSingleValueFlux(double t, const MORVENA::MorOutputFile & file, std::ostream & out,
                                              const std::vector<double> & values, bool byPosition)
{
    if (values.empty())
        throw ZBL::Exception("Invalid input (empty data vector)!", FLUX_ID);
    m_conversionBuffer.assign(values.begin(), values.end());
    convertToOutputUnit(file, m_conversionBuffer);
    MORVENA::writeFluxRecord(out, *file.fmt(), t, m_conversionBuffer, file.sides.begin(), file.sides.end(),
                             byPosition);
}

const std::vector<double> & MorvenaCvodeSolver::integralsAt(double t,
                                                             const std::vector<std::vector<double> > & integrals,
                                                             const std::vector<std::vector<double> > & flows,
                                                             unsigned int column)
{
    const double beyond = std::max(0.0, m_t - t);
    m_integralBuffer.resize(integrals.size());
    for (std::size_t s = 0; s < integrals.size(); ++s)
        m_integralBuffer[s] = integrals[s][column] - beyond * flows[s][column];
    return m_integralBuffer;
}

void MorvenaCvodeSolver::writeOutput(double t) {
    for (std::size_t g = 0; g < m_outputGrids.size(); ++g)
        m_gridDue[g] = std::fabs(m_gridNextOutputTime[g] - t) < 0.001;
    if (m_outputFiles.size() != m_outputStreams.size())
        throw ZBL::Exception("Size mismatch between output file vector and output stream list!", WRITE_ID);
    calculateDerivedOutputs(derivedOutputsDue());

    const std::bitset<MORVENA::MorInit::NUM_BE> & be = m_init.balanceEquations;
    const bool H = be[MORVENA::MorInit::BE_ENERGY];
    const bool M = be[MORVENA::MorInit::BE_MOISTURE];
    const bool A = be[MORVENA::MorInit::BE_AIR];
    const bool S = be[MORVENA::MorInit::BE_SALT];
    const bool P = be[MORVENA::MorInit::BE_POLLUTANT];
    const bool ICE = (m_combination & BE_ICE) != 0;

    // field quantities: array and switch, in keyword order
    struct FieldSource { const std::vector<double> * values; bool on; };
    const FieldSource FIELDS[MorOutputFormat::NUM_F] = {
        { &m_T, H }, { &m_U, H }, { &m_wv, M }, { &m_waterMass, M }, { &m_vaporMass, M }, { &m_thetal, M },
        { &m_uLiqu, M }, { &m_ovhWaterContent, M }, { &m_ovhWaterMass, M }, { &m_rh, M }, { &m_pgas, A },
        { &m_gasPressureDiff, A }, { &m_pl, M }, { &m_pc, M }, { &m_pv, M },
        { nullptr, S }, { nullptr, S }, { nullptr, S }, { nullptr, S },     // salt outputs
        { &m_vocGasMass, P }, { &m_vocSorbedMass, P }, { &m_pVOC, P }, { &m_rhoVOC, P },
        { &m_thermalExpansion, H }, { &m_hygricExpansion, M }, { &m_totalExpansion, true },
        { &m_heatSource, H }, { &m_moistureSource, M }, { &m_vocSource, P }, { &m_localErrorMaxU, H },
        { &m_localErrorMaxMwv, M }, { nullptr, ICE },                       // freeze-thaw counts
        { &m_rhoIce, ICE }, { &m_iceVolumeRatio, ICE }, { &m_hpFlowTemperature, H },
        { &m_hpReturnFlowTemperature, H }, { &m_satDegree, M }, { &m_convectiveMoistureSource, M },
        { &m_convectiveAirFlow, M }, { &m_heatFluxMean, H }, { &m_airFluxMean, A }, { &m_airFluxMaxX, A },
        { &m_airFluxMaxY, A }, { &m_airEnthalpyFlux, A }, { &m_convHeatFluxIn, H }, { &m_convHeatFluxOut, H },
        { &m_hpHeatFlux, H }, { &m_dewPoint, M }
    };
    const bool FLUX_ON[MorOutputFormat::NUM_FX] = { H, M, M, M, M, A, P, P, P, M, H, H, H && A, M, M, M };

    auto flowTable = [this](FluxColumn::table_t table) -> const std::vector<std::vector<double> > & {
        return table == FluxColumn::HEAT ? m_heatFlux : table == FluxColumn::MOISTURE ? m_moistureFlux
             : table == FluxColumn::VOC ? m_vocFlux : m_rainFlux;
    };
    auto integralTable = [this](FluxColumn::table_t table) -> const std::vector<std::vector<double> > & {
        return table == FluxColumn::HEAT ? m_heatFluxIntegral : table == FluxColumn::MOISTURE ? m_moistureFluxIntegral
             : table == FluxColumn::VOC ? m_vocFluxIntegral : m_rainFluxIntegral;
    };

    ZBL::ptr_list<std::ofstream>::iterator streamIt = m_outputStreams.begin();
    for (std::size_t i = 0; i < m_outputFiles.size(); ++i, ++streamIt) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        std::ofstream * file_out = *streamIt;
        if (file_out == nullptr || !m_gridDue[gridIndex(file)])
            continue;
        // the record is collected in memory and goes to the file in one write
        std::ostream * out = &m_recordBuffer.begin(*file_out);
        const MorOutputFormat & fmt = *file.fmt();
        const int q = fmt.quantity;
        try {
            if (fmt.timeType == MorOutputFormat::TT_NONE && fmt.type == MorOutputFormat::FIELD) {
                if (q < 0 || q >= MorOutputFormat::NUM_F) {
                    warn("Field output format '" + description("MorOutputFormat::field_t", q) +
                         "' not yet implemented.\n");
                    continue;
                }
                if (!FIELDS[q].on)
                    continue;
                if (q == MorOutputFormat::F_FREEZE_THAW)
                    MORVENA::writeCountRecord(*out, fmt, t, m_freezeThaw, file.elements.begin(), file.elements.end());
                else if (FIELDS[q].values == nullptr)
                    writeSaltOutputs(t, file, *out);
                else
                    writeFieldValues(t, file, *out, *FIELDS[q].values);
            }
            else if (fmt.timeType == MorOutputFormat::TT_NONE && fmt.type == MorOutputFormat::FLUX) {
                if (t == 0)
                    continue;
                if (q < 0 || q >= MorOutputFormat::NUM_FX) {
                    warn("Flux output format '" + description("MorOutputFormat::flux_t", q) +
                         "' not yet implemented.\n");
                    continue;
                }
                if (!FLUX_ON[q])
                    continue;
                const FluxColumn & c = FLUX_COLUMNS[q];
                if (c.table == FluxColumn::AIR)
                    writeSingleValueFlux(t, file, *out, m_airMassFlux, false);
                else
                    writeSingleValueFlux(t, file, *out, flowTable(c.table), c.column);
            }
            else if (fmt.timeType == MorOutputFormat::TT_MEAN) {
                MorOutputHistory & h = m_outputHistory[i];
                // Before the first averaged record the last time is -1, so the
                // start of the run (t = 0) is no zero interval.
                if (t - h.lastTime <= 0) {
                    warn("Negative or zero time step encountered when calculating average outputs.\n");
                    continue;
                }
                if (fmt.type == MorOutputFormat::FIELD) {
                    warn("Time averaged field outputs temporarily disabled. Use post-processing to obtain time "
                         "averaged field variables!\n");
                    continue;
                }
                // The first averaged record covers the time since the start of
                // this run (the integrals start there), later ones the output step.
                const double delta = h.lastTime == -1 ? t - m_tStart : t - h.lastTime;
                if (fmt.type != MorOutputFormat::FLUX || t == 0 || delta <= 0)
                    continue;
                if (q < 0 || q >= MorOutputFormat::NUM_FX || !FLUX_COLUMNS[q].mean) {
                    warn("Flux output format '" + description("MorOutputFormat::flux_t", q) +
                         "' not yet implemented for averaged flux outputs.\n");
                    continue;
                }
                if (!FLUX_ON[q])
                    continue;
                const FluxColumn & c = FLUX_COLUMNS[q];
                const std::vector<double> & I = integralsAt(t, integralTable(c.table), flowTable(c.table), c.column);
                const bool first = h.lastTime == -1;
                for (std::size_t k = 0; k < file.sides.size(); ++k)
                    h.values[k] = (I[file.sides[k]->number] - (first ? 0.0 : h.values[k])) / delta;
                writeSingleValueFlux(t, file, *out, h.values, true);
                for (std::size_t k = 0; k < file.sides.size(); ++k)
                    h.values[k] = I[file.sides[k]->number];
                h.lastTime = t;
            }
            else if (fmt.timeType == MorOutputFormat::TT_INTEGRAL) {
                if (fmt.type == MorOutputFormat::FIELD) {
                    warn("Time integrated field outputs not yet implemented.\n");
                    continue;
                }
                if (fmt.type != MorOutputFormat::FLUX)
                    continue;
                if (q < 0 || q >= MorOutputFormat::NUM_FX || !FLUX_COLUMNS[q].integral) {
                    warn("Flux output format '" + description("MorOutputFormat::flux_t", q) +
                         "' not yet implemented for integrated flux outputs.\n");
                    continue;
                }
                if (!FLUX_ON[q])
                    continue;
                const FluxColumn & c = FLUX_COLUMNS[q];
                const std::vector<double> & I = integralsAt(t, integralTable(c.table), flowTable(c.table), c.column);
                if (i < m_integralStart.size() && !m_integralStart[i].empty()) {
                    // a continued run: on from the integral its last record held
                    const std::vector<double> & start = m_integralStart[i];
                    m_startedIntegralBuffer.resize(start.size());
                    for (std::size_t k = 0; k < start.size(); ++k)
                        m_startedIntegralBuffer[k] = start[k] + I[file.sides[k]->number];
                    writeSingleValueFlux(t, file, *out, m_startedIntegralBuffer, true);
                }
                else
                    writeSingleValueFlux(t, file, *out, I, false);
            }
        }
        catch (std::exception & ex) {
            m_recordBuffer.begin(*file_out);     // a record that failed half way is not written
            throw ZBL::Exception(ZBL::FormatString("Error writing output file '%1': %2")
                                 .arg(file.path.str()).arg(std::string(ex.what())), WRITE_ID);
        }
        if (m_recordBuffer.size() > 0 && !m_recordBuffer.commit(*file_out))
            throw ZBL::Exception(ZBL::FormatString("Error writing output file '%1': %2")
                                 .arg(file.path.str())
                                 .arg(ZBL::FormatString("Error writing record to the result file of output format "
                                                        "'%1'!").arg(fmt.name).str()), WRITE_ID);
    }
    if (S && m_init.saltSettings.useExtraSaltOutput)
        writePredefinedSaltOutputs(t);
}

} // namespace MORVENA_SOLVER_LIB


// --- what the time means and integrals carry across a restart point -----------

namespace MORVENA_SOLVER_LIB {

namespace {

const char * const CARRY_ID = "[MorvenaCvodeSolver::init]";

/*! A number in the shortest form that reads back to the same double. */
void appendNumber(std::string & out, double v) {
    char buffer[ZBL::NUMBER_TEXT_SIZE];
    out.append(buffer, ZBL::format_double(buffer, buffer + sizeof(buffer), v, std::chars_format::general, 17).ptr);
}

/*! The output time after \a t of a copy of \a grid (its cache left alone). */
double gridTimeAfter(const MORVENA::MorOutputGrid & grid, double t) {
    MORVENA::MorOutputGrid copy = grid;
    copy.cachedNextOutputTime = 0;
    return copy.nextOutputTime(t);
}

} // namespace

bool MorvenaCvodeSolver::fileTimeIntegrals(std::size_t i, double t, std::vector<double> & values) {
    values.clear();
    if (i >= m_outputFiles.size())
        return false;
    const MORVENA::MorOutputFile & file = m_outputFiles[i];
    const MorOutputFormat & fmt = *file.fmt();
    const int q = fmt.quantity;
    if (fmt.type != MorOutputFormat::FLUX || q < 0 || q >= MorOutputFormat::NUM_FX)
        return false;
    const FluxColumn & c = FLUX_COLUMNS[q];
    if (!(fmt.timeType == MorOutputFormat::TT_MEAN && c.mean) &&
        !(fmt.timeType == MorOutputFormat::TT_INTEGRAL && c.integral))
        return false;
    if (!fluxQuantityOn(m_init.balanceEquations, q) || c.table == FluxColumn::AIR)
        return false;
    const std::vector<std::vector<double> > & integrals =
        c.table == FluxColumn::HEAT ? m_heatFluxIntegral : c.table == FluxColumn::MOISTURE ? m_moistureFluxIntegral
      : c.table == FluxColumn::VOC ? m_vocFluxIntegral : m_rainFluxIntegral;
    const std::vector<std::vector<double> > & flows =
        c.table == FluxColumn::HEAT ? m_heatFlux : c.table == FluxColumn::MOISTURE ? m_moistureFlux
      : c.table == FluxColumn::VOC ? m_vocFlux : m_rainFlux;
    if (integrals.empty() || flows.size() != integrals.size())
        return false;
    const std::vector<double> & I = integralsAt(t, integrals, flows, c.column);
    values.resize(file.sides.size());
    for (std::size_t k = 0; k < file.sides.size(); ++k)
        values[k] = I.at(static_cast<std::size_t>(file.sides[k]->number));
    if (fmt.timeType == MorOutputFormat::TT_INTEGRAL && i < m_integralStart.size() &&
        m_integralStart[i].size() == values.size())
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] += m_integralStart[i][k];
    return true;
}

bool MorvenaCvodeSolver::restartOutputsText(double t, std::string & text) {
    text.clear();
    bool any = false;
    {
        char buffer[ZBL::NUMBER_TEXT_SIZE];
        text.append(buffer, ZBL::format_double(buffer, buffer + sizeof(buffer), t,
                                               std::chars_format::fixed, 3).ptr);
        text += '\n';
    }
    ZBL::ptr_list<std::ofstream>::const_iterator streamIt = m_outputStreams.begin();
    for (std::size_t i = 0; i < m_outputFiles.size(); ++i) {
        const bool written = streamIt == m_outputStreams.end() || *streamIt != nullptr;
        if (streamIt != m_outputStreams.end())
            ++streamIt;
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        std::vector<double> & v = m_carriedBuffer;
        if (!written || !fileTimeIntegrals(i, t, v)) {
            text += "- -1 0 ";
            text += file.name;
            text += '\n';
            continue;
        }
        any = true;
        double base = 0;
        if (file.fmt()->timeType == MorOutputFormat::TT_MEAN) {
            // the integrals since the last record (since the start of the
            // run before the first one): the part of the next mean before
            // the restart point
            const MorOutputHistory & h = m_outputHistory[i];
            base = h.lastTime == -1 ? m_tStart : h.lastTime;
            if (h.lastTime != -1 && h.values.size() == v.size())
                for (std::size_t k = 0; k < v.size(); ++k)
                    v[k] -= h.values[k];
            text += "MEAN ";
        }
        else
            text += "INTEGRAL ";
        appendNumber(text, base);
        text += ' ';
        text += std::to_string(v.size());
        text += ' ';
        for (double x : v) {
            appendNumber(text, x);
            text += ' ';
        }
        text += file.name;
        text += '\n';
    }
    return any;
}

std::vector<bool> MorvenaCvodeSolver::carryOutputsAcrossRestart(double t) {
    std::vector<bool> carried(m_outputFiles.size(), false);
    std::vector<std::string> lines;
    for (const char * name : {"restart_outputs.txt", "restart_outputs.txt.backup"}) {
        std::ifstream in((m_outputDir / name).absolutePath().str().c_str());
        std::string line;
        if (!in || !std::getline(in, line))
            continue;
        std::vector<double> first;
        ZBL::string2vector(line, first);
        if (first.size() != 1 || std::fabs(first.front() - t) > 1e-6)
            continue;       // of another restart point
        while (std::getline(in, line))
            lines.push_back(line);
        break;
    }
    if (lines.size() != m_outputFiles.size())
        return carried;
    std::vector<double> check;
    for (std::size_t i = 0; i < m_outputFiles.size(); ++i) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        std::istringstream words(lines[i]);
        words.imbue(std::locale::classic());
        std::string tag;
        double base = 0;
        std::size_t n = 0;
        if (!(words >> tag >> base >> n) || tag == "-" || !fileTimeIntegrals(i, t, check) || n != check.size() ||
            n > 100000000 || !std::isfinite(base))
            continue;
        const bool mean = file.fmt()->timeType == MorOutputFormat::TT_MEAN;
        if (tag != (mean ? "MEAN" : "INTEGRAL"))
            continue;
        std::vector<double> v(n);
        bool ok = true;
        for (double & x : v) {
            std::string word;
            ok = ok && static_cast<bool>(words >> word);
            if (!ok)
                break;
            char * end = nullptr;
            x = std::strtod(word.c_str(), &end);
            ok = end != word.c_str() && *end == '\0' && std::isfinite(x);
        }
        std::string name;
        std::getline(words >> std::ws, name);
        if (!ok || name != file.name)
            continue;
        if (mean) {
            // the next mean covers the time since base: the part before the
            // restart point is taken off the integrals, which start again at 0
            MorOutputHistory & h = m_outputHistory[i];
            if (h.values.size() != n || !(base < t + 1e-6))
                continue;
            h.lastTime = base;
            for (std::size_t k = 0; k < n; ++k)
                h.values[k] = -v[k];
        }
        else
            m_integralStart[i] = v;
        carried[i] = true;
    }
    return carried;
}

bool MorvenaCvodeSolver::writesRecords(std::size_t i) const {
    const MORVENA::MorOutputFile & file = m_outputFiles[i];
    const MorOutputFormat & fmt = *file.fmt();
    if (file.grid() == nullptr || !MORVENA::MorOutputs::createsFile(fmt, m_init.balanceEquations))
        return false;
    const int q = fmt.quantity;
    if (fmt.type == MorOutputFormat::FIELD)
        return fmt.timeType == MorOutputFormat::TT_NONE && q >= 0 && q < MorOutputFormat::NUM_F;
    if (fmt.type != MorOutputFormat::FLUX || !fluxQuantityOn(m_init.balanceEquations, q))
        return false;
    return fmt.timeType == MorOutputFormat::TT_NONE ||
           (fmt.timeType == MorOutputFormat::TT_MEAN && FLUX_COLUMNS[q].mean) ||
           (fmt.timeType == MorOutputFormat::TT_INTEGRAL && FLUX_COLUMNS[q].integral);
}

void MorvenaCvodeSolver::checkResultFilesReachRestartPoint(
    const std::vector<std::pair<std::string, RecordCut>> & cuts, double t)
{
    for (std::size_t i = 0; i < m_outputFiles.size() && i < cuts.size(); ++i) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MorOutputFormat & fmt = *file.fmt();
        const RecordCut & cut = cuts[i].second;
        // an output that writes no record has nothing to reach
        if (!writesRecords(i))
            continue;
        const std::size_t count = fmt.type == MorOutputFormat::FLUX ? file.sides.size() : file.elements.size();
        const MORVENA::MorOutputGrid & grid = *file.grid();
        if (!cut.exists) {
            // Deviation: a result file missing in a continued run is created
            // again with a warning that says where its records start.
            const double next = gridTimeAfter(grid, t);
            ZBL::message(ZBL::FormatString("The result file '%1' is missing: it is created again, and its records "
                                           "start at %2 %3, the first output time after the restart point.\n")
                         .arg(cuts[i].first).arg(recordTime(fmt, count, next)).arg(fmt.timeUnit.name()),
                         ZBL::MSG_WARNING, CARRY_ID, -1);
            continue;
        }
        // the last output time of the file's grid up to the restart point;
        // flux files of values at the output time or means over the
        // interval have no record at the start of the simulation
        const bool atStart = !(fmt.type == MorOutputFormat::FLUX && fmt.timeType != MorOutputFormat::TT_INTEGRAL);
        double last = atStart ? 0.0 : -1.0;
        outputTimesUpTo(grid, t, [&last](double next) { last = next; });
        if (last < 0)
            continue;
        if (cut.kept > 0 && recordAtOrAfter(fmt, count, cut.lastKeptTime, last))
            continue;
        // Deviation: a file that ends before the restart point is refused
        // whatever it holds: also an empty one or one of its header alone
        // (a run writes a record there), and one whose record of that time
        // a failed write or a cut damaged; the run never goes on over the hole.
        const std::string what = "Start the run from the beginning (without -r), or remove the file.";
        if (cut.kept == 0)
            throw ZBL::Exception(ZBL::FormatString("The result file '%1' %2, a file that ends early: its grid has the "
                                                   "output time %3 %4 at or before the restart time %5 s of "
                                                   "'restart.txt'%6. %7")
                                 .arg(cuts[i].first).arg(cut.hasHeader ? "holds no record" : "is empty")
                                 .arg(recordTime(fmt, count, last)).arg(fmt.timeUnit.name()).arg(t)
                                 .arg(cut.damage.empty() ? std::string() : "; its " + cut.damage).arg(what), CARRY_ID);
        if (!cut.damage.empty())
            throw ZBL::Exception(ZBL::FormatString("The result file '%1' ends at %2 %3, before the output time %4 %3 "
                                                   "of its grid at or before the restart time %5 s of "
                                                   "'restart.txt': its %6. %7")
                                 .arg(cuts[i].first).arg(cut.lastKeptTime).arg(fmt.timeUnit.name())
                                 .arg(recordTime(fmt, count, last)).arg(t).arg(cut.damage).arg(what), CARRY_ID);
        throw ZBL::Exception(ZBL::FormatString("The result file '%1' ends at %2 %3, before the output time %4 %3 of "
                                               "its grid at or before the restart time %5 s of 'restart.txt': the "
                                               "restart point belongs to another run. Start the run from the "
                                               "beginning (without -r).")
                             .arg(cuts[i].first).arg(cut.lastKeptTime).arg(fmt.timeUnit.name())
                             .arg(recordTime(fmt, count, last)).arg(t), CARRY_ID);
    }
}

} // namespace MORVENA_SOLVER_LIB
