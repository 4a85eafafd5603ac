/*
 * Shows a material's moisture state in a form whose first five fields are inputs and whose others
 * are read-only results. Leaving an input sends its text to the model, and then every field is
 * rewritten from the model, which alone holds the state. prepare() has to run before the form is
 * shown, since it resets the model and sets the moisture range; showCalculator() takes care of
 * that order.
 */
#include "gui/materials/TmaterialFunctionsCalculator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Message.h"
#include "gui/materials/MaterialEditorServices.h"
#include "model/MaterialDescription.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

namespace {

// CAPTIONS, UNITS and NAMES are indexed by the model's Field value, so their order has to follow
// that enumeration, with the five inputs first.
const char * const CAPTIONS[MaterialCalculatorModel::NUM_FIELDS] = {
    "Moisture Content", "Relative Humidity", "Capillary Pressure", "log(pc)", "Saturation degree",
    "Capillary Conductivity", "Capillary Diffusivity", "Vapor Conductivity", "Vapor Diffusivity", "µ-Value",
    "Thermal Conductivity", "Air Permeability"};
const char * const UNITS[MaterialCalculatorModel::NUM_FIELDS] = {"m3/m3", "%", "Pa", "lgPa", "%", "s", "m2/s", "s",
                                                                 "m2/s", "---", "W/mK", "s"};
// Ranges exist for the inputs only. The first is an unfinished text that prepare() replaces with
// the material's own range.
const char * const RANGES[5] = {"0 - ", "0 - 100 %", "-1e12 - 0 Pa", "0 - 12 lgPa", "0 - 100 %"};
const char * const NAMES[MaterialCalculatorModel::NUM_FIELDS] = {
    "edt_moistureContent", "edt_relHum", "edt_pc", "edt_lgpc", "edt_satDegree", "edt_Kl", "edt_liquidDiffusivity",
    "edt_vaporConductivity", "edt_vaporDiffusivity", "edt_mew", "edt_lambda", "edt_Kg"};

} // namespace

TmaterialFunctionsCalculator::TmaterialFunctionsCalculator(const MaterialDescription & material, QWidget * parent) :
    PLATFORM::ModalForm(parent),
    model(material)
{
    setObjectName("materialFunctionsCalculator");
    setWindowTitle("materialFunctionsCalculator");
    QGroupBox * storage = new QGroupBox("Moisture Storage", this);
    QGroupBox * transport = new QGroupBox("Transport", this);
    QGridLayout * sg = new QGridLayout(storage);
    QGridLayout * tg = new QGridLayout(transport);
    for (int i = 0; i < MaterialCalculatorModel::NUM_FIELDS; ++i) {
        // Indexes 0 to 4 fill the storage group; the rest start again at row 0 of the transport
        // group, so index 7 lands in row 2.
        const bool input = i < 5;
        QGridLayout * g = input ? sg : tg;
        const int row = input ? i : i - 5;
        QWidget * owner = input ? storage : transport;
        edits[i] = new QLineEdit(owner);
        edits[i]->setObjectName(NAMES[i]);
        edits[i]->setReadOnly(!input);
        g->addWidget(new QLabel(CAPTIONS[i], owner), row, 0);
        g->addWidget(edits[i], row, 1);
        g->addWidget(new QLabel(UNITS[i], owner), row, 2);
        if (input) {
            QLabel * range = new QLabel(RANGES[i], owner);
            if (i == 0)
                lbl_moistureRange = range;
            g->addWidget(range, row, 3);
            // Declared inside the loop and captured by value, so each handler keeps the field of
            // its own edit.
            const auto field = static_cast<MaterialCalculatorModel::Field>(i);
            connect(edits[i], &QLineEdit::editingFinished, this, [this, field]() { editExit(field); });
        }
    }
    QPushButton * ok = new QPushButton("Ok", this);
    ok->setObjectName("btn_ok");
    connect(ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    // Enter takes an input over and leaves the caret in its edit.
    for (int i = 0; i < 5; ++i)
        PLATFORM::EnterKeyFocus::install(edits[i], ok);
    QVBoxLayout * l = new QVBoxLayout(this);
    l->addWidget(storage);
    l->addWidget(transport);
    l->addWidget(ok, 0, Qt::AlignRight);
}

bool TmaterialFunctionsCalculator::prepare() {
    // Checked before anything is touched: a refused material leaves model and fields as they were.
    if (!model.hasStorage()) {
        ZBL::message("No moisture storage. Calculator not possible", ZBL::MSG_WARNING,
                     "[TmaterialFunctionsCalculator::show]", 3);
        return false;
    }
    // The range label and the field texts are both read from the model, so the reset comes first.
    model.reset();
    lbl_moistureRange->setText(QString::fromStdString(model.moistureRangeLabel()));
    fillFields();
    return true;
}

bool TmaterialFunctionsCalculator::showCalculator() {
    if (!prepare())
        return false;
    // The modal result is dropped; true means the dialog was shown, however it was closed.
    MaterialEditorServices::runner().run(*this);
    return true;
}

void TmaterialFunctionsCalculator::fillFields() {
    const auto texts = model.fieldTexts();
    for (int i = 0; i < MaterialCalculatorModel::NUM_FIELDS; ++i) {
        // Filling a field is not user input, so its signals are held back. The former blocking
        // state is restored instead of cleared, which keeps a block set by a caller.
        const bool was = edits[i]->blockSignals(true);
        edits[i]->setText(QString::fromStdString(texts[i]));
        edits[i]->blockSignals(was);
    }
}

void TmaterialFunctionsCalculator::editExit(MaterialCalculatorModel::Field field) {
    // The refill runs whatever the model made of the text, so an input it did not take over is
    // replaced by the current state.
    model.enter(field, edits[field]->text().toStdString());
    fillFields();
}

} // namespace MORVENA
