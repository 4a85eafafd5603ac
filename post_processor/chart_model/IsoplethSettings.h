#ifndef POST_PROCESSOR_CHART_MODEL_ISOPLETHSETTINGS_H
#define POST_PROCESSOR_CHART_MODEL_ISOPLETHSETTINGS_H

#include <istream>
#include <ostream>
#include <vector>

/*! Which mould-germination isopleths an isopleth chart shows, per surface
    (rows 0 to 3) and isopleth kind (columns 0 to 5: 1, 2, 4, 8, 16 days and
    the limit for germination), and the time one output value stands for.

    Stream record (36 bytes, little-endian): int32 version 1, the 24 flags
    as bytes surface by surface, the time step as a double. */
class IsoplethSettings {
public:
    static const int SURFACES = 4;
    static const int KINDS = 6;

    IsoplethSettings();

    /*! Returns the bytes written (36). */
    int Write(std::ostream & stream) const;
    /*! Reads a record of version 0 or 1 and returns the bytes read. Any
        other version is not consumed: the position is set back, every
        curve is shown, the time step is 1.0, and the result is 0. */
    int Read(std::istream & stream);

    /*! The flag of surface 1 and \a kind. */
    bool IsShown(int kind) const;
    void SetShown(int surface, int kind, bool shown);
    double GetTimeStep() const { return m_timeStep; }
    void SetTimeStep(double step) { m_timeStep = step; }

    bool operator==(const IsoplethSettings & o) const { return m_shown == o.m_shown && m_timeStep == o.m_timeStep; }

private:
    std::vector<std::vector<bool>>  m_shown;
    double                          m_timeStep = 1.0;
};

#endif // POST_PROCESSOR_CHART_MODEL_ISOPLETHSETTINGS_H
