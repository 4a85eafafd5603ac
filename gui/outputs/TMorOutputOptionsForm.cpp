#include "gui/outputs/TMorOutputOptionsForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Message.h"
#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/Tfrm_pathSelection.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorOutputOptionsForm * MorOutputOptionsForm = nullptr;

namespace {

QLabel * wrapped(const char * text, QWidget * parent) {
    auto * l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

TMorOutputOptionsForm::TMorOutputOptionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorOutputOptionsForm");
    setWindowTitle("Output options");
    setProperty("helpKeyword", "DlgMorOutputOptionsForm");

    pgc_1 = new QTabWidget(this);
    pgc_1->setObjectName("pgc_1");

    auto * folderPage = new QWidget(pgc_1);
    folderPage->setObjectName("ts_folder");
    auto * folderLayout = new QVBoxLayout(folderPage);
    folderLayout->addWidget(new QLabel("Output Folder", folderPage));
    frm_pthslctn_outputFolder1 = new PLATFORM::Tfrm_pathSelection(folderPage);
    frm_pthslctn_outputFolder1->setObjectName("frm_pthslctn_outputFolder1");
    frm_pthslctn_outputFolder1->setTitle("Output Folder");
    frm_pthslctn_outputFolder1->OnPathChanged = [](PLATFORM::Tfrm_pathSelection &) {};
    frm_pthslctn_outputFolder1->setEnabled(false);
    folderLayout->addWidget(frm_pthslctn_outputFolder1);
    folderLayout->addWidget(wrapped("The output folder is normally set in the folder of the current project.\n"
                                    "The name is created by using the project file name with a '.results' "
                                    "extension.\nYou can change the path by editing the project file.",
                                    folderPage));
    folderLayout->addStretch();

    auto * valuesPage = new QWidget(pgc_1);
    valuesPage->setObjectName("ts_referenceValues");
    auto * valuesLayout = new QVBoxLayout(valuesPage);
    auto valueRow = [valuesPage, valuesLayout](const char * caption, const char * description, const char * editName,
                                               const char * unitName, const char * unit, QLineEdit *& edit,
                                               QComboBox *& combo) {
        valuesLayout->addWidget(new QLabel(caption, valuesPage));
        edit = new QLineEdit(valuesPage);
        edit->setObjectName(editName);
        combo = new QComboBox(valuesPage);
        combo->setObjectName(unitName);
        PLATFORM::fillUnitCombo(unit, combo);
        auto * row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(combo);
        row->addStretch();
        valuesLayout->addLayout(row);
        valuesLayout->addWidget(wrapped(description, valuesPage));
    };
    try {
        valueRow("Maximum hygroscopic relative humidity (used to calculate overhygroscopic moisture content):",
                 "The overhygroscopic moisture content is calculated from absolute moisture content minus the "
                 "moisture content at the maximum relative humidity. Overhygroscopic moisture can accumulate by rain "
                 "and condensation.",
                 "edt_maxHyg", "cbb_maxHygUnit", "%", edt_maxHyg, cbb_maxHygUnit);
        valueRow("Offset temperature for thermal expansion calculation (thermal expansion is zero at this point):",
                 "The thermal expansion is calculated by the product of thermal expansion coefficient and temperature "
                 "difference (in K). The thermal expansion coefficient is an additional material parameter (see "
                 "material edit dialog).",
                 "edt_offsetTemp", "cbb_offsetTempUnit", "C", edt_offsetTemp, cbb_offsetTempUnit);
        valueRow("Offset relative humidity for hygric expansion calculation (hygric expansion is zero at this point):",
                 "The hygric expansion is calculated by the product of hygric expansion coefficient and moisture "
                 "content difference (in m3/m3). The hygric expansion coefficient is an additional material "
                 "parameter (see material edit dialog).",
                 "edt_offsetRH", "cbb_offsetRHUnit", "%", edt_offsetRH, cbb_offsetRHUnit);
    }
    catch (const std::exception & e) {
        ZBL::message(e.what(), ZBL::MSG_ERROR, "TMorOutputOptionsForm::TMorOutputOptionsForm", 0);
        ZBL::message("... in [TMorOutputOptionsForm::FormCreate]", ZBL::MSG_ERROR,
                     "TMorOutputOptionsForm::TMorOutputOptionsForm", 0);
        throw std::runtime_error("[TMorOutputOptionsForm::FormCreate]  Caught C++ Exception!");
    }
    valuesLayout->addStretch();

    auto * freezePage = new QWidget(pgc_1);
    freezePage->setObjectName("ts_threezeThaw");
    auto * freezeLayout = new QVBoxLayout(freezePage);
    freezeLayout->addWidget(new QLabel("Minimum ice volume rate", freezePage));
    edt_freezeThawVolumeRate = new QLineEdit(freezePage);
    edt_freezeThawVolumeRate->setObjectName("edt_freezeThawVolumeRate");
    freezeLayout->addWidget(edt_freezeThawVolumeRate);
    freezeLayout->addWidget(wrapped("Used for calculating the beginning of a freeze thaw cycle (see option 2).\n"
                                    "Ratio is defined as ice volume per pore volume.",
                                    freezePage));
    auto * thaw = new QGroupBox("Thaw Begin", freezePage);
    thaw->setObjectName("rg_threezeThawOptions");
    auto * thawLayout = new QVBoxLayout(thaw);
    rg_threezeThawOptions = new QButtonGroup(thaw);
    int id = 0;
    for (const char * caption : { "higher 0°C", "Ice volume rate level" }) {
        auto * r = new QRadioButton(caption, thaw);
        rg_threezeThawOptions->addButton(r, id++);
        thawLayout->addWidget(r);
    }
    freezeLayout->addWidget(thaw);
    freezeLayout->addWidget(wrapped("The thaw begin options describes if the event for counting freeze/thaw-cycles.\n"
                                    "* a cycle is counted then temperature increases over 0°C or\n"
                                    "* a cycle is counted if the ice volume rate is lower then minimum value",
                                    freezePage));
    freezeLayout->addStretch();

    pgc_1->addTab(folderPage, "Folder");
    pgc_1->addTab(valuesPage, "Reference Values");
    pgc_1->addTab(freezePage, "Freeze/Thaw");
    pgc_1->setCurrentWidget(freezePage);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    findChild<QPushButton *>("helpButton")->setVisible(false);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(pgc_1, 1);
    layout->addLayout(buttons);
    resize(560, 420);
}

int TMorOutputOptionsForm::edit(const MorOutputs & projectOutputs) {
    outputs = projectOutputs;
    if (currentProject != nullptr)
        frm_pthslctn_outputFolder1->setPath(
            outputs.outputFolder.withReplacedPlaceholders(SimServices::config().placeholderMap()));
    frm_pthslctn_outputFolder1->setEnabled(false);
    const OutputOptionsModel::Texts t = OutputOptionsModel::texts(outputs);
    const std::pair<QLineEdit *, const std::string *> edits[] = {
        { edt_maxHyg, &t.maxHyg },
        { edt_offsetTemp, &t.offsetTemp },
        { edt_offsetRH, &t.offsetRH },
        { edt_freezeThawVolumeRate, &t.freezeBegin },
    };
    for (const auto & e : edits)
        e.first->setText(PLATFORM::qtText(*e.second));
    PLATFORM::selectComboItem(cbb_maxHygUnit, PLATFORM::qtText(t.maxHygUnit));
    PLATFORM::selectComboItem(cbb_offsetTempUnit, PLATFORM::qtText(t.offsetTempUnit));
    PLATFORM::selectComboItem(cbb_offsetRHUnit, PLATFORM::qtText(t.offsetRHUnit));
    if (QAbstractButton * b = rg_threezeThawOptions->button(t.thawBegin))
        b->setChecked(true);
    return SimServices::runner().run(*this);
}

OutputOptionsModel::Texts TMorOutputOptionsForm::texts() const {
    OutputOptionsModel::Texts t;
    t.maxHyg = PLATFORM::modelText(edt_maxHyg->text());
    t.maxHygUnit = PLATFORM::modelText(cbb_maxHygUnit->currentText());
    t.offsetTemp = PLATFORM::modelText(edt_offsetTemp->text());
    t.offsetTempUnit = PLATFORM::modelText(cbb_offsetTempUnit->currentText());
    t.offsetRH = PLATFORM::modelText(edt_offsetRH->text());
    t.offsetRHUnit = PLATFORM::modelText(cbb_offsetRHUnit->currentText());
    t.freezeBegin = PLATFORM::modelText(edt_freezeThawVolumeRate->text());
    t.thawBegin = std::max(0, rg_threezeThawOptions->checkedId());
    return t;
}

bool TMorOutputOptionsForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    const OutputOptionsModel::Texts t = texts();
    std::string message;
    if (!OutputOptionsModel::check(t, message)) {
        if (!message.empty())
            PLATFORM::GuiServices::messageBoxes().messageDlg(message, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    OutputOptionsModel::store(t, outputs);
    return true;
}

bool TMorOutputOptionsForm::outputOptions(MorProject * project) {
    if (project == nullptr || MorOutputOptionsForm == nullptr)
        return false;
    if (MorOutputOptionsForm->edit(project->outputs) != PLATFORM::mrOk)
        return false;
    project->outputs = MorOutputOptionsForm->outputs;
    project->setModified(true);
    return true;
}

} // namespace MORVENA
