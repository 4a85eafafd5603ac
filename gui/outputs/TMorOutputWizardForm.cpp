#include "gui/outputs/TMorOutputWizardForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/commands/MorGlobals.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorOutputWizardForm * MorOutputWizardForm = nullptr;

TMorOutputWizardForm::TMorOutputWizardForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorOutputWizardForm");
    setWindowTitle("Output Wizard");
    const char * const names[] = { "CheckListBoxFields", "CheckListBoxIntegrals", "CheckListBoxLeft",
                                   "CheckListBoxRight" };
    const char * const captions[] = { "Fields:", "Integrals/Averages:", "Left/top construction side:",
                                      "Right/bottom construction side:" };
    QGroupBox * groups[2] = { new QGroupBox("Field and integral outputs", this),
                              new QGroupBox("Local outputs/fluxes for 1D constructions only:", this) };
    groups[0]->setObjectName("GroupBox1");
    groups[1]->setObjectName("GroupBox2");
    QGridLayout * groupLayouts[2] = { new QGridLayout(groups[0]), new QGridLayout(groups[1]) };
    for (int i = 0; i < OutputWizardModel::NUM_LISTS; ++i) {
        QGroupBox * g = groups[i / 2];
        lists[i] = new QListWidget(g);
        lists[i]->setObjectName(names[i]);
        groupLayouts[i / 2]->addWidget(new QLabel(captions[i], g), 0, i % 2);
        groupLayouts[i / 2]->addWidget(lists[i], 1, i % 2);
    }
    auto * ok = new QPushButton("Create and assign selected outputs", this);
    ok->setObjectName("ButtonOk");
    ok->setDefault(true);
    auto * cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("btn_cancel");
    auto * buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // why the lists offer only some outputs (a balance equation is off)
    balanceNote = new QLabel(this);
    balanceNote->setObjectName("LabelBalanceNote");
    balanceNote->setWordWrap(true);
    balanceNote->setVisible(false);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(balanceNote);
    layout->addWidget(groups[0]);
    layout->addWidget(groups[1]);
    layout->addLayout(buttons);
    resize(720, 440);
    connect(ok, &QPushButton::clicked, this, [this]() { ButtonOkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

void TMorOutputWizardForm::formShow() {
    outputs = OutputWizardModel::standardOutputs();
    std::bitset<MorInit::NUM_BE> equations;
    if (currentProject != nullptr)
        equations = currentProject->init.balanceEquations;
    for (int l = 0; l < OutputWizardModel::NUM_LISTS; ++l) {
        lists[l]->clear();
        keys[l].clear();
        for (const OutputWizardModel::Item & item :
             OutputWizardModel::items(static_cast<OutputWizardModel::List>(l), equations)) {
            auto * row = new QListWidgetItem(PLATFORM::qtText(item.text), lists[l]);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            row->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
            keys[l].push_back(item.key);
        }
        // every output's whole text in view, without scrolling sideways
        QListWidget * list = lists[l];
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                              + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    }
    const std::string note = currentProject != nullptr ? OutputWizardModel::balanceNote(equations) : std::string();
    balanceNote->setText(PLATFORM::qtText(note));
    balanceNote->setVisible(!note.empty());
}

void TMorOutputWizardForm::ButtonOkClick() {
    if (!PLATFORM::GuiServices::messageBoxes().yesNoDialog(
            "Confirmation", "Output formats/grids/files created now could overwrite existing definitions, if names "
                            "match. Continue?"))
        return;
    if (currentProject != nullptr) {
        std::vector<int> ticked[OutputWizardModel::NUM_LISTS];
        for (int l = 0; l < OutputWizardModel::NUM_LISTS; ++l)
            for (int i = 0; i < lists[l]->count(); ++i)
                if (lists[l]->item(i)->checkState() == Qt::Checked)
                    ticked[l].push_back(keys[l][static_cast<std::size_t>(i)]);
        OutputWizardModel::create(*currentProject, ticked);
    }
    closeWith(PLATFORM::mrOk);
}

void TMorOutputWizardForm::createFormat(int key) {
    if (currentProject != nullptr)
        OutputWizardModel::createFormat(*currentProject, key);
}

bool TMorOutputWizardForm::createFileAndAssignment(int key, int side) {
    return currentProject == nullptr || OutputWizardModel::createFileAndAssignment(*currentProject, key, side);
}

} // namespace MORVENA
