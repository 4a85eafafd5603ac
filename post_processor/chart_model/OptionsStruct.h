#ifndef POST_PROCESSOR_CHART_MODEL_OPTIONSSTRUCT_H
#define POST_PROCESSOR_CHART_MODEL_OPTIONSSTRUCT_H

#include <cstdint>
#include <istream>
#include <ostream>

namespace PLATFORM { class IniFileView; }

/*! The post-processor's options. The registry values (section "Options")
    carry the names of the fields; the window placement has none.

    Options block (71 bytes, little-endian): int32 version 6; AllowAll,
    CheckUpdate, DisableLiveUpdate (bytes); LiveUpdateTime,
    DisableLiveUpdateTime, CheckUpdateTime (int32); AskBeforePaste,
    AutoLink, HeightConstraint, AllowResize (bytes); windowTop, windowLeft,
    windowWidth, windowHeight (int32); ColorPaletteDlg, IntPaletteEntries
    (bytes); BeginPoint (low byte); StepSize, WaitingTime (int32); ASizing
    (low byte); AxisLabelsSize (int32); MarginTop, MarginBottom, MarginLeft,
    MarginRight (int32). Proportional is not part of it. */
struct OptionsStruct {
    bool            AllowAll = false;
    bool            CheckUpdate = false;
    bool            DisableLiveUpdate = false;
    std::int32_t    LiveUpdateTime = 1000;
    std::int32_t    DisableLiveUpdateTime = 10;
    std::int32_t    CheckUpdateTime = 1000;
    bool            AskBeforePaste = false;
    bool            AutoLink = true;
    bool            HeightConstraint = true;
    bool            AllowResize = false;
    bool            ColorPaletteDlg = false;
    bool            IntPaletteEntries = true;
    std::int32_t    windowTop = 100;
    std::int32_t    windowLeft = 100;
    std::int32_t    windowWidth = 200;
    std::int32_t    windowHeight = 300;
    std::int32_t    StepSize = 1;
    std::int32_t    WaitingTime = 200;
    std::int32_t    ASizing = 0;        ///< 0 automatic, 1 largest label, 2 fixed
    std::int32_t    AxisLabelsSize = 0;
    std::int32_t    BeginPoint = 0;     ///< 0 first, 1 last, 2 current chart
    std::int32_t    MarginTop = 4;
    std::int32_t    MarginBottom = 2;
    std::int32_t    MarginLeft = 1;
    std::int32_t    MarginRight = 1;
    bool            Proportional = false;

    void setDefaults() { *this = OptionsStruct(); }

    /*! Reads every value of section "Options", each with the field's
        current value as the default. */
    void readRegistry(const PLATFORM::IniFileView & ini);
    void writeRegistry(PLATFORM::IniFileView & ini) const;

    /*! Writes the options block; returns 71. */
    int write(std::ostream & stream) const;
    /*! Reads an options block of version 1 to 6 (fields an older block lacks,
        or a short stream does not deliver, keep their values); returns the
        bytes read. */
    int read(std::istream & stream);

    bool operator==(const OptionsStruct & other) const;
    bool operator!=(const OptionsStruct & other) const { return !(*this == other); }
};

#endif // POST_PROCESSOR_CHART_MODEL_OPTIONSSTRUCT_H
