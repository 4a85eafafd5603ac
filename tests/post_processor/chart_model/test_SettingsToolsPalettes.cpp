// Settings and options, counted texts, GUI tools, progress wrapper and palettes.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ValueText.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/ColorPaletteReadError.h"
#include "post_processor/chart_model/CountedText.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_model/StringReadError.h"
#include "post_processor/data/BinaryBuffer.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TempFolder.h"

using test_support::errorText;
using test_support::hexBytes;
using test_support::le32;

// --- options block and settings ------------------------------------------------

TEST(OptionsStruct, DefaultBlockIsThe71BytesOfVersion6AndRoundTrips) {
    // The 71 bytes are the version (4), three single bytes, three ints (12), four single bytes,
    // four ints (16), three single bytes, two ints (8), one single byte and five ints (20). No
    // padding lies between them, so inserting, widening or reordering a field changes the expected
    // text below.
    OptionsStruct options;
    std::ostringstream out;
    EXPECT_EQ(71, options.write(out));
    EXPECT_EQ("06 00 00 00 00 00 00 E8 03 00 00 0A 00 00 00 E8 03 00 00 00 01 01 00 "
              "64 00 00 00 64 00 00 00 C8 00 00 00 2C 01 00 00 00 01 00 01 00 00 00 "
              "C8 00 00 00 00 00 00 00 00 04 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00",
              hexBytes(out.str()));

    // The three changed fields are stored in different places and widths: BeginPoint is one byte,
    // MarginRight an int and AutoLink a flag. A read that slips by a byte would therefore not give
    // back an equal block.
    OptionsStruct changed;
    changed.BeginPoint = 2;
    changed.AutoLink = false;
    changed.MarginRight = 17;
    std::ostringstream first;
    changed.write(first);
    OptionsStruct read;
    std::istringstream in(first.str());
    EXPECT_EQ(71, read.read(in));
    // Proportional is made equal by hand before the comparison, so this check says nothing about
    // whether the block carries it. The settings test further down covers that field.
    read.Proportional = changed.Proportional;
    EXPECT_EQ(changed, read);
    std::ostringstream second;
    read.write(second);
    EXPECT_EQ(first.str(), second.str());
}

// The version at the start decides how far read() goes. It takes the fields that version knows and
// does not touch the later ones, so a caller must fill the object with sensible values before
// reading an old block. StepSize shows it: it is set to 9, the block ends after 38 bytes, and 9 is
// still there afterwards.
TEST(OptionsStruct, OlderBlocksLeaveTheFieldsTheyLack) {
    // Version 1: version, 3 flags, 3 ints, 3 flags, 4 ints = 38 bytes.
    std::string block = le32(1) + std::string("\x01\x01\x00", 3) + le32(500) + le32(20) + le32(700) +
                        std::string("\x01\x00\x00", 3) + le32(11) + le32(12) + le32(13) + le32(14);
    ASSERT_EQ(38u, block.size());
    OptionsStruct options;
    options.AllowResize = true;
    options.StepSize = 9;
    options.MarginTop = 33;
    std::istringstream in(block);
    EXPECT_EQ(38, options.read(in));
    EXPECT_TRUE(options.AllowAll);
    EXPECT_EQ(700, options.CheckUpdateTime);
    EXPECT_TRUE(options.AskBeforePaste);
    EXPECT_FALSE(options.AutoLink);
    EXPECT_EQ(14, options.windowHeight);
    EXPECT_TRUE(options.AllowResize);         // not in version 1
    EXPECT_TRUE(options.IntPaletteEntries);
    EXPECT_EQ(9, options.StepSize);
    EXPECT_EQ(200, options.WaitingTime);
    EXPECT_EQ(33, options.MarginTop);

    // A stored byte above 127 reads back negative.
    OptionsStruct source;
    std::ostringstream out;
    source.write(out);
    std::string bytes = out.str();
    // Offset 41 is 4 for the version + 3 + 12 + 4 + 16 + 2 single bytes. The stored byte is
    // widened with its sign, so 80 hex becomes -128 and not 128. A new field in front of
    // BeginPoint would move this index.
    bytes[41] = static_cast<char>(0x80);    // BeginPoint
    OptionsStruct target;
    std::istringstream again(bytes);
    target.read(again);
    EXPECT_EQ(-128, target.BeginPoint);
}

TEST(KurvexGlobals, RemembersTheFolderOfAFile) {
    // The instance is shared by the whole process, so the folder set here is still set for tests
    // that run after this one.
    single::KurvexGlobals * globals = single::KurvexGlobals::instance();
    EXPECT_EQ("1.4.0", globals->version());
    globals->setLastDataDirectory(ZBL::Path("/d/res/a.out"));
    EXPECT_EQ("/d/res", globals->lastDataDirectory().str());
    // An empty path has no folder to offer and must not wipe the one remembered before.
    globals->setLastDataDirectory(ZBL::Path());
    EXPECT_EQ("/d/res", globals->lastDataDirectory().str());
    EXPECT_EQ("Software\\ZBL\\Kurvex", kurvexRegistryKey());
}

TEST(KurvexGlobals, OptionsAndFontsKeepMissingValuesAndRoundTripThroughTheStore) {
    test_support::TempFolder folder;
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), folder.str());
    PLATFORM::IniFileView ini(store);
    OptionsStruct written;
    written.LiveUpdateTime = 4321;
    written.Proportional = true;
    written.writeRegistry(ini);
    // Deleting one value gives a section as a program without StepSize would leave it. The two
    // values still stored must replace the defaults of the fresh object, while StepSize keeps the
    // 77 put in before reading.
    store.deleteValue("Options", "StepSize");
    OptionsStruct read;
    read.StepSize = 77;
    read.readRegistry(ini);
    EXPECT_EQ(4321, read.LiveUpdateTime);
    EXPECT_TRUE(read.Proportional);
    EXPECT_EQ(77, read.StepSize);

    // An empty "ChartFonts" section gives five bold black Arial 14 fonts.
    CChartFonts fonts;
    fonts.ReadRegistry(ini);
    for (const TeeFontWrapper & font : fonts.fonts) {
        EXPECT_EQ("Arial", font.name);
        EXPECT_EQ(14, font.size);
        EXPECT_EQ(0u, font.color);
        EXPECT_TRUE(font.bold);
        EXPECT_FALSE(font.italic);
    }
    fonts.fonts[CChartFonts::AxisLabel].color = PLATFORM::clRed;
    fonts.WriteRegistry(ini);
    // Colours are stored by name where they have one, and the value name is the font's name
    // followed by the property: AxisLabel + Color, ExtraCharacter + StrikeOut. Renaming a font
    // entry would cut users off from their saved values.
    EXPECT_EQ("clRed", store.readString("ChartFonts", "AxisLabelColor"));
    EXPECT_TRUE(store.valueExists("ChartFonts", "ExtraCharacterStrikeOut"));
}

// Settings written at shutdown are read back by a fresh process: the test
// runs this executable twice with XDG_CONFIG_HOME pointing at a fresh folder.
TEST(KurvexGlobals, SettingsWrittenAtShutdownReadBackInAFreshProcess) {
    // The variable tells the process which part it plays. The run started by the test runner does
    // not have it and acts as the parent; the two child runs get "write" and "read". Separate
    // processes are needed because the globals live as long as the process, so a read in the same
    // one could find the values still in memory.
    const char * step = std::getenv("KX_SETTINGS_STEP");
    if (step != nullptr) {
        single::KurvexGlobals * globals = single::KurvexGlobals::instance();
        if (std::string(step) == "write") {
            globals->options().WaitingTime = 1234;
            globals->options().AutoLink = false;
            globals->chartFonts().fonts[CChartFonts::Legend].name = "Courier";
            globals->writeSettings();
        }
        else {
            globals->readSettings();
            EXPECT_EQ(1234, globals->options().WaitingTime);
            EXPECT_FALSE(globals->options().AutoLink);
            EXPECT_EQ("Courier", globals->chartFonts().fonts[CChartFonts::Legend].name);
        }
        // A child has to stop here. If it went on it would start children of its own, each doing
        // the same again.
        return;
    }
    test_support::TempFolder folder;
    const std::string self = "/proc/self/exe";
    // The buffer is zeroed and readlink gets one byte less than its size, because readlink does
    // not write a terminator. The text therefore ends properly even when the path is cut.
    char exe[4096] = {};
    // The link has to be resolved here. Passed on as it stands, it would be looked up inside the
    // shell that std::system starts and would name the shell instead of this test program.
    const ssize_t n = ::readlink(self.c_str(), exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    // Both children share the fresh folder as their configuration home, which keeps the settings
    // of the person running the tests out of reach. The filter limits a child to this one test.
    const std::string base = "XDG_CONFIG_HOME='" + folder.str() + "' " + std::string(exe) +
                             " --gtest_filter=KurvexGlobals.SettingsWrittenAtShutdownReadBackInAFreshProcess";
    // A failed check makes a child's exit code nonzero, and that is how its result reaches the
    // parent; its output is thrown away. The write step uses ASSERT since a read without written
    // settings would prove nothing.
    ASSERT_EQ(0, std::system(("KX_SETTINGS_STEP=write " + base + " > /dev/null").c_str()));
    EXPECT_FALSE(folder.entries().empty());
    EXPECT_EQ(0, std::system(("KX_SETTINGS_STEP=read " + base + " > /dev/null").c_str()));
}

// --- counted texts ------------------------------------------------------------------

TEST(CountedText, IsAnsiOnDiskAndUtf8InMemory) {
    std::ostringstream out;
    // The result leaves out the four count bytes: 5 is returned while nine bytes reach the stream,
    // namely the count, four characters and a closing zero. The count itself is 4, as it leaves
    // out the zero and is taken after conversion, when the two UTF-8 bytes of the umlaut have
    // become the single byte E4.
    EXPECT_EQ(5, writeAnsiString("K\xC3\xA4se", out));     // "Käse"
    EXPECT_EQ("04 00 00 00 4B E4 73 65 00", hexBytes(out.str()));
    std::ostringstream euro;
    writeAnsiString("a\xE2\x82\xAC\xE2\x88\x9E", euro);  // "a€∞": ∞ is not in the code page
    // The euro sign shrinks from three bytes to the single byte 80, and the character without a
    // place in the code page becomes a question mark (3F). It still takes one byte, so the count
    // is 3. Such a text does not come back unchanged.
    EXPECT_EQ("03 00 00 00 61 80 3F 00", hexBytes(euro.str()));
    std::istringstream in(out.str());
    EXPECT_EQ("K\xC3\xA4se", readAnsiString(in));
}

TEST(CountedText, LengthsAndCountsAtTheirLimits) {
    // 1000 is the longest text accepted. The word "rest" behind it shows that the read takes the
    // count, the text and the closing zero, 4 + 1001 bytes, and leaves the stream at the next
    // record.
    const std::string full = le32(1000) + std::string(1000, 'x') + std::string(1, '\0');
    std::istringstream in(full + "rest");
    EXPECT_EQ(std::string(1000, 'x'), readAnsiString(in));
    EXPECT_EQ(4 + 1001, static_cast<int>(in.tellg()));
    // 1100 bytes follow the count, more than 1001 needs, so it is the range check that refuses the
    // text and not a lack of data. The negative count must be caught before it is used as an
    // unsigned size.
    for (std::int32_t bad : { 1001, -1 }) {
        std::istringstream s(le32(bad) + std::string(1100, 'x'));
        EXPECT_EQ("Wrong stringsize", errorText([&] { readAnsiString(s); })) << bad;
    }
    // A length beyond the bytes left is refused before anything is read.
    std::istringstream shortText(le32(50) + "abc");
    EXPECT_THROW(readAnsiString(shortText), StringReadError);

    std::ostringstream list;
    writeStrings(std::vector<std::string>(100, "t"), list);
    std::vector<std::string> texts { "old" };
    std::istringstream hundred(list.str());
    // The list handed in is replaced, not extended: "old" is gone and exactly 100 texts remain.
    EXPECT_EQ(100, readStrings(texts, hundred));
    EXPECT_EQ(100u, texts.size());
    // Only the count in front is exchanged, from 100 to 101. The refusal comes right after these
    // four bytes, but the target list has been emptied by then, so a caller cannot count on its
    // old texts after this error.
    std::istringstream tooMany(le32(101) + list.str().substr(4));
    EXPECT_EQ("Too much strings", errorText([&] { readStrings(texts, tooMany); }));
    EXPECT_EQ(4, static_cast<int>(tooMany.tellg()));    // no text read
    EXPECT_TRUE(texts.empty());
}

// --- tools ------------------------------------------------------------------------------

TEST(GuiTools, SeriesColorsNumberTextsAndWords) {
    // The numbers sit on both sides of each border. Series 24 still has a colour of its own, 25
    // and 49 are black, and from 50 up to the tested 1000 one grey is used.
    struct { unsigned n; int r, g, b; } colours[] = {
        { 0, 0, 0, 0 }, { 1, 255, 0, 0 }, { 9, 255, 165, 0 }, { 24, 216, 191, 216 }, { 25, 0, 0, 0 },
        { 49, 0, 0, 0 }, { 50, 112, 128, 144 }, { 1000, 112, 128, 144 } };
    for (const auto & c : colours)
        EXPECT_EQ(PLATFORM::rgbColor(c.r, c.g, c.b), seriesColor(c.n)) << c.n;

    // The program's one number text of tables holds the rules of these windows.
    struct { double x; bool trim; const char * text; } numbers[] = {
        { 1234.5, true, "1234.5" }, { 0.05, true, "0.05" }, { 2.0, true, "2" }, { 0.0, true, " 0" },
        { 0.0, false, "0" }, { 0.0000001, true, "1E-7" }, { 1.5, true, "1.5" } };
    // Zero is the odd case: with trim it keeps a blank in front, without trim it does not. Small
    // values change to an exponent without padding, as in 1E-7.
    for (const auto & n : numbers)
        EXPECT_EQ(n.text, PLATFORM::formatValue(n.x, n.trim)) << n.x;

    struct { const char * in; const char * word; const char * rest; } words[] = {
        { "  a  b c ", "a", "b c" }, { "single", "single", "" }, { "   ", "", "" }, { "", "", "" },
        { "\tx\ty", "x", "y" } };
    // splitFirstWord cuts the word out of the text it is given, so calling it again yields the
    // next one. Blanks and tabs around the word and at the end go too, while the blank inside "b
    // c" stays. An empty word means that nothing is left.
    for (const auto & w : words) {
        std::string text = w.in;
        EXPECT_EQ(w.word, splitFirstWord(text)) << w.in;
        EXPECT_EQ(w.rest, text) << w.in;
    }

    // Both corners belong to the rectangle: (30, 40) is inside and (31, 40) is the first point
    // outside.
    EXPECT_TRUE(pointInRect(10, 20, { 10, 20, 30, 40 }));
    EXPECT_TRUE(pointInRect(30, 40, { 10, 20, 30, 40 }));
    EXPECT_FALSE(pointInRect(31, 40, { 10, 20, 30, 40 }));
}

TEST(GuiTools, FolderOfPathAndResourceTexts) {
    test_support::TempFolder folder;
    const std::string file = folder.write("data.out", "x");
    // The parent folder is given only for the file that exists. The missing one comes back as the
    // whole path, so the caller cannot take the result for an existing folder without asking.
    EXPECT_EQ(folder.str(), folderOfPath(ZBL::Path(file)).str());
    EXPECT_EQ(folder.str() + "/missing.out", folderOfPath(ZBL::Path(folder.str() + "/missing.out")).str());
    EXPECT_EQ("", folderOfPath(ZBL::Path()).str());

    std::ostringstream target;
    // The message is appended to what the caller already has in the text, which is why it starts
    // with a prefix here and is cleared before the next call.
    std::string error = "before: ";
    EXPECT_FALSE(loadResourceText(target, ":/kurvex", "Kurvex", "NoSuchPalette", error));
    EXPECT_EQ(0u, error.find("before: Cannot find Ressource in: Kurvex\nbecause: "));
    // A file of the file system is no resource.
    error.clear();
    EXPECT_FALSE(loadResourceText(target, "", "Kurvex", file, error));
    EXPECT_EQ(0u, error.find("Cannot find Ressource in: Kurvex"));
    EXPECT_TRUE(target.str().empty());
}

TEST(GuiTools, MessageBoxesGoThroughTheInstalledBoxes) {
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    // Answers are used up in the order of the calls. messageDialog takes the first one although it
    // returns nothing, so leaving it out would shift the other two.
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrNo);
    boxes.answer(PLATFORM::mrCancel);
    messageDialog("Error", "Cannot save file !", mtError);
    EXPECT_EQ(PLATFORM::mrNo, yesNoDialog("Confirmation", "Replace?", mtConfirmation));
    EXPECT_EQ(PLATFORM::mrCancel, yesNoCancelDialog("Confirmation", "Save?", mtConfirmation));
    // A box that cannot be shown answers 0.
    EXPECT_EQ(0, yesNoDialog("Confirmation", "Unscripted", mtConfirmation));
    // The services hold a pointer to a local object, so it has to be taken back before the test
    // returns. It stands ahead of the ASSERT below because a failing ASSERT leaves the function at
    // once.
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
    // Four calls but three answers: the unscripted box is recorded as well.
    ASSERT_EQ(4u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    EXPECT_EQ(PLATFORM::mbOK, boxes.calls[0].buttons);
    EXPECT_EQ(PLATFORM::mbYes | PLATFORM::mbNo, boxes.calls[1].buttons);
    EXPECT_EQ(PLATFORM::mbYes | PLATFORM::mbNo | PLATFORM::mbCancel, boxes.calls[2].buttons);
    EXPECT_EQ("Save?", boxes.calls[2].text);
}

TEST(ProgressBarWrap, AQuietWrapperNeverShowsItsWindow) {
    ProgressBarWrap quiet(true, "Reading");
    quiet.SetText("Reading file", true, 40.0);
    quiet.SetPosition(75.9);
    // Quiet only keeps the window hidden. Caption and position are still followed, with the
    // position cut to a whole number, 75.9 to 75.
    EXPECT_FALSE(quiet.window().isVisible());
    EXPECT_EQ("Reading file", quiet.window().caption());
    EXPECT_EQ(75, quiet.window().position());

    ProgressBarWrap shown(false, "Writing");
    shown.SetText("Writing chart", true, 12.7);
    EXPECT_TRUE(shown.window().isVisible());
    EXPECT_EQ(12, shown.window().position());
    // Setting quiet hides the window even when the new value is false. The next position or text
    // brings it back, as the following call shows.
    shown.SetQuiet(false);
    EXPECT_FALSE(shown.window().isVisible());
    shown.SetPosition(50);
    EXPECT_TRUE(shown.window().isVisible());
    shown.Hide();
    EXPECT_FALSE(shown.window().isVisible());
}

// --- palettes -------------------------------------------------------------------------

namespace {

ColorPalette threeEntries() {
    return { { 10.0, 0x0000FF }, { 20.0, 0x00FF00 }, { 30.0, 0xFF0000 } };
}

// The count n and the real number of entries are separate so that a block can lie about its
// length. Each entry takes 12 bytes, a double and an int; the first has the value 1 and colour 0,
// the second 2 and 1.
std::string block(std::int32_t n, std::size_t entries) {
    std::string b = le32(n);
    for (std::size_t i = 0; i < entries; ++i) {
        binary_buffer::appendDouble(b, static_cast<double>(i + 1));
        binary_buffer::appendInt32(b, static_cast<std::int32_t>(i));
    }
    return b;
}

} // namespace

TEST(Palettes, AThreeEntryFileIs40BytesAndRoundTrips) {
    test_support::TempFolder folder;
    const ZBL::Path path(folder.file("three.pal"));
    ASSERT_TRUE(writePaletteFile(threeEntries(), path));
    const std::string bytes = test_support::readFile(path.str());
    EXPECT_EQ("03 00 00 00 00 00 00 00 00 00 24 40 FF 00 00 00 00 00 00 00 00 00 34 40 00 FF 00 00 "
              "00 00 00 00 00 00 3E 40 00 00 FF 00",
              hexBytes(bytes));
    ColorPalette read;
    ASSERT_TRUE(readPaletteFile(read, path));
    EXPECT_EQ(threeEntries(), read);
    ASSERT_TRUE(writePaletteFile(read, path));
    EXPECT_EQ(bytes, test_support::readFile(path.str()));

    // Damaged files are refused and the palette stays as it was.
    const std::string damaged[] = { block(1000000, 3), block(3, 2), block(3, 4), block(1, 1), block(-5, 0), "" };
    // The contents are a count far beyond the data, one entry too few, one too many, a palette too
    // short, a negative count and an empty file. The fourth entry behind a count of 3 shows that
    // the file must end exactly where the count says.
    for (const std::string & content : damaged) {
        test_support::writeFile(path.str(), content);
        EXPECT_FALSE(readPaletteFile(read, path)) << hexBytes(content.substr(0, 4));
        EXPECT_EQ(threeEntries(), read);
    }
    EXPECT_FALSE(readPaletteFile(read, ZBL::Path(folder.file("missing.pal"))));
    EXPECT_FALSE(writePaletteFile(read, ZBL::Path(folder.file("no/such/folder/x.pal"))));
}

TEST(Palettes, BlockCountsAtTheirLimits) {
    // Accepted counts run from 2 to 10000, both included. A count of 5 with three entries passes
    // that range check and fails only when the data runs out; the palette must survive this late
    // failure as well.
    struct { std::int32_t n; std::size_t entries; const char * error; } cases[] = {
        { 1, 1, "Less then 2 palette entries" }, { 10001, 10001, "More then 10000 palette entries" },
        { -1, 0, "Less then 2 palette entries" }, { 2, 2, nullptr }, { 10000, 10000, nullptr },
        { 5, 3, "Palette block ends early" } };
    for (const auto & c : cases) {
        ColorPalette palette = threeEntries();
        std::istringstream in(block(c.n, c.entries));
        if (c.error == nullptr) {
            // Four bytes of count and 12 for each entry: 28 for the smallest block and 120004 for
            // the largest.
            EXPECT_EQ(4 + 12 * c.n, readPaletteBlock(palette, in));
            EXPECT_EQ(static_cast<std::size_t>(c.n), palette.size());
        }
        else {
            EXPECT_EQ(c.error, errorText([&] { readPaletteBlock(palette, in); })) << c.n;
            EXPECT_EQ(threeEntries(), palette);
        }
    }
    EXPECT_THROW({ ColorPalette p; std::istringstream in(block(1, 1)); readPaletteBlock(p, in); }, std::logic_error);
    std::ostringstream out;
    EXPECT_EQ(40, writePaletteBlock(threeEntries(), out));
}

// Ends typed near the largest double with opposite signs: their distance
// overflows, yet every spread value and the axis step stay finite and ordered.
TEST(Palettes, SpreadsBetweenEndsWhoseDistanceOverflows) {
    const double big = std::numeric_limits<double>::max();
    const struct {
        const char * name;
        double       minimum, maximum;
    } cases[] = {
        {"1e308", -1e308, 1e308},
        {"largest double", -big, big},
        {"uneven", -1e308, 0.9 * big},
    };
    for (const auto & c : cases) {
        ColorPalette spread(20), calculated(20);
        distributePaletteValues(spread, c.minimum, c.maximum);
        calculatePaletteValues(calculated, c.minimum, c.maximum);
        // Starting the comparison at the minimum makes the first entry lie strictly above it. The
        // last one must hit the maximum exactly, not just nearly, or values at the upper end would
        // fall outside the palette.
        for (const ColorPalette * p : {&spread, &calculated}) {
            double previous = c.minimum;
            for (const PaletteEntry & e : *p) {
                EXPECT_TRUE(std::isfinite(e.upToValue)) << c.name;
                EXPECT_GT(e.upToValue, previous) << c.name;
                previous = e.upToValue;
            }
            EXPECT_EQ(c.maximum, p->back().upToValue) << c.name;
        }
        // the middle entry lies half way (within rounding of the ends)
        EXPECT_NEAR(c.minimum / 2 + c.maximum / 2, spread[9].upToValue, 1e-12 * c.maximum) << c.name;

        double lo = c.minimum, hi = c.maximum;
        const double increment = CAxisInformation::NiceIncrement(lo, hi, true);
        EXPECT_TRUE(std::isfinite(increment)) << c.name;
        EXPECT_GT(increment, 0.0) << c.name;
        // Each end is divided by the step before subtracting. Written as (hi - lo) / increment,
        // the difference would already be infinite, for instance 2e308 for the first case.
        EXPECT_LT(hi / increment - lo / increment, 12.0) << c.name << ": about eleven steps over the span";
    }
}

TEST(Palettes, ValuesCopiesAndRanges) {
    ColorPalette twenty(20);
    // This function steps in round numbers and does not stop at the maximum: twenty entries over 0
    // to 100 run from 10 to 200. Over 12.3 to 18 the step is 0.5, the first value is 12.5, the
    // next round one above the minimum, and ten entries end at 17.
    calculatePaletteValues(twenty, 0, 100);
    for (std::size_t i = 0; i < twenty.size(); ++i)
        EXPECT_NEAR(10.0 * static_cast<double>(i + 1), twenty[i].upToValue, 1e-9);
    ColorPalette ten(10);
    calculatePaletteValues(ten, 12.3, 18);
    for (std::size_t i = 0; i < ten.size(); ++i)
        EXPECT_NEAR(12.5 + 0.5 * static_cast<double>(i), ten[i].upToValue, 1e-9);
    ColorPalette empty;
    // An empty palette is given 20 entries first, whereas a range without width leaves the palette
    // alone.
    calculatePaletteValues(empty, 0, 100);
    EXPECT_EQ(20u, empty.size());
    ColorPalette unchanged = threeEntries();
    calculatePaletteValues(unchanged, 5, 5);
    EXPECT_EQ(threeEntries(), unchanged);

    ColorPalette four(4);
    // In contrast to the round steps above, the range is divided evenly and entry i gets (i + 1) /
    // 4 of it, so the last one is the maximum itself.
    distributePaletteValues(four, 0, 1);
    EXPECT_EQ((std::vector<double> { 0.25, 0.5, 0.75, 1.0 }),
              (std::vector<double> { four[0].upToValue, four[1].upToValue, four[2].upToValue, four[3].upToValue }));

    ColorPalette five { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } };
    // Mode 2 keeps the target's length and values and takes over the colours. When the source runs
    // out, its last colour fills the rest, here entries four and five.
    copyPalette(threeEntries(), five, 2);
    EXPECT_EQ((ColorPalette { { 1, 0x0000FF }, { 2, 0x00FF00 }, { 3, 0xFF0000 }, { 4, 0xFF0000 }, { 5, 0xFF0000 } }),
              five);
    ColorPalette two { { 1, 1 }, { 2, 2 } };
    copyPalette(threeEntries(), two, 2);        // shorter target: values too
    EXPECT_EQ((ColorPalette { { 10, 0x0000FF }, { 20, 0x00FF00 } }), two);
    ColorPalette none;
    copyPalette(threeEntries(), none, 2);       // empty target: as mode 0
    EXPECT_EQ((ColorPalette { { 0, 0x0000FF }, { 0, 0x00FF00 }, { 0, 0xFF0000 } }), none);
    ColorPalette all { { 7, 7 } };
    copyPalette(threeEntries(), all, 1);
    EXPECT_EQ(threeEntries(), all);

    double lo = -1, hi = -1;
    // The low end is not the first entry's value: an entry holds the upper border of its colour,
    // so the range starts below it, at 0 for a first value of 10. The high end is the last entry's
    // value.
    paletteRange(threeEntries(), lo, hi);
    EXPECT_EQ(0.0, lo);
    EXPECT_EQ(30.0, hi);
    paletteRange(ColorPalette { { 1, 1 } }, lo, hi);
    EXPECT_EQ(0.0, lo);
}
