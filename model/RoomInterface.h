#ifndef MODEL_ROOMINTERFACE_H
#define MODEL_ROOMINTERFACE_H

namespace MORVENA {

/*! The state of a room coupled to one face (left or right) of a
    construction.

    A caller that models the room provides one record per coupled face to
    the project (MorProject::roomInterfaceLeft/Right) and keeps it alive for
    the run; the calculation setup then puts a boundary condition of type
    ROOM on the outermost vertical sides of that face, which exchanges heat,
    vapour and pollutant with the room air through the transfer coefficients
    below. After every run step the solver hands back the area-weighted
    surface state of those sides and the resulting flow densities.

    Values in base SI units. Plain copyable value class.
*/
class RoomInterface {
public:
    // --- set by the caller (the room model), read by the solver ---
    bool    inactive = false;                   ///< True: the room exchanges nothing.
    double  roomTemperature = 293.15;           ///< Room air temperature, K.
    double  roomRelativeHumidity = 0.5;         ///< Room air relative humidity, 0..1.
    double  roomVOCDensity = 0;                 ///< Pollutant mass density of the room air, kg/m3.
    double  heatTransferCoefficient = 0;        ///< W/(m2 K).
    double  vapourTransferCoefficient = 0;      ///< s/m (kg/(m2 s Pa)).
    double  vocTransferCoefficient = 0;         ///< m/s.

    // --- written by the solver at the end of every run step ---
    double  meanSurfaceTemperature = 293.15;    ///< Area-weighted mean of the surface elements, K.
    double  meanSurfaceRelativeHumidity = 0.5;  ///< Area-weighted mean, 0..1.
    double  meanPollutantConcentration = 0;     ///< Area-weighted mean in the pore air, kg/m3.
    double  heatFlowDensity = 0;                ///< From the surface into the room, W/m2.
    double  vapourFlowDensity = 0;              ///< From the surface into the room, kg/(m2 s).

    /*! Takes the mean surface state and computes the flow densities from
        the surface into the room:
        heat (T_s - T_room) * heatTransferCoefficient, vapour
        (psat(T_s) phi_s - psat(T_room) phi_room) * vapourTransferCoefficient. */
    void setSurfaceState(double temperature, double relativeHumidity, double pollutantConcentration);
    /*! For an interface without surface sides: the surface takes the room
        air state and both flow densities are 0. */
    void setNoSurface();
};

} // namespace MORVENA

#endif // MODEL_ROOMINTERFACE_H
