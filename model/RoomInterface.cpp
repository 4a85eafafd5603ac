#include "model/RoomInterface.h"

#include "base/Psat.h"

namespace MORVENA {

void RoomInterface::setSurfaceState(double temperature, double relativeHumidity, double pollutantConcentration) {
    meanSurfaceTemperature = temperature;
    meanSurfaceRelativeHumidity = relativeHumidity;
    meanPollutantConcentration = pollutantConcentration;
    heatFlowDensity = (temperature - roomTemperature) * heatTransferCoefficient;
    vapourFlowDensity = (ZBL::f_psat(temperature) * relativeHumidity
                         - ZBL::f_psat(roomTemperature) * roomRelativeHumidity) * vapourTransferCoefficient;
}


void RoomInterface::setNoSurface() {
    meanSurfaceTemperature = roomTemperature;
    meanSurfaceRelativeHumidity = roomRelativeHumidity;
    meanPollutantConcentration = roomVOCDensity;
    heatFlowDensity = 0;
    vapourFlowDensity = 0;
}

} // namespace MORVENA
