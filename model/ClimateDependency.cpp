#include "model/ClimateDependency.h"

#include "model/MorBoundaryCond.h"

namespace MORVENA {

std::vector<std::vector<std::set<ClimateDependency>>> climateDependencyTable;


ClimateDependency::ClimateDependency(MorClimateCond::condition_t q, const std::string & l) :
    quantity(q),
    label(l)
{
}


void initClimateDependencies() {
    typedef MorBoundaryCond B;
    typedef MorClimateCond C;

    climateDependencyTable.assign(B::NUM_BT, std::vector<std::set<ClimateDependency>>(B::NUM_BK));

    struct Entry {
        B::condition_t          type;
        B::kind_t               kind;
        C::condition_t          quantity;
        const char *            label;
    };
    static const Entry ENTRIES[] = {
        {B::HEATCOND, B::SURFVAL, C::TEMPER, "Temperature"},
        {B::HEATCOND, B::IMPFLUX, C::HEATFLUXDENS, "Heat Flux Density"},
        {B::HEATCOND, B::EXCHANGE, C::TEMPER, "Temperature"},
        {B::HEATCOND, B::EXCHANGE_VEL, C::TEMPER, "Temperature"},
        {B::HEATCOND, B::EXCHANGE_VEL, C::WINDVEL, "Wind Speed"},
        {B::HEATCOND, B::HEATPIPE, C::TEMPER, "Supply Temperature"},
        {B::HEATCOND, B::HEATPIPE, C::MASSFLUXDENS, "Mass Flux Density"},
        {B::HEATCOND, B::HEATPIPE, C::HEATFLOW, "Heat Flow"},

        {B::VAPDIFF, B::EXCHANGE, C::TEMPER, "Temperature"},
        {B::VAPDIFF, B::EXCHANGE, C::RELHUM, "Relative Humidity"},
        {B::VAPDIFF, B::EXCHANGE, C::VAPPRESS, "Vapor Pressure"},
        {B::VAPDIFF, B::EXCHANGE_VEL, C::TEMPER, "Temperature"},
        {B::VAPDIFF, B::EXCHANGE_VEL, C::RELHUM, "Relative Humidity"},
        {B::VAPDIFF, B::EXCHANGE_VEL, C::VAPPRESS, "Vapor Pressure"},
        {B::VAPDIFF, B::EXCHANGE_VEL, C::WINDVEL, "Wind Speed"},

        {B::RAIN, B::IMPFLUX, C::TEMPER, "Temperature"},
        {B::RAIN, B::IMPFLUX, C::RELHUM, "Relative Humidity"},
        {B::RAIN, B::IMPFLUX, C::NORRAIN, "Normal Rain"},
        {B::RAIN, B::STDRAIN, C::TEMPER, "Air Temperature"},
        {B::RAIN, B::STDRAIN, C::RELHUM, "Relative Humidity"},
        {B::RAIN, B::STDRAIN, C::HORRAIN, "Horizontal Rain"},
        {B::RAIN, B::STDRAIN, C::WINDDIR, "Wind Direction"},
        {B::RAIN, B::STDRAIN, C::WINDVEL, "Wind Speed"},

        {B::SHWRAD, B::IMPFLUX, C::SHWRAD, "Short Wave Rad"},
        {B::SHWRAD, B::SUNRADM, C::DIRRAD, "Direct Sun Rad"},
        {B::SHWRAD, B::SUNRADM, C::DIFRAD, "Diffuse Sun Rad"},
        {B::SHWRAD, B::SOLARCOLL, C::TEMPER, "Temperature"},
        {B::SHWRAD, B::SOLARCOLL, C::DIRRAD, "Direct Sun Rad"},
        {B::SHWRAD, B::SOLARCOLL, C::DIFRAD, "Diffuse Sun Rad"},

        {B::LOWRAD, B::IMPFLUX, C::LOWRAD, "Long Wave Rad"},
        {B::LOWRAD, B::LRADCOMP, C::SKYEMISS, "Sky Emission"},
        {B::LOWRAD, B::LRADCOMP, C::GRNDEMISS, "Ground Emission"},
        {B::LOWRAD, B::BOLTZMAN, C::TEMPER, "Air Temperature"},
        {B::LOWRAD, B::BOLTZMAN, C::RELHUM, "Relative Humidity"},
        {B::LOWRAD, B::BOLTZMAN, C::SKYTEMP, "Sky Temperature"},
        {B::LOWRAD, B::BOLTZMAN, C::CLOUDCOV, "Cloud Covering"},
        {B::LOWRAD, B::BOLTZMAN, C::GRNDTEMP, "Ground Temperature"},

        {B::WATCONTC, B::SURFVAL, C::TEMPER, "Water Temperature"},
        {B::WATCONTC, B::SURFVAL, C::PREHEAD, "Pressure Head"},
        {B::WATCONTC, B::IMPFLUX, C::TEMPER, "Water Temperature"},
        {B::WATCONTC, B::IMPFLUX, C::WATFLUXDENS, "Water Flux Density"},
        {B::WATCONTC, B::HYDROSTATIC, C::TEMPER, "Water Temperature"},
        {B::WATCONTC, B::HYDROSTATIC, C::PREHEAD, "Pressure Head"},

        {B::AIRPRESS, B::EXCHANGE, C::TEMPER, "Air Temperature"},
        {B::AIRPRESS, B::EXCHANGE, C::RELHUM, "Relative Humidity"},
        {B::AIRPRESS, B::EXCHANGE, C::GASPRESS, "Gas Pressure"},
        {B::AIRPRESS, B::EXCHANGE, C::VOCDENSG, "VOC Density in Air"},
        {B::AIRPRESS, B::FLOWCOEFF, C::TEMPER, "Air Temperature"},
        {B::AIRPRESS, B::FLOWCOEFF, C::RELHUM, "Relative Humidity"},
        {B::AIRPRESS, B::FLOWCOEFF, C::GASPRESS, "Gas Pressure"},
        {B::AIRPRESS, B::FLOWCOEFF, C::VOCDENSG, "VOC Density in Air"},

        {B::VOCDIFF, B::EXCHANGE, C::VOCDENSG, "VOC Density"},

        {B::SOLCONTC, B::SURFVAL, C::TEMPER, "Solution Temperature"},
        {B::SOLCONTC, B::SURFVAL, C::PREHEAD, "Pressure Head"},
        {B::SOLCONTC, B::IMPFLUX, C::TEMPER, "Solution Temperature"},
        {B::SOLCONTC, B::IMPFLUX, C::WATFLUXDENS, "Solution Flux Density"},
    };
    for (const Entry & e : ENTRIES)
        climateDependencyTable[e.type][e.kind].insert(ClimateDependency(e.quantity, e.label));
}

} // namespace MORVENA
