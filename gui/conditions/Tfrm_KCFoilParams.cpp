/*
 * Runs the input frame for a vapour retarder with a constant sd-value, taken from a product or
 * typed in. Item 0 of the list stands for the typed value and the items after it for products of
 * the settings. Selecting a product fills and locks the value field, and going back to item 0
 * restores the last typed value. Loading a condition whose product is unknown or has another
 * sd-value adds a product to the settings, and storing writes the field's value with the name of
 * the selected item.
 */
#include "gui/conditions/Tfrm_KCFoilParams.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "gui/conditions/FoilProducts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/ParameterRowsBox.h"
#include "gui/common/SimServices.h"
#include "model/KeywordList.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorContactCond K;

// Text of item 0 and also the foil name stored for a typed value. loadCondition treats this name
// and an empty one alike.
const char * const USER_DEFINED = "user-defined";

// The list is shared through the settings, so a foil added by one frame is found by the others,
// even if their product lists were filled before.
std::vector<MM::Foils> & constantFoils() {
    return SimServices::config().constantFoils;
}

} // namespace

Tfrm_KCFoilParams::Tfrm_KCFoilParams(QWidget * parent) :
    Tfrm_KCParametersBase(parent)
{
    grp_parameter->setTitle("Product");
    grp_parameter->setObjectName("grp_product");
    cbb_product = new QComboBox;
    cbb_product->setObjectName("cbb_product");
    cbb_product->addItem(USER_DEFINED);
    for (const MM::Foils & f : constantFoils())
        cbb_product->addItem(PLATFORM::qtText(FoilProducts::name(f)));
    cbb_product->setCurrentIndex(0);
    auto * caption = new QLabel("Product");
    caption->setObjectName("lbl_productCaption");
    grp_parameter->addRow(caption, cbb_product);
    // The value must be greater than 0, with no upper bound. This leaves 0 free as the mark for
    // "nothing typed yet" in userDefinedValue.
    frm_valdbledit_sdValue = addValueEdit("sd-Value", "m", PLATFORM::BoundedValueCheck::Exclusive, 0,
                                          PLATFORM::BoundedValueCheck::NoBound, 0, 1.0, true);
    frm_valdbledit_sdValue->setObjectName("frm_valdbledit_sdValue");
    frm_valdbledit_sdValue->OnEditingDone = [this](PLATFORM::Tfrm_validatingDoubleEdit &) { sdEditDone(); };
    lbl_productComment = new QLabel;
    lbl_productComment->setObjectName("lbl_productComment");
    lbl_productComment->setWordWrap(true);
    grp_parameter->addRow(new QLabel(QString()), lbl_productComment);
    setExplanation("It defines a contact condition with constant vapor diffusion resistance.\n"
                   "One can select a product from the list or use a user defined resistance.\n"
                   "The condition set the liquid water and air transport over this boundary to zero.");
    // Connected after the list is filled, so showProduct does not run before all controls exist.
    connect(cbb_product, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { showProduct(); });
}

int Tfrm_KCFoilParams::captionWidth() {
    return grp_parameter->captionColumnWidth();
}

MM::Foils * Tfrm_KCFoilParams::findFoil(const std::string & name) {
    return FoilProducts::find(constantFoils(), name);
}

// Adding to the vector can move its elements, so foil pointers obtained before this call must not
// be used afterwards. The name shown may differ from the one passed, which is why callers work
// with the returned item.
int Tfrm_KCFoilParams::addFoil(const std::string & name, double sd) {
    MM::Foils foil;
    foil.name.setString(FoilProducts::freeName(constantFoils(), name), "en");
    foil.sdValue = sd;
    constantFoils().push_back(foil);
    QSignalBlocker block(cbb_product);
    cbb_product->addItem(PLATFORM::qtText(FoilProducts::name(foil)));
    return cbb_product->count() - 1;
}

// Tolerates 0.0001 m, so 2 and 2.00005 match while 2 and 2.001 do not. The test for equality comes
// first because two infinite values have no usable difference.
bool Tfrm_KCFoilParams::sdValuesMatch(double a, double b) {
    return a == b || std::fabs(a - b) <= 0.0001;
}

void Tfrm_KCFoilParams::showProduct() {
    frm_valdbledit_sdValue->setEnabled(true);
    if (cbb_product->currentIndex() > 0) {
        const MM::Foils * foil = findFoil(PLATFORM::modelText(cbb_product->currentText()));
        if (foil != nullptr) {
            frm_valdbledit_sdValue->setValue(foil->sdValue);
            // Writes up to 12 significant digits, so 1234.5678 stays complete where the usual six
            // would show 1234.57.
            frm_valdbledit_sdValue->edit()->setText(QString::number(foil->sdValue, 'g', 12));
            frm_valdbledit_sdValue->setEnabled(false);
            lbl_productComment->setText(PLATFORM::qtText(FoilProducts::comment(*foil)));
            return;
        }
        // The product is no longer in the settings, so the selection falls back to item 0.
        // Blocking the signal keeps this method from being called again from within itself.
        QSignalBlocker block(cbb_product);
        cbb_product->setCurrentIndex(0);
    }
    // With nothing typed so far, the value on display becomes the starting point: after a product
    // with 2.5 m, switching to item 0 offers 2.5 for editing.
    if (userDefinedValue == 0)
        userDefinedValue = frm_valdbledit_sdValue->value();
    frm_valdbledit_sdValue->setValue(userDefinedValue);
    frm_valdbledit_sdValue->edit()->setText(QString::number(userDefinedValue, 'g', 12));
}

// A value that differs from the selected product's no longer belongs to it, so the selection moves
// to item 0.
void Tfrm_KCFoilParams::sdEditDone() {
    const MM::Foils * foil = findFoil(PLATFORM::modelText(cbb_product->currentText()));
    if (cbb_product->currentIndex() > 0 && foil != nullptr && foil->sdValue != frm_valdbledit_sdValue->value()) {
        QSignalBlocker block(cbb_product);
        cbb_product->setCurrentIndex(0);
        lbl_productComment->clear();
    }
    // Reads the index again, so a value that has just caused the switch to item 0 is remembered
    // too.
    if (cbb_product->currentIndex() == 0)
        userDefinedValue = frm_valdbledit_sdValue->value();
}

// A condition without a set resistance loads as 1 m. Signals stay blocked to the end, so the value
// field is filled here or by the direct call of showProduct.
void Tfrm_KCFoilParams::loadCondition(const MorContactCond & cond) {
    const ZBL::Parameter & p = cond.para[K::CP_VAPDIFFRES];
    const double sd = p.name.empty() ? 1.0 : p.get_value(ZBL::Unit("m"));
    const std::string name = cond.foilName.empty() ? std::string(USER_DEFINED) : cond.foilName;
    QSignalBlocker block(cbb_product);
    if (name == USER_DEFINED) {
        cbb_product->setCurrentIndex(0);
        userDefinedValue = sd;
        frm_valdbledit_sdValue->setValue(sd);
        frm_valdbledit_sdValue->edit()->setText(QString::number(sd, 'g', 12));
        return;
    }
    int item = -1;
    if (const MM::Foils * foil = findFoil(name)) {
        item = cbb_product->findText(PLATFORM::qtText(name));
        // The settings know the foil but this list does not, for example because another frame
        // added it after this one was built.
        if (item < 0) {
            cbb_product->addItem(PLATFORM::qtText(name));
            item = cbb_product->count() - 1;
        }
        // Same name but another sd-value: the condition keeps its value by getting a product of
        // its own under a free name, and the existing product stays unchanged. The pointer foil is
        // not used after this call.
        if (!sdValuesMatch(foil->sdValue, sd))
            item = addFoil(name, sd);
    }
    else
        item = addFoil(name, sd);
    cbb_product->setCurrentIndex(item);
    showProduct();
}

// Stores the resistance first and stops if that fails, before the barriers and the name are
// touched. The other three resistances get 1e50, so only vapour passes.
bool Tfrm_KCFoilParams::storeCondition(MorContactCond & cond) {
    if (!setContactParameter(cond.para, K::CP_VAPDIFFRES, frm_valdbledit_sdValue->value(), "m"))
        return false;
    const char * const e = "MorContactCond::para_t";
    cond.para[K::CP_WATCONDRES].set(KeywordList::Keyword(e, K::CP_WATCONDRES), "1e50 m/s");
    cond.para[K::CP_AIRCONVRES].set(KeywordList::Keyword(e, K::CP_AIRCONVRES), "1e50 m/s");
    cond.para[K::CP_SALDIFFRES].set(KeywordList::Keyword(e, K::CP_SALDIFFRES), "1e50 m2/s");
    cond.foilName = PLATFORM::modelText(cbb_product->currentText());
    return true;
}

bool Tfrm_KCFoilParams::checkValues() {
    errorText.clear();
    if (frm_valdbledit_sdValue->isValid())
        return true;
    errorText = frm_valdbledit_sdValue->hint();
    return false;
}

} // namespace MORVENA
