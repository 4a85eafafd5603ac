/*
 * Builds and runs the page for a material's names, file and display colour. fill() copies the
 * model's values into the widgets and keeps the three names as saved texts, against which the
 * slots later compare. The display name and the colour go into the model as soon as they change,
 * while an edit of the English or German name is merely reported and reaches the model through
 * apply(). Changes are reported through notifyChange(): code 1 for the colour, 2 for the display
 * name, 3 for the two names that wait.
 */
#include "gui/materials/Tfrm_materialEditGeneralInfo.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/materials/MaterialEditModel.h"
#include "platform/gui/EnterKeyFocus.h"

namespace MORVENA {

Tfrm_materialEditGeneralInfo::Tfrm_materialEditGeneralInfo(MaterialEditModel & model,
                                                           const std::function<int(int)> & changeCallback,
                                                           QWidget * parent) :
    Tfrm_materialEditFrameBase(model, changeCallback, true, parent)
{
    setObjectName("frm_materialEditGeneralInfo");
    QFormLayout * form = new QFormLayout;
    edt_materialNameOrg = new QLineEdit(grp_main);
    edt_nameEnglish = new QLineEdit(grp_main);
    edt_nameGerman = new QLineEdit(grp_main);
    edt_materialFile = new QLineEdit(grp_main);
    edt_materialFile->setReadOnly(true);
    // A read-only edit looks like an editable one by default, so it gets the button background.
    // The path is for display; nothing here reads it back.
    edt_materialFile->setStyleSheet("background: palette(button)");
    lbl_materialStorageType = new QLabel(grp_main);
    pnl_color = new QPushButton(grp_main);
    pnl_color->setObjectName("pnl_color");
    pnl_color->setMinimumHeight(24);
    edt_materialNameOrg->setObjectName("edt_materialNameOrg");
    edt_nameEnglish->setObjectName("edt_nameEnglish");
    edt_nameGerman->setObjectName("edt_nameGerman");
    edt_materialFile->setObjectName("edt_materialFile");
    lbl_materialStorageType->setObjectName("lbl_materialStorageType");
    form->addRow("Name (Assignment)", edt_materialNameOrg);
    form->addRow("Name (org. eng.)", edt_nameEnglish);
    form->addRow("Name (org. ger.)", edt_nameGerman);
    form->addRow("Material file", edt_materialFile);
    form->addRow("", lbl_materialStorageType);
    form->addRow("Color", pnl_color);
    m_body->addLayout(form);
    QFormLayout * guide = new QFormLayout;
    guide->addRow(new QLabel("The material characterization comprises ...", grp_main));
    guide->addRow("1. General settings (flags): ",
                  new QLabel("Click on single setings in the flags range of material data tree view.", grp_main));
    guide->addRow("2. Basic material parameters: ",
                  new QLabel("Click on parameters in the basic properties range of tree view.", grp_main));
    guide->addRow("3. Material functions: ",
                  new QLabel("Click on function nodes in the material data tree view to edit.", grp_main));
    guide->addRow(new QLabel("There are dependencies between flags, parameters and functions. You can ...", grp_main));
    guide->addRow("4. Scale material functions: ",
                  new QLabel("The material function will be automatically scaled to their parameters.", grp_main));
    guide->addRow("5. Test initialize material: ",
                  new QLabel("Click on button below and interprete the material inspector messages.", grp_main));
    m_body->addLayout(guide);
    m_body->addStretch(1);
    // Held in a member so that the dialog can be replaced without touching colorClicked().
    // getColor() blocks until the dialog is closed.
    chooseColor = [this](const QColor & current) { return QColorDialog::getColor(current, this); };
    // editingFinished comes with Enter and with the loss of focus, not with each key, so the slots
    // see the name as the user leaves it. One edit can raise it twice, hence the comparison with
    // the saved texts.
    connect(edt_materialNameOrg, &QLineEdit::editingFinished, this, [this]() { nameLeft(); });
    connect(edt_nameEnglish, &QLineEdit::editingFinished, this, [this]() { otherNameLeft(); });
    connect(edt_nameGerman, &QLineEdit::editingFinished, this, [this]() { otherNameLeft(); });
    // Enter takes a name over and leaves the caret in its edit.
    for (QLineEdit * e : {edt_materialNameOrg, edt_nameEnglish, edt_nameGerman})
        PLATFORM::EnterKeyFocus::install(e, edt_materialFile);
    connect(pnl_color, &QPushButton::clicked, this, [this]() { colorClicked(); });
}

void Tfrm_materialEditGeneralInfo::fill() {
    // Must stay alive for the whole fill: the slots ask reacting() first, and setting the widgets
    // here is not an edit by the user.
    PageFillGuard guard(*this);
    const MaterialDescription & m = m_model.material;
    // The saved texts have to be renewed at each fill; those of the material shown before would
    // make an untouched name look changed.
    m_savedName = m.name();
    m_savedEnglish = MaterialEditModel::languageText(m.m_identification.name, "en");
    m_savedGerman = MaterialEditModel::languageText(m.m_identification.name, "de");
    edt_materialNameOrg->setText(QString::fromStdString(m_savedName));
    edt_nameEnglish->setText(QString::fromStdString(m_savedEnglish));
    edt_nameGerman->setText(QString::fromStdString(m_savedGerman));
    edt_materialFile->setText(QString::fromStdString(m.filePath().str()));
    lbl_materialStorageType->setText(QString::fromStdString(MaterialEditModel::storageLabel(m.filePath())));
    showColor();
}

void Tfrm_materialEditGeneralInfo::showColor() {
    const ZBL::Color & c = m_model.material.color();
    // Alpha is left out, so colours that differ in alpha alone look the same on the panel.
    pnl_color->setStyleSheet(QString("background-color: rgb(%1,%2,%3)").arg(c.red).arg(c.green).arg(c.blue));
}

void Tfrm_materialEditGeneralInfo::nameLeft() {
    if (!reacting())
        return;
    const std::string text = edt_materialNameOrg->text().toStdString();
    if (text == m_savedName)
        return;
    // Moves on before the change is reported, so a further editingFinished with the same text ends
    // at the comparison above. With "Brick" saved, leaving the field with "Brick A" sends code 2
    // once; leaving it again sends nothing.
    m_savedName = text;
    m_model.takeDisplayName(text);
    notifyChange(2);
}

void Tfrm_materialEditGeneralInfo::otherNameLeft() {
    if (!reacting())
        return;
    // The saved names stay as fill() set them, unlike in nameLeft(), because the new ones are not
    // handed to the model here. Code 3 is therefore sent again each time a field is left while
    // either name differs.
    if (edt_nameEnglish->text().toStdString() != m_savedEnglish ||
        edt_nameGerman->text().toStdString() != m_savedGerman)
        notifyChange(3);
}

void Tfrm_materialEditGeneralInfo::colorClicked() {
    if (!editAllowed())
        return;
    const ZBL::Color & c = m_model.material.color();
    const QColor chosen = chooseColor(QColor(c.red, c.green, c.blue));
    if (!chosen.isValid())
        return;
    const ZBL::Color opaque(chosen.red(), chosen.green(), chosen.blue(), 255);
    // Alpha counts as well: with (10,20,30,0) stored, confirming the same red, green and blue
    // gives (10,20,30,255), which is a change and is stored. If all four agree, nothing is
    // reported.
    if (opaque.red == c.red && opaque.green == c.green && opaque.blue == c.blue && opaque.alpha == c.alpha)
        return;
    m_model.material.setColor(opaque);
    showColor();
    notifyChange(1);
}

bool Tfrm_materialEditGeneralInfo::apply(MaterialEditQuestions & questions) {
    // Reads the widgets, not the saved texts, so a display name still being typed is handed over
    // too.
    return m_model.applyGeneral(edt_materialNameOrg->text().toStdString(), edt_nameEnglish->text().toStdString(),
                                edt_nameGerman->text().toStdString(), questions);
}

} // namespace MORVENA
