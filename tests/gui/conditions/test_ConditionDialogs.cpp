// The condition dialogs: unique names, the three-column rows, the boundary
// parameter text and reference rows without widgets, the entry of climate
// conditions and wall data, and the boundary and initial condition dialogs
// offscreen on the one-dimensional example.

#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "gui/conditions/BoundaryParameterText.h"
#include "gui/conditions/BoundaryReferenceRows.h"
#include "gui/conditions/ConditionEntryServices.h"
#include "gui/common/FormLayout3Columns.h"
#include "gui/conditions/InitialConditionTypes.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/conditions/TMorBoundaryEditForm.h"
#include "gui/conditions/TMorInitialEditForm.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "gui/common/Tfrm_formatedMessage.h"
#include "gui/conditions/UniqueConditionName.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/gui/ConditionFixture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;

namespace {

typedef MorBoundaryCond B;
typedef MorClimateCond C;
typedef BoundaryReferenceRows Rows;

// The smallest element makeUniqueName() can work on: it needs iterators over objects with a name
// member, so the naming rules can be tested without a project.
struct Named {
    std::string name;
};

/*! The list names of the enabled rows of one group. */
std::vector<std::string> enabledIn(Rows::Group g, const std::vector<bool> & on) {
    // The flags run parallel to Rows::rows(), so names come out in the order of that table. The
    // lists expected by the tests below depend on this order.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < on.size(); ++i)
        if (on[i] && Rows::rows()[i].group == g)
            names.push_back(Rows::rows()[i].listName);
    return names;
}

} // namespace

// --- unique names --------------------------------------------------------------------------

TEST(UniqueConditionName, FreeNamesWithinTheList) {
    struct Case {
        std::vector<std::string>    existing;
        std::string                 input;
        std::string                 result;
    };
    // A name that is not taken comes back unchanged. Otherwise it is cut at '[' together with the
    // blanks before it, and the remaining base is tried bare, then with [2], [3] and so on: for "A
    // [3]" the base "A", "A [2]" and "A [3]" are taken, so the result is "A [4]". A '[' at the
    // very start is not a place to cut, as nothing would remain.
    const Case cases[] = {
        { { "Outside", "Outside [2]" }, "Outside", "Outside [3]" },
        { {}, "X [4]", "X [4]" },                               // empty list: unchanged
        { { "A [7]" }, "A [7]", "A" },                          // the base is free
        { { "A", "A [2]", "A [3]" }, "A [3]", "A [4]" },
        { { "Outside" }, "outside", "outside" },                // case-sensitive
        { { "Outside" }, "Outside  [12]", "Outside [2]" },      // blanks before '[' go with it
        { { "Wall" }, "Wall [north] A", "Wall [2]" },
        { { "Outside  [12]" }, "Outside  [12]", "Outside" },
        { { "[x]" }, "[x]", "[x] [2]" },                        // never an empty name
        { { "[x]", "[x] [2]" }, "[x] [2]", "[x] [3]" },
        { { "Other" }, "[x]", "[x]" },
    };
    for (const Case & c : cases) {
        std::vector<Named> list;
        // The order of the names has no influence on the result here; the list only serves to look
        // up which names are taken.
        for (const std::string & n : c.existing)
            list.push_back({ n });
        EXPECT_EQ(c.result, makeUniqueName(c.input, list.begin(), list.end())) << c.input;
    }
}

// --- three-column rows -----------------------------------------------------------------------

TEST(FormLayout3Columns, ColumnsFollowTheParentWidth) {
    // The parent is never shown, so its size is set by hand and the rows are placed by calling
    // arrange() directly.
    QWidget parent;
    parent.resize(300, 200);
    QWidget c1(&parent), c2(&parent), e1(&parent), e2(&parent), u1(&parent);
    c1.resize(60, 20);
    c2.resize(80, 20);
    u1.resize(30, 20);
    MorvenaGUI::FormLayout3Columns layout(&parent, 2);
    layout.addRow({ &c1, &e1, &u1 });
    // A row without a unit widget: its edit may use the space of the third column as well.
    layout.addRow({ &c2, &e2 });
    layout.arrange();
    // The widest caption, 80, sets the column, and the narrower one is stretched to it.
    EXPECT_EQ(80, layout.captionColumnWidth());
    EXPECT_EQ(9, c1.x());
    EXPECT_EQ(80, c1.width());
    EXPECT_EQ(9, c2.x());
    // The left margin of 9, the caption column of 80 and a gap of 9 put the edits at 98.
    EXPECT_EQ(98, e1.x());
    // The unit ends 9 before the right edge, at 300 - 9 - 30 = 261. The edit fills what is left
    // after a gap of 9: 261 - 9 - 98 = 154.
    EXPECT_EQ(154, e1.width());
    EXPECT_EQ(261, u1.x());
    EXPECT_EQ(98, e2.x());
    // Without a unit the edit reaches to the right margin: 300 - 9 - 98 = 193.
    EXPECT_EQ(193, e2.width());

    // wider parent: the edits follow, the captions stay
    parent.resize(400, 200);
    layout.arrange();
    // The 100 added to the parent go to the edit in full, 154 to 254, and move the unit from 261
    // to 361.
    EXPECT_EQ(254, e1.width());
    EXPECT_EQ(361, u1.x());
    EXPECT_EQ(80, c2.width());
}

TEST(FormLayout3Columns, SpacingModesSetTheOuterMargins) {
    // The margins are read from a dynamic property the layout sets on each widget, so they can be
    // checked apart from the geometry.
    const auto margins = [](const QWidget & w) { return w.property("controlMargins").value<QMargins>(); };
    QWidget parent;
    parent.resize(300, 200);
    QLabel a("a", &parent), b("b", &parent), c("c", &parent);
    MorvenaGUI::FormLayout3Columns first(&parent, 0);
    first.addRow({ &a });
    first.addRow({ &b });
    first.addRow({ &c });
    first.arrange();
    // In this mode only the first row gets the larger top margin of 18; the others have 4, and all
    // rows have 4 at the bottom.
    EXPECT_EQ(18, margins(a).top());
    for (const QLabel * l : { &a, &b, &c })
        EXPECT_EQ(4, margins(*l).bottom());
    EXPECT_EQ(4, margins(c).top());

    QWidget other;
    other.resize(300, 200);
    QLabel only("only", &other);
    QLineEdit edit(&other);
    MorvenaGUI::FormLayout3Columns both(&other, 3);
    both.addRow({ &only, &edit });
    // Adding the first row already gives it a top margin of 18. Only arrange() settles the values
    // of this mode, 4 at the top and 9 at the bottom, so the margins are not final before that
    // call.
    EXPECT_EQ(18, margins(only).top());
    both.arrange();
    EXPECT_EQ(4, margins(only).top());
    EXPECT_EQ(9, margins(only).bottom());
    EXPECT_EQ(9, margins(edit).bottom());
}

TEST(FormatedMessage, ShowsTheTextUntilClosed) {
    PLATFORM::ScriptedModalRunner runner;
    // The script runs while showText() holds the form open and plays the user. The click on OK is
    // what ends the modal run and leaves mrOk as the result.
    runner.script([](PLATFORM::ModalForm & form) {
        auto & m = dynamic_cast<Tfrm_formatedMessage &>(form);
        EXPECT_EQ("first line\nsecond line", m.redt_1->toPlainText().toStdString());
        m.btn_OK->click();
    });
    Tfrm_formatedMessage m;
    m.showText("first line\nsecond line", &runner);
    EXPECT_EQ(PLATFORM::mrOk, m.modalResult());
    // The expectations inside a script count only if the script ran. An empty queue proves that
    // the form was opened.
    EXPECT_EQ(0u, runner.pendingScripts());
}

// --- boundary parameter text -----------------------------------------------------------------

TEST(BoundaryParameterText, OfferedTypesAndKinds) {
    EXPECT_EQ(8u, BoundaryParameterText::offeredTypes(false).size());
    const auto withSalt = BoundaryParameterText::offeredTypes(true);
    ASSERT_EQ(9u, withSalt.size());
    // The salt type is appended, so the positions of the other eight do not depend on the option.
    EXPECT_EQ(B::SOLCONTC, withSalt.back());
    EXPECT_EQ("Heat conduction", BoundaryParameterText::typeText(B::HEATCOND));
    EXPECT_EQ("Boundary layer (variable air velocity)", BoundaryParameterText::kindText(B::EXCHANGE_VEL));

    // The position in this list is the type number, so the rows have to follow the order of the
    // type enumeration. The order within a row matters too: the dialog selects kinds by their
    // position and takes the first one after a change of type.
    const std::vector<std::vector<B::kind_t>> expected = {
        { B::SURFVAL, B::IMPFLUX, B::EXCHANGE, B::EXCHANGE_VEL, B::HEATPIPE },
        { B::EXCHANGE, B::EXCHANGE_VEL },
        { B::IMPFLUX, B::STDRAIN },
        { B::IMPFLUX, B::SUNRADM, B::SOLARCOLL },
        { B::IMPFLUX, B::LRADCOMP, B::BOLTZMAN },
        { B::SURFVAL, B::IMPFLUX, B::HYDROSTATIC },
        { B::EXCHANGE, B::FLOWCOEFF },
        { B::EXCHANGE },
        { B::SURFVAL, B::IMPFLUX },
    };
    for (int t = 0; t < 9; ++t)
        EXPECT_EQ(expected[static_cast<std::size_t>(t)], BoundaryParameterText::offeredKinds(t)) << t;
    // A type the dialog does not offer has an empty list of kinds; asking for it is no error.
    EXPECT_TRUE(BoundaryParameterText::offeredKinds(B::ROOM).empty());
}

TEST(BoundaryParameterText, FillWritesCommentsAndStoredOrDefaultValues) {
    MorBoundaryCond cond;
    std::vector<std::string> errors;
    // Nothing is stored in the condition yet, so the values are the defaults. Comment lines begin
    // with a semicolon, and each value is written as name, value and unit, the form that check()
    // and read() take back.
    EXPECT_EQ((std::vector<std::string>{
                  "; Exchange coefficient for vapor diffusion",
                  "; Typical values: indoors (low air velocity) 3e-8 s/m, outdoors (higher air velocity) 2e-7 s/m",
                  "EXCOEFF = 3e-08 s/m",
                  "; sd-value of painting / surface coating",
                  "SD_VALUE = 0 m" }),
              BoundaryParameterText::fill(cond, B::VAPDIFF, B::EXCHANGE, false, errors));
    // A combination without parameters gives no lines at all and is not reported as an error.
    EXPECT_TRUE(BoundaryParameterText::fill(cond, B::HEATCOND, B::SURFVAL, false, errors).empty());
    EXPECT_TRUE(errors.empty());

    // a stored value in its own unit; a value of another unit group gives the default
    cond.para[B::MINRTEMP].set("MINRTEMP", 268.15, "K");
    auto lines = BoundaryParameterText::fill(cond, B::RAIN, B::STDRAIN, false, errors);
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("MINRTEMP = 268.15 K", lines[3]);
    EXPECT_EQ("MINRFLUX = 0 l/m2s", lines[5]);
    // Heat and vapour exchange share the slot EXCOEFF. After a change of type it may still hold a
    // coefficient in s/m, which cannot be converted to W/m2K; the number 5 is then dropped and the
    // default 8 W/m2K is written.
    cond.para[B::EXCOEFF].set("EXCOEFF", 5, "s/m");
    lines = BoundaryParameterText::fill(cond, B::HEATCOND, B::EXCHANGE, false, errors);
    EXPECT_EQ("EXCOEFF = 8 W/m2K", lines[2]);

    // the ground emission block only with the ground box
    EXPECT_EQ(2u, BoundaryParameterText::fill(cond, B::LOWRAD, B::BOLTZMAN, false, errors).size());
    lines = BoundaryParameterText::fill(cond, B::LOWRAD, B::BOLTZMAN, true, errors);
    ASSERT_EQ(4u, lines.size());
    // The ground's block comes first, so switching the box on moves the surface emission
    // coefficient two lines down.
    EXPECT_EQ("GRDEMISS = 0.9 -", lines[1]);
    EXPECT_EQ(8u * 2, BoundaryParameterText::fill(cond, B::HEATCOND, B::HEATPIPE, false, errors).size());
    EXPECT_TRUE(errors.empty());

    // every listed unit exists: every type and kind fills without error
    for (int t = 0; t < B::NUM_BT; ++t)
        for (int k = 0; k < B::NUM_BK; ++k)
            BoundaryParameterText::fill(MorBoundaryCond(), t, k, true, errors);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(BoundaryParameterText::hasParameterGroup(B::WATCONTC));
    EXPECT_FALSE(BoundaryParameterText::hasParameterGroup(B::SOLCONTC));
    EXPECT_TRUE(BoundaryParameterText::hasParameterGroup(B::VOCDIFF));
}

TEST(BoundaryParameterText, CheckReportsMissingValuesUnitsAndUnreadableLines) {
    struct Case {
        int                         type;
        int                         kind;
        std::vector<std::string>    lines;
        std::string                 message;    // empty: passes
        int                         line;
    };
    // Blank and comment lines are skipped but still counted. A line that cannot be read is
    // reported with its number; a required value that is absent or has an unsuitable unit is
    // reported by its description. A number that cannot be read, such as "eight", counts as a bad
    // line and not as a missing value.
    const Case cases[] = {
        { B::HEATCOND, B::EXCHANGE, { "; only a comment", "   ", "\t; indented comment" },
          "An heat exchange coefficient for still air is required for this boundary condition.", -1 },
        { B::HEATCOND, B::EXCHANGE, { "EXCOEFF = 8 s/m" },
          "Invalid or unrecognized unit for heat exchange coefficient for still air (must be convertible into "
          "W/m2K).", -1 },
        { B::HEATCOND, B::EXCHANGE, { "; c", "EXCOEFF = 8 W/m2K", "NOSUCHKEY = 1 -" },
          "Error parsing parameters in line 3", 2 },
        { B::HEATCOND, B::EXCHANGE, { "EXCOEFF = eight W/m2K" }, "Error parsing parameters in line 1", 0 },
        { B::HEATCOND, B::EXCHANGE, { "EXCOEFF = 8 W/m2K" }, "", -1 },
        { B::HEATCOND, B::EXCHANGE_VEL, { "EXCOEFF = 8 W/m2K", "EXCH_EXP = 1 -" },
          "An slope coefficient for moving air is required for this boundary condition.", -1 },
        { B::VAPDIFF, B::EXCHANGE, { "EXCOEFF = 3e-8 s/m" },
          "An sd-value of painting / surface coating is required for this boundary condition.", -1 },
        { B::RAIN, B::STDRAIN, { "EXPCOEFF = 1 -", "MINRTEMP = -2 C", "MINRFLUX = 0 l/m2s" }, "", -1 },
        { B::LOWRAD, B::BOLTZMAN, { "SUREMISS = 0.9 -" }, "", -1 },     // ground box unchecked
        { B::VOCDIFF, B::EXCHANGE, {}, "", -1 },                       // nothing required
        { B::HEATCOND, B::EXCHANGE, { "EXCOEFF = 1 W/m2K", "EXCOEFF = 2 s/m" },      // the later line counts
          "Invalid or unrecognized unit for heat exchange coefficient for still air (must be convertible into "
          "W/m2K).", -1 },
    };
    for (const Case & c : cases) {
        const auto r = BoundaryParameterText::check(c.lines, c.type, c.kind, false);
        EXPECT_EQ(c.message.empty(), r.ok) << c.message;
        EXPECT_EQ(c.message, r.message);
        EXPECT_EQ(c.line, r.line) << c.message;
    }
    // The same single line passes in the table above with the ground box off; with the box on, the
    // ground's coefficient becomes a required value.
    const auto ground = BoundaryParameterText::check({ "SUREMISS = 0.9 -" }, B::LOWRAD, B::BOLTZMAN, true);
    EXPECT_EQ("An emission coefficient of surrounding ground is required for this boundary condition.",
              ground.message);
}

TEST(BoundaryParameterText, ReadStoresEveryKnownParameterAndClearsTheRest) {
    MorBoundaryCond cond;
    // A value from an earlier edit that the new text does not mention; read() has to clear it so
    // that it is not saved with the heat pipe.
    cond.para[B::SD_VALUE].set("SD_VALUE", 2, "m");
    // Unlike check(), read() reports nothing: the unreadable last line is passed over and the
    // lines before it are stored.
    BoundaryParameterText::read({ "; heat pipe", "HP_RADIUS = 8 mm", "HP_SUPPTEMP = 30 C", "garbage line" }, cond);
    EXPECT_EQ("HP_RADIUS", cond.para[B::HP_RADIUS].name);
    // The value is kept in the base unit, 8 mm as 0.008 m, while IO_unit remembers mm for the next
    // display.
    EXPECT_DOUBLE_EQ(0.008, cond.para[B::HP_RADIUS].value);
    EXPECT_EQ("mm", cond.para[B::HP_RADIUS].IO_unit.name());
    // 30 C is stored as 30 + 273.15 = 303.15 K. The tolerance allows for rounding in the
    // conversion.
    EXPECT_NEAR(303.15, cond.para[B::HP_SUPPTEMP].value, 1e-9);
    // An empty name is what marks a parameter as not set, whatever its number says.
    EXPECT_TRUE(cond.para[B::SD_VALUE].name.empty());
}

// --- reference rows ----------------------------------------------------------------------------

TEST(BoundaryReferenceRows, RowsEnabledByTypeKindAndOptions) {
    Rows::Options none;
    // One flag comes back per row of the table, covering all groups; enabledIn() then picks out
    // the group under test.
    auto on = Rows::enabledRows(B::HEATCOND, B::EXCHANGE_VEL, none);
    EXPECT_EQ((std::vector<std::string>{ "ccTemperCombo", "ComboBoxWindVelocity" }), enabledIn(Rows::HAM, on));

    on = Rows::enabledRows(B::LOWRAD, B::BOLTZMAN, none);
    EXPECT_EQ((std::vector<std::string>{ "ComboBoxSkyTemp" }), enabledIn(Rows::LONGWAVE, on));
    Rows::Options ground;
    ground.ground = true;
    on = Rows::enabledRows(B::LOWRAD, B::BOLTZMAN, ground);
    EXPECT_EQ((std::vector<std::string>{ "ComboBoxSkyTemp", "ComboBoxGrndTemp" }), enabledIn(Rows::LONGWAVE, on));
    Rows::Options humidity;
    humidity.humidity = true;
    on = Rows::enabledRows(B::LOWRAD, B::BOLTZMAN, humidity);
    // The correction for humidity and clouds adds three rows and leaves the sky temperature
    // enabled.
    EXPECT_EQ((std::vector<std::string>{ "ComboBoxRadTemp", "ComboBoxRadRelHum", "ComboBoxCloudCov",
                                         "ComboBoxSkyTemp" }),
              enabledIn(Rows::LONGWAVE, on));

    // vapour diffusion: vapour pressure replaces relative humidity
    on = Rows::enabledRows(B::VAPDIFF, B::EXCHANGE, none);
    EXPECT_EQ((std::vector<std::string>{ "ccTemperCombo", "ccRHCombo" }), enabledIn(Rows::HAM, on));
    Rows::Options vapour;
    vapour.vapourPressure = true;
    on = Rows::enabledRows(B::VAPDIFF, B::EXCHANGE, vapour);
    EXPECT_EQ((std::vector<std::string>{ "ccTemperCombo", "ccVapPressCombo" }), enabledIn(Rows::HAM, on));

    // no kind: nothing
    on = Rows::enabledRows(B::HEATCOND, B::NUM_BK, none);
    // NUM_BK stands for no kind chosen. The result still has an entry for every row, so callers
    // can index it as usual.
    EXPECT_EQ(std::vector<bool>(Rows::rows().size(), false), on);
}

TEST(BoundaryReferenceRows, StoreOrderAndGroups) {
    EXPECT_EQ(30u, Rows::rows().size());
    // The groups share out the table without overlap: 9 + 6 + 4 + 8 + 3 = 30 rows.
    const std::size_t sizes[Rows::NUM_GROUPS] = { 9, 6, 4, 8, 3 };
    for (int g = 0; g < Rows::NUM_GROUPS; ++g)
        EXPECT_EQ(sizes[g], Rows::storeOrder(static_cast<Rows::Group>(g)).size());
    // The order consists of row indices and not of names, so its ends are compared through
    // rowIndex().
    const std::vector<int> rain = Rows::storeOrder(Rows::RAIN);
    EXPECT_EQ(Rows::rowIndex("ComboBoxNorRain"), rain.front());
    EXPECT_EQ(Rows::rowIndex("ComboBoxRainRelHum"), rain.back());
    EXPECT_EQ(Rows::CONTACT, Rows::groupOfType(B::SOLCONTC));
    EXPECT_STREQ("Solution contact conditions", Rows::groupCaption(Rows::CONTACT, true));
    EXPECT_TRUE(Rows::needsWallData(B::LOWRAD));
    EXPECT_FALSE(Rows::needsWallData(B::HEATCOND));
}

// --- initial condition types ----------------------------------------------------------------------

TEST(InitialConditionTypes, OrderTextsAndUnits) {
    typedef MorInitialCond I;
    // The dialog's type list is filled in this order. The dialog tests further down select types
    // by position, for example 3 for relative humidity, so a change of order here changes what
    // they test.
    const auto plain = InitialConditionTypes::offered(false);
    std::vector<std::string> texts, units;
    for (auto t : plain) {
        texts.push_back(InitialConditionTypes::text(t));
        units.push_back(InitialConditionTypes::defaultUnit(t));
    }
    EXPECT_EQ((std::vector<std::string>{ "Temperature", "Total moisture mass density",
                                         "Volumetric liquid moisture content", "Relative humidity",
                                         "Capillary pressure",
                                         "VOC mass density in the material (assumed to be in the solid phase)" }),
              texts);
    EXPECT_EQ((std::vector<std::string>{ "C", "kg/m3", "m3/m3", "%", "Pa", "mg/m3" }), units);
    const auto salt = InitialConditionTypes::offered(true);
    // The salt types follow the six common ones, so positions 0 to 5 mean the same with and
    // without salt transport.
    EXPECT_EQ((std::vector<I::condition_t>{ I::SOLMASS, I::SOLCONT, I::SALTMASS }),
              std::vector<I::condition_t>(salt.begin() + 6, salt.end()));
    // A type number outside the enumeration falls back to the unit of temperature.
    EXPECT_STREQ("C", InitialConditionTypes::defaultUnit(42));
    // Blanks and tabs separate in any number, and those at the beginning or end give no empty
    // names.
    EXPECT_EQ((std::vector<std::string>{ "Na+", "Cl-", "SO4" }), InitialConditionTypes::speciesIds(" Na+\tCl-  SO4 "));
}

// --- climate and wall entry ------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, ClimateRenameAndTypeChangeReachTheBoundaryConditions) {
    MorClimateCond before;
    before.name = "Outdoor temperature";
    before.type = C::TEMPER;
    MorClimateCond after = before;
    after.name = "Outside air";
    // a relative humidity reference of the same name is not touched
    project->conditions.boundaryConditions[0].climateCondNames[C::RELHUM] = "Outdoor temperature";
    // The function works from the two states of the condition and searches the boundary conditions
    // for the old name. A reference matches only if it also stands in the slot of the condition's
    // type, so equal names of different types do not disturb each other.
    ConditionEntryServices::updateClimateCondReferences(before, after);
    EXPECT_EQ("Outside air", boundary("Outside heat exchange").climateCondNames[C::TEMPER]);
    EXPECT_EQ("Outside air", boundary("Outside vapour exchange").climateCondNames[C::TEMPER]);
    EXPECT_EQ("Indoor temperature", boundary("Inside heat exchange").climateCondNames[C::TEMPER]);
    EXPECT_EQ("Outdoor temperature", project->conditions.boundaryConditions[0].climateCondNames[C::RELHUM]);

    MorClimateCond retyped = after;
    // A changed type makes the temperature references invalid. They are emptied and not moved to
    // the humidity slot, and the list returned names each place, so that a caller can tell the
    // user what was lost.
    retyped.type = C::RELHUM;
    const ClimateCondReferences::References emptied = ConditionEntryServices::updateClimateCondReferences(after, retyped);
    ASSERT_FALSE(emptied.empty());
    for (const ClimateCondReferences::Reference & r : emptied) {
        EXPECT_EQ("Outside air", r.name);
        EXPECT_EQ(C::TEMPER, r.slot);
    }
    EXPECT_EQ("", boundary("Outside heat exchange").climateCondNames[C::TEMPER]);
    // This slot already refers to another humidity condition and must not be overwritten by the
    // retyped one.
    EXPECT_EQ("Outdoor humidity", boundary("Outside vapour exchange").climateCondNames[C::RELHUM]);
}

TEST_F(ConditionDialogTest, ClimateInsertAndEditRecordTheirSteps) {
    const std::size_t count = project->conditions.climateConditions.size();
    // The first argument decides how the fake dialog ends, false for Cancel; the optional second
    // one is the name entered in it.
    fakeClimateDialog(false);
    MorClimateCond cc;
    cc.name = "New";
    cc.type = C::TEMPER;
    EXPECT_FALSE(ConditionEntryServices::insertClimateCondByDialog(cc));
    EXPECT_EQ(count, project->conditions.climateConditions.size());
    // A cancelled insert must leave no trace: no condition, no recorded step and no modified
    // project.
    EXPECT_FALSE(project->isModified());
    EXPECT_TRUE(inserted.empty());

    fakeClimateDialog(true, "Confirmed");
    ClimateDialogLocks typeLocked;
    // Locks only the type; the dialog must receive the locks as given, with the name still open.
    typeLocked.type = true;
    EXPECT_TRUE(ConditionEntryServices::insertClimateCondByDialog(cc, typeLocked));
    // The caller's object takes over what was entered in the dialog, so a caller can go on with
    // the confirmed name.
    EXPECT_EQ("Confirmed", cc.name);
    ASSERT_EQ(count + 1, project->conditions.climateConditions.size());
    EXPECT_EQ("Confirmed", project->conditions.climateConditions.back().name);
    // Name and position of the recorded step. The new condition is appended, so its position
    // equals the former count.
    EXPECT_EQ((std::vector<std::string>{ "Confirmed@" + std::to_string(count) }), inserted);
    EXPECT_TRUE(locks.back().type);
    EXPECT_FALSE(locks.back().name);
    EXPECT_TRUE(project->isModified());

    // an edit without changes is still recorded; a rename reaches the references
    fakeClimateDialog(true);
    EXPECT_TRUE(ConditionEntryServices::editClimateCond(0));
    const std::string first = project->conditions.climateConditions[0].name;
    EXPECT_EQ((std::vector<std::string>{ first + "@0" }), changed);
    fakeClimateDialog(true, "Renamed");
    // The rename goes through the same path as editing, so it records a second step and also
    // updates the boundary conditions, which the count of references below confirms.
    ConditionEntryServices::editClimateCondAt(0);
    EXPECT_EQ("Renamed", project->conditions.climateConditions[0].name);
    ASSERT_EQ(2u, changed.size());
    // The recorded name is still the old one, which is what undoing the rename needs.
    EXPECT_EQ(first + "@0", changed[1]);   // the step keeps the condition as it was
    int refs = 0;
    for (const MorBoundaryCond & b : project->conditions.boundaryConditions)
        for (const std::string & n : b.climateCondNames)
            refs += n == "Renamed";
    EXPECT_GT(refs, 0);
    ConditionEntryServices::editClimateCondAt(1000);   // beyond the list: nothing
    EXPECT_EQ(2u, changed.size());
}

TEST_F(ConditionDialogTest, WallInsertGivesAllNamesAndRecordsNoStep) {
    TMorWallEditForm wallForm;
    // The insert function opens the wall dialog through this global pointer, so it has to point to
    // a living form before the first insert.
    MorWallEditForm = &wallForm;
    MorWallData w;
    w.name = makeUniqueName("Wall", project->conditions.walls.begin(), project->conditions.walls.end());
    // Collected before the dialog opens: the expected names are those of the walls already in the
    // project, without the one about to be added.
    std::vector<std::string> names;
    for (const MorWallData & x : project->conditions.walls)
        names.push_back(x.name);
    runner.script([&names](PLATFORM::ModalForm & form) {
        auto & f = dynamic_cast<TMorWallEditForm &>(form);
        EXPECT_EQ(names, f.existingNames);
        f.closeWith(PLATFORM::mrCancel);
    });
    // A cancelled wall is neither appended nor does it mark the project as modified.
    EXPECT_FALSE(ConditionEntryServices::insertWallDataByDialog(w));
    EXPECT_EQ(names.size(), project->conditions.walls.size());
    EXPECT_FALSE(project->isModified());

    runner.script([](PLATFORM::ModalForm & form) {
        dynamic_cast<TMorWallEditForm &>(form).nameEdit->setText("North wall");
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(ConditionEntryServices::insertWallDataByDialog(w));
    // As with climate conditions, the caller's object holds the name that was entered and not the
    // one proposed.
    EXPECT_EQ("North wall", w.name);
    EXPECT_EQ("North wall", project->conditions.walls.back().name);
    EXPECT_TRUE(project->isModified());
}

// --- boundary condition dialog ---------------------------------------------------------------------------

TEST_F(ConditionDialogTest, BoundaryDialogEditsTheExteriorCondition) {
    TMorBoundaryEditForm form;
    // The dialog works on this copy. It is assigned before the run and read after it; the
    // project's own condition is not touched by the dialog.
    form.condition = boundary("Outside heat exchange");
    const MorBoundaryCond original = form.condition;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorBoundaryEditForm &>(f);
        EXPECT_EQ("Heat conduction", d.typeCombo->currentText().toStdString());
        EXPECT_EQ("Exchange coefficient", d.kindCombo->currentText().toStdString());
        // 17 is the coefficient stored in the condition; the default for heat exchange would be 8.
        EXPECT_NE(std::string::npos, d.parameterMemo->toPlainText().toStdString().find("EXCOEFF = 17 W/m2K"));
        QComboBox * temper = d.rowCombos[static_cast<std::size_t>(Rows::rowIndex("ccTemperCombo"))];
        EXPECT_TRUE(temper->isEnabled());
        EXPECT_EQ("Outdoor temperature", temper->currentText().toStdString());
        EXPECT_EQ("Edit...", d.rowButtons[static_cast<std::size_t>(Rows::rowIndex("ccTemperCombo"))]->text().toStdString());
        EXPECT_FALSE(d.CheckBoxTimeLimits->isChecked());
        // A condition without an end time is shown as "Infinity", the word the dialog also accepts
        // as input for no limit.
        EXPECT_EQ("Infinity", d.EditEndTime->text().toStdString());
        d.parameterMemo->setPlainText("EXCOEFF = 25 W/m2K");
        // The blanks around the name are removed when the dialog is confirmed.
        d.nameEdit->setText("  Exterior  ");
        d.okBtn->click();
    });
    EXPECT_EQ(PLATFORM::mrOk, runner.run(form));
    EXPECT_EQ("Exterior", form.condition.name);
    EXPECT_DOUBLE_EQ(25, form.condition.para[B::EXCOEFF].value);
    EXPECT_EQ("Outdoor temperature", form.condition.climateCondNames[C::TEMPER]);
    EXPECT_TRUE(boxes.calls.empty());

    // Cancel leaves the working copy as given
    form.condition = original;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorBoundaryEditForm &>(f);
        d.parameterMemo->setPlainText("EXCOEFF = 1 W/m2K");
        d.nameEdit->setText("Changed");
        d.cancelBtn->click();
    });
    EXPECT_EQ(PLATFORM::mrCancel, runner.run(form));
    EXPECT_EQ("Outside heat exchange", form.condition.name);
    EXPECT_DOUBLE_EQ(17, form.condition.para[B::EXCOEFF].value);
}

TEST_F(ConditionDialogTest, BoundaryDialogNameTimeAndKindChecks) {
    TMorBoundaryEditForm form;
    form.condition = boundary("Inside heat exchange");
    // beginModal() fills the widgets from form.condition, and closeWith() returns whether the
    // checks let the dialog close. Calling them directly allows several refused attempts on one
    // form without a script for each.
    form.beginModal();

    // A name made of blanks counts as empty, since it is trimmed before the check.
    form.nameEdit->setText("   ");
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Every boundary condition needs a unique identification name!", boxes.calls[0].text);
    EXPECT_EQ("Morvena Info", boxes.calls[0].caption);

    // The name of another condition in the project is refused. The comparison is case-sensitive,
    // which is why the spelling tried next is accepted.
    form.nameEdit->setText("Outside heat exchange");
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("A boundary condition with the name 'Outside heat exchange' does exist already. Please choose "
              "another name for this condition!", boxes.texts().back());

    // the own name and a name differing in case only are accepted
    form.nameEdit->setText("inside heat exchange");
    form.CheckBoxTimeLimits->setChecked(true);
    form.EditStartTime->setText("2");
    form.ComboBoxStartUnit->setCurrentText("h");
    // The word is recognised in any case and means no end: endTime stays without a name and is
    // therefore not set.
    form.EditEndTime->setText("INFINITY");
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("inside heat exchange", form.condition.name);
    EXPECT_EQ("START_TIME", form.condition.startTime.name);
    // Two hours are stored in seconds, 2 * 3600 = 7200. The reopened dialog shows 2 h again and
    // not 7200 s.
    EXPECT_DOUBLE_EQ(7200, form.condition.startTime.value);
    EXPECT_TRUE(form.condition.endTime.name.empty());

    // a start of 0 clears it; the cleared window reopens unchecked
    form.beginModal();
    EXPECT_TRUE(form.CheckBoxTimeLimits->isChecked());
    EXPECT_EQ("2", form.EditStartTime->text().toStdString());
    EXPECT_EQ("h", form.ComboBoxStartUnit->currentText().toStdString());
    form.EditStartTime->setText("0");
    form.EditEndTime->setText("x");
    // The end time is checked as a number although the start of 0 would clear the start time.
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("'x' is not a valid number. Please enter a numeric value!", boxes.texts().back());
    form.EditEndTime->setText("0");
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_TRUE(form.condition.startTime.name.empty());
    form.beginModal();
    EXPECT_FALSE(form.CheckBoxTimeLimits->isChecked());
    // isHidden() tells whether the field itself was hidden, independent of whether its parent is
    // on screen.
    EXPECT_TRUE(form.EditStartTime->isHidden());

    // an incoming condition without kind: no row, OK refused until a kind is chosen
    MorBoundaryCond noKind;
    noKind.type = B::HEATCOND;
    noKind.kind = B::NUM_BK;
    noKind.name = "New one";
    form.condition = noKind;
    // Cleared so that the whole list of messages can be compared below, not just the last one.
    boxes.calls.clear();
    form.beginModal();
    EXPECT_EQ(-1, form.kindCombo->currentIndex());
    for (QComboBox * c : form.rowCombos)
        EXPECT_FALSE(c->isEnabled());
    // No kind at all is something the user can still put right, so OK stays enabled and closing
    // asks for a kind. An unknown kind, by contrast, disables the button.
    EXPECT_TRUE(form.okBtn->isEnabled());
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ((std::vector<std::string>{ "Please select a kind." }), boxes.texts());
    form.kindCombo->setCurrentIndex(2);   // exchange coefficient
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ(B::EXCHANGE, form.condition.kind);
    // Choosing the kind wrote its parameter text with defaults into the memo, so the dialog closes
    // without further input and stores 8 W/m2K.
    EXPECT_DOUBLE_EQ(8, form.condition.para[B::EXCOEFF].value);
}

TEST_F(ConditionDialogTest, BoundaryDialogParameterErrorsKeepItOpen) {
    TMorBoundaryEditForm form;
    form.condition = boundary("Outside heat exchange");
    form.beginModal();
    form.parameterMemo->setPlainText("; comment\n\nBOGUS = 1 -\n");
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("Error parsing parameters in line 3", boxes.texts().back());
    EXPECT_EQ("BOGUS = 1 -", form.parameterMemo->textCursor().selectedText().toStdString());
    // A refused OK must not leave a half-stored condition: the copy keeps its old state and the
    // modal result stays mrNone.
    EXPECT_EQ("Outside heat exchange", form.condition.name);
    EXPECT_EQ(PLATFORM::mrNone, form.modalResult());

    // a type change writes the text of the new type's first kind
    form.typeCombo->setCurrentIndex(1);
    EXPECT_EQ("Exchange coefficient", form.kindCombo->currentText().toStdString());
    EXPECT_EQ(5, form.parameterMemo->blockCount());
}

TEST_F(ConditionDialogTest, BoundaryDialogReferencesAndOptions) {
    TMorBoundaryEditForm form;
    // vapour pressure given directly: the humidity reference is not stored
    MorBoundaryCond vap = boundary("Outside vapour exchange");
    MorClimateCond pressure;
    pressure.name = "Vapour pressure";
    pressure.type = C::VAPPRESS;
    // Added before beginModal(), which fills the lists; the new condition can then be selected in
    // them.
    project->conditions.climateConditions.push_back(pressure);
    form.condition = vap;
    form.beginModal();
    EXPECT_TRUE(form.CheckBoxSpecifyVaporPressure->isEnabled());
    EXPECT_FALSE(form.CheckBoxSpecifyVaporPressure->isChecked());
    QComboBox * rh = form.rowCombos[static_cast<std::size_t>(Rows::rowIndex("ccRHCombo"))];
    QComboBox * vp = form.rowCombos[static_cast<std::size_t>(Rows::rowIndex("ccVapPressCombo"))];
    EXPECT_TRUE(rh->isEnabled());
    EXPECT_FALSE(vp->isEnabled());
    // The box swaps the two rows: relative humidity is switched off and vapour pressure on, so
    // just one of them can supply the reference.
    form.CheckBoxSpecifyVaporPressure->setChecked(true);
    EXPECT_FALSE(rh->isEnabled());
    ASSERT_TRUE(vp->isEnabled());
    vp->setCurrentText("Vapour pressure");
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("Vapour pressure", form.condition.climateCondNames[C::VAPPRESS]);
    // Only enabled rows are stored. The humidity the condition came with is therefore gone after
    // OK.
    EXPECT_EQ("", form.condition.climateCondNames[C::RELHUM]);
    EXPECT_TRUE(form.condition.flags[B::USE_VAPOR_PRESSURE]);

    // every list begins with the create entry; a temperature condition is in all five lists
    form.condition = boundary("Driving rain");
    form.condition.idNames[B::ID_WALLDATA] = "Kept wall";
    form.beginModal();
    for (QComboBox * c : form.rowCombos)
        EXPECT_EQ("<select or create new>", c->itemText(0).toStdString());
    for (const char * list : { "ccTemperCombo", "ComboBoxRainTemp", "ComboBoxRadTemp", "ComboBoxWCTemp",
                               "ComboBoxRadTemper" })
        EXPECT_NE(-1, form.rowCombos[static_cast<std::size_t>(Rows::rowIndex(list))]->findText("Outdoor temperature"));
    EXPECT_FALSE(form.GroupBoxWallParameters->isHidden());
    EXPECT_FALSE(form.climateGroups[Rows::RAIN]->isHidden());
    EXPECT_TRUE(form.climateGroups[Rows::HAM]->isHidden());

    // rain changed into heat conduction keeps its wall data name
    form.typeCombo->setCurrentIndex(0);
    // Position 2 of the kinds for heat conduction is the exchange coefficient. The change of type
    // alone would have selected the first kind, the surface value.
    form.kindCombo->setCurrentIndex(2);
    EXPECT_TRUE(form.GroupBoxWallParameters->isHidden());
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ(B::HEATCOND, form.condition.type);
    // The wall data box is hidden for heat conduction, yet the name is left as it was; the
    // reference to rain, whose row is no longer in use, is cleared.
    EXPECT_EQ("Kept wall", form.condition.idNames[B::ID_WALLDATA]);
    EXPECT_EQ("", form.condition.climateCondNames[C::NORRAIN]);
}

TEST_F(ConditionDialogTest, BoundaryDialogCreatesAndEditsClimateConditionsFromItsRows) {
    TMorBoundaryEditForm form;
    // A condition without any references, so the rows start with nothing selected. An empty
    // reference must not end up on the create entry at position 0.
    MorBoundaryCond fresh;
    fresh.type = B::RAIN;
    fresh.kind = B::STDRAIN;
    fresh.name = "Rain 2";
    form.condition = fresh;
    form.beginModal();
    const std::size_t airRow = static_cast<std::size_t>(Rows::rowIndex("ComboBoxRainTemp"));
    QComboBox * air = form.rowCombos[airRow];
    ASSERT_TRUE(air->isEnabled());
    EXPECT_EQ(-1, air->currentIndex());
    EXPECT_EQ("Edit...", form.rowButtons[airRow]->text().toStdString());

    // Edit with nothing selected
    form.rowButtons[airRow]->click();
    // The name between the parentheses is empty because nothing is selected. The click gives a
    // message and opens no dialog.
    EXPECT_EQ("This climate condition () is not defined!", boxes.texts().back());

    // create a new one from the rain group's air temperature row
    air->setCurrentIndex(0);
    EXPECT_EQ("Create new...", form.rowButtons[airRow]->text().toStdString());
    fakeClimateDialog(true);
    // Taken before the new condition exists, to compare with afterwards: the row that creates a
    // condition shows and selects it, while this other temperature list keeps its number of
    // entries.
    const int otherCount = form.rowCombos[static_cast<std::size_t>(Rows::rowIndex("ccTemperCombo"))]->count();
    form.rowButtons[airRow]->click();
    ASSERT_EQ(1u, locks.size());
    // The row accepts one climate type only, so the type is fixed and a condition of another type
    // cannot be made from here.
    EXPECT_TRUE(locks[0].type);
    EXPECT_EQ("<specify name>", project->conditions.climateConditions.back().name);
    EXPECT_EQ(C::TEMPER, project->conditions.climateConditions.back().type);
    EXPECT_EQ("<specify name>", air->currentText().toStdString());
    EXPECT_EQ("Edit...", form.rowButtons[airRow]->text().toStdString());
    EXPECT_EQ(otherCount, form.rowCombos[static_cast<std::size_t>(Rows::rowIndex("ccTemperCombo"))]->count());

    // edit it: type and name locked, and the boundary dialog's lists stay
    form.rowButtons[airRow]->click();
    ASSERT_EQ(2u, locks.size());
    EXPECT_TRUE(locks[1].type);
    // The name is locked as well, since the open dialog refers to the condition by this name in
    // its lists.
    EXPECT_TRUE(locks[1].name);
    EXPECT_EQ(1u, changed.size());

    // cancelling the dialog keeps the climate condition
    EXPECT_TRUE(form.closeWith(PLATFORM::mrCancel));
    EXPECT_EQ("<specify name>", project->conditions.climateConditions.back().name);
}

TEST_F(ConditionDialogTest, BoundaryDialogWallDataRow) {
    TMorWallEditForm wallForm;
    MorWallEditForm = &wallForm;
    TMorBoundaryEditForm form;
    form.condition = boundary("Driving rain");
    // Removes the wall the project gives this condition, so that the row starts without a
    // selection.
    form.condition.idNames[B::ID_WALLDATA].clear();
    form.beginModal();
    ASSERT_TRUE(form.ComboBoxWallData->isEnabled());
    EXPECT_EQ(-1, form.ComboBoxWallData->currentIndex());
    form.ButtonWallData->click();
    EXPECT_EQ("This wall data () is not defined!", boxes.texts().back());

    // a new wall: the dialog gets a free name based on "Wall" and the project's names
    form.ComboBoxWallData->setCurrentIndex(0);
    EXPECT_EQ("Create new...", form.ButtonWallData->text().toStdString());
    std::string proposed;
    // The script notes the name the wall dialog opens with and confirms it unchanged, so the same
    // name has to appear in the project and in the list.
    runner.script([&proposed](PLATFORM::ModalForm & f) {
        auto & w = dynamic_cast<TMorWallEditForm &>(f);
        proposed = w.wallData.name;
        EXPECT_TRUE(w.nameEdit->isEnabled());
        f.closeWith(PLATFORM::mrOk);
    });
    const std::size_t walls = project->conditions.walls.size();
    form.ButtonWallData->click();
    // The new wall is already the last entry by now. It is left out with end() - 1, because
    // otherwise the proposed name would count as taken and the next number would be expected.
    EXPECT_EQ(makeUniqueName("Wall", project->conditions.walls.begin(), project->conditions.walls.end() - 1),
              proposed);
    ASSERT_EQ(walls + 1, project->conditions.walls.size());
    EXPECT_EQ(proposed, form.ComboBoxWallData->currentText().toStdString());
    EXPECT_EQ("Edit...", form.ButtonWallData->text().toStdString());

    // editing it locks the name; the new wall stays when the dialog is cancelled
    runner.script([](PLATFORM::ModalForm & f) {
        EXPECT_FALSE(dynamic_cast<TMorWallEditForm &>(f).nameEdit->isEnabled());
        f.closeWith(PLATFORM::mrCancel);
    });
    form.ButtonWallData->click();
    // The wall form is shared with other callers, so the lock on its name must be lifted when the
    // dialog closes, after Cancel too.
    EXPECT_TRUE(wallForm.nameEdit->isEnabled());
    EXPECT_TRUE(form.closeWith(PLATFORM::mrCancel));
    // The wall went into the project when its own dialog was confirmed; cancelling the boundary
    // dialog does not take it back.
    EXPECT_EQ(walls + 1, project->conditions.walls.size());
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(ConditionDialogTest, BoundaryDialogLongWaveOptions) {
    MorClimateCond ground;
    ground.name = "Ground";
    ground.type = C::GRNDTEMP;
    project->conditions.climateConditions.push_back(ground);
    MorBoundaryCond lw;
    lw.name = "Long wave";
    lw.type = B::LOWRAD;
    lw.kind = B::BOLTZMAN;
    // The ground's reference and emission coefficient are stored, but the flag for including the
    // ground is not set. The dialog must go by the flag, so the box starts unchecked, the row is
    // disabled and the text shows no GRDEMISS.
    lw.climateCondNames[C::GRNDTEMP] = "Ground";
    lw.para[B::GRDEMISS].set("GRDEMISS", 0.7, "-");
    TMorBoundaryEditForm form;
    form.condition = lw;
    form.beginModal();
    const auto on = [&form](const char * list) {
        return form.rowCombos[static_cast<std::size_t>(Rows::rowIndex(list))]->isEnabled();
    };
    EXPECT_TRUE(on("ComboBoxSkyTemp"));
    EXPECT_FALSE(on("ComboBoxGrndTemp"));
    EXPECT_FALSE(on("ComboBoxRadTemp"));
    EXPECT_TRUE(form.CheckBoxInclGround->isEnabled());
    EXPECT_TRUE(form.CheckBoxInclRHCorr->isEnabled());
    EXPECT_EQ(std::string::npos, form.parameterMemo->toPlainText().toStdString().find("GRDEMISS"));

    // Checking the box has to bring back both stored details: the reference to "Ground" and the
    // coefficient 0.7, where a condition without a stored value would show 0.9.
    form.CheckBoxInclGround->click();
    ASSERT_TRUE(on("ComboBoxGrndTemp"));
    EXPECT_EQ("Ground", form.rowCombos[static_cast<std::size_t>(Rows::rowIndex("ComboBoxGrndTemp"))]->currentText()
                            .toStdString());
    EXPECT_NE(std::string::npos, form.parameterMemo->toPlainText().toStdString().find("GRDEMISS = 0.7 -"));
    form.CheckBoxInclRHCorr->click();
    EXPECT_TRUE(on("ComboBoxRadTemp"));
    EXPECT_TRUE(on("ComboBoxRadRelHum"));
    EXPECT_TRUE(on("ComboBoxCloudCov"));
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_TRUE(form.condition.flags[B::INCLUDE_GROUND]);
    EXPECT_TRUE(form.condition.flags[B::INCLUDE_RH_CLOUD]);
    EXPECT_EQ("Ground", form.condition.climateCondNames[C::GRNDTEMP]);
    EXPECT_DOUBLE_EQ(0.7, form.condition.para[B::GRDEMISS].value);

    // long wave components: only the ground box
    form.condition.kind = B::LRADCOMP;
    form.beginModal();
    EXPECT_TRUE(form.CheckBoxInclGround->isEnabled());
    EXPECT_FALSE(form.CheckBoxInclRHCorr->isEnabled());
    EXPECT_TRUE(on("ComboBoxGrndEmiss"));
}

TEST_F(ConditionDialogTest, BoundaryDialogRefusesUnknownTypesAndKinds) {
    // The list of types is made when the form is constructed, from the salt option valid at that
    // moment. It is off here, so the solution type set below is missing from the list.
    TMorBoundaryEditForm form;   // without salt transport
    MorBoundaryCond salt;
    salt.type = B::SOLCONTC;
    salt.kind = B::SURFVAL;
    salt.name = "Solution";
    form.condition = salt;
    form.beginModal();
    EXPECT_EQ("The boundary condition type is unknown to the user interface (probably because it was manually "
              "edited in the project file). In order to prevent data loss this dialog cannot be confirmed.",
              boxes.texts().back());
    EXPECT_EQ("Morvena Info", boxes.calls.back().caption);
    EXPECT_FALSE(form.okBtn->isEnabled());
    // The disabled button is not the only barrier: closing with mrOk by any other way is refused
    // as well, and the type stays as it came.
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ(B::SOLCONTC, form.condition.type);

    MorBoundaryCond odd = boundary("Outside heat exchange");
    // A kind that exists in the enumeration but is not offered for heat conduction. It is treated
    // differently from NUM_BK, which stands for no kind and leaves OK enabled.
    odd.kind = B::DEFAULT;
    form.condition = odd;
    form.beginModal();
    EXPECT_EQ("The boundary condition kind is unknown to the user interface (probably because it was manually "
              "edited in the project file). In order to prevent data loss this dialog cannot be confirmed.",
              boxes.texts().back());
    EXPECT_FALSE(form.okBtn->isEnabled());

    // a known condition enables OK again
    form.condition = boundary("Outside heat exchange");
    // beginModal() judges each condition anew, so one that was refused does not lock the form for
    // the next.
    form.beginModal();
    EXPECT_TRUE(form.okBtn->isEnabled());
}

// --- initial condition dialog ---------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, InitialDialogEditsAndChecksValues) {
    TMorInitialEditForm form;
    ASSERT_EQ(6, form.typeCombo->count());
    form.condition = project->conditions.initialConditions.at(1);   // 80 %
    // Kept for all later parts of the test, which each begin by putting the working copy back to
    // it.
    const MorInitialCond original = form.condition;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorInitialEditForm &>(f);
        EXPECT_EQ("Relative humidity", d.typeCombo->currentText().toStdString());
        EXPECT_EQ("80", d.edit->text().toStdString());
        EXPECT_EQ("%", d.unitCombo->currentText().toStdString());
        d.edit->setText("65");
        d.okBtn->click();
    });
    EXPECT_EQ(PLATFORM::mrOk, runner.run(form));
    // get_IO_value() gives the number in the unit shown to the user, here percent.
    EXPECT_DOUBLE_EQ(65, form.condition.value.get_IO_value());
    EXPECT_EQ("VALUE", form.condition.value.name);

    form.condition = original;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorInitialEditForm &>(f);
        d.edit->setText("10");
        d.cancelBtn->click();
    });
    EXPECT_EQ(PLATFORM::mrCancel, runner.run(form));
    EXPECT_DOUBLE_EQ(80, form.condition.value.get_IO_value());

    // value checks by type
    struct Case {
        // Position in the type list: 0 is temperature, 1 total moisture mass density, 3 relative
        // humidity and 4 capillary pressure.
        int         typeIndex;
        const char * text;
        const char * message;   // empty: accepted
    };
    // Three checks apply in turn to what was typed: there must be a text, it must be a number, and
    // it must not be negative except for temperature and capillary pressure. Zero is accepted for
    // relative humidity. "2O" ends in the letter O and so is no number.
    const Case cases[] = {
        { 3, "-1", "Please enter a positive value!" },
        { 3, "0", "" },
        { 0, "-5", "" },                   // temperature may be negative
        { 4, "-1000", "" },                // capillary pressure too
        { 0, "2O", "'2O' is not a valid number. Please enter a numeric value!" },   // but must be a number
        { 4, "", "Please enter a value!" },
        { 1, "abc", "'abc' is not a valid number. Please enter a numeric value!" },
    };
    for (const Case & c : cases) {
        form.condition = original;
        form.beginModal();
        form.typeCombo->setCurrentIndex(c.typeIndex);
        form.edit->setText(c.text);
        // Cleared after the widgets are set, so that only messages from closing the dialog are
        // compared.
        boxes.calls.clear();
        const bool closed = form.closeWith(PLATFORM::mrOk);
        EXPECT_EQ(std::string(c.message).empty(), closed) << c.text;
        if (!closed) {
            EXPECT_EQ((std::vector<std::string>{ c.message }), boxes.texts()) << c.text;
        }
    }

    // a type change keeps the number and selects the new type's unit
    form.condition = original;
    form.beginModal();
    // Nothing is converted: 80 % relative humidity becomes 80 C, and the user has to enter a
    // sensible temperature.
    form.typeCombo->setCurrentIndex(0);
    EXPECT_EQ("C", form.unitCombo->currentText().toStdString());
    EXPECT_EQ("80", form.edit->text().toStdString());

    // names
    form.nameEdit->setText("Start temperature");
    boxes.calls.clear();
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("An initial condition with the name 'Start temperature' does exist already. Please choose another "
              "name for this condition!", boxes.texts().back());
    form.nameEdit->setText(" ");
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("Every initial condition needs a unique identification name!", boxes.texts().back());
    EXPECT_EQ("Morvena Info", boxes.calls.back().caption);
    // As with boundary conditions, a name that differs from an existing one only in case counts as
    // free.
    form.nameEdit->setText("start temperature");
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ(MorInitialCond::TEMPER, form.condition.type);
    // The number kept from the humidity is now read as 80 C and stored as 80 + 273.15 = 353.15 K.
    EXPECT_NEAR(353.15, form.condition.value.value, 1e-9);
}

TEST_F(ConditionDialogTest, InitialDialogSaltReferences) {
    MorInitialCond sol;
    sol.type = MorInitialCond::SOLMASS;
    sol.name = "Solution start";
    sol.value.set("VALUE", 1, "kg/m3");
    {
        // The form lives only in this block. It was built while the salt option was off and would
        // not gain the salt types later; a second form is needed after the option is set.
        TMorInitialEditForm plain;   // without salt transport
        plain.condition = sol;
        plain.beginModal();
        EXPECT_EQ("The initial condition type is unknown to the user interface (probably because it was manually "
                  "edited in the project file). In order to prevent data loss this dialog cannot be confirmed.",
                  boxes.texts().back());
        EXPECT_FALSE(plain.okBtn->isEnabled());
        EXPECT_FALSE(plain.closeWith(PLATFORM::mrOk));
    }
    // Has to be set before the next form is constructed, which then offers nine types instead of
    // six.
    config.options[1] = true;
    project->init.saltSettings.speciesDefinition = "Na+ Cl-";
    TMorInitialEditForm form;
    ASSERT_EQ(9, form.typeCombo->count());
    form.condition = sol;
    boxes.calls.clear();
    form.beginModal();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(form.solutionCombo->isEnabled());
    // The project has no solution yet. The list shows a hint in place of an entry, and the hint
    // does not pass as a selection when the dialog is confirmed.
    EXPECT_EQ("<define solution first>", form.solutionCombo->currentText().toStdString());
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("Please select a solution for this initial condition!", boxes.texts().back());

    MorInitialCond saltMass;
    saltMass.type = MorInitialCond::SALTMASS;
    saltMass.name = "Salt start";
    form.condition = saltMass;
    form.beginModal();
    // One entry per species of the definition set above, Na+ and Cl-.
    EXPECT_EQ(2, form.ComboBoxSalt->count());
    // Each salt type uses its own reference list: the solution list serves the solution types and
    // is switched off for a salt mass.
    EXPECT_FALSE(form.solutionCombo->isEnabled());
    form.edit->setText("3");
    // The list can be edited, so its text may be empty or unknown; only an empty one is refused.
    form.ComboBoxSalt->setEditText("");
    EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
    EXPECT_EQ("Please enter/select a valid ID name!", boxes.texts().back());
    form.ComboBoxSalt->setEditText("K+");   // typed, not chosen
    EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
    // K+ is not among the species of the project and is still stored as typed; the dialog does not
    // compare it with the definition.
    EXPECT_EQ("K+", form.condition.referencedName);
    EXPECT_DOUBLE_EQ(3, form.condition.value.value);
}
