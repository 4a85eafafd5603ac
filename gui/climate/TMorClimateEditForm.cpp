#include "gui/climate/TMorClimateEditForm.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "climate/ClimateFiles.h"
#include "gui/conditions/ConditionDialogButtons.h"
#include "gui/common/KurvexHandler.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/SimServices.h"
#include "model/AssignmentRanges.h"
#include "model/KeywordList.h"
#include "model/MorProject.h"
#include "platform/ValueText.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorClimateEditForm * MorClimateEditForm = nullptr;

namespace {

const char * const HELP_KEYWORD = "DlgMorClimateEditForm";
const char * const WHITESPACE = " \t\r\n\v\f";

// the parameter of each row of the sine kinds
const MorClimateCond::para_t ROW_PARA[TMorClimateEditForm::ROWS] = {
    MorClimateCond::CP_MEANVALUE,   MorClimateCond::CP_AMPLITUDE1, MorClimateCond::CP_OSCPERIOD1,
    MorClimateCond::CP_PHASESHIFT1, MorClimateCond::CP_AMPLITUDE2, MorClimateCond::CP_OSCPERIOD2,
    MorClimateCond::CP_PHASESHIFT2,
};

void errorMessage(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

/*! Reports a standard exception of \a where as the dialog's handlers do and
    turns it into the dialog's own error. */
[[noreturn]] void rethrowAsDialogError(const std::exception & ex, const std::string & where) {
    const std::string id = "TMorClimateEditForm::" + where;
    ZBL::message(ex.what(), ZBL::MSG_ERROR, id.c_str(), 0);
    ZBL::message("... in [" + id + "]", ZBL::MSG_ERROR, id.c_str(), 0);
    throw std::runtime_error("[" + id + "]  Caught C++ Exception!");
}

/*! A private folder for the preview file, removed with the object. */
class PrivateTempFolder {
public:
    PrivateTempFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "morvena_preview_XXXXXX").string();
        if (ec)
            return;
        if (::mkdtemp(&pattern[0]) != nullptr)     // mode 0700: no other user can plant a file here
            folder = pattern;
    }
    ~PrivateTempFolder() {
        if (!folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }
    PrivateTempFolder(const PrivateTempFolder &) = delete;
    PrivateTempFolder & operator=(const PrivateTempFolder &) = delete;
    std::filesystem::path folder;
};

} // namespace

TMorClimateEditForm::TMorClimateEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorClimateEditForm");
    setWindowTitle("Edit climate condition");
    setProperty("helpKeyword", HELP_KEYWORD);

    auto * spec = new QGroupBox("Specification", this);
    spec->setObjectName("GroupBox1");
    auto * g1 = new QGridLayout(spec);
    nameEdit = new QLineEdit(spec);
    nameEdit->setObjectName("nameEdit");
    cbb_type = new QComboBox(spec);
    cbb_type->setObjectName("cbb_type");
    kindCombo = new QComboBox(spec);
    kindCombo->setObjectName("kindCombo");
    chartButton = new QPushButton(spec);
    chartButton->setObjectName("chartButton");
    chartButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    chartButton->setToolTip("Preview");
    g1->addWidget(new QLabel("Name", spec), 0, 0);
    g1->addWidget(nameEdit, 0, 1, 1, 2);
    g1->addWidget(new QLabel("Type", spec), 1, 0);
    g1->addWidget(cbb_type, 1, 1, 1, 2);
    g1->addWidget(new QLabel("Course", spec), 2, 0);
    g1->addWidget(kindCombo, 2, 1);
    g1->addWidget(chartButton, 2, 2);
    g1->setColumnStretch(1, 1);

    parameterGroupBox = new QGroupBox("Parameters", this);
    parameterGroupBox->setObjectName("parameterGroupBox");
    auto * g2 = new QGridLayout(parameterGroupBox);
    for (int r = 0; r < ROWS; ++r) {
        const QString n = QString::number(r + 1);
        editLabel[r] = new QLabel(parameterGroupBox);
        editLabel[r]->setObjectName("editLabel" + n);
        edit[r] = new QLineEdit(parameterGroupBox);
        edit[r]->setObjectName("edit" + n);
        unitCombo[r] = new QComboBox(parameterGroupBox);
        unitCombo[r]->setObjectName("unitCombo" + n);
        g2->addWidget(editLabel[r], r, 0);
        g2->addWidget(edit[r], r, 1);
        g2->addWidget(unitCombo[r], r, 2);
    }
    g2->setColumnStretch(1, 1);
    g2->setRowStretch(ROWS, 1);

    dataFileGroupBox = new QGroupBox("Climate data file options", this);
    dataFileGroupBox->setObjectName("dataFileGroupBox");
    auto * g3 = new QGridLayout(dataFileGroupBox);
    filenameEdit = new QLineEdit(dataFileGroupBox);
    filenameEdit->setObjectName("filenameEdit");
    browseButton = new QPushButton("...", dataFileGroupBox);
    browseButton->setObjectName("browseButton");
    rb_absolutePath = new QRadioButton("Absolute file path", dataFileGroupBox);
    rb_absolutePath->setObjectName("rb_absolutePath");
    rb_projectPath = new QRadioButton("Relative to project file", dataFileGroupBox);
    rb_projectPath->setObjectName("rb_projectPath");
    rb_climateDB = new QRadioButton("Keep link to climate database", dataFileGroupBox);
    rb_climateDB->setObjectName("rb_climateDB");
    rb_userClimateDB = new QRadioButton("Keep link to user climate database", dataFileGroupBox);
    rb_userClimateDB->setObjectName("rb_userClimateDB");
    interpolateCheck = new QCheckBox("Use linear interpolation", dataFileGroupBox);
    interpolateCheck->setObjectName("interpolateCheck");
    extendDataCheck =
        new QCheckBox("Extrapolate/extend climatic data for time points outside defined range", dataFileGroupBox);
    extendDataCheck->setObjectName("extendDataCheck");
    cyclicDataCheck =
        new QCheckBox("Treat climate data as cyclic yearly data (data wraps after 365 days)", dataFileGroupBox);
    cyclicDataCheck->setObjectName("cyclicDataCheck");
    lbl_shiftValueCaption = new QLabel("Shift Value", dataFileGroupBox);
    lbl_shiftValueCaption->setObjectName("lbl_shiftValueCaption");
    edt_shiftValue = new QLineEdit(dataFileGroupBox);
    edt_shiftValue->setObjectName("edt_shiftValue");
    cbb_shiftValueUnit = new QComboBox(dataFileGroupBox);
    cbb_shiftValueUnit->setObjectName("cbb_shiftValueUnit");
    ButtonTextEdit = new QPushButton("Edit climate file...", dataFileGroupBox);
    ButtonTextEdit->setObjectName("ButtonTextEdit");
    btn_climateExport = new QPushButton("Copy to clipboard", dataFileGroupBox);
    btn_climateExport->setObjectName("btn_climateExport");
    g3->addWidget(new QLabel("Data file name", dataFileGroupBox), 0, 0, 1, 3);
    g3->addWidget(filenameEdit, 1, 0, 1, 2);
    g3->addWidget(browseButton, 1, 2);
    g3->addWidget(rb_absolutePath, 2, 0);
    g3->addWidget(rb_projectPath, 2, 1, 1, 2);
    g3->addWidget(rb_climateDB, 3, 0);
    g3->addWidget(rb_userClimateDB, 3, 1, 1, 2);
    g3->addWidget(interpolateCheck, 4, 0, 1, 3);
    g3->addWidget(extendDataCheck, 5, 0, 1, 3);
    g3->addWidget(cyclicDataCheck, 6, 0, 1, 3);
    g3->addWidget(lbl_shiftValueCaption, 7, 0);
    g3->addWidget(edt_shiftValue, 7, 1);
    g3->addWidget(cbb_shiftValueUnit, 7, 2);
    auto * fileButtons = new QHBoxLayout;
    fileButtons->addWidget(ButtonTextEdit);
    fileButtons->addWidget(btn_climateExport);
    fileButtons->addStretch(1);
    g3->addLayout(fileButtons, 8, 0, 1, 3);
    g3->setColumnStretch(1, 1);
    g3->setRowStretch(9, 1);

    const ConditionDialogButtons buttons(this, "helpBtn");
    helpBtn = buttons.help;
    okBtn = buttons.ok;
    cancelBtn = buttons.cancel;
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(spec);
    // only one of the two groups is visible, in the same place
    layout->addWidget(parameterGroupBox, 1);
    layout->addWidget(dataFileGroupBox, 1);
    layout->addLayout(buttons.row);

    try {
        for (MorClimateCond::condition_t t : ClimateEditRules::offeredTypes())
            cbb_type->addItem(PLATFORM::qtText(ClimateEditRules::typeText(t)));
        for (int k = 0; k < MorClimateCond::NUM_CK; ++k)
            kindCombo->addItem(PLATFORM::qtText(ClimateEditRules::kindText(k)));
        for (int p = 0; p < MorClimateCond::NUM_CP; ++p)
            m_captions[p] = ClimateEditRules::paraCaption(p);
    }
    catch (std::exception & ex) {
        rethrowAsDialogError(ex, "FormCreate");
    }
    // at least the designed size, and wide enough for every caption of the
    // data file options (the widest group) to show whole
    setMinimumSize(QSize(480, 460).expandedTo(QSize(layout->totalMinimumSize().width(), 0)));

    connect(cbb_type, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { updateParameterEdits(); });
    connect(kindCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { updateParameterEdits(); });
    connect(chartButton, &QPushButton::clicked, this, [this]() { chartButtonClick(); });
    connect(browseButton, &QPushButton::clicked, this, [this]() { browseButtonClick(); });
    connect(btn_climateExport, &QPushButton::clicked, this, [this]() { btn_climateExportClick(); });
    connect(ButtonTextEdit, &QPushButton::clicked, this, [this]() { ButtonTextEditClick(); });
    connect(filenameEdit, &QLineEdit::textChanged, this, [this]() { filenameEditChange(); });
    connect(helpBtn, &QPushButton::clicked, this, [this]() { ConditionDialogButtons::showHelp(this, HELP_KEYWORD); });
}

int TMorClimateEditForm::execute(const MorClimateCond & cond) {
    return execute(cond, SimServices::runner());
}

int TMorClimateEditForm::execute(const MorClimateCond & cond, PLATFORM::ModalRunner & runner) {
    m_cond = cond;
    rb_projectPath->setEnabled(!SimServices::config().placeholderPath(PathPlaceholders::PROJECT).str().empty());
    return runner.run(*this);
}

int TMorClimateEditForm::selectedType() const {
    const int i = cbb_type->currentIndex();
    const std::vector<MorClimateCond::condition_t> & types = ClimateEditRules::offeredTypes();
    if (i < 0 || static_cast<std::size_t>(i) >= types.size())
        return MorClimateCond::NUM_CT;
    return types[static_cast<std::size_t>(i)];
}

void TMorClimateEditForm::formShow() {
    nameEdit->setText(PLATFORM::qtText(m_cond.name));
    // the name edit has the focus whenever the dialog opens (not the control
    // that had it when the dialog last closed): typing replaces the name
    nameEdit->selectAll();
    nameEdit->setFocus();
    {
        const QSignalBlocker blockType(cbb_type);
        const QSignalBlocker blockKind(kindCombo);
        int pos = ClimateEditRules::typePosition(m_cond.type);
        okBtn->setEnabled(pos >= 0);
        if (pos < 0) {
            PLATFORM::GuiServices::messageBoxes().messageDlg(
                "This climate condition type is unknown to the user interface (probably because it was manually "
                "edited in the project file). In order to prevent data loss this dialog cannot be confirmed.",
                PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
            pos = 0;
        }
        cbb_type->setCurrentIndex(pos);
        rb_climateDB->setChecked(true);
        if (m_cond.kind == MorClimateCond::DATLINEAR)
            updatePathModeRadios();
        kindCombo->setCurrentIndex(m_cond.kind < MorClimateCond::NUM_CK ? m_cond.kind : 0);
    }
    interpolateCheck->setChecked(m_cond.useInterpolation);
    extendDataCheck->setChecked(m_cond.extendData);
    updateParameterEdits();
    filenameEditChange();
    PLATFORM::ModalForm::formShow();
}

void TMorClimateEditForm::setRowVisible(int row, bool visible) {
    editLabel[row]->setVisible(visible);
    edit[row]->setVisible(visible);
    unitCombo[row]->setVisible(visible);
}

void TMorClimateEditForm::updateParameterEdits() {
    if (currentProject == nullptr)
        return;
    try {
        for (int r = 0; r < ROWS; ++r) {
            setRowVisible(r, false);
            edit[r]->clear();
        }
        lbl_shiftValueCaption->setVisible(false);
        edt_shiftValue->setVisible(false);
        cbb_shiftValueUnit->setVisible(false);
        edt_shiftValue->clear();
        filenameEdit->clear();
        parameterGroupBox->setVisible(false);
        dataFileGroupBox->setVisible(false);
        const int type = selectedType();
        if (type == MorClimateCond::NUM_CT)
            return;
        const int kind = kindCombo->currentIndex();
        const char * unit = ClimateEditRules::defaultUnit(type);
        const bool temperature = ClimateEditRules::isTemperature(type);
        auto fill = [&](int row, MorClimateCond::para_t p, const char * rowUnit, bool baseOnly) {
            PLATFORM::fillEditLine(m_captions[p], m_cond.para[p], editLabel[row], edit[row], unitCombo[row], rowUnit,
                                   baseOnly);
            setRowVisible(row, true);
        };
        switch (kind) {
            case MorClimateCond::CONSTANT:
                parameterGroupBox->setVisible(true);
                fill(0, MorClimateCond::CP_CONSTVALUE, unit, false);
                chartButton->setEnabled(false);
                break;
            case MorClimateCond::SINUS:
            case MorClimateCond::DOUBLESINUS:
                parameterGroupBox->setVisible(true);
                for (int r = 0; r < (kind == MorClimateCond::SINUS ? 4 : ROWS); ++r) {
                    const bool period = r == 2 || r == 3 || r == 5 || r == 6;
                    const bool amplitude = r == 1 || r == 4;
                    fill(r, ROW_PARA[r], period ? "s" : unit, amplitude && temperature);
                }
                chartButton->setEnabled(true);
                break;
            case MorClimateCond::DATLINEAR: {
                dataFileGroupBox->setVisible(true);
                updatePathModeRadios();
                const ZBL::Parameter & shift = m_cond.para[MorClimateCond::CP_SHIFTVALUE];
                PLATFORM::fillEditLine(m_captions[MorClimateCond::CP_SHIFTVALUE], shift, lbl_shiftValueCaption,
                                       edt_shiftValue, cbb_shiftValueUnit, unit, temperature);
                lbl_shiftValueCaption->setVisible(true);
                edt_shiftValue->setVisible(true);
                cbb_shiftValueUnit->setVisible(true);
                if (shift.name.empty())
                    edt_shiftValue->setText("0");
                std::string shown;
                try {
                    shown = m_cond.filename.withReplacedPlaceholders(SimServices::config().placeholderMap())
                                .absolutePath()
                                .str();
                }
                catch (ZBL::Exception &) {
                    shown = m_cond.filename.str();
                }
                filenameEdit->setText(PLATFORM::qtText(shown));
                cyclicDataCheck->setChecked(m_cond.cyclicData);
                chartButton->setEnabled(true);
                break;
            }
            default: break;
        }
    }
    catch (std::exception & ex) {
        rethrowAsDialogError(ex, "updateParameterEdits");
    }
}

void TMorClimateEditForm::updatePathModeRadios() {
    setPathMode(ClimateEditRules::pathModeOf(m_cond.filename));
}

ClimateEditRules::PathMode TMorClimateEditForm::pathMode() const {
    if (rb_projectPath->isChecked())
        return ClimateEditRules::PROJECT_PATH;
    if (rb_climateDB->isChecked())
        return ClimateEditRules::CLIMATE_DB;
    if (rb_userClimateDB->isChecked())
        return ClimateEditRules::USER_CLIMATE_DB;
    return ClimateEditRules::ABSOLUTE_PATH;
}

void TMorClimateEditForm::setPathMode(ClimateEditRules::PathMode mode) {
    switch (mode) {
        case ClimateEditRules::PROJECT_PATH: rb_projectPath->setChecked(true); break;
        case ClimateEditRules::CLIMATE_DB: rb_climateDB->setChecked(true); break;
        case ClimateEditRules::USER_CLIMATE_DB: rb_userClimateDB->setChecked(true); break;
        default: rb_absolutePath->setChecked(true); break;
    }
}

ZBL::Path TMorClimateEditForm::typedFile() const {
    const ZBL::Path typed(PLATFORM::modelText(filenameEdit->text()));
    return SimServices::config().replacePlaceholders(typed).absolutePath();
}

bool TMorClimateEditForm::checkParameters() {
    if (currentProject == nullptr)
        return true;
    try {
        const std::string name = ZBL::trim_copy(PLATFORM::modelText(nameEdit->text()), WHITESPACE);
        if (name.empty()) {
            errorMessage("Every climate condition needs a unique identification name. Please \nchoose a name!");
            nameEdit->setFocus();
            return false;
        }
        if (selectedType() == MorClimateCond::NUM_CT)
            return false;
        if (name != m_cond.name)
            for (const MorClimateCond & c : currentProject->conditions.climateConditions)
                if (c.name == name) {
                    errorMessage("A climate condition with the name '" + name +
                                 "' does exist already. Please choose another name for this condition!");
                    nameEdit->setFocus();
                    return false;
                }
        double value = 0;
        for (int r = 0; r < ROWS; ++r)
            if (!edit[r]->isHidden() && !PLATFORM::readEditDouble(edit[r], value))
                return false;
        if (!edt_shiftValue->isHidden() && !PLATFORM::readEditDouble(edt_shiftValue, value))
            return false;
        if (dataFileGroupBox->isHidden())
            return true;

        const std::string typed = PLATFORM::modelText(filenameEdit->text());
        if (typed.empty()) {
            PLATFORM::GuiServices::messageBoxes().messageBox("Please enter/select the filename of the climate data file!",
                                                             "Morvena Request", PLATFORM::MB_OK);
            filenameEdit->setFocus();
            return false;
        }
        try {
            MorClimateCond probe;
            std::string quantity;
            ZBL::Unit unit;
            probe.readClimateData(SimServices::config().replacePlaceholders(ZBL::Path(typed)), quantity, unit);
        }
        catch (ZBL::Exception & ex) {
            ex.writeToMessageHandler();
            errorMessage("Cannot read climate data file '" + typed + "'!");
            return false;
        }
        catch (std::exception & ex) {
            ZBL::message(ex.what(), ZBL::MSG_ERROR, "TMorClimateEditForm::checkParameters", 0);
            errorMessage("Cannot read climate data file '" + typed + "'!\n" + ex.what());
            return false;
        }
        const ClimateEditRules::PathMode mode = pathMode();
        if (mode == ClimateEditRules::ABSOLUTE_PATH)
            return true;
        const ZBL::Path dir = SimServices::config().placeholderPath(ClimateEditRules::placeholderOfMode(mode));
        if (mode == ClimateEditRules::PROJECT_PATH && dir.str().empty()) {
            errorMessage("Cannot generate relative path name. Save project file first!");
            rb_absolutePath->setChecked(true);
            return false;
        }
        try {
            (void)ZBL::Path(typed).absolutePath().relativePath(dir.absolutePath());
        }
        catch (std::exception &) {
            // no relative form: the path is kept as typed
            rb_absolutePath->setChecked(true);
        }
        return true;
    }
    catch (std::exception & ex) {
        rethrowAsDialogError(ex, "checkParameters");
    }
}

void TMorClimateEditForm::storeParameters(MorClimateCond & cond) {
    try {
        const int type = selectedType();
        if (type == MorClimateCond::NUM_CT)
            return;
        cond.type = static_cast<MorClimateCond::condition_t>(type);
        cond.name = ZBL::trim_copy(PLATFORM::modelText(nameEdit->text()), WHITESPACE);
        const int kind = kindCombo->currentIndex();
        cond.kind = static_cast<MorClimateCond::kind_t>(kind);
        for (ZBL::Parameter & p : cond.para)
            p.clear();
        cond.filename = ZBL::Path();
        auto take = [&](MorClimateCond::para_t p, QLineEdit * e, QComboBox * unit) {
            double v = 0;
            if (!PLATFORM::strToDouble(PLATFORM::modelText(e->text()), v))
                v = 0;
            cond.para[p].set(KeywordList::Keyword("MorClimateCond::para_t", p), v,
                             PLATFORM::modelText(unit->currentText()));
        };
        if (kind == MorClimateCond::CONSTANT)
            take(MorClimateCond::CP_CONSTVALUE, edit[0], unitCombo[0]);
        if (kind == MorClimateCond::SINUS || kind == MorClimateCond::DOUBLESINUS)
            for (int r = 0; r < (kind == MorClimateCond::SINUS ? 4 : ROWS); ++r)
                take(ROW_PARA[r], edit[r], unitCombo[r]);
        if (kind != MorClimateCond::DATLINEAR) {
            cond.dataUnit = ZBL::Unit(PLATFORM::modelText(unitCombo[0]->currentText()));
            return;
        }
        const ZBL::Path typed(PLATFORM::modelText(filenameEdit->text()));
        const ClimateEditRules::PathMode mode = pathMode();
        cond.filename = typed;
        if (mode != ClimateEditRules::ABSOLUTE_PATH && currentProject != nullptr) {
            static const char * const FAILURE[] = {
                "", "Cannot generate relative path for project dir. Absolute climate file path will be saved!",
                "Cannot generate relative path for climate database dir. Absolute climate file path will be saved!",
                "Cannot generate relative path for user climate database dir. Absolute climate file path will be "
                "saved!" };
            bool success = false;
            ZBL::Path stored;
            try {
                stored = SimServices::config().pathPlaceholders().pathWithPlaceholder(
                    typed.absolutePath(), ClimateEditRules::placeholderOfMode(mode), &success);
            }
            catch (ZBL::Exception &) {
                success = false;
            }
            if (success)
                cond.filename = stored;
            else {
                cond.filename = typed.absolutePath();
                errorMessage(FAILURE[mode]);
            }
        }
        take(MorClimateCond::CP_SHIFTVALUE, edt_shiftValue, cbb_shiftValueUnit);
        cond.useInterpolation = interpolateCheck->isChecked();
        cond.extendData = extendDataCheck->isChecked();
        cond.cyclicData = cyclicDataCheck->isChecked();
    }
    catch (std::exception & ex) {
        rethrowAsDialogError(ex, "storeParameters");
    }
}

bool TMorClimateEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    if (!okBtn->isEnabled() || !checkParameters())
        return false;
    storeParameters(m_cond);
    return true;
}

void TMorClimateEditForm::chartButtonClick() {
    if (!checkParameters() || currentProject == nullptr)
        return;
    MorClimateCond temp = m_cond;
    storeParameters(temp);
    ClimateSeries series;
    try {
        if (temp.kind == MorClimateCond::SINUS || temp.kind == MorClimateCond::DOUBLESINUS)
            series = ClimateEditRules::sineSeries(temp, SimServices::config().pathPlaceholders());
        else if (temp.kind == MorClimateCond::DATLINEAR) {
            const ZBL::Path file = typedFile();
            std::string quantity, error;
            if (!read_climate_file(file.str(), series.timePoints, series.values, quantity, series.unit, error)) {
                errorMessage("Cannot read climate data file:\n" + file.str() + "Because: " + error);
                return;
            }
            ClimateEditRules::addShift(series.values, series.unit, temp.para[MorClimateCond::CP_SHIFTVALUE]);
        }
        else
            return;
    }
    catch (ZBL::Exception & ex) {
        errorMessage("Invalid climate condition data, could not initialize climate condition for calculation.\n"
                     "Error message:" + std::string(ex.what()));
        return;
    }
    catch (std::exception & ex) {
        errorMessage("Invalid climate condition data, could not initialize climate condition for calculation.\n"
                     "Error message:" + std::string(ex.what()));
        return;
    }
    showSeries(series, temp.type);
}

void TMorClimateEditForm::showSeries(const ClimateSeries & series, int type) {
    PrivateTempFolder temp;
    std::vector<ZBL::Path> files;
    if (!temp.folder.empty()) {
        const std::string file = (temp.folder / "tmp_climate_data.ccd").string();
        try {
            write_CCD(file, series.timePoints, series.values, KeywordList::Keyword("MorClimateCond::condition_t", type),
                      series.unit, "Automatically generated climate data for previewing in post-processing.");
            files.push_back(ZBL::Path(file));
        }
        catch (std::exception & ex) {
            ZBL::message(ex.what(), ZBL::MSG_ERROR, "TMorClimateEditForm::chartButtonClick", 0);
        }
    }
    MORVENA_KURVEX::KurvexHandler & bridge = MORVENA_KURVEX::KurvexHandler::instance();
    if (!bridge.openChartFiles(files))
        errorMessage("Cannot open chart window.\n" + bridge.lastError());
    // the folder and its file go when temp does
}

void TMorClimateEditForm::btn_climateExportClick() {
    const std::string file = PLATFORM::modelText(filenameEdit->text());
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        errorMessage("Please select a valid climate file.");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text, error;
    if (!ClimateEditRules::hourlyRows(in, text, error)) {
        errorMessage(error);
        return;
    }
    if (m_clipboard != nullptr)
        m_clipboard->setText(text);
    else {
        PLATFORM::QtClipboard clipboard;
        clipboard.setText(text);
    }
}

void TMorClimateEditForm::browseButtonClick() {
    PLATFORM::FileDialogOptions options;
    options.title = "Select climate data file";
    options.filter = "Morvena Climate Data files (*.cli;*.ccd)|*.cli;*.ccd|All files (*.*)|*.*";
    const ClimateEditRules::PathMode mode = pathMode();
    std::error_code ec;
    options.initialDir = mode == ClimateEditRules::ABSOLUTE_PATH
                             ? std::filesystem::current_path(ec).string()
                             : SimServices::config()
                                   .placeholderPath(ClimateEditRules::placeholderOfMode(mode))
                                   .absolutePath()
                                   .str();
    const PLATFORM::FileDialogResult chosen = PLATFORM::GuiServices::fileDialogs().openFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    filenameEdit->setText(PLATFORM::qtText(chosen.file()));
    filenameEdit->selectAll();
    filenameEdit->setFocus();
}

void TMorClimateEditForm::filenameEditChange() {
    ButtonTextEdit->setEnabled(!filenameEdit->text().isEmpty());
    filenameEdit->setToolTip(filenameEdit->text());
}

void TMorClimateEditForm::ButtonTextEditClick() {
    sendFile2TextEdit(ZBL::Path(PLATFORM::modelText(filenameEdit->text())));
}

} // namespace MORVENA
