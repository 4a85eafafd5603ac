/*
 * Builds and runs the rows for an exchange coefficient, with a list of predefined values beside
 * free entry. Edits, the loaded condition and list choices all end in applyPredefined, which
 * writes the heat coefficient and, in vapour frames, the vapour coefficient derived from it. Edits
 * and loading first pass through selectCoefficient, which turns a number into a list entry or a
 * user-defined value. The flag m_guard keeps the list's change signal from re-entering this path
 * while the code itself moves the selection. The choice of entry is not written to the condition;
 * loading finds it again by comparing values.
 */
#include "gui/conditions/ExchangeCoefficientFrame.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "gui/common/ParameterRowsBox.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorContactCond K;
typedef PLATFORM::BoundedValueCheck V;

// Only the text colour of the label changes. The labels are widgets of their own and do not turn
// grey when the edit beside them is disabled. A null label is accepted because rowLabel can return
// one.
void setGrey(QWidget * w, bool grey) {
    if (w == nullptr)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, grey ? Qt::gray : Qt::black);
    w->setPalette(p);
}

/*! The caption and unit label of an edit's row. */
QLabel * rowLabel(PLATFORM::Tfrm_validatingDoubleEdit * edit, bool unit) {
    // Reads the pointers that the constructor stored as dynamic properties; an edit without them
    // yields null.
    return edit->property(unit ? "unitLabel" : "captionLabel").value<QLabel *>();
}

} // namespace

ExchangeCoefficientFrame::ExchangeCoefficientFrame(QWidget * parent, bool vapour, bool velocity) :
    Tfrm_KCParametersBase(parent), m_vapour(vapour), m_velocity(velocity)
{
    grp_parameter->setObjectName("grp_1");
    grp_parameter->setTitle(vapour ? "Vapor Exchange Coefficient" : "Heat Exchange Coefficient");
    // Index 0 must stay the user-defined entry, since index <= 0 is treated as user-defined
    // throughout. The outdoor value depends on the frame: a loaded 20 selects the outdoor entry
    // without air velocity, but becomes a user-defined value in a velocity frame, where the entry
    // stands for 24.
    predefined = { { "User Defined", 8.0 },
                   { "EN ISO 6946 indoor vertical upwards", 5.0 },
                   { "EN ISO 6946 indoor vertical downwards", 0.7 },
                   { "EN ISO 6946 indoor horizontal", 2.5 },
                   { "EN ISO 6946 outdoor", velocity ? 24.0 : 20.0 } };
    cbb_predefined = new QComboBox;
    cbb_predefined->setObjectName("cbb_predefined");
    for (const PredefinedValue & p : predefined)
        cbb_predefined->addItem(QString::fromStdString(p.name));
    auto * caption = new QLabel("Predefined");
    caption->setObjectName("lbl_predefinedCaption");
    grp_parameter->addRow(caption, cbb_predefined);

    // Adds one value row and ties its two labels to the edit. rowsOf().back() is the new row only
    // as long as nothing else is added between addValueEdit and the lookup.
    const auto add = [this](const char * text, const char * unit, double start, const char * name) {
        auto * edit = addValueEdit(text, unit, V::Exclusive, 0, V::NoBound, 0, start, true);
        edit->setObjectName(name);
        const auto & row = grp_parameter->rowsOf();
        edit->setProperty("captionLabel", QVariant::fromValue(static_cast<QLabel *>(row.back().caption)));
        edit->setProperty("unitLabel", QVariant::fromValue(static_cast<QLabel *>(row.back().unit)));
        return edit;
    };
    // The vapour frame shows both coefficients, starting from the same heat value: 8 W/m2K gives
    // 6e-9 * 8 = 4.8e-8 s/m. In heat frames the vapour edit stays null, so code shared by both
    // must test for it.
    if (vapour) {
        frm_valdbledit_value = add("Heat transfer coeff.", "W/m2K", userDefinedValue, "frm_valdbledit_heatTransCoeff");
        frm_valdbledit_vaporTransCoeff = add("Vapor transfer coeff.", "s/m", heatToVapourCoefficient(userDefinedValue),
                                             "frm_valdbledit_vaporTransCoeff");
        // Either edit may be changed by the user; both handlers lead to selectCoefficient, which
        // rewrites the two rows so that they agree.
        frm_valdbledit_vaporTransCoeff->OnEditingDone = [this](PLATFORM::Tfrm_validatingDoubleEdit &) {
            vapourCoefficientEditDone();
        };
    }
    else
        frm_valdbledit_value = add(velocity ? "Base Value (h)" : "Value", "W/m2K", userDefinedValue,
                                   "frm_valdbledit_value");
    frm_valdbledit_value->OnEditingDone = [this](PLATFORM::Tfrm_validatingDoubleEdit &) { coefficientEditDone(); };
    if (velocity) {
        frm_valdbledit_slope = add("Slope", "---", 1.0, "frm_valdbledit_slope");
        frm_valdbledit_exponent = add("Exponent", "---", 1.0, "frm_valdbledit_exponent");
        auto * formula = new QLabel(vapour ? QString::fromUtf8("\u03b2_res = \u03b2 + Slope \u00b7 v_air^Exponent")
                                           : QString::fromUtf8("h_res = h + Slope \u00b7 v_air^Exponent"));
        formula->setObjectName("img_formula");
        grp_parameter->addRow(new QLabel("Formula"), formula);
    }
    // The selection is set before the signal is connected, so construction does not run the change
    // handler. The rows already hold the user-defined start value that belongs to index 0.
    cbb_predefined->setCurrentIndex(0);
    connect(cbb_predefined, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { cbb_predefinedChange(); });

    const std::string lastTwo = vapour
        ? "The resistance can be given as vapor coefficient itself or as convective heat transfer coefficient.\n"
          "Vapor and heat transfer coefficients will be converted automatically by using Lewis-Relation."
        : "The value includes only convective transport.\nThe radiative transport is set to 0.";
    std::string first;
    if (vapour)
        first = velocity ? "This condition simulates a air flow depending vapor transfer coefficient at a "
                           "material-air-boundary.\n"
                         : "This condition simulates a vapor transfer coefficient at a material-air-boundary.\n";
    else
        first = velocity ? "This condition simulates a air flow depending heat transfer resistance at a "
                           "material-air-boundary."
                         : "This condition simulates a heat transfer resistance at a material-air-boundary.";
    setExplanation(first + lastTwo);
}

int ExchangeCoefficientFrame::captionWidth() {
    return grp_parameter->captionColumnWidth();
}

// The equality test comes first because two equal infinities differ by NaN, which would fail the
// tolerance test. A NaN matches no entry and so ends up as user-defined.
bool ExchangeCoefficientFrame::coefficientsMatch(double a, double b) {
    return a == b || std::fabs(a - b) <= 0.01;
}

// The first match wins, so 8 finds the user-defined entry itself. The two results for no match, 0
// and -1, lead to the same behaviour in selectCoefficient and applyPredefined.
int ExchangeCoefficientFrame::findPredefined(double v) const {
    for (std::size_t i = 0; i < predefined.size(); ++i)
        if (coefficientsMatch(predefined[i].heatCoefficient, v))
            return static_cast<int>(i);
    return m_vapour ? 0 : -1;
}

// The text is replaced after setValue to show up to 12 significant digits; the 'g' format switches
// to an exponent for small numbers, so a vapour coefficient reads 4.8e-08.
void ExchangeCoefficientFrame::showValue(PLATFORM::Tfrm_validatingDoubleEdit * edit, double v) {
    edit->setValue(v);
    edit->edit()->setText(QString::number(v, 'g', 12));
}

// Locks the coefficient rows while a predefined value is chosen. Slope and exponent are left out,
// as the predefined entries hold no values for them.
void ExchangeCoefficientFrame::setCoefficientRowsEnabled(bool on) {
    for (PLATFORM::Tfrm_validatingDoubleEdit * e : { frm_valdbledit_value, frm_valdbledit_vaporTransCoeff }) {
        if (e == nullptr)
            continue;
        e->setEnabled(on);
        setGrey(rowLabel(e, false), !on);
        setGrey(rowLabel(e, true), !on);
    }
}

// Turns a heat coefficient in W/m2K into a selection and refreshes the rows. With 2.505 the entry
// 2.5 matches, so the rows show 2.5 and are locked; with 9 nothing matches, so 9 is kept as the
// user-defined value and the rows stay editable.
void ExchangeCoefficientFrame::selectCoefficient(double v) {
    const int i = findPredefined(v);
    // setCurrentIndex emits its signal at once, before userDefinedValue is updated below. With the
    // guard still up, the handler would fill the rows from the old value first.
    m_guard = false;
    if (i <= 0) {
        cbb_predefined->setCurrentIndex(0);
        userDefinedValue = v;
    }
    else
        cbb_predefined->setCurrentIndex(i);
    applyPredefined(i);
    m_guard = true;
}

// Accepts -1 as well as 0 for the user-defined value, so the index is used for the lookup only
// when it is positive. The vapour row is always computed from the heat value, never the other way
// round.
void ExchangeCoefficientFrame::applyPredefined(int index) {
    const double heat = index <= 0 ? userDefinedValue : predefined[static_cast<std::size_t>(index)].heatCoefficient;
    showValue(frm_valdbledit_value, heat);
    if (m_vapour)
        showValue(frm_valdbledit_vaporTransCoeff, heatToVapourCoefficient(heat));
    setCoefficientRowsEnabled(index <= 0);
}

// Runs for a choice made in the list. Going back to index 0 restores the last user-defined value,
// because choosing a predefined entry leaves userDefinedValue alone.
void ExchangeCoefficientFrame::cbb_predefinedChange() {
    if (!m_guard)
        return;
    m_guard = false;
    applyPredefined(cbb_predefined->currentIndex());
    m_guard = true;
}

void ExchangeCoefficientFrame::coefficientEditDone() {
    selectCoefficient(frm_valdbledit_value->value());
}

// Converts to the heat coefficient first, since entries are compared in W/m2K: 3e-8 s/m becomes 5
// and selects the indoor upwards entry. The tolerance of 0.01 also absorbs the rounding of this
// division.
void ExchangeCoefficientFrame::vapourCoefficientEditDone() {
    selectCoefficient(vapourToHeatCoefficient(frm_valdbledit_vaporTransCoeff->value()));
}

void ExchangeCoefficientFrame::loadCondition(const MorContactCond & cond) {
    double v = 8.0;
    const ZBL::Parameter & ex = cond.para[K::CP_EXCOEFF];
    // An empty parameter name means the coefficient is not set, and 8 is used. Vapour frames read
    // s/m and convert, because selectCoefficient expects W/m2K.
    if (!ex.name.empty())
        v = m_vapour ? vapourToHeatCoefficient(ex.get_value(ZBL::Unit("s/m"))) : ex.get_value(ZBL::Unit("W/m2K"));
    selectCoefficient(v);
    if (m_velocity) {
        const ZBL::Parameter & slope = cond.para[K::CP_EXCH_SLOPE];
        const ZBL::Parameter & exponent = cond.para[K::CP_EXCH_EXP];
        // The slope's unit is that of the coefficient divided by a speed: W/m2K per m/s is J/m3K,
        // and s/m per m/s is s2/m2. It must agree with the unit used in storeCondition.
        showValue(frm_valdbledit_slope,
                  slope.name.empty() ? 1.0 : slope.get_value(ZBL::Unit(m_vapour ? "s2/m2" : "J/m3K")));
        showValue(frm_valdbledit_exponent, exponent.name.empty() ? 1.0 : exponent.get_value(ZBL::Unit("---")));
    }
}

// Vapour frames store the vapour coefficient, not the heat value it came from. Writing stops at
// the first parameter that fails, and those already written stay in the condition.
bool ExchangeCoefficientFrame::storeCondition(MorContactCond & cond) {
    bool ok = m_vapour ? setContactParameter(cond.para, K::CP_EXCOEFF, frm_valdbledit_vaporTransCoeff->value(), "s/m")
                       : setContactParameter(cond.para, K::CP_EXCOEFF, frm_valdbledit_value->value(), "W/m2K");
    if (ok && m_velocity) {
        ok = setContactParameter(cond.para, K::CP_EXCH_SLOPE, frm_valdbledit_slope->value(),
                                 m_vapour ? "s2/m2" : "J/m3K");
        if (ok)
            ok = setContactParameter(cond.para, K::CP_EXCH_EXP, frm_valdbledit_exponent->value(), "---");
    }
    return ok;
}

bool ExchangeCoefficientFrame::checkValues() {
    errorText.clear();
    bool ok = true;
    // Each checkEdit call stands to the left of && so that it runs even when an earlier row has
    // failed; swapping the operands would skip the remaining checks.
    if (m_vapour && !m_velocity)
        ok = checkEdit(frm_valdbledit_value, "Heat exchange coefficient for calculating vapor exchange coefficient "
                                             "wrong.\nNo valid calculation possible.\n") && ok;
    else
        ok = checkEdit(frm_valdbledit_value, "Heat exchange coefficient wrong.\n") && ok;
    if (m_vapour)
        ok = checkEdit(frm_valdbledit_vaporTransCoeff, "Vapor exchange coefficient wrong.\n") && ok;
    if (m_velocity) {
        ok = checkEdit(frm_valdbledit_exponent, "Exponent for wind speed wrong.\n") && ok;
        ok = checkEdit(frm_valdbledit_slope, "Slope wrong.\n") && ok;
    }
    return ok;
}

} // namespace MORVENA
