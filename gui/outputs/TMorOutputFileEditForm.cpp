#include "gui/outputs/TMorOutputFileEditForm.h"

#include <sstream>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/DefaultOutputFileName.h"
#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/NewOutputFileRules.h"
#include "gui/outputs/OutputFileModel.h"
#include "gui/common/SimServices.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/Tfrm_ComboList.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorOutputFileEditForm * MorOutputFileEditForm = nullptr;

namespace {

const char * const FORMAT_PLACEHOLDER = "<create or select output format>";
const char * const GRID_PLACEHOLDER = "<create or select output grid>";

PLATFORM::MessageBoxes & boxes() {
    return PLATFORM::GuiServices::messageBoxes();
}

} // namespace

TMorOutputFileEditForm::TMorOutputFileEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorOutputFileEditForm");
    setWindowTitle("Edit output file definition");
    setProperty("helpKeyword", "DlgMorOutputFileEditForm");

    auto * nameGroup = new QGroupBox("Output file definition", this);
    nameGroup->setObjectName("grp_fileName");
    auto * nameLayout = new QVBoxLayout(nameGroup);
    filenameEdit = new QLineEdit(nameGroup);
    filenameEdit->setObjectName("filenameEdit");
    nameLayout->addWidget(new QLabel("Filename (without path):", nameGroup));
    nameLayout->addWidget(filenameEdit);

    auto * formatGroup = new QGroupBox("Output format", this);
    formatGroup->setObjectName("grp_format");
    auto * formatLayout = new QGridLayout(formatGroup);
    frm_cmblst_format = new PLATFORM::Tfrm_ComboList(formatGroup);
    frm_cmblst_format->setObjectName("frm_cmblst_format");
    fmtEditBtn = new QPushButton("Create...", formatGroup);
    fmtEditBtn->setObjectName("fmtEditBtn");
    formatLayout->addWidget(new QLabel("Select output format:", formatGroup), 0, 0, 1, 2);
    formatLayout->addWidget(frm_cmblst_format, 1, 0, 1, 2);
    formatLayout->addWidget(fmtEditBtn, 1, 2);
    QLabel ** labels[] = { &typeLabel, &spaceFmtLabel, &timeFmtLabel, &valUnitLabel, &timeUnitLabel };
    const char * const captions[] = { "Type:", "Space format:", "Time format:", "Value unit:", "Time unit:" };
    const char * const names[] = { "typeLabel", "spaceFmtLabel", "timeFmtLabel", "valUnitLabel", "timeUnitLabel" };
    for (int i = 0; i < 5; ++i) {
        *labels[i] = new QLabel("undefined", formatGroup);
        (*labels[i])->setObjectName(names[i]);
        formatLayout->addWidget(new QLabel(captions[i], formatGroup), 2 + i, 0);
        formatLayout->addWidget(*labels[i], 2 + i, 1, 1, 2);
    }

    grp_salt = new QGroupBox("Salt species IDs", this);
    grp_salt->setObjectName("grp_salt");
    auto * saltLayout = new QVBoxLayout(grp_salt);
    ComboBoxSpecies = new QComboBox(grp_salt);
    ComboBoxSpecies->setObjectName("ComboBoxSpecies");
    ComboBoxSpecies->setEditable(true);
    saltLayout->addWidget(ComboBoxSpecies);

    auto * gridGroup = new QGroupBox("Output grid", this);
    gridGroup->setObjectName("grp_timeGrid");
    auto * gridLayout = new QGridLayout(gridGroup);
    cbb_timeGrid = new QComboBox(gridGroup);
    cbb_timeGrid->setObjectName("cbb_timeGrid");
    gridEditBtn = new QPushButton("Create...", gridGroup);
    gridEditBtn->setObjectName("gridEditBtn");
    gridLayout->addWidget(new QLabel("Select output grid:", gridGroup), 0, 0, 1, 2);
    gridLayout->addWidget(cbb_timeGrid, 1, 0);
    gridLayout->addWidget(gridEditBtn, 1, 1);
    gridLayout->setColumnStretch(0, 1);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    findChild<QPushButton *>("helpButton")->setVisible(false);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(formatGroup);
    layout->addWidget(grp_salt);
    layout->addWidget(gridGroup);
    layout->addLayout(buttons);
    grp_salt->setVisible(saltOption());
    setMinimumWidth(420);

    connect(frm_cmblst_format->combo(), QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        if (!m_filling)
            formatComboChange();
    });
    connect(cbb_timeGrid, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        if (!m_filling)
            cbb_timeGridChange();
    });
    connect(filenameEdit, &QLineEdit::textEdited, this, [this]() { keepFileName = true; });
    connect(filenameEdit, &QLineEdit::editingFinished, this, [this]() { filenameEditExit(); });
    // Enter in the file name takes the focus to the format button and back,
    // so that the name is corrected as on leaving the field; it does not close
    // the dialog through its default button
    PLATFORM::EnterKeyFocus::install(filenameEdit, fmtEditBtn);
    connect(fmtEditBtn, &QPushButton::clicked, this, [this]() { fmtEditBtnClick(); });
    connect(gridEditBtn, &QPushButton::clicked, this, [this]() { gridEditBtnClick(); });
}

bool TMorOutputFileEditForm::saltOption() const {
    return SimServices::config().options[1];
}

void TMorOutputFileEditForm::setFileName(const std::string & name) {
    // an automatic name is no edit of the user's
    filenameEdit->setText(PLATFORM::qtText(name));
}

void TMorOutputFileEditForm::fillFormats() {
    m_filling = true;
    frm_cmblst_format->clear();
    frm_cmblst_format->addItem(QString(FORMAT_PLACEHOLDER));
    if (currentProject != nullptr)
        for (const MorOutputFormat & f : currentProject->outputs.formats)
            frm_cmblst_format->addItem(f.name);
    m_filling = false;
}

void TMorOutputFileEditForm::fillGrids() {
    m_filling = true;
    cbb_timeGrid->clear();
    cbb_timeGrid->addItem(GRID_PLACEHOLDER);
    if (currentProject != nullptr)
        for (const MorOutputGrid & g : currentProject->outputs.grids)
            cbb_timeGrid->addItem(PLATFORM::qtText(g.name));
    m_filling = false;
}

void TMorOutputFileEditForm::formShow() {
    if (currentProject == nullptr)
        return;
    const MorOutputs & o = currentProject->outputs;
    grp_salt->setVisible(saltOption());
    if (saltOption()) {
        ComboBoxSpecies->clear();
        std::istringstream words(currentProject->init.saltSettings.speciesDefinition);
        std::string word;
        while (words >> word)
            ComboBoxSpecies->addItem(PLATFORM::qtText(word));
    }
    fillFormats();
    fillGrids();
    const MorOutputFormat * format = outputFile.findFormat(o.formats);
    m_filling = true;
    frm_cmblst_format->setItemIndex(format == nullptr ? 0 : static_cast<int>(format - o.formats.data()) + 1);
    m_filling = false;
    formatComboChange();

    int gridEntry = 0;
    for (std::size_t i = 0; i < o.grids.size(); ++i)
        if (o.grids[i].name == outputFile.gridName) {
            gridEntry = static_cast<int>(i) + 1;
            break;
        }
    if (gridEntry == 0) {
        const int proposed = NewOutputFileRules::defaultGrid(o.grids);
        if (proposed >= 0)
            gridEntry = std::max(0, cbb_timeGrid->findText(PLATFORM::qtText(o.grids[static_cast<std::size_t>(proposed)].name)));
    }
    m_filling = true;
    cbb_timeGrid->setCurrentIndex(gridEntry);
    m_filling = false;
    cbb_timeGridChange();

    if (!outputFile.name.empty())
        setFileName(outputFile.name);
    if (saltOption())
        ComboBoxSpecies->setEditText(format != nullptr ? PLATFORM::qtText(outputFile.species) : QString());
}

void TMorOutputFileEditForm::formatComboChange() {
    if (currentProject == nullptr)
        return;
    const MorOutputs & o = currentProject->outputs;
    const int entry = frm_cmblst_format->itemIndex();
    const bool followName = filenameEdit->text().isEmpty() || !keepFileName;
    if (entry < 1 || entry > static_cast<int>(o.formats.size())) {
        fmtEditBtn->setText("Create...");
        for (QLabel * l : { typeLabel, spaceFmtLabel, timeFmtLabel, valUnitLabel, timeUnitLabel })
            l->setText("undefined");
        if (followName)
            setFileName("new_output");
        return;
    }
    fmtEditBtn->setText("Edit...");
    const MorOutputFormat & f = o.formats[static_cast<std::size_t>(entry - 1)];
    try {
        typeLabel->setText(PLATFORM::qtText(keywordCaption("MorOutputFormat::type_t", f.type)));
        spaceFmtLabel->setText(KeywordList::Keyword("MorOutputFormat::space_type_t", f.spaceType));
        timeFmtLabel->setText(KeywordList::Keyword("MorOutputFormat::time_type_t", f.timeType));
        valUnitLabel->setText(PLATFORM::qtText(f.valueUnit.name()));
        timeUnitLabel->setText(PLATFORM::qtText(f.timeUnit.name()));
        if (saltOption()) {
            const bool species = OutputFileModel::takesSpecies(f);
            grp_salt->setEnabled(species);
            if (!species)
                ComboBoxSpecies->setEditText(QString());
        }
    }
    catch (const std::exception & e) {
        boxes().messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    if (followName)
        setFileName(defaultOutputFileName(f, o.files));
}

void TMorOutputFileEditForm::cbb_timeGridChange() {
    gridEditBtn->setText(cbb_timeGrid->currentIndex() > 0 ? "Edit..." : "Create...");
}

void TMorOutputFileEditForm::filenameEditExit() {
    const std::string text = PLATFORM::modelText(filenameEdit->text());
    if (text.empty())
        return;
    const std::string corrected = OutputFileModel::nameOnExit(text);
    if (corrected != text) {
        setFileName(corrected);
        keepFileName = false;
    }
}

void TMorOutputFileEditForm::fmtEditBtnClick() {
    MorProject * p = currentProject;
    TMorOutputFormatEditForm * dialog = MorOutputFormatEditForm;
    if (p == nullptr || dialog == nullptr)
        return;
    dialog->collectFormatNames();
    const int entry = frm_cmblst_format->itemIndex();
    if (fmtEditBtn->text() == "Create...") {
        if (dialog->execute(MorOutputFormat()) == PLATFORM::mrOk) {
            p->outputs.formats.push_back(dialog->currentFormat());
            p->setModified(true);
            fillFormats();
            frm_cmblst_format->setItemIndex(std::max(0, frm_cmblst_format->indexOf(dialog->currentFormat().name)));
        }
    }
    else {
        if (entry <= 0)
            return;
        if (dialog->editFormat(static_cast<std::size_t>(entry - 1))) {
            const std::string name = p->outputs.formats[static_cast<std::size_t>(entry - 1)].name;
            fillFormats();
            frm_cmblst_format->setItemIndex(std::max(0, frm_cmblst_format->indexOf(name)));
            if (dialog->modalResult() == PLATFORM::mrOk)
                p->setModified(true);
        }
    }
    formatComboChange();
}

void TMorOutputFileEditForm::gridEditBtnClick() {
    MorProject * p = currentProject;
    TMorOutputGridEditForm * dialog = MorOutputGridEditForm;
    if (p == nullptr || dialog == nullptr)
        return;
    const int entry = cbb_timeGrid->currentIndex();
    if (gridEditBtn->text() == "Create...") {
        dialog->outputGrid = MorOutputGrid();
        if (SimServices::runner().run(*dialog) == PLATFORM::mrOk) {
            p->outputs.grids.push_back(dialog->outputGrid);
            p->setModified(true);
            fillGrids();
            m_filling = true;
            cbb_timeGrid->setCurrentIndex(std::max(0, cbb_timeGrid->findText(PLATFORM::qtText(dialog->outputGrid.name))));
            m_filling = false;
        }
    }
    else {
        if (entry <= 0)
            return;
        if (dialog->editGrid(static_cast<std::size_t>(entry - 1))) {
            const std::string name = p->outputs.grids[static_cast<std::size_t>(entry - 1)].name;
            fillGrids();
            m_filling = true;
            cbb_timeGrid->setCurrentIndex(std::max(0, cbb_timeGrid->findText(PLATFORM::qtText(name))));
            m_filling = false;
            if (dialog->modalResult() == PLATFORM::mrOk)
                p->setModified(true);
        }
    }
    cbb_timeGridChange();
}

bool TMorOutputFileEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk || currentProject == nullptr)
        return true;
    OutputFileModel::Entry entry;
    entry.name = PLATFORM::modelText(filenameEdit->text());
    entry.currentName = outputFile.name;
    entry.formatEntry = frm_cmblst_format->itemIndex();
    entry.gridEntry = cbb_timeGrid->currentIndex();
    entry.speciesText = PLATFORM::modelText(ComboBoxSpecies->currentText());
    MorOutputFile file = outputFile;
    const std::string refusal = OutputFileModel::check(entry, *currentProject, saltOption(), file);
    if (!refusal.empty()) {
        boxes().messageDlg(refusal, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    file.formatName = frm_cmblst_format->utf8Text();
    file.gridName = PLATFORM::modelText(cbb_timeGrid->currentText());
    outputFile = file;
    return true;
}

} // namespace MORVENA
