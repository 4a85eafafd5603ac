/*
 * Moves one set of options between memory and two stores, named values in an ini section and a
 * fixed binary block, and compares two sets. Both registry directions go through one table of
 * names and fields, so an entry added there is read and written alike. The binary pair has no such
 * table: write and read spell out the same field order separately and have to be changed together.
 * The stores differ in content: the window placement goes only into the block and Proportional
 * only into the registry, while equality looks at both.
 */
#include "post_processor/chart_model/OptionsStruct.h"

#include <tuple>

#include "platform/gui/IniFileView.h"
#include "post_processor/chart_model/FieldReader.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

namespace {

const char * const SECTION = "Options";

} // namespace

namespace {

/*! Calls \a integer and \a boolean with the name and field of every
    registry value, in the order the settings keep them. */
template <class Options, class IntegerF, class BoolF>
void forEachRegistryValue(Options & o, IntegerF integer, BoolF boolean) {
    // Options is deduced as const OptionsStruct when writeRegistry calls, so one table serves both
    // directions: the reading callbacks take each field by reference and assign to it, the writing
    // ones take a copy.
    integer("LiveUpdateTime", o.LiveUpdateTime);
    integer("DisableLiveUpdateTime", o.DisableLiveUpdateTime);
    integer("CheckUpdateTime", o.CheckUpdateTime);
    boolean("AllowAll", o.AllowAll);
    boolean("CheckUpdate", o.CheckUpdate);
    boolean("DisableLiveUpdate", o.DisableLiveUpdate);
    boolean("AskBeforePaste", o.AskBeforePaste);
    boolean("AutoLink", o.AutoLink);
    boolean("HeightConstraint", o.HeightConstraint);
    boolean("AllowResize", o.AllowResize);
    boolean("ColorPaletteDlg", o.ColorPaletteDlg);
    boolean("IntPaletteEntries", o.IntPaletteEntries);
    integer("BeginPoint", o.BeginPoint);
    integer("StepSize", o.StepSize);
    integer("WaitingTime", o.WaitingTime);
    integer("ASizing", o.ASizing);
    integer("AxisLabelsSize", o.AxisLabelsSize);
    integer("MarginTop", o.MarginTop);
    integer("MarginBottom", o.MarginBottom);
    integer("MarginLeft", o.MarginLeft);
    integer("MarginRight", o.MarginRight);
    boolean("Proportional", o.Proportional);
}

} // namespace

void OptionsStruct::readRegistry(const PLATFORM::IniFileView & ini) {
    forEachRegistryValue(
        *this, [&](const char * name, std::int32_t & v) { v = ini.ReadInteger(SECTION, name, v); },
        [&](const char * name, bool & v) { v = ini.ReadBool(SECTION, name, v); });
}

void OptionsStruct::writeRegistry(PLATFORM::IniFileView & ini) const {
    forEachRegistryValue(
        *this, [&](const char * name, std::int32_t v) { ini.WriteInteger(SECTION, name, v); },
        [&](const char * name, bool v) { ini.WriteBool(SECTION, name, v); });
}

int OptionsStruct::write(std::ostream & s) const {
    writeInt32(s, 6);
    for (bool b : { AllowAll, CheckUpdate, DisableLiveUpdate })
        writeByte(s, b);
    for (std::int32_t v : { LiveUpdateTime, DisableLiveUpdateTime, CheckUpdateTime })
        writeInt32(s, v);
    for (bool b : { AskBeforePaste, AutoLink, HeightConstraint, AllowResize })
        writeByte(s, b);
    for (std::int32_t v : { windowTop, windowLeft, windowWidth, windowHeight })
        writeInt32(s, v);
    writeByte(s, ColorPaletteDlg);
    writeByte(s, IntPaletteEntries);
    // Only the low byte is kept: 256 is written as 0 and -1 as 255; read takes the field back with
    // signedByte.
    writeByte(s, static_cast<unsigned char>(BeginPoint & 0xFF));
    writeInt32(s, StepSize);
    writeInt32(s, WaitingTime);
    writeByte(s, static_cast<unsigned char>(ASizing & 0xFF));
    writeInt32(s, AxisLabelsSize);
    for (std::int32_t v : { MarginTop, MarginBottom, MarginLeft, MarginRight })
        writeInt32(s, v);
    // The fixed sum of the layout, 4 + 3 + 12 + 4 + 16 + 2 + 1 + 8 + 1 + 4 + 16, not a count taken
    // from the stream; a new field changes it.
    return 71;
}

int OptionsStruct::read(std::istream & stream) {
    FieldReader r(stream);
    std::int32_t v = 0;
    r.int32(v);
    // Without a version the layout is unknown, so no field is touched.
    if (r.failed())
        return 0;
    r.flag(AllowAll);
    r.flag(CheckUpdate);
    r.flag(DisableLiveUpdate);
    r.int32(LiveUpdateTime);
    r.int32(DisableLiveUpdateTime);
    r.int32(CheckUpdateTime);
    r.flag(AskBeforePaste);
    r.flag(AutoLink);
    r.flag(HeightConstraint);
    // This flag sits in the middle of the block, so taking it from a version 1 block would shift
    // every later field by one byte. A version 1 block is 38 bytes long, a version 4 block 50.
    if (v > 1)
        r.flag(AllowResize);
    r.int32(windowTop);
    r.int32(windowLeft);
    r.int32(windowWidth);
    r.int32(windowHeight);
    if (v > 2) {
        r.flag(ColorPaletteDlg);
        r.flag(IntPaletteEntries);
    }
    if (v > 3) {
        r.signedByte(BeginPoint);
        r.int32(StepSize);
        r.int32(WaitingTime);
    }
    if (v > 4) {
        r.signedByte(ASizing);
        r.int32(AxisLabelsSize);
    }
    // A version above 6 passes this test too: its first 71 bytes are read as version 6 and
    // anything after them stays in the stream.
    if (v > 5) {
        r.int32(MarginTop);
        r.int32(MarginBottom);
        r.int32(MarginLeft);
        r.int32(MarginRight);
    }
    return r.bytes();
}

bool OptionsStruct::operator==(const OptionsStruct & o) const {
    // Ties references, so nothing is copied; a field left out of this list would not count as a
    // difference.
    auto tie = [](const OptionsStruct & x) {
        return std::tie(x.AllowAll, x.CheckUpdate, x.DisableLiveUpdate, x.LiveUpdateTime, x.DisableLiveUpdateTime,
                        x.CheckUpdateTime, x.AskBeforePaste, x.AutoLink, x.HeightConstraint, x.AllowResize,
                        x.ColorPaletteDlg, x.IntPaletteEntries, x.windowTop, x.windowLeft, x.windowWidth,
                        x.windowHeight, x.StepSize, x.WaitingTime, x.ASizing, x.AxisLabelsSize, x.BeginPoint,
                        x.MarginTop, x.MarginBottom, x.MarginLeft, x.MarginRight, x.Proportional);
    };
    return tie(*this) == tie(o);
}
