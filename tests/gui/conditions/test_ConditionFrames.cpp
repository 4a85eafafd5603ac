// The field and contact condition dialogs with their parameter frames and
// the climate choosers, offscreen on the one-dimensional example.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QGroupBox>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include "gui/conditions/ExchangeCoefficientFrame.h"
#include "gui/conditions/FCReferencesFrame.h"
#include "gui/conditions/Tfrm_ContactEditForm.h"
#include "gui/construction/Tfrm_DirectionSelection.h"
#include "gui/conditions/Tfrm_FCAirChangeParamsFrame.h"
#include "gui/conditions/Tfrm_FCAirFlowParamsFrame.h"
#include "gui/conditions/Tfrm_FCAmbientRadiationParamsFrame.h"
#include "gui/conditions/Tfrm_FCCavityLWRadiationParamsFrame.h"
#include "gui/conditions/Tfrm_FCEneSourceParamsFrame.h"
#include "gui/conditions/Tfrm_FCGasConvectionParamsFrame.h"
#include "gui/conditions/Tfrm_FCMediaFlowParamsFrame.h"
#include "gui/conditions/Tfrm_FCVOCSourceParamsFrame.h"
#include "gui/conditions/Tfrm_FCWTAConvectionModelParams.h"
#include "gui/conditions/Tfrm_FCWatFlowHorParamsFrame.h"
#include "gui/conditions/Tfrm_FCWatSourceParamsFrame.h"
#include "gui/conditions/Tfrm_FieldEditForm.h"
#include "gui/conditions/Tfrm_KCAdditionalResistanceParams.h"
#include "gui/conditions/Tfrm_KCAirMatHeatExchangeParams.h"
#include "gui/conditions/Tfrm_KCAirMatHeatVelExchangeParams.h"
#include "gui/conditions/Tfrm_KCAirMatVaporExchangeParams.h"
#include "gui/conditions/Tfrm_KCFoilAdaptiveParamsFrame.h"
#include "gui/conditions/Tfrm_KCFoilParams.h"
#include "gui/conditions/Tfrm_climateSelection.h"
#include "gui/common/Tfrm_formatedMessage.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"
#include "tests/gui/ConditionFixture.h"
#include "tests/support/GuiTestApplication.h"

namespace {

// F and K stand for the two condition classes, so an enum value such as F::TOP_EMISS_COEFF or
// K::CP_VAPDIFFRES can be written briefly as an index into the para array of a condition.
typedef MorFieldCond F;
typedef MorContactCond K;

/*! Types \a text into a validating edit and presses Enter. */
void enter(PLATFORM::Tfrm_validatingDoubleEdit * edit, const char * text) {
    // QLineEdit::setText reports a text change but does not confirm the entry, so the Return key
    // has to follow. Checks on barriers, predefined coefficients and foil products need this
    // confirmation; checks on plain range errors call setText directly, since validation already
    // reacts to it.
    edit->edit()->setText(text);
    QTest::keyClick(edit->edit(), Qt::Key_Return);
}

// Builds a catalogue product from an English name and an sd-value and leaves its other members at
// their defaults. The tests put the result into a list of config before they construct the frame
// or open the dialog that is to offer it.
MM::Foils foil(const std::string & name, double sd) {
    MM::Foils f;
    f.name.setString(name, "en");
    f.sdValue = sd;
    return f;
}

} // namespace

// --- climate choosers ----------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, ClimateChooserListsCreatesAndAligns) {
    // The project is local to this test, and currentProject points at it until it is set back
    // further down. A return before that point would leave the pointer aimed at a destroyed
    // object.
    MorProject empty;
    currentProject = &empty;
    Tfrm_climateSelection chooser(nullptr, MorClimateCond::TEMPER);
    chooser.setProject(&empty);
    // The one entry of an empty project is the placeholder at index 0. It stands for no condition,
    // which is why the button offers to create one and the name reads as empty.
    EXPECT_EQ(1, chooser.cbb_climateList->count());
    EXPECT_EQ("Create new...", chooser.btn_edit->text().toStdString());
    EXPECT_EQ("", chooser.climateCondName());
    // A name the list does not hold falls back to the placeholder; it is not added as an entry.
    chooser.selectClimateCond("unknown");
    EXPECT_EQ(0, chooser.cbb_climateList->currentIndex());

    // Cancel adds nothing; OK adds the proposed name and selects it
    fakeClimateDialog(false);
    chooser.btn_edit->click();
    EXPECT_EQ(1, chooser.cbb_climateList->count());
    fakeClimateDialog(true);
    int changes = 0;
    // The callback is installed after the cancelled run, so the counter covers the accepted
    // creation alone. Adding the entry and selecting it must add up to a single notification.
    chooser.OnClimateCondChange = [&changes](Tfrm_climateSelection &) { ++changes; };
    chooser.btn_edit->click();
    EXPECT_EQ("<specify name>", chooser.climateCondName());
    EXPECT_EQ("Edit...", chooser.btn_edit->text().toStdString());
    // The new condition takes the type the chooser was constructed with. The type is therefore
    // locked in the dialog, while the name stays open because the condition is still new.
    EXPECT_EQ(MorClimateCond::TEMPER, empty.conditions.climateConditions.at(0).type);
    EXPECT_TRUE(locks.back().type);
    EXPECT_FALSE(locks.back().name);
    EXPECT_EQ(1, changes);
    // The button acts on the current entry: at index 0 it creates, at another index it edits.
    // Without this step the next click would edit the condition just made instead of adding a
    // second one.
    chooser.selectIndex(0);
    chooser.btn_edit->click();   // a second one gets the next free name
    EXPECT_EQ("<specify name> [2]", chooser.climateCondName());
    // edit: type and name locked
    chooser.btn_edit->click();
    EXPECT_TRUE(locks.back().name);
    EXPECT_EQ(1u, changed.size());

    // Without a project the chooser disables both the list and the button and greys its label
    // through the palette, which is what the colour check reads.
    chooser.setProject(nullptr);
    EXPECT_FALSE(chooser.cbb_climateList->isEnabled());
    EXPECT_FALSE(chooser.btn_edit->isEnabled());
    EXPECT_EQ(QColor(Qt::gray), chooser.lbl_climateName->palette().color(QPalette::WindowText));
    // Points back to the fixture's project before the local one goes out of scope and before the
    // two choosers below are built.
    currentProject = project.get();

    // alignment of two choosers
    Tfrm_climateSelection a(nullptr, MorClimateCond::TEMPER), b(nullptr, MorClimateCond::RELHUM);
    a.resize(400, a.height());
    b.resize(400, b.height());
    // Fixed label widths keep the expected numbers independent of the font. The chooser reports
    // its label width plus 4, so 40 gives 44 and 70 gives 74.
    a.lbl_climateName->resize(40, a.lbl_climateName->height());
    b.lbl_climateName->resize(70, b.lbl_climateName->height());
    EXPECT_EQ(44, a.labelWidth());
    EXPECT_EQ(74, b.labelWidth());
    // The caller takes the larger of the two widths and adds 9. The list is then placed 9 left of
    // the given width: 83 - 9 = 74, the same x in both choosers although their labels differ by
    // 30.
    a.setLabelWidth(74 + 9);
    b.setLabelWidth(74 + 9);
    EXPECT_EQ(74, a.cbb_climateList->x());
    EXPECT_EQ(74, b.cbb_climateList->x());
}

// --- field frames ---------------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, FieldReferenceFrames) {
    // the six frames without value entries always check out
    std::vector<std::unique_ptr<Tfrm_FCParametersBase>> frames;
    // The order of these entries matters, because the frames are picked by index further down. A
    // moved entry would make the dynamic_cast to a reference there throw std::bad_cast.
    frames.emplace_back(new Tfrm_FCEneSourceParamsFrame);
    frames.emplace_back(new Tfrm_FCVOCSourceParamsFrame);
    frames.emplace_back(new Tfrm_FCWatFlowHorParamsFrame);
    frames.emplace_back(new Tfrm_FCAirChangeParamsFrame);
    frames.emplace_back(new Tfrm_FCAirFlowParamsFrame);
    frames.emplace_back(new Tfrm_FCMediaFlowParamsFrame);
    for (auto & f : frames) {
        EXPECT_TRUE(f->checkValues());
        // While the values check out, the help text is the plain explanation. Frames with value
        // entries replace it by the error message as soon as a check fails, as the later tests
        // show.
        EXPECT_EQ(f->explanation(), f->helpText());
    }
    EXPECT_EQ("This condition simulates air exchange between a air filled cavity and outside.Air flow can be given "
              "as air change rate (related to cavity volume) or air flow rate (volume flux).\nSetting of VOC density "
              "is only necessary in case of switched on VOC transport.\n",
              frames[3]->helpText());

    // air change: the rate of the other kind keeps its name
    auto & air = dynamic_cast<Tfrm_FCAirChangeParamsFrame &>(*frames[3]);
    MorFieldCond cond;
    cond.type = F::AIRCHANGE;
    cond.climateCondNames[MorClimateCond::AIRCHANGERATE] = "Old rate";
    air.loadCondition(cond);
    // A condition without the flow rate flag loads as an air change. The checked radio button
    // decides which of the two choosers is enabled.
    EXPECT_TRUE(air.rb_airChange->isChecked());
    EXPECT_FALSE(air.airFlowRate->cbb_climateList->isEnabled());
    air.rb_airFlow->click();
    EXPECT_TRUE(air.airFlowRate->cbb_climateList->isEnabled());
    EXPECT_FALSE(air.airChangeRate->cbb_climateList->isEnabled());
    EXPECT_TRUE(air.storeCondition(cond));
    // The flag records which of the two rates applies, and the reload below restores the radio
    // button from it. The name of the unused rate stays in the condition, so switching back does
    // not lose it.
    EXPECT_TRUE(cond.flag(F::USE_FLOWRATE));
    EXPECT_EQ("Old rate", cond.climateCondNames[MorClimateCond::AIRCHANGERATE]);
    air.loadCondition(cond);
    EXPECT_TRUE(air.rb_airFlow->isChecked());

    // the chooser of a reference: a name the project has is selected, "<select or create new>" empties it
    auto & water = dynamic_cast<Tfrm_FCWatFlowHorParamsFrame &>(*frames[2]);
    cond.climateCondNames[MorClimateCond::TEMPER] = "Outdoor temperature";
    water.loadCondition(cond);
    EXPECT_EQ("Outdoor temperature", water.choosers[1]->climateCondName());
    // Index 0 is stored as an empty name and so replaces the reference the condition had before;
    // it does not mean that the old name is left alone.
    water.choosers[1]->selectIndex(0);
    water.storeCondition(cond);
    EXPECT_EQ("", cond.climateCondNames[MorClimateCond::TEMPER]);
    // The choosers of one frame are aligned with each other, so their lists start at the same x
    // whatever the length of their labels.
    EXPECT_EQ(water.choosers[0]->cbb_climateList->x(), water.choosers[1]->cbb_climateList->x());

    // flow direction
    auto & flow = dynamic_cast<Tfrm_FCAirFlowParamsFrame &>(*frames[4]);
    MorFieldCond f;
    flow.loadCondition(f);
    EXPECT_EQ(0, flow.frm_DirectionSelection1->getDirection());
    flow.frm_DirectionSelection1->rb_bottom->click();
    flow.storeCondition(f);
    EXPECT_EQ("FLOW_DIRECTION", f.para[F::FLOW_DIRECTION].name);
    // The direction is stored as a plain number in a dimensionless parameter: the default read
    // above is 0, and the bottom button gives 3.
    EXPECT_DOUBLE_EQ(3, f.para[F::FLOW_DIRECTION].value);
    EXPECT_EQ("-", f.para[F::FLOW_DIRECTION].IO_unit.name());
    // Values read from a condition may be anything, so flowDirection has to map them to a valid
    // index. 7 and -1 lie outside the range and give 0, and 0.5 is cut to 0.
    for (double v : { 7.0, -1.0, 0.5 }) {
        f.para[F::FLOW_DIRECTION].set("FLOW_DIRECTION", v, "-");
        EXPECT_EQ(0, FCReferencesFrame::flowDirection(f)) << v;
    }
    // The fraction is cut off and not rounded: 2.9 gives 2.
    f.para[F::FLOW_DIRECTION].set("FLOW_DIRECTION", 2.9, "-");
    EXPECT_EQ(2, FCReferencesFrame::flowDirection(f));
}

TEST_F(ConditionDialogTest, FieldValueFrames) {
    // ambient radiation: the side with a set positive coefficient takes over
    Tfrm_FCAmbientRadiationParamsFrame ambient;
    MorFieldCond c;
    ambient.loadCondition(c);
    // With no coefficient set in the condition, the frame falls back to the left side and the
    // default 0.9.
    EXPECT_TRUE(ambient.rb_left->isChecked());
    EXPECT_DOUBLE_EQ(0.9, ambient.frm_valdbledt_emissionCoefficient->value());
    c.para[F::TOP_EMISS_COEFF].set("TOP_EMISS_COEFF", 0.7, "-");
    ambient.loadCondition(c);
    EXPECT_TRUE(ambient.rb_top->isChecked());
    EXPECT_DOUBLE_EQ(0.7, ambient.frm_valdbledt_emissionCoefficient->value());
    int events = 0;
    // The callback has to fire on the text change itself, without Enter, so that a dialog can
    // recheck while the user types. The test asks for more than zero events because the exact
    // number is not part of the contract.
    ambient.OnParametersChanged = [&events](ParameterFrameBase &) { ++events; };
    // 1.2 lies above the upper limit of 1, so the check fails and the help text turns into the
    // error message for this entry.
    ambient.frm_valdbledt_emissionCoefficient->edit()->setText("1.2");
    EXPECT_GT(events, 0);
    EXPECT_FALSE(ambient.checkValues());
    EXPECT_EQ("Error in input field:\nemission coefficient value wrong.\nValue must be lower or equal than 1",
              ambient.helpText());
    ambient.frm_valdbledt_emissionCoefficient->edit()->setText("0.8");
    ambient.rb_right->click();
    MorFieldCond left;
    // The condition starts with a left coefficient and is then stored with the right side checked.
    // The left number stays at 0.9 beside the new 0.8, so a positive number alone does not decide
    // the side; the reload must still come back to the right.
    left.para[F::LEFT_EMISS_COEFF].set("LEFT_EMISS_COEFF", 0.9, "-");
    EXPECT_TRUE(ambient.storeCondition(left));
    EXPECT_DOUBLE_EQ(0.8, left.para[F::RIGHT_EMISS_COEFF].value);
    EXPECT_DOUBLE_EQ(0.9, left.para[F::LEFT_EMISS_COEFF].value);
    ambient.loadCondition(left);
    EXPECT_TRUE(ambient.rb_right->isChecked());

    // cavity: only the checked direction is validated and stored
    Tfrm_FCCavityLWRadiationParamsFrame cavity;
    MorFieldCond gap;
    // The condition brings an old top coefficient and the Y flag, while Y is unchecked in the
    // frame. Storing clears the flag but leaves the 0.3 in place, so the number survives a
    // switched-off direction.
    gap.para[F::TOP_EMISS_COEFF].set("TOP_EMISS_COEFF", 0.3, "-");
    gap.setFlag(F::LW_RADIATION_Y, true);
    cavity.chk_XDirection->setChecked(true);
    cavity.chk_YDirection->setChecked(false);
    cavity.edits[2]->edit()->setText("5");     // invalid but not checked
    EXPECT_TRUE(cavity.checkValues());
    EXPECT_FALSE(cavity.edits[2]->isEnabled());
    EXPECT_TRUE(cavity.storeCondition(gap));
    EXPECT_FALSE(gap.flag(F::LW_RADIATION_Y));
    EXPECT_TRUE(gap.flag(F::LW_RADIATION_X));
    EXPECT_DOUBLE_EQ(0.3, gap.para[F::TOP_EMISS_COEFF].value);
    EXPECT_DOUBLE_EQ(0.9, gap.para[F::LEFT_EMISS_COEFF].value);
    // The second edit belongs to the checked X direction, so its range error counts, and the
    // message names the side it comes from.
    cavity.edits[1]->edit()->setText("-1");
    EXPECT_FALSE(cavity.checkValues());
    EXPECT_EQ("Emission coefficient value right side wrong.\nValue must be higher or equal than 0\n", cavity.errorText);

    // gas convection: a plain list, out-of-range gas types read as air
    Tfrm_FCGasConvectionParamsFrame gas;
    EXPECT_FALSE(gas.cbb_fillingGas->isEditable());
    EXPECT_FALSE(gas.frm_valdbledit_gapInclination->isEnabled());
    MorFieldCond g;
    // The gas type is the index into the list, so 2 selects the third entry. Numbers outside the
    // list, here 7 and -1, must not leave the box without a selection and fall back to air.
    for (const auto & tc : std::vector<std::pair<double, std::string>>{
             { 2, "Filling gas is Krypton" }, { 7, "Filling gas is Air" }, { -1, "Filling gas is Air" } }) {
        g.para[F::GC_GASTYPE].set("GC_GASTYPE", tc.first, "-");
        gas.loadCondition(g);
        EXPECT_EQ(tc.second, gas.cbb_fillingGas->currentText().toStdString()) << tc.first;
    }
    gas.cbb_fillingGas->setCurrentIndex(1);
    gas.rb_xdirection->click();
    EXPECT_TRUE(gas.storeCondition(g));
    EXPECT_DOUBLE_EQ(1, g.para[F::GC_GASTYPE].value);
    EXPECT_EQ("-", g.para[F::GC_GASTYPE].IO_unit.name());
    EXPECT_EQ("Deg", g.para[F::GC_INCLINATION].IO_unit.name());
    EXPECT_EQ("%", g.para[F::GC_GASPROPORTION].IO_unit.name());
    // get_IO_value gives the number in the unit of the parameter, so the default proportion reads
    // as 100 percent.
    EXPECT_DOUBLE_EQ(100, g.para[F::GC_GASPROPORTION].get_IO_value());
    EXPECT_TRUE(g.flag(F::CONVECTION_X));

    // water source: the default boxes and the edits follow each other
    Tfrm_FCWatSourceParamsFrame source;
    MorFieldCond w;
    source.loadCondition(w);
    EXPECT_TRUE(source.chk_defaultMinimum->isChecked());
    // Typing a value of one's own takes the tick off the default box, because the entry no longer
    // stands for the default.
    source.frm_valdbledit_minimumWaterContent->edit()->setText("0.3");
    EXPECT_FALSE(source.chk_defaultMinimum->isChecked());
    source.frm_valdbledit_maximumWaterContent->edit()->setText("7");   // invalid, but on its default
    // Ticking the box writes 0 into the edit. That replaces the invalid 7, so the check passes
    // again.
    source.chk_defaultMaximum->setChecked(true);
    EXPECT_EQ("0", source.frm_valdbledit_maximumWaterContent->edit()->text().toStdString());
    EXPECT_TRUE(source.chk_defaultMaximum->isChecked());
    EXPECT_TRUE(source.checkValues());
    EXPECT_TRUE(source.storeCondition(w));
    EXPECT_DOUBLE_EQ(0.3, w.para[F::MIN_WATCONT].value);
    EXPECT_EQ("m3/m3", w.para[F::MIN_WATCONT].IO_unit.name());
    // An empty name marks a parameter as not set. A limit on its default is stored this way and
    // not as an explicit 0.
    EXPECT_TRUE(w.para[F::MAX_WATCONT].name.empty());
    source.chk_defaultMinimum->setChecked(true);
    EXPECT_EQ("0", source.frm_valdbledit_minimumWaterContent->edit()->text().toStdString());
    // The same condition still carries the 0.3 of the earlier store, so this store has to remove a
    // parameter that was set and not merely skip it.
    source.storeCondition(w);
    EXPECT_TRUE(w.para[F::MIN_WATCONT].name.empty());

    // convective source
    Tfrm_FCWTAConvectionModelParams wta;
    MorFieldCond v;
    // The two flags play the part of leftovers from another kind of condition. Storing the
    // convective source must clear them, or the condition would keep options that do not belong to
    // its kind.
    v.setFlag(F::CONVECTION_X, true);
    v.setFlag(F::LW_RADIATION_X, true);
    EXPECT_TRUE(wta.storeCondition(v));
    EXPECT_DOUBLE_EQ(0, v.wtaModel.para[WTAConvectionModel::CMP_Q50].value);
    EXPECT_EQ("m3/m2h", v.wtaModel.para[WTAConvectionModel::CMP_Q50].IO_unit.name());
    EXPECT_DOUBLE_EQ(3, v.wtaModel.para[WTAConvectionModel::CMP_HEIGHT].value);
    EXPECT_EQ("Pa", v.wtaModel.para[WTAConvectionModel::CMP_DIFFPRESSURE_MECH].IO_unit.name());
    EXPECT_FALSE(v.flag(F::CONVECTION_X));
    EXPECT_FALSE(v.flag(F::LW_RADIATION_X));
    // The height must be greater than 0, so 0 itself is refused, whereas an air flow of 0 is
    // accepted by the store above.
    wta.frm_valdbledit_airSpaceHeight->edit()->setText("0");
    EXPECT_FALSE(wta.checkValues());
    EXPECT_EQ("Height of air space wrong.\nValue must be higher than 0", wta.errorText);
}

// --- field condition dialog ----------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, FieldDialogNewConditionAndKindSwitches) {
    Tfrm_FieldEditForm form(nullptr, &runner);
    // The script is queued before the dialog is run. The runner passes the open form to it, so the
    // body of the lambda executes inside editNewCondition further down, and the result is checked
    // after that call returns.
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_FieldEditForm &>(f);
        EXPECT_EQ("Simple energy source", d.cbb_condition->currentText().toStdString());
        EXPECT_EQ("<specify name>", d.edt_name->text().toStdString());
        EXPECT_EQ("0", d.edt_startTime->text().toStdString());
        EXPECT_EQ("Infinity", d.edt_endTime->text().toStdString());
        // An ASSERT inside the lambda returns from the lambda alone; the surrounding test goes on
        // with the result of the dialog.
        ASSERT_NE(nullptr, dynamic_cast<Tfrm_FCEneSourceParamsFrame *>(d.parameterFrame));
        EXPECT_EQ("ParameterFrame", d.parameterFrame->objectName().toStdString());

        // ambient radiation: a value typed, then away and back
        d.cbb_condition->setCurrentIndex(6);
        auto * ambient = dynamic_cast<Tfrm_FCAmbientRadiationParamsFrame *>(d.parameterFrame);
        ASSERT_NE(nullptr, ambient);
        ambient->rb_top->click();
        ambient->frm_valdbledt_emissionCoefficient->edit()->setText("0.4");
        d.cbb_condition->setCurrentIndex(1);
        EXPECT_NE(nullptr, dynamic_cast<Tfrm_FCVOCSourceParamsFrame *>(d.parameterFrame));
        d.cbb_condition->setCurrentIndex(6);
        // A change of kind puts a different frame into parameterFrame, so the earlier pointer must
        // not be used after it and is fetched again. The side and the 0.4 must come back in the
        // frame now shown.
        ambient = dynamic_cast<Tfrm_FCAmbientRadiationParamsFrame *>(d.parameterFrame);
        ASSERT_NE(nullptr, ambient);
        EXPECT_TRUE(ambient->rb_top->isChecked());
        EXPECT_DOUBLE_EQ(0.4, ambient->frm_valdbledt_emissionCoefficient->value());
        // an invalid value turns OK off
        ambient->frm_valdbledt_emissionCoefficient->edit()->setText("2");
        // The OK button follows the text as it is typed: 2 is above the limit of 1 and disables
        // it, and a valid value enables it again without Enter.
        EXPECT_FALSE(d.okBtn->isEnabled());
        ambient->frm_valdbledt_emissionCoefficient->edit()->setText("0.4");
        EXPECT_TRUE(d.okBtn->isEnabled());
        d.edt_name->setText("Radiation");
        d.edt_startTime->setText("2");
        d.cbb_startTimeUnit->setCurrentText("d");
        d.okBtn->click();
    });
    ASSERT_EQ(PLATFORM::mrOk, form.editNewCondition());
    const MorFieldCond c = form.condition();
    EXPECT_EQ(F::AMBIENTRADIATION, c.type);
    EXPECT_EQ("Radiation", c.name);
    EXPECT_DOUBLE_EQ(0.4, c.para[F::TOP_EMISS_COEFF].value);
    // The time is kept in seconds whatever unit was chosen: 2 d becomes 2 * 86400 = 172800. The
    // end time left at Infinity is stored as a parameter without a name.
    EXPECT_DOUBLE_EQ(2 * 86400, c.startTime.value);
    EXPECT_TRUE(c.endTime.name.empty());

    // a second new condition gets the next free name
    project->conditions.fieldConditions.push_back(MorFieldCond());
    project->conditions.fieldConditions.back().name = "<specify name>";
    Tfrm_FieldEditForm second(nullptr, &runner);
    runner.script([](PLATFORM::ModalForm & f) {
        EXPECT_EQ("<specify name> [2]", dynamic_cast<Tfrm_FieldEditForm &>(f).edt_name->text().toStdString());
        f.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, second.editNewCondition());
}

TEST_F(ConditionDialogTest, FieldDialogChecksAndUnknownKinds) {
    MorFieldCond existing;
    existing.name = "Existing";
    existing.type = F::ENESOURCE;
    project->conditions.fieldConditions.push_back(existing);
    MorFieldCond mine;
    mine.name = "Mine";
    mine.type = F::WATSOURCE;

    Tfrm_FieldEditForm form(nullptr, &runner);
    // A refused closeWith returns false and leaves the dialog open, so one script can walk through
    // several invalid inputs and finish with a valid one. Each refusal adds its message to boxes,
    // where the last one is compared.
    runner.script([this](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_FieldEditForm &>(f);
        // The spelling matters: lower-case infinity is treated as a faulty number, while the form
        // the dialog itself shows, Infinity, is accepted.
        d.edt_endTime->setText("infinity");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("'infinity' is not a valid number. Please enter a numeric value!", boxes.texts().back());
        d.edt_endTime->setText("Infinity");
        d.edt_name->setText("Existing");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("A field condition with the name 'Existing' does exist already. Please choose another name for "
                  "this condition!", boxes.texts().back());
        // A name made of blanks counts as missing, so it gets the message for an empty name and
        // not the one for a duplicate.
        d.edt_name->setText(" ");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Every field condition needs a unique identification name!", boxes.texts().back());
        // switching the kind keeps the own name acceptable
        d.edt_name->setText("Mine");
        d.cbb_condition->setCurrentIndex(2);
        d.closeWith(PLATFORM::mrOk);
    });
    EXPECT_EQ(PLATFORM::mrOk, form.editCondition(mine));
    EXPECT_EQ(F::ENESOURCE, form.condition().type);

    // a kind the dialog does not offer
    MorFieldCond remote;
    remote.name = "Remote";
    remote.type = F::REMWATSOUR;
    Tfrm_FieldEditForm other(nullptr, &runner);
    // The refusals of the first dialog are still recorded. They are cleared because the comparison
    // at the end expects the complete list of messages, not just the last one.
    boxes.calls.clear();
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_FieldEditForm &>(f);
        // A kind without an entry in the list leaves the box without a selection and the dialog
        // without a frame. OK is then refused, since the dialog could not write such a condition
        // back intact; cancelling still works.
        EXPECT_EQ(-1, d.cbb_condition->currentIndex());
        EXPECT_EQ(nullptr, d.parameterFrame);
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, other.editCondition(remote));
    // Opening the dialog, the refused OK and the cancel must together produce this one message.
    EXPECT_EQ((std::vector<std::string>{
                  "The field condition type is unknown to the user interface (probably because it was manually edited "
                  "in the project file). In order to prevent data loss this dialog cannot be confirmed." }),
              boxes.texts());
}

TEST_F(ConditionDialogTest, FieldDialogHelpShowsTheFrameText) {
    Tfrm_FieldEditForm form(nullptr, &runner);
    runner.script([this](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_FieldEditForm &>(f);
        d.cbb_condition->setCurrentIndex(5);   // convective source
        auto * wta = dynamic_cast<Tfrm_FCWTAConvectionModelParams *>(d.parameterFrame);
        ASSERT_NE(nullptr, wta);
        wta->frm_valdbledit_q50->edit()->setText("-1");
        // The help button opens a second modal form from within the first. Its script therefore
        // has to be queued here, while the outer script is still running and before the click,
        // which returns once the message form is closed.
        runner.script([](PLATFORM::ModalForm & m) {
            EXPECT_EQ("Error in input field:\nq_50 value wrong.\nValue must be higher or equal than 0",
                      dynamic_cast<Tfrm_formatedMessage &>(m).redt_1->toPlainText().toStdString());
            m.closeWith(PLATFORM::mrOk);
        });
        d.helpBtn->click();
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, form.editNewCondition());
    // No script may be left over. A pending one would mean that the help form was not opened and
    // that the check of its text silently did not run.
    EXPECT_EQ(0u, runner.pendingScripts());
}

// --- contact frames -----------------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, AdditionalResistanceFrame) {
    typedef Tfrm_KCAdditionalResistanceParams R;
    R frame;
    MorContactCond c;
    frame.loadCondition(c);
    // An empty condition loads with each row switched off, but the edits already hold the defaults
    // that apply once a row is switched on: 0.04 for heat and 1e9 for the others.
    for (int r = 0; r < R::NUM_ROWS; ++r) {
        EXPECT_FALSE(frame.switches[r]->isChecked());
        EXPECT_FALSE(frame.edits[r]->isEnabled());
        EXPECT_DOUBLE_EQ(r == R::HEAT ? 0.04 : 1e9, frame.edits[r]->value());
    }
    frame.switches[R::VAPOUR]->click();
    EXPECT_TRUE(frame.edits[R::VAPOUR]->isEnabled());
    // The barrier box sets the value to 1e50 and locks the edit, so a barrier cannot be changed by
    // typing until the box is cleared.
    frame.barriers[R::VAPOUR]->click();
    EXPECT_DOUBLE_EQ(1e50, frame.edits[R::VAPOUR]->value());
    EXPECT_FALSE(frame.edits[R::VAPOUR]->isEnabled());
    // The salt resistance is added after the frame was loaded, so its row is still off. Storing
    // writes the state of the rows and therefore removes this value; the later case, where it is
    // present at loading, keeps it.
    c.para[K::CP_SALDIFFRES].set("SALDIFFRES", 5, "m2s/kg");
    EXPECT_TRUE(frame.storeCondition(c));
    EXPECT_EQ("VAPDIFFRES", c.para[K::CP_VAPDIFFRES].name);
    EXPECT_DOUBLE_EQ(1e50, c.para[K::CP_VAPDIFFRES].value);
    EXPECT_EQ("m", c.para[K::CP_VAPDIFFRES].IO_unit.name());
    EXPECT_TRUE(c.para[K::CP_HEATCONDRES].name.empty());
    EXPECT_TRUE(c.para[K::CP_SALDIFFRES].name.empty());   // the hidden salt row was off

    // a confirmed huge value becomes a barrier
    frame.switches[R::AIR]->click();
    // 2e20 is far above any default here and is replaced by the barrier value 1e50. The conversion
    // needs the confirmed entry, hence the Enter.
    enter(frame.edits[R::AIR], "2e20");
    EXPECT_TRUE(frame.barriers[R::AIR]->isChecked());
    EXPECT_DOUBLE_EQ(1e50, frame.edits[R::AIR]->value());

    // a vapour resistance in m/s shows as sd-value
    MorContactCond res;
    // The flow resistance is converted to an sd-value in metres when it is loaded. The expected
    // 1.0001 corresponds to about 5.0865e9 m/s for each metre, and the stored parameter then
    // carries the unit m.
    res.para[K::CP_VAPDIFFRES].set("VAPDIFFRES", 5.087e9, "m/s");
    res.para[K::CP_SALDIFFRES].set("SALDIFFRES", 3, "m2s/kg");
    frame.loadCondition(res);
    EXPECT_NEAR(1.0001, frame.edits[R::VAPOUR]->value(), 1e-4);
    EXPECT_FALSE(frame.barriers[R::VAPOUR]->isChecked());
    EXPECT_TRUE(frame.storeCondition(res));
    EXPECT_EQ("m", res.para[K::CP_VAPDIFFRES].IO_unit.name());
    EXPECT_DOUBLE_EQ(3, res.para[K::CP_SALDIFFRES].value);   // kept by the hidden row

    frame.switches[R::HEAT]->click();
    // A resistance of a switched-on row must be greater than 0, so 0 is refused and the help text
    // lists the row by name.
    frame.edits[R::HEAT]->edit()->setText("0");
    EXPECT_FALSE(frame.checkValues());
    EXPECT_EQ("Error one or more input fileds:\nHeat flow resistance wrong.\nValue must be higher than 0\n\n",
              frame.helpText());
}

// A resistance read from a project in another unit of its kind (an sd-value in
// mm, a flow resistance in cm/s) is shown in the row's unit, and confirming the
// frame unchanged stores the same resistance.
TEST_F(ConditionDialogTest, AdditionalResistancesKeepTheirSizeWhateverTheirUnit) {
    typedef Tfrm_KCAdditionalResistanceParams R;
    struct Case { K::para_t para; const char * keyword; double value; const char * unit; int row;
                  double shown; double storedBase; };
    // Each case gives the input, the row it appears in, the number shown there and the number
    // stored afterwards. For example, 1000 mm shows and stores as 1, 300 cm/s as 3, and 5.087e11
    // cm/s equals 5.087e9 m/s, which is the sd-value 1.0001.
    const Case cases[] = {
        { K::CP_VAPDIFFRES,  "VAPDIFFRES",  1000,    "mm",    R::VAPOUR, 1,     1 },
        { K::CP_VAPDIFFRES,  "VAPDIFFRES",  50,      "cm",    R::VAPOUR, 0.5,   0.5 },
        { K::CP_VAPDIFFRES,  "VAPDIFFRES",  2,       "m",     R::VAPOUR, 2,     2 },
        { K::CP_VAPDIFFRES,  "VAPDIFFRES",  5.087e11, "cm/s", R::VAPOUR, 1.0001, 1.0001 },
        { K::CP_HEATCONDRES, "HEATCONDRES", 0.5,     "m2K/W", R::HEAT,   0.5,   0.5 },
        { K::CP_WATCONDRES,  "WATCONDRES",  300,     "cm/s",  R::WATER,  3,     3 },
        { K::CP_AIRCONVRES,  "AIRCONVRES",  7,       "m/s",   R::AIR,    7,     7 },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.unit);
        // A new frame for each case keeps switches and values of the previous row from influencing
        // the result.
        R frame;
        MorContactCond cond;
        ASSERT_TRUE(cond.para[c.para].set(c.keyword, c.value, c.unit));
        frame.loadCondition(cond);
        EXPECT_NEAR(c.shown, frame.edits[c.row]->value(), 1e-4 * c.shown);
        ASSERT_TRUE(frame.storeCondition(cond));
        EXPECT_NEAR(c.storedBase, cond.para[c.para].value, 1e-4 * c.storedBase);
    }
}

TEST_F(ConditionDialogTest, ExchangeCoefficientFrames) {
    Tfrm_KCAirMatHeatExchangeParams heat;
    struct Case {
        const char * typed;
        std::string  entry;
        bool         editable;
    };
    // A typed value close to a listed one selects that entry and locks the edit: 20.005 counts as
    // 20. The value 8.004 matches no entry, so it stays user-defined and editable.
    for (const Case & c : { Case{ "20", "EN ISO 6946 outdoor", false }, Case{ "20.005", "EN ISO 6946 outdoor", false },
                            Case{ "8.004", "User Defined", true }, Case{ "0.705", "EN ISO 6946 indoor vertical downwards",
                                                                         false } }) {
        // Starting from 8 gives each case the same state. It also unlocks the edit after a case
        // that chose a predefined entry; Qt does not deliver key presses to a disabled widget, so
        // the next Enter would be lost.
        heat.selectCoefficient(8);
        enter(heat.frm_valdbledit_value, c.typed);
        EXPECT_EQ(c.entry, heat.cbb_predefined->currentText().toStdString()) << c.typed;
        EXPECT_EQ(c.editable, heat.frm_valdbledit_value->isEnabled()) << c.typed;
    }
    heat.selectCoefficient(8.004);
    EXPECT_DOUBLE_EQ(8.004, heat.userDefinedValue);

    Tfrm_KCAirMatVaporExchangeParams vapour;
    // Heat and vapour coefficient are tied by a fixed ratio of 6e-9: the entry with 5 gives 3e-8.
    vapour.cbb_predefined->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(5, vapour.frm_valdbledit_value->value());
    EXPECT_DOUBLE_EQ(3e-8, vapour.frm_valdbledit_vaporTransCoeff->value());
    MorContactCond c;
    EXPECT_TRUE(vapour.storeCondition(c));
    EXPECT_DOUBLE_EQ(3e-8, c.para[K::CP_EXCOEFF].value);
    EXPECT_EQ("s/m", c.para[K::CP_EXCOEFF].IO_unit.name());
    // Loading works the other way round: 1.5e-8 divided by 6e-9 is 2.5, and the entry is found
    // from that.
    c.para[K::CP_EXCOEFF].set("EXCOEFF", 1.5e-8, "s/m");
    vapour.loadCondition(c);
    EXPECT_EQ("EN ISO 6946 indoor horizontal", vapour.cbb_predefined->currentText().toStdString());
    // a vapour value matching nothing stays user-defined
    vapour.cbb_predefined->setCurrentIndex(0);
    // The typed 6e-8 is converted back to 6e-8 / 6e-9 = 10. That number matches no entry here, so
    // the selection stays at index 0.
    enter(vapour.frm_valdbledit_vaporTransCoeff, "6e-8");
    EXPECT_EQ(0, vapour.cbb_predefined->currentIndex());
    EXPECT_DOUBLE_EQ(10, vapour.frm_valdbledit_value->value());

    Tfrm_KCAirMatHeatVelExchangeParams velocity;
    velocity.frm_valdbledit_slope->edit()->setText("3");
    // A predefined entry replaces the coefficient with 24 but leaves the slope the user typed.
    velocity.cbb_predefined->setCurrentIndex(4);
    EXPECT_DOUBLE_EQ(24, velocity.frm_valdbledit_value->value());
    EXPECT_DOUBLE_EQ(3, velocity.frm_valdbledit_slope->value());
    velocity.frm_valdbledit_slope->edit()->setText("0");
    EXPECT_EQ("Error in input field:\nSlope wrong.\nValue must be higher than 0", velocity.helpText());
    velocity.frm_valdbledit_slope->edit()->setText("2");
    MorContactCond v;
    EXPECT_TRUE(velocity.storeCondition(v));
    EXPECT_EQ("J/m3K", v.para[K::CP_EXCH_SLOPE].IO_unit.name());
    // The exponent carries the unit ---, which differs from the single dash used by the
    // dimensionless field parameters above.
    EXPECT_EQ("---", v.para[K::CP_EXCH_EXP].IO_unit.name());
}

TEST_F(ConditionDialogTest, ConstantFoilFrame) {
    config.constantFoils = { foil("P", 0.5) };
    config.constantFoils[0].comment.setString("A product", "en");
    Tfrm_KCFoilParams frame;
    MorContactCond c;
    c.condition = K::FOIL;
    frame.loadCondition(c);
    EXPECT_EQ("user-defined", frame.cbb_product->currentText().toStdString());
    // A condition without a product name or an sd-value loads as user-defined with the default of
    // 1 m and an open edit.
    EXPECT_DOUBLE_EQ(1.0, frame.frm_valdbledit_sdValue->value());
    EXPECT_TRUE(frame.frm_valdbledit_sdValue->isEnabled());
    EXPECT_TRUE(frame.storeCondition(c));
    EXPECT_DOUBLE_EQ(1, c.para[K::CP_VAPDIFFRES].value);
    // The foil describes vapour diffusion; storing also fills the other resistances, and the one
    // for liquid water gets the barrier value 1e50.
    EXPECT_DOUBLE_EQ(1e50, c.para[K::CP_WATCONDRES].value);
    EXPECT_EQ("m/s", c.para[K::CP_AIRCONVRES].IO_unit.name());
    EXPECT_EQ("m2/s", c.para[K::CP_SALDIFFRES].IO_unit.name());
    EXPECT_EQ("user-defined", c.foilName);

    // the product with its own value; another value makes a new product
    c.foilName = "P";
    // 0.50005 differs from the catalogue value 0.5 by 0.00005 and still counts as the same
    // product, so P is selected and its value locked. With 0.6 the difference is real, and loading
    // adds P_1 so that P keeps its own value.
    c.para[K::CP_VAPDIFFRES].set("VAPDIFFRES", 0.50005, "m");
    frame.loadCondition(c);
    EXPECT_EQ("P", frame.cbb_product->currentText().toStdString());
    EXPECT_FALSE(frame.frm_valdbledit_sdValue->isEnabled());
    EXPECT_EQ("A product", frame.lbl_productComment->text().toStdString());
    c.para[K::CP_VAPDIFFRES].set("VAPDIFFRES", 0.6, "m");
    frame.loadCondition(c);
    EXPECT_EQ("P_1", frame.cbb_product->currentText().toStdString());
    EXPECT_DOUBLE_EQ(0.6, frame.frm_valdbledit_sdValue->value());
    ASSERT_EQ(2u, config.constantFoils.size());
    // The new product went into config and not just into the list of the first frame, so a frame
    // built later offers it too.
    Tfrm_KCFoilParams second;
    EXPECT_NE(-1, second.cbb_product->findText("P_1"));

    // a changed value leaves the product
    frame.cbb_product->setCurrentIndex(1);
    // Selecting a product locks the edit, and a disabled widget would not receive the Return key.
    // It is enabled by hand so that the confirmed 0.7 can show the change back to the user-defined
    // entry.
    frame.frm_valdbledit_sdValue->setEnabled(true);
    enter(frame.frm_valdbledit_sdValue, "0.7");
    EXPECT_EQ(0, frame.cbb_product->currentIndex());
    EXPECT_DOUBLE_EQ(0.7, frame.userDefinedValue);
    frame.frm_valdbledit_sdValue->edit()->setText("0");
    EXPECT_EQ("Error in sd-value input field.\nValue must be higher than 0", frame.helpText());
}

TEST_F(ConditionDialogTest, MoistureDependentFoilFrame) {
    {
        // The second argument switches between one sd curve for each direction and a single one.
        // With true both curves are needed, so an empty catalogue gives an error for each of them.
        Tfrm_KCFoilAdaptiveParamsFrame none(nullptr, true);
        EXPECT_EQ("No foils in database available!", none.lbl_productComment->text().toStdString());
        // isHidden tells whether the group itself was hidden. isVisible would be false here in
        // either case, because the frame is not shown on screen.
        EXPECT_TRUE(none.grp_chart->isHidden());
        EXPECT_FALSE(none.checkValues());
        EXPECT_EQ("sd(phi) spline for positve direction contains less than 2 entries.\n"
                  "sd(phi) spline for negative direction contains less than 2 entries.\n",
                  none.errorText);
    }
    MM::Foils adaptive = foil("Adaptive", 2);
    // The catalogue holds the relative humidity as a fraction and the chart uses percent, so 0.2
    // becomes the point at 20.
    adaptive.functions[MM::Foils::F_SD_PLUS_RH].setValues({ 0.2, 0.6, 0.9 }, { 10, 4, 0.2 });
    adaptive.scalingAPos = 1.5;
    config.adaptiveFoilsOneFunction = { adaptive };
    Tfrm_KCFoilAdaptiveParamsFrame frame(nullptr, false);
    EXPECT_EQ((std::vector<std::pair<double, double>>{ { 20, 10 }, { 60, 4 }, { 90, 0.2 } }), frame.sdPlusPoints);
    EXPECT_TRUE(frame.sdMinusPoints.empty());
    EXPECT_EQ("sd", frame.lnsrs_sdPlus->name().toStdString());
    EXPECT_FALSE(frame.lnsrs_sdMinus->visible());
    EXPECT_TRUE(frame.grp_installation->isHidden());
    MorContactCond c;
    // With a single curve only the positive direction needs its two or more points; the empty
    // negative one is no error, and the negative parameters stay unset in the stored condition.
    EXPECT_TRUE(frame.checkValues());
    EXPECT_TRUE(frame.storeCondition(c));
    EXPECT_EQ(K::DIRECTION_INDEPENDENT, c.kind);
    EXPECT_EQ("Adaptive", c.foilName);
    EXPECT_DOUBLE_EQ(1.5, c.para[K::CP_SCALING_A_POS].value);
    EXPECT_TRUE(c.para[K::CP_WEIGHT_FACTOR_NEG].name.empty());

    // the stored condition matches its product; one changed scaling makes a new one
    frame.loadCondition(c);
    // Loading what the frame has just stored must find the same product again. Otherwise each
    // opening of a condition would add another copy to the catalogue.
    EXPECT_EQ(1u, config.adaptiveFoilsOneFunction.size());
    c.para[K::CP_SCALING_B_POS].set("SCALING_B_POS", 0.25, "-");
    frame.loadCondition(c);
    ASSERT_EQ(2u, config.adaptiveFoilsOneFunction.size());
    EXPECT_EQ("Adaptive_1", frame.cbb_productSelection->currentText().toStdString());
    // An empty condition receives the store, so both values must come from the new product: 1.5
    // taken over from the original and 0.25 from the changed condition.
    MorContactCond back;
    EXPECT_TRUE(frame.storeCondition(back));
    EXPECT_DOUBLE_EQ(1.5, back.para[K::CP_SCALING_A_POS].value);
    EXPECT_DOUBLE_EQ(0.25, back.para[K::CP_SCALING_B_POS].value);
}

// --- contact condition dialog ----------------------------------------------------------------------------------

TEST_F(ConditionDialogTest, ContactDialogNewConditionAndSwitches) {
    Tfrm_ContactEditForm form(nullptr, &runner);
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_ContactEditForm &>(f);
        EXPECT_EQ("<specify name>", d.edt_name->text().toStdString());
        EXPECT_EQ("Additional resistances between material layers", d.cbb_condition->currentText().toStdString());
        // This type has no kinds to choose from, so the second box is disabled and empty, yet the
        // dialog still has a frame. An empty kind box alone is thus no sign of an unknown
        // condition.
        EXPECT_FALSE(d.cbb_kind->isEnabled());
        EXPECT_EQ(-1, d.cbb_kind->currentIndex());
        ASSERT_NE(nullptr, dynamic_cast<Tfrm_KCAdditionalResistanceParams *>(d.parameterFrame));
        EXPECT_EQ("ParameterFrame", d.parameterFrame->objectName().toStdString());

        d.cbb_condition->setCurrentIndex(0);
        EXPECT_EQ("Exchange coefficient", d.cbb_kind->currentText().toStdString());
        auto * heat = dynamic_cast<Tfrm_KCAirMatHeatExchangeParams *>(d.parameterFrame);
        ASSERT_NE(nullptr, heat);
        heat->frm_valdbledit_value->edit()->setText("12");
        d.cbb_condition->setCurrentIndex(3);
        EXPECT_EQ("Resistance depending on flow direction.", d.cbb_kind->currentText().toStdString());
        d.cbb_condition->setCurrentIndex(4);
        d.cbb_condition->setCurrentIndex(0);
        // The frame has been replaced several times by now, so the pointer is fetched anew. The 12
        // was typed without Enter and must still survive the way through entries 3 and 4.
        heat = dynamic_cast<Tfrm_KCAirMatHeatExchangeParams *>(d.parameterFrame);
        ASSERT_NE(nullptr, heat);
        EXPECT_DOUBLE_EQ(12, heat->frm_valdbledit_value->value());
        d.edt_name->setText("Surface");
        d.okBtn->click();
    });
    ASSERT_EQ(PLATFORM::mrOk, form.newCondition());
    // The reference points into the form, so the form has to stay alive as long as c is used.
    const MorContactCond & c = form.condition();
    EXPECT_EQ(K::AIR_MAT_HEATCOND, c.condition);
    EXPECT_EQ(K::EXCHANGE, c.kind);
    EXPECT_EQ("Surface", c.name);
    EXPECT_DOUBLE_EQ(12, c.para[K::CP_EXCOEFF].value);
    // The frames visited in between must leave no parameters behind in the result.
    EXPECT_TRUE(c.para[K::CP_VAPDIFFRES].name.empty());
}

TEST_F(ConditionDialogTest, ContactDialogEditsTheVapourRetarder) {
    // The product has to be in the catalogue before the dialog opens, because the script expects
    // the frame to find the retarder's foil under this name.
    config.constantFoils = { foil("PE foil sd 2 m", 2) };
    MorContactCond other;
    other.name = "Other";
    project->conditions.contactConditions.push_back(other);
    const MorContactCond original = contact("Vapour retarder");

    Tfrm_ContactEditForm form(nullptr, &runner);
    runner.script([this](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_ContactEditForm &>(f);
        auto * foilFrame = dynamic_cast<Tfrm_KCFoilParams *>(d.parameterFrame);
        ASSERT_NE(nullptr, foilFrame);
        EXPECT_EQ("PE foil sd 2 m", foilFrame->cbb_product->currentText().toStdString());
        d.edt_name->setText("Other");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("A contact condition with the name 'Other' does exist already. Please choose another name for this "
                  "condition!", boxes.texts().back());
        d.edt_name->setText("  ");
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Every contact condition needs a unique identification name!", boxes.texts().back());
        d.edt_name->setText("Vapour retarder");   // its own name
        // Index 0 is the user-defined entry and comes first because it opens the edit; the 5 is
        // then stored as a value of its own and not under the product.
        foilFrame->cbb_product->setCurrentIndex(0);
        foilFrame->frm_valdbledit_sdValue->edit()->setText("5");
        d.okBtn->click();
    });
    ASSERT_EQ(PLATFORM::mrOk, form.editCondition(original));
    const MorContactCond & c = form.condition();
    EXPECT_EQ("Vapour retarder", c.name);
    EXPECT_EQ("user-defined", c.foilName);
    EXPECT_DOUBLE_EQ(5, c.para[K::CP_VAPDIFFRES].value);

    Tfrm_ContactEditForm cancelled(nullptr, &runner);
    runner.script([](PLATFORM::ModalForm & f) {
        dynamic_cast<Tfrm_ContactEditForm &>(f).edt_name->setText("Changed");
        f.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, cancelled.editCondition(original));
    // The condition is looked up in the project again, which shows that the name typed into the
    // cancelled dialog did not reach it.
    EXPECT_EQ("Vapour retarder", contact("Vapour retarder").name);

    // a kind the type does not allow: notice, no frame, no OK
    MorContactCond odd;
    odd.name = "Odd";
    odd.condition = K::AIR_MAT_HEATCOND;
    // Both values exist, but this type does not offer this kind. The combination has to be
    // recognised as a whole and is handled like an unknown one.
    odd.kind = K::DIRECTION_DEPENDENT;
    Tfrm_ContactEditForm unknown(nullptr, &runner);
    boxes.calls.clear();
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_ContactEditForm &>(f);
        EXPECT_EQ(nullptr, d.parameterFrame);
        EXPECT_FALSE(d.okBtn->isEnabled());
        // closeWith does not go through the button, so disabling OK is not enough: the close
        // itself must refuse too, or the condition could be overwritten without a frame to supply
        // its values.
        EXPECT_FALSE(d.closeWith(PLATFORM::mrOk));
        d.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, unknown.editCondition(odd));
    EXPECT_EQ((std::vector<std::string>{
                  "The contact condition kind is unknown to the user interface (probably because it was manually "
                  "edited in the project file). In order to prevent data loss this dialog cannot be confirmed." }),
              boxes.texts());
}
