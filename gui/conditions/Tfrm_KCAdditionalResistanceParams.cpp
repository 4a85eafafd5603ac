#include "gui/conditions/Tfrm_KCAdditionalResistanceParams.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "gui/common/ParameterRowsBox.h"
#include "model/KeywordList.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorContactCond K;

struct RowSpec {
    const char * caption;
    const char * unitLabel;
    const char * storedUnit;
    K::para_t    para;
    double       start;
    const char * reason;
    const char * switchName;
    const char * editName;
    const char * barrierName;
};

const RowSpec ROWS[Tfrm_KCAdditionalResistanceParams::NUM_ROWS] = {
    { "Heat flow resistance", "m2K/W", "m2K/W", K::CP_HEATCONDRES, 0.04, "Heat flow resistance wrong.\n",
      "chk_heatFlowRes", "frm_valdbledit_heatFlowResistance", "chk_heatFlowBarrier" },
    { "Vapor resistance (sd-value)", "m", "m", K::CP_VAPDIFFRES, 1e9, "Vapor flow resistance wrong.\n",
      "chk_vaporFlowRes", "frm_valdbledit_vaporDiffRes", "chk_vaporDiffBarrier" },
    { "Liquid water flux resistance", "m/s", "m/s", K::CP_WATCONDRES, 1e9, "Liquid water flow resistance wrong.\n",
      "chk_waterFlowRes", "frm_valdbledit_waterFlowRes", "chk_waterFlowBarrier" },
    { "Air flow resistance", "m/s", "m/s", K::CP_AIRCONVRES, 1e9, "Air flow resistance wrong.\n",
      "chk_airFlowRes", "frm_valdbledit_airFlowRes", "chk_airFlowBarrier" },
    { "Salt diffusion resistance", "m2/s", "m2s/kg", K::CP_SALDIFFRES, 1e9, "Salt diffusion resistance wrong.\n",
      "chk_saltDiffRes", "frm_valdbledit_saltDiffRes", "chk_saltDiffBarrier" },
};

void showValue(PLATFORM::Tfrm_validatingDoubleEdit * edit, double v) {
    edit->setValue(v);
    edit->edit()->setText(QString::number(v, 'g', 12));
}

bool sameKind(const ZBL::Unit & unit, const char * other) {
    return unit.baseUnitId() == ZBL::Unit(other).baseUnitId();
}

/*! The number a row shows beside its unit label. A parameter given in another
    unit of the same kind (an sd-value in mm or cm, a resistance in cm/s) is
    converted into the label's unit: shown unconverted, the number would be
    stored in the label's unit on OK and change the resistance by the unit's
    factor. A unit of another kind cannot be converted and is shown as it is. */
double shownValue(const ZBL::Parameter & p, const char * rowUnit) {
    if (sameKind(p.IO_unit, rowUnit))
        return p.get_value(ZBL::Unit(rowUnit));
    return p.get_IO_value();
}

} // namespace

Tfrm_KCAdditionalResistanceParams::Tfrm_KCAdditionalResistanceParams(QWidget * parent) :
    Tfrm_KCParametersBase(parent)
{
    grp_parameter->setTitle("Resistances");
    grp_parameter->setObjectName("grp_resitances");
    for (int r = 0; r < NUM_ROWS; ++r) {
        const RowSpec & s = ROWS[r];
        auto * line = new QWidget;
        auto * grid = new QGridLayout(line);
        grid->setContentsMargins(0, 0, 0, 0);
        switches[r] = new QCheckBox(line);
        switches[r]->setObjectName(s.switchName);
        edits[r] = new PLATFORM::Tfrm_validatingDoubleEdit(line);
        edits[r]->setObjectName(s.editName);
        edits[r]->setMinValue(0, PLATFORM::BoundedValueCheck::Exclusive, std::string());
        showValue(edits[r], s.start);
        units[r] = new QLabel(s.unitLabel, line);
        barriers[r] = new QCheckBox("Barrier", line);
        barriers[r]->setObjectName(s.barrierName);
        grid->addWidget(switches[r], 0, 0);
        grid->addWidget(edits[r], 0, 1);
        grid->addWidget(units[r], 0, 2);
        grid->addWidget(barriers[r], 0, 3);
        grid->setColumnStretch(1, 1);
        grid->setColumnMinimumWidth(2, 50);
        captions[r] = new QLabel(s.caption);
        auto * captionRow = new QWidget;
        auto * rows = new QGridLayout(captionRow);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(captions[r], 0, 0);
        rows->addWidget(line, 1, 0);
        grp_parameter->addRow(new QLabel(QString()), captionRow);
        edits[r]->OnTextChanged = [this](PLATFORM::Tfrm_validatingDoubleEdit &, const std::string &) {
            notifyChanged();
        };
        edits[r]->OnEditingDone = [this, r](PLATFORM::Tfrm_validatingDoubleEdit &) { resistanceEditDone(r); };
        connect(switches[r], &QCheckBox::clicked, this, [this, r]() { switchClick(r); });
        connect(barriers[r], &QCheckBox::toggled, this, [this, r]() { barrierClick(r); });
        enableResistanceRow(r, false);
        if (r == SALT)
            captionRow->hide();
    }
    setExplanation("It defines resistancances for all possible fluxes.\n"
                   "One can select (by using left check box) one or more settings.\n"
                   "If the barrier check box on the right the resistance is set to infinite (no flux).");
}

int Tfrm_KCAdditionalResistanceParams::captionWidth() {
    return switches[HEAT]->width();
}

double Tfrm_KCAdditionalResistanceParams::sdValueOfResistance(double resistance) {
    return resistance / (293.15 * 461.89 / 2.662e-5);
}

void Tfrm_KCAdditionalResistanceParams::enableResistanceRow(int row, bool on) {
    for (QLabel * l : { captions[row], units[row] }) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, on ? Qt::black : Qt::gray);
        l->setPalette(p);
    }
    edits[row]->setEnabled(on && !barriers[row]->isChecked());
    barriers[row]->setEnabled(on);
}

void Tfrm_KCAdditionalResistanceParams::switchClick(int row) {
    enableResistanceRow(row, switches[row]->isChecked());
    notifyChanged();
}

void Tfrm_KCAdditionalResistanceParams::barrierClick(int row) {
    if (!switches[row]->isChecked())
        return;
    if (barriers[row]->isChecked()) {
        showValue(edits[row], BARRIER);
        edits[row]->setEnabled(false);
    }
    else
        edits[row]->setEnabled(true);
    notifyChanged();
}

void Tfrm_KCAdditionalResistanceParams::resistanceEditDone(int row) {
    if (edits[row]->value() > BARRIER_LIMIT)
        barriers[row]->setChecked(true);
}

void Tfrm_KCAdditionalResistanceParams::loadCondition(const MorContactCond & cond) {
    for (int r = 0; r < NUM_ROWS; ++r) {
        const ZBL::Parameter & p = cond.para[ROWS[r].para];
        const bool set = !p.name.empty();
        switches[r]->setChecked(set);
        if (set) {
            double v = shownValue(p, ROWS[r].storedUnit);
            if (r == VAPOUR && sameKind(p.IO_unit, "m/s"))
                v = sdValueOfResistance(p.value);
            {
                const QSignalBlocker block(barriers[r]);
                barriers[r]->setChecked(v >= BARRIER_LIMIT);
            }
            showValue(edits[r], v);
        }
        enableResistanceRow(r, set);
    }
}

bool Tfrm_KCAdditionalResistanceParams::storeCondition(MorContactCond & cond) {
    for (int r = 0; r < NUM_ROWS; ++r) {
        ZBL::Parameter & p = cond.para[ROWS[r].para];
        if (switches[r]->isChecked())
            p.set(KeywordList::Keyword("MorContactCond::para_t", ROWS[r].para), edits[r]->value(), ROWS[r].storedUnit);
        else
            p.clear();
    }
    return true;
}

bool Tfrm_KCAdditionalResistanceParams::checkValues() {
    errorText.clear();
    bool ok = true;
    for (int r = 0; r < NUM_ROWS; ++r) {
        if (!switches[r]->isChecked() || (r == SALT))
            continue;
        ok = checkEdit(edits[r], ROWS[r].reason, "\n\n") && ok;
    }
    return ok;
}

} // namespace MORVENA
