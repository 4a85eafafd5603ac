#include "gui/climate/TMorClimateAddForm.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "climate/ClimateConfigUtils.h"
#include "climate/ClimateConversion.h"
#include "gui/climate/ClimateAddRules.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

namespace fs = std::filesystem;

TMorClimateAddForm::TMorClimateAddForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorClimateAddForm");
    setWindowTitle("Add climate from external file");
    setMinimumSize(480, 380);

    edt_climateFile = new QLineEdit(this);
    edt_climateFile->setObjectName("edt_climateFile");
    btn_Browse = new QPushButton("...", this);
    btn_Browse->setObjectName("btn_Browse");
    cbb_climateKind = new QComboBox(this);
    cbb_climateKind->setObjectName("cbb_climateKind");
    cbb_climateKind->setEditable(true);
    edt_outputDir = new QLineEdit(this);
    edt_outputDir->setObjectName("edt_outputDir");
    btn_browseOutputDir = new QPushButton("...", this);
    btn_browseOutputDir->setObjectName("btn_browseOutputDir");
    edt_country = new QLineEdit(this);
    edt_country->setObjectName("edt_country");
    edt_location = new QLineEdit(this);
    edt_location->setObjectName("edt_location");
    mmo_infoMemo = new QPlainTextEdit(this);
    mmo_infoMemo->setObjectName("mmo_infoMemo");
    mmo_infoMemo->setReadOnly(true);
    btn_Add = new QPushButton("Add", this);
    btn_Add->setObjectName("btn_Add");
    btn_Add->setDefault(true);
    btn_cancel = new QPushButton("Cancel", this);
    btn_cancel->setObjectName("btn_cancel");

    auto * grid = new QGridLayout;
    grid->addWidget(new QLabel("Climate file:", this), 0, 0);
    grid->addWidget(edt_climateFile, 0, 1);
    grid->addWidget(btn_Browse, 0, 2);
    grid->addWidget(new QLabel("Climate kind:", this), 1, 0);
    grid->addWidget(cbb_climateKind, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Output directory:", this), 2, 0);
    grid->addWidget(edt_outputDir, 2, 1);
    grid->addWidget(btn_browseOutputDir, 2, 2);
    grid->addWidget(new QLabel("Country:", this), 3, 0);
    grid->addWidget(edt_country, 3, 1, 1, 2);
    grid->addWidget(new QLabel("Location:", this), 4, 0);
    grid->addWidget(edt_location, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Add);
    buttons->addWidget(btn_cancel);
    auto * layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(mmo_infoMemo, 1);
    layout->addLayout(buttons);

    MorConfig & config = SimServices::config();
    m_outputRoot = config.replacePlaceholders(config.userClimateDir());
    try {
        const ZBL::Path climateDir = config.replacePlaceholders(config.climateDir()).absolutePath();
        m_configs = CCONF::readConfigs(CCONF::findConfigFiles(climateDir));
    }
    catch (std::exception &) {
        m_configs.clear();
    }
    for (const CCONF::ClimateConfig & c : m_configs)
        cbb_climateKind->addItem(PLATFORM::qtText(c.name()));
    cbb_climateKind->setCurrentIndex(m_configs.empty() ? -1 : 0);
    updateOutputDir();
    btn_Add->setEnabled(false);

    connect(btn_Browse, &QPushButton::clicked, this, [this]() { btn_BrowseClick(); });
    connect(cbb_climateKind, &QComboBox::currentTextChanged, this, [this]() {
        updateOutputDir();
        if (!m_lastFile.empty())
            selectClimateFile(m_lastFile);
    });
    connect(edt_location, &QLineEdit::textChanged, this,
            [this]() { btn_Add->setEnabled(!edt_location->text().isEmpty()); });
    connect(btn_Add, &QPushButton::clicked, this, [this]() { btn_AddClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

void TMorClimateAddForm::formShow() {
    PLATFORM::ModalForm::formShow();
    if (m_configs.empty())
        closeWith(PLATFORM::mrCancel);
}

void TMorClimateAddForm::updateOutputDir() {
    edt_outputDir->setText(PLATFORM::qtText(
        ClimateAddRules::proposedOutputDir(m_outputRoot, m_configs, PLATFORM::modelText(cbb_climateKind->currentText()))
            .str()));
}

void TMorClimateAddForm::btn_BrowseClick() {
    btn_Add->setEnabled(false);
    PLATFORM::FileDialogOptions options;
    std::string filter;
    for (std::size_t i = 0; i < m_configs.size(); ++i) {
        const std::string & ext = m_configs[i].extension();
        filter += m_configs[i].name() + " (*" + ext + ")|*" + ext + "|";
        if (m_configs[i].name() == PLATFORM::modelText(cbb_climateKind->currentText()))
            options.filterIndex = static_cast<int>(i) + 1;
    }
    options.filter = filter;
    const PLATFORM::FileDialogResult chosen = PLATFORM::GuiServices::fileDialogs().openFile(options);
    if (chosen.accepted && !chosen.file().empty())
        selectClimateFile(chosen.file());
}

void TMorClimateAddForm::selectClimateFile(const std::string & file) {
    m_lastFile = file;
    edt_climateFile->setText(PLATFORM::qtText(file));
    mmo_infoMemo->clear();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return;
    const CCONF::ClimateConfig * config = ClimateAddRules::chooseConfig(
        m_configs, ZBL::Path(file).extension(), PLATFORM::modelText(cbb_climateKind->currentText()));
    if (config == nullptr) {
        mmo_infoMemo->appendPlainText("No configuration found: ");
        return;
    }
    if (cbb_climateKind->currentText() != PLATFORM::qtText(config->name())) {
        const QSignalBlocker block(cbb_climateKind);
        cbb_climateKind->setCurrentText(PLATFORM::qtText(config->name()));
        updateOutputDir();
    }
    if (!config->isValid()) {
        mmo_infoMemo->appendPlainText(PLATFORM::qtText("Error while read from: " + config->file().str()));
        return;
    }
    for (const std::string & line : ClimateAddRules::columnLines(*config))
        mmo_infoMemo->appendPlainText(PLATFORM::qtText(line));
    if (config->header().locationPattern().empty()) {
        btn_Add->setEnabled(true);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        mmo_infoMemo->clear();
        mmo_infoMemo->appendPlainText(PLATFORM::qtText("Cannot open file: " + file));
        return;
    }
    CCONF::ClimateConfig reader = *config;
    std::string errors;
    const bool ok = reader.readHeader(in, errors);
    std::vector<std::string> errorLines;
    std::istringstream split(errors);
    for (std::string l; std::getline(split, l);)
        errorLines.push_back(l);
    if (!ok) {
        mmo_infoMemo->clear();
        mmo_infoMemo->appendPlainText("Error!");
        for (const std::string & l : errorLines)
            mmo_infoMemo->appendPlainText(PLATFORM::qtText(l));
        return;
    }
    if (!errors.empty()) {
        mmo_infoMemo->appendPlainText("");
        mmo_infoMemo->appendPlainText("Possible wrong configuration file!");
        for (const std::string & l : errorLines)
            mmo_infoMemo->appendPlainText(PLATFORM::qtText(l));
    }
    edt_location->setText(PLATFORM::qtText(reader.header().location()));
    btn_Add->setEnabled(true);
}

void TMorClimateAddForm::btn_AddClick() {
    if (edt_outputDir->text().isEmpty())
        updateOutputDir();
    const std::string kind = PLATFORM::modelText(cbb_climateKind->currentText());
    const CCONF::ClimateConfig * found = ClimateAddRules::configNamed(m_configs, kind);
    if (found == nullptr) {
        mmo_infoMemo->appendPlainText(PLATFORM::qtText("No configuration found: " + kind));
        return;
    }
    ZBL::Path target;
    std::string error;
    if (!ClimateAddRules::targetFolder(ZBL::Path(PLATFORM::modelText(edt_outputDir->text())),
                                       PLATFORM::modelText(edt_country->text()),
                                       PLATFORM::modelText(edt_location->text()), target, error)) {
        mmo_infoMemo->appendPlainText("");
        mmo_infoMemo->appendPlainText(PLATFORM::qtText(error));
        return;
    }
    std::error_code ec;
    fs::create_directories(target.str(), ec);
    CCONF::ClimateConfig config = *found;
    std::string text;
    const bool ok =
        CCONF::convertClimateFile(config, ZBL::Path(PLATFORM::modelText(edt_climateFile->text())), target, text);
    if (!ok) {
        mmo_infoMemo->appendPlainText("");
        mmo_infoMemo->appendPlainText(PLATFORM::qtText(text));
        return;
    }
    if (!text.empty() &&
        PLATFORM::GuiServices::messageBoxes().messageBox("Following warnings were found:\n" + text +
                                                             "\n Should we proceed?",
                                                         "Warnings!", PLATFORM::MB_YESNO | PLATFORM::MB_ICONQUESTION) !=
            PLATFORM::mrYes)
        return;
    closeWith(PLATFORM::mrOk);
}

} // namespace MORVENA
