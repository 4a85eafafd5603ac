/*
 * Offers a material's function curves as check boxes and passes the ticked ones to an exporter
 * that writes them. setMaterial() has to succeed before create() can be reached by button, because
 * it loads the exporter and turns Create on. The exporter's flags then decide which boxes are
 * available. A finished export reports its result and closes the dialog with OK, while a stopped
 * one leaves it open.
 */
#include "gui/materials/Tfrm_materialFunctionsKurvex.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/materials/MaterialEditorServices.h"
#include "gui/commands/MorGlobals.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

Tfrm_materialFunctionsKurvex::Tfrm_materialFunctionsKurvex(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("frm_materialFunctionsKurvex");
    setWindowTitle("Material Functions Kurvex");
    lbl_materialName = new QLabel(this);
    lbl_materialName->setObjectName("lbl_materialName");
    QGridLayout * grid = new QGridLayout;
    // Each caption is also the key in boxes and the function name passed to exporter.enabled() and
    // exporter.create(), so rewording one changes the lookup as well as the display. The null
    // entry leaves the last cell empty.
    const char * const layout[4][4] = {{"Thetal(pC)", "pC(Thetal)", "Thetal(RH)", "RH(Thetal)"},
                                       {"Kl(Thetal)", "Dl(Thetal)", "Kv(Thetal)", "Dv(Thetal)"},
                                       {"lambda(Thetal)", "lambda(T)", "Kg(Thetal)", "Mew(RH)"},
                                       {"Kl(pC)", "Psi(Thetal)", "Dpc(Thetal)", nullptr}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (layout[r][c] != nullptr) {
                QCheckBox * b = new QCheckBox(layout[r][c], this);
                boxes[layout[r][c]] = b;
                grid->addWidget(b, r, c);
            }
    btn_create = new QPushButton("Create", this);
    btn_create->setObjectName("btn_create");
    btn_create->setEnabled(false);
    QPushButton * btn_cancel = new QPushButton("Cancel", this);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_create);
    buttons->addWidget(btn_cancel);
    QVBoxLayout * l = new QVBoxLayout(this);
    l->addWidget(lbl_materialName);
    l->addLayout(grid);
    l->addLayout(buttons);
    // The project is looked up at the click, not at construction, so the dialog follows a project
    // opened later; with none open the exporter gets a default-constructed path.
    connect(btn_create, &QPushButton::clicked, this, [this]() {
        create(currentProject != nullptr ? currentProject->projectFile : ZBL::Path());
    });
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

void Tfrm_materialFunctionsKurvex::setMaterial(MaterialDescription * material) {
    // Turned off first so that a material the exporter refuses leaves Create off, even when an
    // earlier one had turned it on.
    btn_create->setEnabled(false);
    if (!exporter.setMaterial(material))
        return;
    lbl_materialName->setText(QString::fromStdString(material->name()));
    // Only availability changes here; ticks stay as they were from the previous material.
    for (auto & b : boxes)
        b.second->setEnabled(exporter.enabled(b.first));
    btn_create->setEnabled(true);
}

int Tfrm_materialFunctionsKurvex::setMaterialAndShow(MaterialDescription * material) {
    if (material == nullptr)
        return PLATFORM::mrCancel;
    setMaterial(material);
    return MaterialEditorServices::runner().run(*this);
}

void Tfrm_materialFunctionsKurvex::create(const ZBL::Path & projectFile) {
    std::set<std::string> checked;
    // A tick left from an earlier material may sit on a box that is now disabled, so both states
    // are tested.
    for (const auto & b : boxes)
        if (b.second->isChecked() && b.second->isEnabled())
            checked.insert(b.first);
    const MaterialFunctionsExport::Result result = exporter.create(projectFile, checked);
    if (result.stopped)
        return; // the messages went to the message handler; the dialog stays open
    PLATFORM::MessageBoxRequest box;
    box.type = PLATFORM::MsgDlgType::Information;
    box.caption = " ";
    box.text = MaterialFunctionsExport::resultText(result, checked.size());
    PLATFORM::GuiServices::messageBoxes().show(box);
    closeWith(PLATFORM::mrOk);
}

} // namespace MORVENA
