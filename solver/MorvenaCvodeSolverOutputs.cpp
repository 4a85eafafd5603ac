// Solver object: output records at output times.

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

/*! Whether the balance equations \a be give the flux quantity \a q: the
    others are not written (false for an index out of range). */
bool fluxBalanceOn(const std::bitset<MORVENA::MorInit::NUM_BE> & be, int q) {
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

void MorvenaCvodeSolver::checkMeanFluxOutputsCoverSides() const {
    // Deviation: the time mean of a flux output over no side (its
    // assignments give the location ELEMENT only) could not be written and
    // stopped the run at its first output time; it is refused at the start.
    for (const MORVENA::MorOutputFile & file : m_outputFiles) {
        const MorOutputFormat * fmt = file.fmt();
        if (fmt == nullptr || fmt->type != MorOutputFormat::FLUX || fmt->timeType != MorOutputFormat::TT_MEAN ||
            !file.sides.empty() || fmt->quantity < 0 || fmt->quantity >= MorOutputFormat::NUM_FX ||
            !FLUX_COLUMNS[fmt->quantity].mean || !fluxBalanceOn(m_init.balanceEquations, fmt->quantity))
            continue;
        throw ZBL::Exception(ZBL::FormatString("Output file '%1' (time mean of the flux output format '%2') covers no "
                                               "side: its assignments give no side location (LEFT, RIGHT, TOP or "
                                               "BOTTOM) of an element, so it has no value to write. Assign it with "
                                               "the sides whose flux it shall give, or remove it.")
                             .arg(file.name).arg(fmt->name), "[MorvenaCvodeSolver::init]");
    }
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
                if (!fluxBalanceOn(be, q))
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
                if (!fluxBalanceOn(be, q))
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
                if (!fluxBalanceOn(be, q))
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

/*! The unit of the last digit that the values of a record, as a file
    holds them, show: a text record shows the digits of its precision (the
    fewest that give each value back), a binary record every digit. */
double lastDigitUnit(const std::vector<double> & values) {
    double largest = 0;
    int digits = 1;
    for (double v : values) {
        largest = std::max(largest, std::fabs(v));
        char text[64];
        int p = 1;
        for (; p < 17; ++p) {
            std::snprintf(text, sizeof(text), "%.*g", p, v);
            if (std::strtod(text, nullptr) == v)
                break;
        }
        digits = std::max(digits, p);
    }
    if (!(largest > 0))
        return 0;
    return std::pow(10.0, std::floor(std::log10(largest)) - digits + 1);
}

/*! Whether the output file of the stream at \a it is written (a file
    that could not be opened has none), \a it stepped on to the next. */
bool nextStreamWritten(ZBL::ptr_list<std::ofstream>::const_iterator & it,
                       const ZBL::ptr_list<std::ofstream> & streams) {
    if (it == streams.end())
        return true;
    const bool written = *it != nullptr;
    ++it;
    return written;
}

} // namespace

bool MorvenaCvodeSolver::restartOutputsNeeded(double t) const {
    if (t <= 0)
        return false;       // nothing is carried from the start of the simulation
    ZBL::ptr_list<std::ofstream>::const_iterator streamIt = m_outputStreams.begin();
    for (std::size_t i = 0; i < m_outputFiles.size(); ++i) {
        const bool written = nextStreamWritten(streamIt, m_outputStreams);
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MorOutputFormat & fmt = *file.fmt();
        if (!written || fmt.type != MorOutputFormat::FLUX)
            continue;
        // a mean that wrote its record at t carries nothing (the next one
        // starts there), an integral due at t is its record
        if (fmt.timeType == MorOutputFormat::TT_MEAN && i < m_outputHistory.size() &&
            !(std::fabs(m_outputHistory[i].lastTime - t) < 1e-6))
            return true;
        if (fmt.timeType == MorOutputFormat::TT_INTEGRAL && !(gridIndex(file) < m_gridDue.size() &&
                                                             m_gridDue[gridIndex(file)]))
            return true;
    }
    return false;
}

bool MorvenaCvodeSolver::readRestartOutputs(const char * name, double & time, std::string & run,
                                            std::vector<std::string> & lines) const
{
    lines.clear();
    std::ifstream in((m_outputDir / name).absolutePath().str().c_str(), std::ios::binary);
    if (!in)
        return false;
    // one line per output file: far below this size
    const std::size_t limit = std::size_t(1) << 30;
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit)
            return false;
    }
    // the last line: "RUN <run> CHECK <check of everything before it>"
    if (text.empty() || text.back() != '\n')
        return false;
    const std::size_t lastStart = text.rfind('\n', text.size() - 2);
    if (lastStart == std::string::npos)
        return false;
    std::istringstream last(text.substr(lastStart + 1));
    std::string runTag, checkTag, check, rest;
    if (!(last >> runTag >> run >> checkTag >> check) || (last >> rest) || runTag != "RUN" || checkTag != "CHECK" ||
        check != contentCheck(text.data(), text.data() + lastStart + 1))
        return false;
    std::istringstream body(text.substr(0, lastStart + 1));
    std::string line;
    std::getline(body, line);
    std::vector<double> first;
    ZBL::string2vector(line, first);
    if (first.size() != 1 || !std::isfinite(first.front()))
        return false;
    time = first.front();
    while (std::getline(body, line))
        lines.push_back(line);
    return true;
}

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
    if (!fluxBalanceOn(m_init.balanceEquations, q) || c.table == FluxColumn::AIR)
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
        const bool written = nextStreamWritten(streamIt, m_outputStreams);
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
    // whose run wrote it, and the check of what it holds
    const std::string check = contentCheck(text.data(), text.data() + text.size());
    text += "RUN ";
    text += m_runId;
    text += " CHECK ";
    text += check;
    text += '\n';
    return any;
}

std::vector<bool> MorvenaCvodeSolver::carryOutputsAcrossRestart(double t) {
    std::vector<bool> carried(m_outputFiles.size(), false);
    // A file cut or altered (its check fails), or of a run not known (no
    // "restart_run.txt"), is not taken: each output it would carry is
    // warned of as without it.
    std::vector<std::string> lines;
    for (const char * name : {"restart_outputs.txt", "restart_outputs.txt.backup"}) {
        double time = 0;
        std::string run;
        if (!readRestartOutputs(name, time, run, lines) || m_runId.empty() || run != m_runId ||
            std::fabs(time - t) > 1e-6) {
            lines.clear();
            continue;       // of another restart point
        }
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
    if (fmt.type != MorOutputFormat::FLUX || !fluxBalanceOn(m_init.balanceEquations, q))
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
        // grids changed since the restart point was written: the records up
        // to it are those of the grids before, whose last time is not known
        if (m_restartSeal.present && m_restartSeal.grids != m_gridsFingerprint && last <= m_recordsSince + 1e-3)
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
        // a restart file that names this run is its own: the records are missing
        if (m_restartSeal.present && m_restartSeal.checkHolds && !m_runId.empty() && m_restartSeal.run == m_runId)
            throw ZBL::Exception(ZBL::FormatString("The result file '%1' ends at %2 %3, before the output time %4 %3 "
                                                   "of its grid at or before the restart time %5 s of 'restart.txt', "
                                                   "which this run wrote: its records from there on are missing "
                                                   "(deleted or cut?). %6")
                                 .arg(cuts[i].first).arg(cut.lastKeptTime).arg(fmt.timeUnit.name())
                                 .arg(recordTime(fmt, count, last)).arg(t).arg(what), CARRY_ID);
        throw ZBL::Exception(ZBL::FormatString("The result file '%1' ends at %2 %3, before the output time %4 %3 of "
                                               "its grid at or before the restart time %5 s of 'restart.txt': the "
                                               "restart point belongs to another run. Start the run from the "
                                               "beginning (without -r).")
                             .arg(cuts[i].first).arg(cut.lastKeptTime).arg(fmt.timeUnit.name())
                             .arg(recordTime(fmt, count, last)).arg(t), CARRY_ID);
    }
}

std::vector<std::pair<std::string, RecordCut>> MorvenaCvodeSolver::checkResultFilesOfCompleteRun() {
    const std::vector<std::pair<std::string, RecordCut>> cuts = recordsAfterRestartPoint();
    // the restart point at the end is this run's own (its records missing
    // at the end are then refused as missing)
    takeRunIdentity(cuts);
    checkRestartSeal();
    // every output that gets a file writes it with its header at the start
    // of a run; one skipped (a quantity of a balance the project does not
    // solve) has none
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const std::pair<std::string, RecordCut> & cut = cuts[i];
        if (!MORVENA::MorOutputs::createsFile(*m_outputFiles[i].fmt(), m_init.balanceEquations))
            continue;
        if (!cut.second.exists || !cut.second.hasHeader)
            throw ZBL::Exception(ZBL::FormatString("The run is complete, but its result file '%1' is missing or "
                                                   "empty; a continued run does not write it again. Start the run "
                                                   "from the beginning (without -r).").arg(cut.first), CARRY_ID);
    }
    checkResultFilesReachRestartPoint(cuts, m_duration);
    return cuts;
}

bool MorvenaCvodeSolver::checkRestartStateGivesItsRecords(const std::vector<std::pair<std::string, RecordCut>> & cuts) {
    // Deviation: a restart file copied from another project of the same
    // construction whose restart time lies at the end of this run's records
    // (both runs went as far, say, before their duration was extended) got
    // through every other check. The records of the restart time hold the
    // state the restart file holds: the energy and moisture densities, and
    // the temperatures and relative humidities its state gives (evaluated by
    // the start checks), must be those of the records, within the digits of
    // the file and of the restart file (and 1e-5 of the record's largest
    // value: two runs whose states differ by less went the same way).
    // Where the decomposition limited an element's moisture (to 0 or to its
    // upper limit) the restart file holds the limited moisture, the record
    // the temperature of the moisture before: there, and in a salt
    // calculation, only the densities are compared.
    const bool H = m_init.balanceEquations[MORVENA::MorInit::BE_ENERGY];
    const bool M = m_init.balanceEquations[MORVENA::MorInit::BE_MOISTURE];
    auto limited = [this, M](const MORVENA::MorElement * el) {
        const MORVENA::MaterialDescription * mat = el->material;
        if (mat == nullptr)
            return true;
        if (!M)
            return false;
        const double wv = m_wv[static_cast<std::size_t>(el->number)];
        const double top = ZBL::DENSITY_WATER * (((mat->m_identification.flags & MM::MaterialIdentification::AIR) != 0
                                                      ? 1.0
                                                      : mat->m_paraStorage[MM::Material::MP_THETA_EFF].value) +
                                                 m_overfillingMargin);
        return !(wv > 0) || wv >= top * (1 - 1e-12);
    };
    std::vector<double> state, held;
    bool compared = false;
    for (std::size_t i = 0; i < m_outputFiles.size() && i < cuts.size(); ++i) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MorOutputFormat & fmt = *file.fmt();
        const RecordCut & cut = cuts[i].second;
        if (!cut.lastKeptAtRestart || fmt.type != MorOutputFormat::FIELD || fmt.timeType != MorOutputFormat::TT_NONE ||
            file.elements.empty())
            continue;
        const bool decomposed = fmt.quantity == MorOutputFormat::F_TEMPER || fmt.quantity == MorOutputFormat::F_RELHUM;
        // the salt decompositions correct the water and the temperature
        // they take without the state knowing it
        if (decomposed && (m_combination & BE_S) != 0)
            continue;
        const std::vector<double> * values = fmt.quantity == MorOutputFormat::F_TEMPER && H  ? &m_T
                                           : fmt.quantity == MorOutputFormat::F_ENERGY && H  ? &m_U
                                           : fmt.quantity == MorOutputFormat::F_MOISTURE && M ? &m_wv
                                           : fmt.quantity == MorOutputFormat::F_RELHUM && M   ? &m_rh
                                                                                              : nullptr;
        if (values == nullptr)
            continue;
        state.clear();
        held.clear();
        if (fmt.spaceType == MorOutputFormat::ST_MEAN || fmt.spaceType == MorOutputFormat::ST_INTEGRAL) {
            if (cut.lastKept.size() != 1 ||
                std::any_of(file.elements.begin(), file.elements.end(),
                            [&](const MORVENA::MorElement * el) { return el->material == nullptr ||
                                                                         (decomposed && limited(el)); }))
                continue;
            state.push_back(fmt.spaceType == MorOutputFormat::ST_MEAN
                                ? MORVENA::elementMean(*values, file.elements.begin(), file.elements.end())
                                : MORVENA::elementIntegral(*values, file.elements.begin(), file.elements.end()));
            held.push_back(cut.lastKept.front());
        }
        else {
            if (cut.lastKept.size() != file.elements.size())
                continue;
            for (std::size_t k = 0; k < file.elements.size(); ++k) {
                const MORVENA::MorElement * el = file.elements[k];
                if (el->material == nullptr || (decomposed && limited(el)))
                    continue;
                state.push_back((*values)[static_cast<std::size_t>(el->number)]);
                held.push_back(cut.lastKept[k]);
            }
        }
        if (state.empty())
            continue;
        compared = true;
        // what the digits of the restart file (0.01 J/m3, 1e-8 kg/m3) change,
        // in the base unit: an air cell (some 1,200 J/(m3 K)) gets some 4e-6 K
        const double floor = fmt.quantity == MorOutputFormat::F_ENERGY     ? 0.02
                           : fmt.quantity == MorOutputFormat::F_MOISTURE ? 2e-8
                           : fmt.quantity == MorOutputFormat::F_TEMPER   ? 2e-5
                                                                         : 2e-6;
        state.push_back(0);
        state.push_back(floor);
        convertToOutputUnit(file, state);
        const double floorInUnit = std::fabs(state.back() - state[state.size() - 2]);
        state.resize(state.size() - 2);
        double largest = 0;
        for (double v : held)
            largest = std::max(largest, std::fabs(v));
        const double tolerance = 2 * lastDigitUnit(held) + 1e-5 * largest + floorInUnit;
        for (std::size_t k = 0; k < state.size(); ++k) {
            if (std::fabs(state[k] - held[k]) <= tolerance)
                continue;
            double t = 0;
            restartPointTime(t);
            auto digits = [](double v) {
                char text[64];
                std::snprintf(text, sizeof(text), "%.10g", v);
                return std::string(text);
            };
            throw ZBL::Exception(ZBL::FormatString("The restart file '%1' is not of these results: its state at "
                                                   "%2 s gives the value %3 %4 in the "
                                                   "result file '%5', whose record of that time holds %6 (restart "
                                                   "files copied from another project, or the materials changed "
                                                   "since?). Start the run from the beginning (without -r).")
                                 .arg((m_outputDir / "restart.txt").absolutePath().str()).arg(digits(t))
                                 .arg(digits(state[k])).arg(fmt.valueUnit.name())
                                 .arg(cuts[i].first)
                                 .arg(digits(held[k])), CARRY_ID);
        }
    }
    return compared;
}

} // namespace MORVENA_SOLVER_LIB
