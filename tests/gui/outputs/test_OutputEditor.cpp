// The output editor: the models of the wizard, the options and the file,
// format and grid dialogs without widgets; the dialogs offscreen (OK writes,
// Cancel leaves); the undo steps of removed and edited output files on the
// one-dimensional example; the post-processor bridge with fake windows.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "gui/commands/AssignmentsListModel.h"
#include "gui/common/KurvexHandler.h"
#include "gui/common/MorConfig.h"
#include "gui/common/NewOutputFileRules.h"
#include "gui/main_window/MorFormTable.h"
#include "gui/commands/MorGlobals.h"
#include "gui/outputs/OutputFileModel.h"
#include "gui/outputs/OutputFormatModel.h"
#include "gui/outputs/OutputGridModel.h"
#include "gui/outputs/OutputOptionsModel.h"
#include "gui/outputs/OutputWizardModel.h"
#include "gui/common/SimServices.h"
#include "gui/outputs/TMorOutputFileEditForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "gui/outputs/TMorOutputOptionsForm.h"
#include "gui/outputs/TMorOutputWizardForm.h"
#include "gui/commands/UndoChangeOutput.h"
#include "gui/commands/UndoListEntryActions.h"
#include "gui/commands/UndoRemoveOutput.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/Tfrm_ComboList.h"
#include "platform/gui/Tfrm_pathSelection.h"
#include "tests/gui/ConstructionFixture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

typedef MorOutputFormat F;

// The defaults describe a plain value per element without time treatment, so a test that cares
// about type and quantity alone can leave out the last two arguments.
MorOutputFormat format(const std::string & name, int type, int quantity, int space = F::ST_SINGLE,
                       int time = F::TT_NONE) {
    return MorOutputFormat(name, type, quantity, space, time);
}

// Format and grid are referred to by name, and nothing here checks that they exist. Several tests
// use this on purpose to build files whose format or grid is not in the project.
MorOutputFile file(const std::string & name, const std::string & formatName, const std::string & gridName) {
    MorOutputFile f;
    f.name = name;
    f.formatName = formatName;
    f.gridName = gridName;
    return f;
}

} // namespace

// --- grid dialog: table texts and reading ------------------------------------------------

TEST(OutputGridModel, NewGridAndIntervalCount) {
    OutputGridModel m;
    // A grid without intervals is loaded as one interval of duration 0 and step 1 h. A duration of
    // 0 means that the interval has no end, so its start is the only time known.
    m.load(MorOutputGrid());
    ASSERT_EQ(1u, m.intervalCount());
    EXPECT_EQ("0", m.durationCell(0));
    EXPECT_EQ("1 h", m.stepCell(0));
    EXPECT_EQ(std::vector<std::string>{ "0" }, m.startTexts());

    // Since only the last interval may be endless, growing gives the former last one a duration of
    // 1 d and puts the 0 on the new last one. The starts are the running sums of the durations
    // before them: 0, 1 d, 2 d.
    m.setIntervalCount(3);
    EXPECT_EQ("1 d", m.durationCell(0));
    EXPECT_EQ("1 d", m.durationCell(1));
    EXPECT_EQ("0", m.durationCell(2));
    EXPECT_EQ("1 h", m.stepCell(2));
    EXPECT_EQ((std::vector<std::string>{ "0", "1 d", "2 d" }), m.startTexts());
    // The durations need a variable of their own because parse() writes the texts back in its own
    // form.
    std::vector<std::string> durations = { m.durationCell(0), m.durationCell(1), m.durationCell(2) };
    std::vector<std::string> outputs;
    OutputGridModel::ParseError error;
    ASSERT_TRUE(m.parse(durations, { "1 h", "1 h", "1 h" }, outputs, error));
    // 1 d divided by 1 h gives 24 outputs; the endless last interval has no count and shows
    // dashes.
    EXPECT_EQ((std::vector<std::string>{ "24", "24", "---" }), outputs);

    m.setIntervalCount(0);      // ignored
    EXPECT_EQ(3u, m.intervalCount());
    // Shrinking has to shorten durations and steps together, since parse() and the table pair them
    // by index.
    m.setIntervalCount(2);
    EXPECT_EQ(2u, m.intervalCount());
    EXPECT_EQ(2u, m.steps.size());
}

TEST(OutputGridModel, ReadingCells) {
    // The column is the index of the interval, counted from 0. The row is 1 for a duration and 2
    // for a step, one more than the row in the dialog's table: the dialog test below finds the
    // cursor in table row 0 after a duration error. In the case with "x" in the second interval
    // the expected place is therefore column 1, row 1.
    struct Case {
        std::vector<std::string> durations, steps;
        int column, row;
        const char * message;
    } cases[] = {
        { { "10" }, { "1 h" }, 0, 1, "Parameter expected  (e.g. \"10 d\"!)" },
        { { "10 m" }, { "1 h" }, 0, 1, "This is not a known time unit!" },
        { { "10 furlongs" }, { "1 h" }, 0, 1, "Unknown unit!" },
        { { "1 d" }, { "0 h" }, 0, 2, "Output time step can't be zero!" },
        { { "1 d" }, { "-1 h" }, 0, 2, "Output time step can't be zero!" },
        { { "-2 d" }, { "1 h" }, 0, 1, "Output interval duration can't be negative!" },
        { { "1 d" }, { "2" }, 0, 2, "Parameter expected  (e.g. \"1 h\"!)" },
        { { "1 d" }, { "2 kg" }, 0, 2, "This is not a known time unit!" },
        { { "0", "1 d", "0" }, { "1 h", "1 h", "1 h" }, 0, 1,
          "Only the last output interval may have an infinite length!" },
        { { "1 d", "x", "0" }, { "1 h", "1 h", "1 h" }, 1, 1, "Parameter expected  (e.g. \"10 d\"!)" },
        // numbers the stream reads but that are no time in seconds
        { { "1e308 d" }, { "1 h" }, 0, 1, "Parameter expected  (e.g. \"10 d\"!)" },
        { { "1 d" }, { "1e308 a" }, 0, 2, "Parameter expected  (e.g. \"1 h\"!)" },
        { { "nan d" }, { "1 h" }, 0, 1, "Parameter expected  (e.g. \"10 d\"!)" },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.message);
        // A new model for each case keeps an earlier failed reading from influencing the next one.
        OutputGridModel m;
        m.load(MorOutputGrid());
        // The number of intervals must match the number of texts before parse() is called; each
        // case gives as many steps as durations.
        m.setIntervalCount(static_cast<int>(c.durations.size()));
        std::vector<std::string> durations = c.durations, outputs;
        OutputGridModel::ParseError error;
        EXPECT_FALSE(m.parse(durations, c.steps, outputs, error));
        EXPECT_EQ(c.column, error.column);
        EXPECT_EQ(c.row, error.row);
        EXPECT_EQ(c.message, error.message);
    }

    // outputs are the whole steps of a duration; values keep their units
    OutputGridModel m;
    m.load(MorOutputGrid());
    m.setIntervalCount(3);
    std::vector<std::string> durations = { "10 d", "1.5 h", "0 h" }, outputs;
    OutputGridModel::ParseError error;
    // 10 d in steps of 1 h are 240 outputs. 1.5 h are 90 min, which hold 4.5 steps of 20 min, so 4
    // is expected.
    ASSERT_TRUE(m.parse(durations, { "1 h", "20 min", "30 s" }, outputs, error));
    EXPECT_EQ((std::vector<std::string>{ "240", "4", "---" }), outputs);
    // A zero duration comes back as "0 d" whatever unit was typed, while the other texts keep the
    // user's unit.
    EXPECT_EQ((std::vector<std::string>{ "10 d", "1.5 h", "0 d" }), durations);
    // The value is held in seconds, 10 * 86400, and the unit the user typed is kept beside it for
    // display.
    EXPECT_DOUBLE_EQ(864000, m.durations[0].value);
    EXPECT_EQ("min", m.steps[1].IO_unit.name());
    // The third start is the sum of the first two durations, 10 d and 1.5 h, split into days,
    // hours and minutes.
    EXPECT_EQ((std::vector<std::string>{ "0", "10 d", "10 d   1 h  30 min" }), m.startTexts());

    // a count beyond 64 bits is written as the number it is, not wrapped round to a negative one
    durations = { "1 a", "1e30 a", "0 h" };
    // One year counts as 365 days, so 8760 h divided by a step of 1e-300 h gives 8.76e303 outputs.
    // That is far beyond any integer type, so the count has to stay a floating-point number up to
    // its text.
    ASSERT_TRUE(m.parse(durations, { "1e-300 h", "1 s", "1 h" }, outputs, error));
    EXPECT_DOUBLE_EQ(365 * 24 * 1e300, std::stod(outputs[0]));
    EXPECT_DOUBLE_EQ(1e30 * 365 * 86400, std::stod(outputs[1]));
    const std::vector<std::string> starts = m.startTexts();
    EXPECT_EQ("365 d", starts[1]);
    // The last start is 1e30 years plus one year, written in days. The text must still end with
    // the unit, which the next check looks for.
    EXPECT_DOUBLE_EQ(1e30 * 365 + 365, std::stod(starts[2]));
    EXPECT_EQ(" d", starts[2].substr(starts[2].size() - 2));
}

TEST(OutputGridModel, DurationTextsAndNames) {
    // 90061 s are 86400 + 3600 + 60 + 1. Parts after the first are padded to a common width, hence
    // three blanks before a one-digit number and two before "30" in the next case.
    EXPECT_EQ("1 d   1 h   1 min   1 s", OutputGridModel::durationText(90061));
    EXPECT_EQ("1 h  30 min", OutputGridModel::durationText(5400));
    // Parts that are zero are left out, so zero seconds give an empty text. startTexts() therefore
    // has to supply the "0" of the first interval in another way.
    EXPECT_EQ("", OutputGridModel::durationText(0));
    EXPECT_EQ("365 d", OutputGridModel::durationText(365 * 86400.0));

    OutputGridModel m;
    MorOutputGrid g;
    g.durations = { ZBL::Parameter("", 1, "d"), ZBL::Parameter("", 0.5, "s") , ZBL::Parameter("", 0, "d") };
    g.stepSizes = { ZBL::Parameter("", 1, "h"), ZBL::Parameter("", 0.1, "s"), ZBL::Parameter("", 1, "h") };
    m.load(g);
    // The third interval starts at 1 d and half a second, and the fraction of a second does not
    // appear in the text.
    EXPECT_EQ((std::vector<std::string>{ "0", "1 d", "1 d" }), m.startTexts());

    bool info = false;
    const std::vector<std::string> names = { "hourly", "daily" };
    // The arguments are the typed name, the name the grid has now and the names in the project.
    // The typed name is trimmed first, so blanks count as no name and " daily " collides with
    // "daily".
    EXPECT_EQ("Every output grid needs a unique identification name!", OutputGridModel::nameRefusal("  ", "", names, info));
    EXPECT_EQ("An output grid with the name 'daily' does exist already. Please choose another name for this output "
              "grid!",
              OutputGridModel::nameRefusal(" daily ", "hourly", names, info));
    // The duplicate name sets the flag for a mere information; the grid dialog test sees the
    // matching caption "Morvena Info" for the same mistake.
    EXPECT_TRUE(info);
    // A grid may keep its own name, although that name is in the list.
    EXPECT_EQ("", OutputGridModel::nameRefusal("hourly", "hourly", names, info));
}

// --- format dialog: quantities, units and checks -----------------------------------------

TEST(OutputFormatModel, QuantitiesAndTimeTypes) {
    // Four more quantities appear when the argument is true. F_SALT then stands at index 21 and
    // not at the end, so positions in the list cannot be used as quantity numbers without going
    // through the list.
    EXPECT_EQ(44u, OutputFormatModel::fieldQuantities(false).size());
    const std::vector<int> withSalt = OutputFormatModel::fieldQuantities(true);
    ASSERT_EQ(48u, withSalt.size());
    EXPECT_EQ(F::F_SALT, withSalt[21]);
    EXPECT_EQ(F::F_SATDEGREE, withSalt[6]);
    EXPECT_EQ(F::F_AIRFLOWENTHALPY_OUT, withSalt.back());
    const std::vector<std::string> texts = OutputFormatModel::quantityTexts(F::FIELD, withSalt);
    EXPECT_EQ("Temperature", texts[0]);
    EXPECT_EQ("Dew point temerature of the element", texts[11]);
    const std::vector<int> fluxes = OutputFormatModel::fluxQuantities();
    ASSERT_EQ(16u, fluxes.size());
    // Texts come out in the order of the quantities passed in. The format dialog test depends on
    // this when it picks entry 1 of the combo box and expects the total moisture flux.
    EXPECT_EQ("Total moisture flux", OutputFormatModel::quantityTexts(F::FLUX, fluxes)[1]);
    EXPECT_EQ(F::FX_WATENTH, fluxes[3]);

    // A field offers a mean over time just when the second argument is true, whereas a flux has
    // three time types even without it.
    EXPECT_EQ(std::vector<int>{ F::TT_NONE }, OutputFormatModel::timeTypes(F::FIELD, false));
    EXPECT_EQ((std::vector<int>{ F::TT_NONE, F::TT_MEAN }), OutputFormatModel::timeTypes(F::FIELD, true));
    EXPECT_EQ(3u, OutputFormatModel::timeTypes(F::FLUX, false).size());
}

TEST(OutputFormatModel, ValueUnitDerivation) {
    // Each integration takes its part out of the unit. A moisture flux becomes kg/m2 when
    // integrated over time, kg/s over space and kg over both. For fields, integration over space
    // turns a density into an amount, such as kg for moisture. Where that makes no sense, as for a
    // temperature, the unit stays as it was and resetSpace asks the caller to go back to single
    // values.
    const struct {
        int type, quantity, space, time;
        const char * unit;
        bool resetSpace, resetTime;
    } cases[] = {
        { F::FIELD, F::F_TEMPER, F::ST_SINGLE, F::TT_NONE, "C", false, false },
        { F::FIELD, F::F_TEMPER, F::ST_INTEGRAL, F::TT_NONE, "C", true, false },
        { F::FIELD, F::F_HEATSOURCE, F::ST_INTEGRAL, F::TT_NONE, "J/s", false, false },
        { F::FIELD, F::F_MOISTURE, F::ST_INTEGRAL, F::TT_NONE, "kg", false, false },
        { F::FIELD, F::F_THETAL, F::ST_INTEGRAL, F::TT_NONE, "m3", false, false },
        { F::FIELD, F::F_SALTMOLAL, F::ST_INTEGRAL, F::TT_NONE, "mol/kg", true, false },
        { F::FIELD, F::F_CONVECTIVE_AIR_FLOW, F::ST_INTEGRAL, F::TT_NONE, "m3/m2s", true, false },
        { F::FLUX, F::FX_MOISTFLUX, F::ST_SINGLE, F::TT_INTEGRAL, "kg/m2", false, false },
        { F::FLUX, F::FX_MOISTFLUX, F::ST_INTEGRAL, F::TT_INTEGRAL, "kg", false, false },
        { F::FLUX, F::FX_MOISTFLUX, F::ST_INTEGRAL, F::TT_NONE, "kg/s", false, false },
        { F::FLUX, F::FX_HEATFLUX, F::ST_INTEGRAL, F::TT_INTEGRAL, "J", false, false },
        { F::FLUX, F::FX_HEATFLUX, F::ST_SINGLE, F::TT_INTEGRAL, "J/m2", false, false },
        { F::FLUX, F::FX_VOCFLUX, F::ST_INTEGRAL, F::TT_INTEGRAL, "mg", false, false },
        { F::FLUX, F::FX_SHWRAD, F::ST_MEAN, F::TT_MEAN, "W/m2", false, false },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.quantity));
        const OutputFormatModel::DerivedUnit d = OutputFormatModel::valueUnit(c.type, c.quantity, c.space, c.time);
        EXPECT_EQ(c.unit, d.unit);
        EXPECT_EQ(c.resetSpace, d.resetSpace);
        EXPECT_EQ(c.resetTime, d.resetTime);
        // The information text comes exactly with resetSpace, so the dialog can show it and reset
        // its combo box in the same step.
        EXPECT_EQ(c.resetSpace ? "Space integration is not allowed for this output quantity." : "", d.info);
    }
    // There are sixteen flux quantities, and the number 16 is not one of them; it throws instead
    // of yielding an empty unit.
    EXPECT_THROW(OutputFormatModel::valueUnit(F::FLUX, 16, 0, 0), std::runtime_error);
}

TEST(OutputFormatModel, ChecksOnOk) {
    const std::vector<std::string> names = { "New output format", "T" };
    // The name is checked before the layout, and the width before the precision, so the first
    // mistake decides message and focus: with width -1 and precision -2 the width is reported.
    // Without layout the two numbers are not looked at, and 5 with 6 passes. The focus may name an
    // edit although the message is empty, so the message alone tells whether the entry was
    // refused.
    const struct {
        const char * name;
        const char * current;
        bool layout;
        const char * width;
        const char * precision;
        const char * message;
        const char * focus;
    } cases[] = {
        { " ", "", true, "12", "9", "Every output format needs a unique identification name!", "nameEdit" },
        { "New output format", "", true, "12", "9",
          "An output format with the name 'New output format' does exist already. Please choose another name for "
          "this output format!", "nameEdit" },
        { "T", "T", true, "5", "5", "", "" },
        { "T", "T", true, "5", "6", "Precision cannot be larger than field width.", "EditPrecision" },
        { "T", "T", false, "5", "6", "", "nameEdit" },
        { "T", "T", true, "x", "6", "Invalid integer value for field width.", "EditFieldWidth" },
        { "T", "T", true, "-1", "-2", "Field width must be a positive number.", "EditFieldWidth" },
        { "T", "T", true, "0", "0", "", "" },
        { "T", "T", true, "8", "1.5", "Invalid integer value for number precision.", "EditPrecision" },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.message);
        std::string focus;
        EXPECT_EQ(c.message, OutputFormatModel::refusal(c.name, c.current, names, c.layout, c.width, c.precision, focus));
        EXPECT_EQ(c.focus, focus);
    }
    // The entry in the dialog's list and the stored constant are converted by two functions; going
    // there and back must give the same constant for each number format.
    for (int nf : { F::NF_FIXED, F::NF_SCIENTIFIC, F::NF_DEFAULT })
        EXPECT_EQ(nf, OutputFormatModel::numberFormatOfEntry(OutputFormatModel::numberFormatEntry(nf)));
}

// --- file dialog: name rule, checks and references ---------------------------------------

TEST(OutputFileModel, BothDialogsThatNameAnOutputFileTakeOnlyNamesTheProjectReaderReadsBack) {
    // The output file dialog and the create-and-assign dialog of the
    // construction view: a name they take is written into the project as it
    // is, so it must be one that reading the project takes again.
    MorProject p;
    // One format and one grid make entry 1 valid in both lists, so that the name is the only thing
    // that can be refused.
    p.outputs.formats = { format("T", F::FIELD, F::F_TEMPER) };
    p.outputs.grids.push_back(test_support::outputGrid("h", { 1 }));
    // Sends the name through the reader of output file definitions and takes a ZBL::Exception as
    // its refusal. The reader is the measure here, so the test follows if its rule for names
    // changes.
    const auto readsBack = [](const std::string & name) {
        MorOutputFile read;
        try {
            read.read("NAME = " + name + "\nOUTPUT_GRID = h\nOUTPUT_FORMAT = T\n");
        }
        catch (const ZBL::Exception &) {
            return false;
        }
        return true;
    };
    const std::string folder = "must not name a folder. Please enter a plain filename!";
    for (const char * name : { "../../evil.out", "sub/a.out", "sub\\a.out", "/tmp/a.out", "C:a.out", "..", ".",
                               "plain.out", "with blank.out" }) {
        SCOPED_TRACE(name);
        bool focusGrid = false;
        const std::string created = NewOutputFileRules::refusal(name, p.outputs.files, 1, 1, focusGrid);
        // Both directions count: a name that is taken must be readable, and a readable name must
        // not be refused.
        EXPECT_EQ(created.empty(), readsBack(name)) << created;
        if (!created.empty())
            EXPECT_EQ(std::string("The filename '") + name + "' " + folder, created);

        OutputFileModel::Entry e;
        e.name = name;
        // Entries count from 1; entry 0 stands for nothing chosen, which the next test uses to
        // provoke the missing format.
        e.formatEntry = 1;
        e.gridEntry = 1;
        MorOutputFile f;
        const std::string edited = OutputFileModel::check(e, p, false, f);
        // This dialog may change the name before taking it, for instance "a" to "a.out". What has
        // to be readable is therefore the name in the resulting definition, not the text that was
        // typed.
        if (edited.empty())
            EXPECT_TRUE(readsBack(f.name)) << f.name;
        else
            EXPECT_NE(std::string::npos, edited.find(folder)) << edited;
    }
}

TEST(OutputFileModel, NamesChecksAndSpecies) {
    // Leaving the edit replaces a different ending by ".out", and an ending in capitals is written
    // small. A name that is already right stays the same.
    for (const auto & c : std::vector<std::pair<std::string, std::string>>{
             { "data", "data.out" }, { "data.txt", "data.out" }, { "data.OUT", "data.out" }, { "data.out", "data.out" } })
        EXPECT_EQ(c.second, OutputFileModel::nameOnExit(c.first)) << c.first;
    // Confirming with an empty edit falls back to a fixed name instead of producing a file called
    // just ".out".
    EXPECT_EQ("temp.out", OutputFileModel::nameOnOk(""));

    MorProject p;
    p.outputs.formats = { format("T", F::FIELD, F::F_TEMPER), format("Salt", F::FIELD, F::F_SALT),
                          format("Flux", F::FLUX, F::FX_HEATFLUX) };
    p.outputs.files = { file("a.out", "T", "h") };
    OutputFileModel::Entry e;
    e.name = "a";
    e.formatEntry = 1;
    e.gridEntry = 1;
    MorOutputFile f;
    // The ending is added before the search for duplicates, otherwise "a" would slip past the
    // existing "a.out".
    EXPECT_EQ("An output file with the filename 'a.out' already exists. Please enter a different filename!",
              OutputFileModel::check(e, p, false, f));
    e.currentName = "a.out";    // the definition keeps its own name
    // The grid entry is 1, but the project has no grid yet, so the entry points to nothing and
    // counts as missing.
    EXPECT_EQ("Output grid missing. Please create an output grid first!", OutputFileModel::check(e, p, false, f));
    p.outputs.grids.push_back(test_support::outputGrid("h", { 1 }));
    EXPECT_EQ("", OutputFileModel::check(e, p, false, f));
    EXPECT_EQ("a.out", f.name);
    e.formatEntry = 0;
    EXPECT_EQ("Output format missing. Please create an output format first!", OutputFileModel::check(e, p, false, f));
    e.name = "../a";
    e.formatEntry = 1;
    EXPECT_EQ("The filename '../a.out' must not name a folder. Please enter a plain filename!",
              OutputFileModel::check(e, p, false, f));

    // salt species: one word, trimmed; cleared for other fields, kept for fluxes
    e.name = "salt";
    e.formatEntry = 2;
    e.speciesText = "Na+ Cl-";
    EXPECT_EQ("Each output file defines the output for one salt species. Please enter one species ID string only!",
              OutputFileModel::check(e, p, true, f));
    e.speciesText = "  ";
    EXPECT_EQ("Species ID string required!", OutputFileModel::check(e, p, true, f));
    e.speciesText = " Na+ ";
    EXPECT_EQ("", OutputFileModel::check(e, p, true, f));
    EXPECT_EQ("Na+", f.species);
    // The species text is still " Na+ " from above. Just the format changes from here on, so the
    // different results come from the kind of output: entry 3 is a flux, entry 1 a temperature
    // field.
    e.formatEntry = 3;
    EXPECT_EQ("", OutputFileModel::check(e, p, true, f));
    EXPECT_EQ("Na+", f.species);
    e.formatEntry = 1;
    EXPECT_EQ("", OutputFileModel::check(e, p, true, f));
    EXPECT_EQ("", f.species);
}

TEST(OutputFileModel, RenamedReferencesAskOnce) {
    MorProject p;
    p.outputs.files = { file("a.out", "T", "h"), file("b.out", "T", "d"), file("c.out", "U", "h"),
                        file("d.out", "T", "h") };
    // Reset so that isModified() shows what renameReferences() does and not how the project was
    // set up.
    p.modified = false;
    PLATFORM::ScriptedMessageBoxes boxes;
    boxes.answer(PLATFORM::mrNo);
    // The second argument chooses between formats (false) and grids (true). Answering No returns
    // false and leaves all three users of "T", the files a, b and d, on the old name.
    EXPECT_FALSE(OutputFileModel::renameReferences(p, false, "T", "Temp", boxes));
    EXPECT_EQ(3u, OutputFileModel::users(p, false, "T"));
    EXPECT_FALSE(p.isModified());
    boxes.answer(PLATFORM::mrYes);
    EXPECT_TRUE(OutputFileModel::renameReferences(p, false, "T", "Temp", boxes));
    EXPECT_EQ(3u, OutputFileModel::users(p, false, "Temp"));
    EXPECT_EQ("U", p.outputs.files[2].formatName);
    EXPECT_TRUE(p.isModified());
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("At least one output file definition uses this output format. Since it was renamed, the references in "
              "all file definitions need to be renamed as well. Proceed?",
              boxes.calls[1].text);
    // unused grid: nothing asked
    EXPECT_TRUE(OutputFileModel::renameReferences(p, true, "x", "y", boxes));
    EXPECT_EQ(2u, boxes.calls.size());
    boxes.answer(PLATFORM::mrYes);
    // Files a, c and d use the grid "h" and follow the new name. File b uses "d" and must stay as
    // it is.
    EXPECT_TRUE(OutputFileModel::renameReferences(p, true, "h", "hourly", boxes));
    EXPECT_EQ("hourly", p.outputs.files[3].gridName);
    EXPECT_EQ("d", p.outputs.files[1].gridName);
}

// --- options --------------------------------------------------------------------------------

TEST(OutputOptionsModel, RangesAndStore) {
    MorOutputs o;
    // clear() puts the default options in place, among them 95 % for the humidity limit and 0.01
    // for the begin of freezing, which the last checks of this test fall back on.
    o.clear();
    const OutputOptionsModel::Texts defaults = OutputOptionsModel::texts(o);
    EXPECT_EQ("95", defaults.maxHyg);
    EXPECT_EQ("%", defaults.maxHygUnit);
    // Pointers to members let each row change one text, and its unit if given, in a copy of the
    // defaults. A value out of range is refused with a message; 400 K is about 127 °C and so above
    // the limit of 100 °C. A text that is no number, or a unit that does not fit, is refused with
    // an empty message, so callers must use the returned value and not the message.
    const struct {
        std::string OutputOptionsModel::Texts::*text;
        std::string OutputOptionsModel::Texts::*unit;
        const char * value;
        const char * unitName;
        bool ok;
        const char * message;
    } cases[] = {
        { &OutputOptionsModel::Texts::maxHyg, nullptr, "95", nullptr, true, "" },
        { &OutputOptionsModel::Texts::maxHyg, nullptr, "101", nullptr, false,
          "Maximum hygroscopic relative humidity must be between 0..100 % !" },
        { &OutputOptionsModel::Texts::offsetTemp, &OutputOptionsModel::Texts::offsetTempUnit, "20", "C", true, "" },
        { &OutputOptionsModel::Texts::offsetTemp, &OutputOptionsModel::Texts::offsetTempUnit, "-5", "C", false,
          "Temperature offset for expansion calculation must be between 0..100°C !" },
        { &OutputOptionsModel::Texts::offsetTemp, &OutputOptionsModel::Texts::offsetTempUnit, "400", "K", false,
          "Temperature offset for expansion calculation must be between 0..100°C !" },
        { &OutputOptionsModel::Texts::offsetRH, nullptr, "-1", nullptr, false,
          "Relative humidity offset for expansion calculation must be between 0..100 % !" },
        { &OutputOptionsModel::Texts::freezeBegin, nullptr, "1.5", nullptr, false,
          "Freeze begin at volume rate must be between 0..1 !" },
        { &OutputOptionsModel::Texts::freezeBegin, nullptr, "abc", nullptr, false, "" },
        { &OutputOptionsModel::Texts::offsetRH, &OutputOptionsModel::Texts::offsetRHUnit, "50", "no unit", false, "" },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.value);
        OutputOptionsModel::Texts t = defaults;
        t.*(c.text) = c.value;
        if (c.unit != nullptr)
            t.*(c.unit) = c.unitName;
        std::string message;
        EXPECT_EQ(c.ok, OutputOptionsModel::check(t, message));
        EXPECT_EQ(c.message, message);
    }

    OutputOptionsModel::Texts t = defaults;
    // A comma is taken as the decimal sign, and the percentage is stored as a fraction: 97,5 %
    // becomes 0.975.
    t.maxHyg = "97,5";
    t.offsetTemp = "293.15";
    t.offsetTempUnit = "K";
    t.freezeBegin = "";
    t.thawBegin = 1;
    OutputOptionsModel::store(t, o);
    EXPECT_DOUBLE_EQ(0.975, o.maxHygRelHum.value);
    // Kelvin is also the unit the value is held in, so the number is stored unchanged and K is
    // remembered as the unit for display.
    EXPECT_DOUBLE_EQ(293.15, o.expRefTemper.value);
    EXPECT_EQ("K", o.expRefTemper.IO_unit.name());
    EXPECT_DOUBLE_EQ(0.01, o.freezeBegin.value);   // no number: unchanged
    EXPECT_EQ(1, o.thawBegin);
}

// --- wizard ------------------------------------------------------------------------------------

TEST(OutputWizardModel, ListsFollowTheBalanceEquations) {
    // The mark for ticked items is added to the text, so one comparison covers the entries, their
    // order and their preset ticks.
    auto texts = [](OutputWizardModel::List l, std::bitset<MorInit::NUM_BE> be) {
        std::vector<std::string> t;
        for (const auto & i : OutputWizardModel::items(l, be))
            t.push_back(i.text + (i.ticked ? " [x]" : ""));
        return t;
    };
    std::bitset<MorInit::NUM_BE> energy;
    energy.set(MorInit::BE_ENERGY);
    EXPECT_EQ(std::vector<std::string>{ "Temperature field [x]" }, texts(OutputWizardModel::FIELDS, energy));
    EXPECT_EQ(std::vector<std::string>{ "Temperature average value" }, texts(OutputWizardModel::INTEGRALS, energy));
    const std::vector<std::string> side = { "Surface temperature", "Conductive heat flux (spatial average)" };
    EXPECT_EQ(side, texts(OutputWizardModel::LEFT, energy));
    EXPECT_EQ(side, texts(OutputWizardModel::RIGHT, energy));

    std::bitset<MorInit::NUM_BE> moisture = energy;
    moisture.set(MorInit::BE_MOISTURE);
    EXPECT_EQ(4u, texts(OutputWizardModel::FIELDS, moisture).size());
    EXPECT_EQ((std::vector<std::string>{ "Temperature average value", "Relative humidity average value",
                                         "Liquid water content average value (Mass fraction)",
                                         "Moisture mass integral value (liquid + vapor + ice) [x]",
                                         "Overhygroscopic moisture mass integral value (condensation) [x]" }),
              texts(OutputWizardModel::INTEGRALS, moisture));
    EXPECT_EQ(4u, texts(OutputWizardModel::LEFT, moisture).size());
    std::bitset<MorInit::NUM_BE> ice = moisture;
    ice.set(MorInit::BE_ICE);
    // Ice adds one entry each to the fields and the integrals: 4 become 5 and 5 become 6.
    EXPECT_EQ(5u, texts(OutputWizardModel::FIELDS, ice).size());
    EXPECT_EQ(6u, texts(OutputWizardModel::INTEGRALS, ice).size());
    ice.reset(MorInit::BE_MOISTURE);    // ice without moisture adds nothing
    EXPECT_EQ(1u, texts(OutputWizardModel::FIELDS, ice).size());

    const std::map<int, OutputNameDesc> map = OutputWizardModel::standardOutputs();
    EXPECT_EQ("Temperature average value", map.at(11).description);
    // A standard output is either a field or a flux. The type that does not apply holds a number
    // equal to the length of its full list, 16 for fluxes and 48 for fields, which is no valid
    // quantity.
    EXPECT_EQ(16, map.at(0).fluxType);
    EXPECT_EQ(48, map.at(13).fieldType);
}

TEST(OutputWizardModel, CreatesOnceAndAssignsSides) {
    test_support::SmallConstruction c({ 0.1, 0.1, 0.1, 0.1, 0.1 }, { 1 });
    MorProject & p = c.project;
    p.modified = false;
    // With nothing ticked the wizard still creates its two grids, one daily for fields and one
    // hourly for single values, but no file. The duration 0 of the grid lets it run without an
    // end.
    const std::vector<int> none[OutputWizardModel::NUM_LISTS];
    OutputWizardModel::create(p, none);
    ASSERT_EQ(2u, p.outputs.grids.size());
    EXPECT_EQ("Fields (daily)", p.outputs.grids[0].name);
    EXPECT_DOUBLE_EQ(0, p.outputs.grids[0].durations[0].value);
    EXPECT_DOUBLE_EQ(86400, p.outputs.grids[0].stepSizes[0].value);
    EXPECT_DOUBLE_EQ(3600, p.outputs.grids[1].stepSizes[0].value);
    EXPECT_TRUE(p.isModified());
    EXPECT_TRUE(p.outputs.files.empty());

    // The four lists are the fields, the integrals, the left and the right side, and the numbers
    // are keys of standardOutputs(). Number 11 is ticked on both sides, so one kind of output has
    // to lead to two files.
    const std::vector<int> ticked[OutputWizardModel::NUM_LISTS] = { { 0 }, { 5 }, { 11, 13 }, { 11 } };
    OutputWizardModel::create(p, ticked);
    std::ostringstream first;
    p.outputs.write(first);
    p.assignments.write(first);
    // A second run with the same ticks must find the grids, formats, files and assignments of the
    // first and add nothing. Comparing the written text covers all of these at once.
    OutputWizardModel::create(p, ticked);
    std::ostringstream second;
    p.outputs.write(second);
    p.assignments.write(second);
    EXPECT_EQ(first.str(), second.str());

    // Five files share four formats, because the surface temperatures of the left and the right
    // side use the same one.
    ASSERT_EQ(4u, p.outputs.formats.size());
    EXPECT_EQ("Surface temperature", p.outputs.formats[2].name);
    EXPECT_EQ("Mean heat flux", p.outputs.formats[3].name);
    EXPECT_EQ(F::FLUX, p.outputs.formats[3].type);
    EXPECT_EQ("W/m2", p.outputs.formats[3].valueUnit.name());
    EXPECT_TRUE(p.outputs.formats[0].binary);
    EXPECT_EQ("d", p.outputs.formats[0].timeUnit.name());
    ASSERT_EQ(5u, p.outputs.files.size());
    EXPECT_EQ("surface_temperature_left.out", p.outputs.files[2].name);
    EXPECT_EQ("Single values (hourly)", p.outputs.files[2].gridName);
    EXPECT_EQ("surface_temperature_right.out", p.outputs.files[4].name);
    ASSERT_EQ(5u, p.assignments.size());
    // The numbers are first column and row, then last column and row. The construction has five
    // columns and one row, so a field spans columns 0 to 4, the left side is column 0 and the
    // right side column 4.
    EXPECT_EQ(test_support::assignment(MorSelection::FIELDOUTPUT, "temperature_field.out", 0, 0, 4, 0),
              p.assignments[0]);
    EXPECT_EQ(test_support::assignment(MorSelection::FIELDOUTPUT, "surface_temperature_left.out", 0, 0, 0, 0,
                                       MorSelection::LEFT),
              p.assignments[2]);
    EXPECT_EQ(test_support::assignment(MorSelection::FLUXOUTPUT, "surface_heat_flux_left.out", 0, 0, 0, 0,
                                       MorSelection::LEFT),
              p.assignments[3]);
    EXPECT_EQ(test_support::assignment(MorSelection::FIELDOUTPUT, "surface_temperature_right.out", 4, 0, 4, 0,
                                       MorSelection::RIGHT),
              p.assignments[4]);

    // one element column: top and bottom
    test_support::SmallConstruction column({ 1 }, { 0.1, 0.1, 0.1, 0.1 });
    // With a single column there is no left and right across the layers, so the third argument 1
    // leads to the top of row 0 and 2 to the bottom of row 3. The file names keep "left" and
    // "right" all the same.
    OutputWizardModel::createFileAndAssignment(column.project, 11, 1);
    OutputWizardModel::createFileAndAssignment(column.project, 11, 2);
    EXPECT_EQ(test_support::assignment(MorSelection::FIELDOUTPUT, "surface_temperature_left.out", 0, 0, 0, 0,
                                       MorSelection::TOP),
              column.project.assignments[0]);
    EXPECT_EQ(test_support::assignment(MorSelection::FIELDOUTPUT, "surface_temperature_right.out", 0, 3, 0, 3,
                                       MorSelection::BOTTOM),
              column.project.assignments[1]);
}

// --- undo steps of output files on the one-dimensional example ---------------------------------

class OutputUndo : public ::testing::Test {
protected:
    // The small construction is just a carrier here: reading the example replaces its project. A
    // failed read is reported but does not stop the constructor, so the tests check what they need
    // before going on.
    OutputUndo() : c({ 1 }, { 1 }) {
        std::string error;
        const int code = c.project.read(ZBL::Path(std::string(MORVENA_SOURCE_DIR)
                                                  + "/examples/projects/BrickWall_InteriorInsulation.qpj"),
                                        error);
        EXPECT_EQ(0, code) << error;
    }
    // The written text of outputs and assignments serves as a snapshot. Order counts in it, so an
    // entry that comes back in the wrong place is noticed, not just a lost one.
    std::string bytes() {
        std::ostringstream out;
        c.project.outputs.write(out);
        c.project.assignments.write(out);
        return out.str();
    }
    test_support::SmallConstruction c;
};

TEST_F(OutputUndo, RemovalReturnsFilesAndAssignmentsWhereTheyStood) {
    MorProject & p = c.project;
    const std::string before = bytes();
    std::vector<MorOutputFile> & files = p.outputs.files;
    ASSERT_EQ(5u, files.size());
    // a second assignment of relhum.out after the others
    p.assignments.push_back(test_support::assignment(MorSelection::FIELDOUTPUT, "relhum.out", 3, 0, 3, 0));
    const std::string withSecond = bytes();

    // Copied before the files are erased, because the undo step needs the full definitions to
    // bring them back.
    const std::vector<MorOutputFile> removed(files.begin() + 1, files.begin() + 3);
    // takeAssignments() removes the assignments of the named files from the project and hands them
    // over for the undo step. Here these are two of relhum.out, which do not stand next to each
    // other, and one of moisture.out.
    UndoRemoveOutput::Removals assignments =
        UndoRemoveOutput::takeAssignments(p.assignments, { "relhum.out", "moisture.out" });
    ASSERT_EQ(3u, assignments.size());
    files.erase(files.begin() + 1, files.begin() + 3);
    const std::string after = bytes();
    // The step records a removal that has already happened and does not carry it out; the last
    // argument is the index at which the first removed file stood.
    UndoRemoveOutput action(c, removed, assignments, 1);
    EXPECT_EQ("Remove output file definitions 'relhum.out'...'moisture.out'", action.description);

    ASSERT_TRUE(action.undo());
    EXPECT_EQ(withSecond, bytes());
    EXPECT_EQ((std::pair<int, int>(2, 2)), c.rows.back());
    action.redo();
    EXPECT_EQ(after, bytes());
    EXPECT_EQ((std::pair<int, int>(2, 1)), c.rows.back());
    ASSERT_TRUE(action.undo());
    EXPECT_EQ(withSecond, bytes());
    EXPECT_TRUE(p.isModified());

    // Taking off the last assignment gives the original state just if undo() has put the added one
    // back at the very end.
    p.assignments.pop_back();
    EXPECT_EQ(before, bytes());
    // A single file is named alone, without the range from first to last file used above.
    UndoRemoveOutput single(c, { files[4] }, {}, 4);
    EXPECT_EQ("Remove output file definition 'heatflux_inside.out'", single.description);
}

TEST_F(OutputUndo, EditSwapsTheEntryAndRenamesAssignments) {
    MorProject & p = c.project;
    const std::string before = bytes();
    // The step must be made before the edit, because it keeps the old definition. undo() exchanges
    // it with the entry in the project, and redo() exchanges them back.
    UndoChangeOutput action(c, p.outputs.files[0], 0);
    EXPECT_EQ("Edit output file definition 'temperature.out'", action.description);
    // the view repairs the assignments, then writes the edit
    AssignmentsListModel::renameOutputAssignments(p.assignments, "temperature.out", "temp.out");
    // Changing the name here without the call above would leave assignments that point to a file
    // no longer defined.
    p.outputs.files[0].name = "temp.out";
    const std::string edited = bytes();
    const std::size_t views = c.listViews;

    ASSERT_TRUE(action.undo());
    EXPECT_EQ(before, bytes());
    // One undo refreshes the list views exactly once.
    EXPECT_EQ(views + 1, static_cast<std::size_t>(c.listViews));
    EXPECT_EQ((std::pair<int, int>(1, 1)), c.rows.back());
    action.redo();
    EXPECT_EQ(edited, bytes());

    // a file whose format is missing: refreshed, nothing selected
    const std::size_t selections = c.rows.size();
    // The entry is exchanged although its format cannot be found. The selection depends on the
    // format, so the list of selected rows must not grow.
    UndoChangeOutput orphan(c, file("x.out", "missing", "hourly"), 0);
    ASSERT_TRUE(orphan.undo());
    EXPECT_EQ(selections, c.rows.size());
    EXPECT_EQ("x.out", p.outputs.files[0].name);

    // The example has five files, so index 9 does not exist. undo() returns false rather than
    // writing outside the list.
    UndoChangeOutput beyond(c, file("y.out", "", ""), 9);
    EXPECT_FALSE(beyond.undo());
}

// --- post-processor bridge ----------------------------------------------------------------------

namespace {

/*! Fake post-processor windows: record their calls and check that the files
    exist when they are shown. */
struct FakeWindows : MORVENA_KURVEX::KurvexWindowFactory {
    struct Kurvex : MORVENA_KURVEX::KurvexWindow {
        explicit Kurvex(FakeWindows & o) : owner(o) {}
        bool openFiles(const std::vector<ZBL::Path> &, bool, const std::function<void()> & c) override {
            closed = c;
            ++owner.openFilesCalls;
            return true;
        }
        bool openPath(const ZBL::Path & path, const std::function<void()> & c) override {
            // The callback is stored before the possible exception, so the window can still be
            // closed as usual after a failed opening.
            closed = c;
            ++owner.openPathCalls;
            if (owner.throwOnOpen)
                throw std::runtime_error("scan failed");
            return fs::exists(path.str());
        }
        void showAndRaise() override { ++owner.raised; }
        FakeWindows &           owner;
        std::function<void()>   closed;
    };
    struct Chart : MORVENA_KURVEX::ChartWindow {
        explicit Chart(FakeWindows & o) : owner(o) {}
        int showFiles(const std::vector<ZBL::Path> & files, bool modal, const std::function<void()> & c) override {
            closed = c;
            EXPECT_FALSE(modal);
            // A single missing file makes the whole call fail with a code other than 0, and none
            // of the files is then noted as shown.
            for (const ZBL::Path & f : files)
                if (!fs::exists(f.str()))
                    return 1;
            owner.shown.insert(owner.shown.end(), files.begin(), files.end());
            return 0;
        }
        FakeWindows &           owner;
        std::function<void()>   closed;
    };
    std::unique_ptr<MORVENA_KURVEX::KurvexWindow> createKurvexWindow() override {
        // Counted before the possible exception, so the number tells how often a window was asked
        // for, not how many exist.
        ++kurvexCreated;
        if (failure)
            throw std::runtime_error("boom");
        auto w = std::make_unique<Kurvex>(*this);
        kurvex = w.get();
        return w;
    }
    std::unique_ptr<MORVENA_KURVEX::ChartWindow> createChartWindow() override {
        ++chartsCreated;
        if (failure)
            throw std::runtime_error("boom");
        auto w = std::make_unique<Chart>(*this);
        chart = w.get();
        return w;
    }
    std::string versionText() const override { return "1.4.0"; }

    /*! The user closes a window: callback, then the window frees itself. */
    void closeChart() {
        // The callback has to run first, since it is stored in the window and tells the bridge to
        // forget it. Deleting here works because the bridge gives up its ownership; if it also
        // freed the window, that would happen twice.
        chart->closed();
        delete chart;
        chart = nullptr;
    }
    void closeKurvex() {
        kurvex->closed();
        delete kurvex;
        kurvex = nullptr;
    }

    bool                    failure = false;
    bool                    throwOnOpen = false;
    int                     kurvexCreated = 0;
    int                     chartsCreated = 0;
    int                     openPathCalls = 0;
    int                     openFilesCalls = 0;
    int                     raised = 0;
    Kurvex *                kurvex = nullptr;
    Chart *                 chart = nullptr;
    std::vector<ZBL::Path>  shown;
};

/*! The bridge with \a windows installed while it lives; windows left open
    are closed at the end. */
struct BridgeGuard {
    // The bridge is a single object that outlives each test, so the factory must be taken out
    // again. The guard has to be declared after the windows it refers to: it is then destroyed
    // first and can still close them.
    explicit BridgeGuard(FakeWindows & w) : windows(w) { MORVENA_KURVEX::KurvexHandler::instance().setFactory(&w); }
    ~BridgeGuard() {
        if (windows.chart != nullptr)
            windows.closeChart();
        if (windows.kurvex != nullptr)
            windows.closeKurvex();
        MORVENA_KURVEX::KurvexHandler::instance().setFactory(nullptr);
    }
    FakeWindows & windows;
};

} // namespace

TEST(KurvexHandler, OneWindowOfEachKindUntilClosed) {
    test_support::TempFolder tmp;
    const std::string project = (tmp.path() / "wall.qpj").string();
    const std::string result = (tmp.path() / "t.out").string();
    // The fakes look for the files on disk, so they must exist; their content is not read.
    std::ofstream(project) << "x";
    std::ofstream(result) << "x";
    FakeWindows windows;
    BridgeGuard guard(windows);
    MORVENA_KURVEX::KurvexHandler & k = MORVENA_KURVEX::KurvexHandler::instance();
    EXPECT_EQ("1.4.0", k.versionText());

    // An old text in the variable shows that a successful call clears it.
    std::string error = "old";
    EXPECT_TRUE(k.openProjectResults(ZBL::Path(project), error));
    EXPECT_EQ("", error);
    // The window is already there, so the second and the third request just raise it. That makes
    // three requests, one window, one opened path and two raises.
    EXPECT_TRUE(k.openProjectResults(ZBL::Path(project), error));
    EXPECT_TRUE(k.openKurvex(error, false));
    EXPECT_EQ(1, windows.kurvexCreated);
    EXPECT_EQ(1, windows.openPathCalls);
    EXPECT_EQ(2, windows.raised);
    windows.closeKurvex();
    // After the close callback the bridge must ask for a new window. Without a project it goes
    // through openFiles() and not through openPath().
    EXPECT_TRUE(k.openKurvex(error, false));
    EXPECT_EQ(2, windows.kurvexCreated);
    EXPECT_EQ(1, windows.openFilesCalls);

    EXPECT_TRUE(k.openChartFiles({ ZBL::Path(result) }));
    EXPECT_TRUE(k.openChartFiles({ ZBL::Path(result) }));
    EXPECT_EQ(1, windows.chartsCreated);
    EXPECT_EQ(2u, windows.shown.size());
    // A missing file makes the request fail but leaves the open chart window in place, so it can
    // be closed next.
    EXPECT_FALSE(k.openChartFiles({ ZBL::Path((tmp.path() / "missing.out").string()) }));
    windows.closeChart();
    EXPECT_TRUE(k.openChartFiles({ ZBL::Path(result) }));
    EXPECT_EQ(2, windows.chartsCreated);
}

TEST(KurvexHandler, FailuresAreReportedNotThrown) {
    MORVENA_KURVEX::KurvexHandler & k = MORVENA_KURVEX::KurvexHandler::instance();
    PLATFORM::ScriptedMessageBoxes boxes;
    std::string error;
    {
        FakeWindows windows;
        // First the creation of the windows fails, later the opening of the path in a window that
        // was created. In both cases the text of the exception must arrive in the error variable.
        windows.failure = true;
        BridgeGuard guard(windows);
        EXPECT_FALSE(k.openProjectResults(ZBL::Path("/nowhere/wall.qpj"), error));
        EXPECT_EQ("boom", error);
        boxes.answer(PLATFORM::mrOk);
        // This call has no return value, so the message box is the one sign of the failure. It
        // puts a fixed sentence before the text of the exception.
        MORVENA_KURVEX::KurvexHandler::openChartWindow({ ZBL::Path("/nowhere/a.out") }, boxes);
        ASSERT_EQ(1u, boxes.calls.size());
        EXPECT_EQ("Cannot open chart window.\nboom", boxes.calls[0].text);
        EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);

        windows.failure = false;
        windows.throwOnOpen = true;
        EXPECT_FALSE(k.openProjectResults(ZBL::Path("/nowhere/wall.qpj"), error));
        EXPECT_EQ("scan failed", error);
    }
    // without post-processor: no version, a clear reason, and an unanswered
    // box does not leave the chart request
    EXPECT_EQ("", k.versionText());
    EXPECT_FALSE(k.openKurvex(error, false));
    EXPECT_EQ(MORVENA_KURVEX::KurvexHandler::NOT_AVAILABLE, error);
    EXPECT_NO_THROW(MORVENA_KURVEX::KurvexHandler::openChartWindow({}, boxes));
    // One box without a scripted answer is expected, the one just shown; the box further up had
    // its answer.
    ASSERT_EQ(2u, boxes.unscripted.size() + 1);
    EXPECT_EQ(std::string("Cannot open chart window.\n") + MORVENA_KURVEX::KurvexHandler::NOT_AVAILABLE,
              boxes.calls.back().text);
}

// --- the dialogs offscreen -------------------------------------------------------------------------

class OutputDialogs : public ::testing::Test {
protected:
    OutputDialogs() : store("\\Software\\ZBL\\Morvena 5.9", tmp.path().string()),
                      config(&store, ZBL::Path(tmp.path().string())),
                      c({ 0.1, 0.1, 0.1 }, { 1 }) {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        SimServices::setRunner(&runner);
        SimServices::setConfig(&config);
        owner.reset(new QWidget);
        MorFormTable::create(owner.get());
        c.project.init.balanceEquations.set(MorInit::BE_ENERGY);
        // Reset after the set-up, so that isModified() in a test speaks about the dialogs alone.
        c.project.modified = false;
    }
    ~OutputDialogs() override {
        // The forms go first, while the boxes, the runner and the configuration they may use are
        // still in place.
        owner.reset();
        MorFormTable::release();
        SimServices::setRunner(nullptr);
        SimServices::setConfig(nullptr);
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
    }
    /*! Shows \a form as the runner does, runs \a steps and closes it with
        \a result; returns whether it closed. */
    template <typename Form>
    bool run(Form & form, const std::function<void(Form &)> & steps, int result) {
        // No event loop is involved: the steps run directly between opening and closing. A result
        // of false means that the form refused to close; it then stays open with its entries, and
        // a test can correct them and close it again.
        form.beginModal();
        steps(form);
        return form.closeWith(result);
    }
    test_support::TempFolder            tmp;
    PLATFORM::IniSettingsStore          store;
    MorConfig                           config;
    PLATFORM::ScriptedMessageBoxes      boxes;
    PLATFORM::ScriptedModalRunner       runner;
    std::unique_ptr<QWidget>            owner;
    test_support::SmallConstruction     c;
};

TEST_F(OutputDialogs, FormatDialog) {
    TMorOutputFormatEditForm & d = *MorOutputFormatEditForm;
    c.project.outputs.formats.push_back(format("New output format", F::FIELD, F::F_RELHUM));
    d.outputFormat = MorOutputFormat();
    // a new format keeps the proposed name that exists already
    EXPECT_FALSE(run<TMorOutputFormatEditForm>(d, [this](TMorOutputFormatEditForm & f) {
        EXPECT_EQ("New output format", f.nameEdit->text().toStdString());
        EXPECT_EQ(0, f.typeCombo->currentIndex());
        EXPECT_EQ("Temperature", f.quantityCombo->currentText().toStdString());
        EXPECT_EQ(0, f.spaceTypeCombo->currentIndex());
        EXPECT_EQ(1, f.timeTypeCombo->count());
        EXPECT_EQ("C", f.valueUnitCombo->currentText().toStdString());
        // Answers are queued before the action that brings up the box. This one is used when the
        // form is closed with OK after the steps.
        boxes.answer(PLATFORM::mrOk);
    }, PLATFORM::mrOk));
    // A new format has the type NUM_T, which stands for no type yet. Finding it still there shows
    // that the refused OK has written nothing.
    EXPECT_EQ(F::NUM_T, d.outputFormat.type);

    // heat source integrated in space; Cancel leaves the working copy
    d.outputFormat = MorOutputFormat();
    EXPECT_TRUE(run<TMorOutputFormatEditForm>(d, [](TMorOutputFormatEditForm & f) {
        f.quantityCombo->setCurrentIndex(f.quantityCombo->findText("Heat source"));
        f.spaceTypeCombo->setCurrentIndex(F::ST_INTEGRAL);
        EXPECT_EQ("J/s", f.valueUnitCombo->currentText().toStdString());
        // A value integrated in space cannot be written in binary form, so the box is locked.
        EXPECT_FALSE(f.binaryCheck->isEnabled());
    }, PLATFORM::mrCancel));
    EXPECT_EQ(F::NUM_T, d.outputFormat.type);

    // temperature integrated in space is refused and returns to single values
    EXPECT_TRUE(run<TMorOutputFormatEditForm>(d, [this](TMorOutputFormatEditForm & f) {
        f.nameEdit->setText(" Surface ");
        // The box appears while the index is being changed, so its answer must be ready one line
        // earlier.
        boxes.answer(PLATFORM::mrOk);
        f.spaceTypeCombo->setCurrentIndex(F::ST_INTEGRAL);
        EXPECT_EQ("Space integration is not allowed for this output quantity.", boxes.calls.back().text);
        EXPECT_EQ(0, f.spaceTypeCombo->currentIndex());
        // Switching to fluxes fills the quantity list anew, so the type has to be set before the
        // quantity.
        f.typeCombo->setCurrentIndex(1);
        f.quantityCombo->setCurrentIndex(1);                   // total moisture flux
        f.timeTypeCombo->setCurrentIndex(F::TT_INTEGRAL);
        EXPECT_EQ("kg/m2", f.valueUnitCombo->currentText().toStdString());
        f.spaceTypeCombo->setCurrentIndex(F::ST_INTEGRAL);
        EXPECT_EQ("kg", f.valueUnitCombo->currentText().toStdString());
        f.EditFieldWidth->setText("5");
        f.EditPrecision->setText("5");
    }, PLATFORM::mrOk));
    const MorOutputFormat & f = d.outputFormat;
    EXPECT_EQ("Surface", f.name);
    EXPECT_EQ(F::FLUX, f.type);
    EXPECT_EQ(F::FX_MOISTFLUX, f.quantity);
    EXPECT_EQ(F::ST_INTEGRAL, f.spaceType);
    EXPECT_EQ(F::TT_INTEGRAL, f.timeType);
    EXPECT_EQ("kg", f.valueUnit.name());
    EXPECT_EQ(5, f.width);

    // a salt field while the salt option was off: cannot be confirmed
    d.outputFormat = format("S", F::FIELD, F::F_SALT);
    boxes.answer(PLATFORM::mrOk);
    // Here the box already appears on opening, because the quantity is not in the list offered.
    // With OK disabled, Cancel is the way out and the stored format is not replaced by a wrong
    // one.
    d.beginModal();
    EXPECT_NE(std::string::npos, boxes.calls.back().text.find("This field output type is unknown"));
    EXPECT_FALSE(d.okBtn->isEnabled());
    d.closeWith(PLATFORM::mrCancel);
    EXPECT_TRUE(boxes.unscripted.empty());
}

TEST_F(OutputDialogs, GridDialog) {
    TMorOutputGridEditForm & d = *MorOutputGridEditForm;
    c.project.outputs.grids.push_back(test_support::outputGrid("hourly", { 1 }));
    d.outputGrid = MorOutputGrid();
    EXPECT_TRUE(run<TMorOutputGridEditForm>(d, [](TMorOutputGridEditForm & g) {
        // Setting the number rebuilds the table. Row 0 holds the durations, row 1 the steps, row 2
        // the number of outputs and row 3 the starts, with one column for each interval.
        g.numIntervalsSpin->setValue(3);
        EXPECT_EQ("24", g.grid->item(2, 0)->text().toStdString());
        EXPECT_EQ("2 d", g.grid->item(3, 2)->text().toStdString());
        g.nameEdit->setText("three");
    }, PLATFORM::mrCancel));
    EXPECT_TRUE(d.outputGrid.durations.empty());

    EXPECT_FALSE(run<TMorOutputGridEditForm>(d, [this](TMorOutputGridEditForm & g) {
        g.numIntervalsSpin->setValue(3);
        g.nameEdit->setText("hourly");
        boxes.answer(PLATFORM::mrOk);
    }, PLATFORM::mrOk));
    EXPECT_EQ("Morvena Info", boxes.calls.back().caption);

    EXPECT_FALSE(run<TMorOutputGridEditForm>(d, [this](TMorOutputGridEditForm & g) {
        g.numIntervalsSpin->setValue(3);
        g.nameEdit->setText("three");
        // The first of three intervals becomes endless, which is allowed for the last one alone.
        g.grid->item(0, 0)->setText("0");
        boxes.answer(PLATFORM::mrOk);
    }, PLATFORM::mrOk));
    EXPECT_EQ("Only the last output interval may have an infinite length!", boxes.calls.back().text);
    // The cursor is put into the cell at fault. The form is still open, so the next lines correct
    // that cell and close it with the entries made before.
    EXPECT_EQ(0, d.grid->currentRow());
    EXPECT_EQ(0, d.grid->currentColumn());
    d.grid->item(0, 0)->setText("10 d");
    ASSERT_TRUE(d.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("three", d.outputGrid.name);
    ASSERT_EQ(3u, d.outputGrid.durations.size());
    EXPECT_DOUBLE_EQ(864000, d.outputGrid.durations[0].value);

    // renaming a used grid: No leaves the project
    c.project.outputs.files.push_back(file("a.out", "T", "hourly"));
    // editGrid() opens the dialog itself, so the steps are handed to the runner beforehand and run
    // when the form is shown.
    runner.script([](PLATFORM::ModalForm & form) {
        dynamic_cast<TMorOutputGridEditForm &>(form).nameEdit->setText("each hour");
        form.closeWith(PLATFORM::mrOk);
    });
    boxes.answer(PLATFORM::mrNo);
    // The file "a.out" uses the grid, so renaming it asks about the references. No gives up the
    // whole edit: the grid keeps its name and the project stays unmodified.
    EXPECT_FALSE(d.editGrid(0));
    EXPECT_EQ("hourly", c.project.outputs.grids[0].name);
    EXPECT_FALSE(c.project.isModified());
    EXPECT_TRUE(boxes.unscripted.empty());
}

TEST_F(OutputDialogs, FileDialogCreatesFormatAndGridAndUndoes) {
    TMorOutputFileEditForm & d = *MorOutputFileEditForm;
    c.project.outputs.grids = { test_support::outputGrid("hourly", { 1 }), test_support::outputGrid("daily", { 24 }),
                                test_support::outputGrid("fine", { 1.0 / 6, 1.0 / 6 }) };
    d.outputFile = MorOutputFile();
    // While this is false, the proposed file name follows the chosen format; the test sets it to
    // true once the user has typed a name.
    d.keepFileName = false;
    d.beginModal();
    EXPECT_EQ("new_output", d.filenameEdit->text().toStdString());
    EXPECT_EQ("daily", d.cbb_timeGrid->currentText().toStdString());
    EXPECT_EQ("Create...", d.fmtEditBtn->text().toStdString());

    // Cancel after creating a format and a grid: both stay, the project is modified
    runner.script([](PLATFORM::ModalForm & form) {
        auto & f = dynamic_cast<TMorOutputFormatEditForm &>(form);
        f.nameEdit->setText("Inner surface temperature");
        f.spaceTypeCombo->setCurrentIndex(F::ST_MEAN);
        form.closeWith(PLATFORM::mrOk);
    });
    // The new format is selected at once and the file name changes with it, here to the name for a
    // mean temperature.
    d.fmtEditBtnClick();
    EXPECT_EQ("Inner surface temperature", d.frm_cmblst_format->utf8Text());
    EXPECT_EQ("temperature_average.out", d.filenameEdit->text().toStdString());
    EXPECT_EQ("MEAN", d.spaceFmtLabel->text().toStdString());
    // Entry 0 means that no grid is chosen, so the button creates a grid instead of editing one.
    // The project has four grids at the end instead of three.
    d.cbb_timeGrid->setCurrentIndex(0);
    runner.script([](PLATFORM::ModalForm & form) {
        auto & g = dynamic_cast<TMorOutputGridEditForm &>(form);
        g.nameEdit->setText("ten minutes");
        g.grid->item(1, 0)->setText("10 min");
        form.closeWith(PLATFORM::mrOk);
    });
    d.gridEditBtnClick();
    EXPECT_EQ("ten minutes", d.cbb_timeGrid->currentText().toStdString());
    EXPECT_EQ("Edit...", d.gridEditBtn->text().toStdString());
    EXPECT_TRUE(c.project.isModified());
    // the user's own name is kept on later format changes, fixed on leaving
    d.filenameEdit->setText("inside.txt");
    d.keepFileName = true;
    // Called directly, because no edit loses the focus when the form is not really used. It
    // exchanges the ending ".txt" for ".out".
    d.filenameEditExit();
    EXPECT_EQ("inside.out", d.filenameEdit->text().toStdString());
    ASSERT_TRUE(d.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("inside.out", d.outputFile.name);
    EXPECT_EQ("Inner surface temperature", d.outputFile.formatName);
    EXPECT_EQ("ten minutes", d.outputFile.gridName);
    EXPECT_EQ(1u, c.project.outputs.formats.size());
    EXPECT_EQ(4u, c.project.outputs.grids.size());

    // the view's part: the new file inserted and assigned to the inner surface, then undone
    MorProject & p = c.project;
    std::ostringstream before;
    p.outputs.write(before);
    p.outputs.files.push_back(d.outputFile);
    p.assignments.push_back(test_support::assignment(MorSelection::FIELDOUTPUT, "inside.out", 2, 0, 2, 0,
                                                     MorSelection::RIGHT));
    UndoInsertOutput insert(c, d.outputFile, 0);
    // The test takes the assignment out itself, so that undo() has just the file to remove. The
    // written outputs must then equal those from before the insertion.
    const UndoRemoveOutput::Removals assigned = UndoRemoveOutput::takeAssignments(p.assignments, { "inside.out" });
    EXPECT_EQ(1u, assigned.size());
    ASSERT_TRUE(insert.undo());
    std::ostringstream after;
    p.outputs.write(after);
    EXPECT_EQ(before.str(), after.str());
    EXPECT_TRUE(p.assignments.empty());

    // Cancel leaves the working copy
    d.beginModal();
    d.filenameEdit->setText("other.out");
    ASSERT_TRUE(d.closeWith(PLATFORM::mrCancel));
    EXPECT_EQ("inside.out", d.outputFile.name);
    EXPECT_TRUE(boxes.unscripted.empty());
    // No script is left over, so both nested dialogs were really opened.
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(OutputDialogs, OptionsCommandAndWizard) {
    c.project.outputs.clear();
    c.project.outputs.outputFolder = ZBL::Path("$(PROJECT_DIR)/wall.results");
    // The folder is stored with a placeholder. The dialog has to show the path with the
    // placeholder replaced, so it needs a value before the form opens.
    config.pathPlaceholders().setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path(tmp.path().string()));
    runner.script([this](PLATFORM::ModalForm & form) {
        auto & o = dynamic_cast<TMorOutputOptionsForm &>(form);
        EXPECT_EQ((tmp.path() / "wall.results").string(),
                  o.frm_pthslctn_outputFolder1->edit()->text().toStdString());
        EXPECT_FALSE(o.frm_pthslctn_outputFolder1->edit()->isEnabled());
        EXPECT_EQ("95", o.edt_maxHyg->text().toStdString());
        o.edt_maxHyg->setText("101");
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
        // A text that is no number is refused without a box. That is why one answer is enough for
        // two refusals and a single call is counted below.
        o.edt_maxHyg->setText("abc");
        EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
        form.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_FALSE(TMorOutputOptionsForm::outputOptions(&c.project));
    EXPECT_EQ(1u, boxes.calls.size());
    EXPECT_FALSE(c.project.isModified());
    runner.script([](PLATFORM::ModalForm & form) {
        auto & o = dynamic_cast<TMorOutputOptionsForm &>(form);
        o.edt_maxHyg->setText("90");
        o.edt_freezeThawVolumeRate->setText("0.2");
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(TMorOutputOptionsForm::outputOptions(&c.project));
    // The typed 90 is a percentage and is stored as the fraction 0.9, while the volume rate is
    // already a fraction and stays 0.2.
    EXPECT_DOUBLE_EQ(0.9, c.project.outputs.maxHygRelHum.value);
    EXPECT_DOUBLE_EQ(0.2, c.project.outputs.freezeBegin.value);
    EXPECT_TRUE(c.project.isModified());

    // wizard: No keeps it open and the project as it is; Yes creates
    c.project.modified = false;
    TMorOutputWizardForm & w = *MorOutputWizardForm;
    w.beginModal();
    // The fixture has switched on the energy balance alone, so the temperature field is the one
    // entry, and it is ticked from the start.
    ASSERT_EQ(1, w.CheckListBoxFields->count());
    EXPECT_EQ(Qt::Checked, w.CheckListBoxFields->item(0)->checkState());
    w.CheckListBoxLeft->item(0)->setCheckState(Qt::Checked);
    boxes.answer(PLATFORM::mrNo);
    // The handler is called directly. It asks before creating anything, and No leaves the result
    // at mrNone, which keeps the wizard open for the second attempt.
    w.ButtonOkClick();
    EXPECT_EQ(PLATFORM::mrNone, w.modalResult());
    EXPECT_TRUE(c.project.outputs.formats.empty());
    boxes.answer(PLATFORM::mrYes);
    w.ButtonOkClick();
    EXPECT_EQ(PLATFORM::mrOk, w.modalResult());
    // The two files are the preset temperature field and the surface temperature ticked on the
    // left side; the two grids are the ones the wizard creates in any case.
    EXPECT_EQ(2u, c.project.outputs.files.size());
    EXPECT_EQ(2u, c.project.outputs.grids.size());
    EXPECT_TRUE(c.project.isModified());
    EXPECT_TRUE(boxes.unscripted.empty());
}
