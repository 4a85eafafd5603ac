#include "gui/outputs/TMorOutputFormatEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/Message.h"
#include "base/StringUtils.h"
#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/outputs/OutputFileModel.h"
#include "gui/outputs/OutputFormatModel.h"
#include "gui/common/SimServices.h"
#include "model/MorProject.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorOutputFormatEditForm * MorOutputFormatEditForm = nullptr;

namespace {

PLATFORM::MessageBoxes & boxes() {
    return PLATFORM::GuiServices::messageBoxes();
}

/*! A combo entry with its value as data. */
void addEntry(QComboBox * combo, const std::string & text, int value) {
    combo->addItem(PLATFORM::qtText(text), value);
}

} // namespace

TMorOutputFormatEditForm::TMorOutputFormatEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorOutputFormatEditForm");
    setWindowTitle("Edit output format");
    setProperty("helpKeyword", "DlgMorOutputFormatEditForm");

    fieldQuantities = OutputFormatModel::fieldQuantities(SimServices::config().options[1]);
    fluxQuantities = OutputFormatModel::fluxQuantities();

    QWidget * general = DialogParts::nameGroup(this, "Name", nameEdit);

    auto * kind = new QGroupBox("Type, quantity and format of output data", this);
    auto * kindLayout = new QGridLayout(kind);
    auto combo = [kind](const char * name) {
        auto * c = new QComboBox(kind);
        c->setObjectName(name);
        return c;
    };
    typeCombo = combo("typeCombo");
    quantityCombo = combo("quantityCombo");
    spaceTypeCombo = combo("spaceTypeCombo");
    timeTypeCombo = combo("timeTypeCombo");
    timeUnitCombo = combo("timeUnitCombo");
    valueUnitCombo = combo("valueUnitCombo");
    const std::pair<const char *, QComboBox *> rows[] = {
        { "Type", typeCombo },
        { "Quantity", quantityCombo },
        { "What format is used if multiple elements/sides are selected?", spaceTypeCombo },
        { "Integration/averaging in time?", timeTypeCombo },
    };
    int row = 0;
    for (const auto & r : rows) {
        kindLayout->addWidget(new QLabel(r.first, kind), row++, 0, 1, 2);
        kindLayout->addWidget(r.second, row++, 0, 1, 2);
    }
    kindLayout->addWidget(new QLabel("Unit for output time:", kind), row, 0);
    kindLayout->addWidget(new QLabel("Unit for values:", kind), row++, 1);
    kindLayout->addWidget(timeUnitCombo, row, 0);
    kindLayout->addWidget(valueUnitCombo, row, 1);

    auto * extra = new QGroupBox("Additional format options", this);
    auto * extraLayout = new QGridLayout(extra);
    binaryCheck = new QCheckBox("Write binary data (useful for large 2D fields)", extra);
    binaryCheck->setObjectName("binaryCheck");
    LabelFieldWidth = new QLabel("Field width", extra);
    EditFieldWidth = new QLineEdit("12", extra);
    EditFieldWidth->setObjectName("EditFieldWidth");
    LabelPrecision = new QLabel("Precision", extra);
    EditPrecision = new QLineEdit("9", extra);
    EditPrecision->setObjectName("EditPrecision");
    LabelNumberFormat = new QLabel("Number format", extra);
    ComboNumberFormat = new QComboBox(extra);
    ComboNumberFormat->setObjectName("ComboNumberFormat");
    ComboNumberFormat->addItems({ "Automatic", "Fixed precision", "Exponent" });
    extraLayout->addWidget(binaryCheck, 0, 0, 1, 3);
    extraLayout->addWidget(LabelFieldWidth, 1, 0);
    extraLayout->addWidget(LabelPrecision, 1, 1);
    extraLayout->addWidget(LabelNumberFormat, 1, 2);
    extraLayout->addWidget(EditFieldWidth, 2, 0);
    extraLayout->addWidget(EditPrecision, 2, 1);
    extraLayout->addWidget(ComboNumberFormat, 2, 2);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    okBtn = findChild<QPushButton *>("okBtn");
    findChild<QPushButton *>("helpButton")->setVisible(false);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(kind);
    layout->addWidget(extra);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    try {
        for (int t = MorOutputFormat::FIELD; t <= MorOutputFormat::FLUX; ++t)
            addEntry(typeCombo, keywordCaption("MorOutputFormat::type_t", t), t);
        for (int s = MorOutputFormat::ST_SINGLE; s <= MorOutputFormat::ST_INTEGRAL; ++s)
            addEntry(spaceTypeCombo, keywordCaption("MorOutputFormat::space_type_t", s), s);
        typeCombo->setCurrentIndex(0);
        QStringList timeUnits;
        if (PLATFORM::fillUnitList("s", timeUnits) == 0)
            timeUnits = QStringList{ "s" };
        timeUnitCombo->addItems(timeUnits);
    }
    catch (const std::exception & e) {
        ZBL::message(e.what(), ZBL::MSG_ERROR, "TMorOutputFormatEditForm::TMorOutputFormatEditForm", 0);
        ZBL::message("... in [TMorOutputEditForm::FormCreate]", ZBL::MSG_ERROR,
                     "TMorOutputFormatEditForm::TMorOutputFormatEditForm", 0);
        throw std::runtime_error("[TMorOutputEditForm::FormCreate]  Caught C++ Exception!");
    }

    auto onChange = [this](QComboBox * c, void (TMorOutputFormatEditForm::*handler)()) {
        connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, handler]() {
            if (!m_filling)
                (this->*handler)();
        });
    };
    onChange(typeCombo, &TMorOutputFormatEditForm::typeComboChange);
    onChange(quantityCombo, &TMorOutputFormatEditForm::updateValueUnits);
    onChange(spaceTypeCombo, &TMorOutputFormatEditForm::spaceTypeComboChange);
    onChange(timeTypeCombo, &TMorOutputFormatEditForm::updateValueUnits);
    connect(binaryCheck, &QCheckBox::clicked, this, [this]() { binaryCheckClick(); });
}

int TMorOutputFormatEditForm::execute(const MorOutputFormat & format) {
    outputFormat = format;
    return SimServices::runner().run(*this);
}

void TMorOutputFormatEditForm::collectFormatNames() {
    existingNames.clear();
    if (currentProject != nullptr)
        for (const MorOutputFormat & f : currentProject->outputs.formats)
            existingNames.push_back(f.name);
}

bool TMorOutputFormatEditForm::editFormat(std::size_t position) {
    MorProject * p = currentProject;
    if (p == nullptr || position >= p->outputs.formats.size())
        return true;
    if (execute(p->outputs.formats[position]) != PLATFORM::mrOk)
        return true;
    const std::string oldName = p->outputs.formats[position].name;
    if (!OutputFileModel::renameReferences(*p, false, oldName, outputFormat.name, boxes()))
        return false;
    p->outputs.formats[position] = outputFormat;
    return true;
}

int TMorOutputFormatEditForm::selectedType() const {
    return typeCombo->currentIndex() == 1 ? MorOutputFormat::FLUX : MorOutputFormat::FIELD;
}

int TMorOutputFormatEditForm::selectedQuantity() const {
    const std::vector<int> & list = selectedType() == MorOutputFormat::FLUX ? fluxQuantities : fieldQuantities;
    const int i = quantityCombo->currentIndex();
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : -1;
}

void TMorOutputFormatEditForm::fillQuantityCombo(int type) {
    const std::vector<int> & list = type == MorOutputFormat::FLUX ? fluxQuantities : fieldQuantities;
    const std::vector<std::string> texts = OutputFormatModel::quantityTexts(type, list);
    quantityCombo->clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        addEntry(quantityCombo, texts[i], list[i]);
}

void TMorOutputFormatEditForm::fillTimeTypeCombo(const std::vector<int> & types) {
    timeTypeCombo->clear();
    for (int t : types)
        addEntry(timeTypeCombo, keywordCaption("MorOutputFormat::time_type_t", t), t);
}

void TMorOutputFormatEditForm::formShow() {
    if (currentProject == nullptr)
        return;
    m_filling = true;
    collectFormatNames();
    const MorOutputFormat & f = outputFormat;
    nameEdit->setText(PLATFORM::qtText(f.name.empty() ? std::string("New output format") : f.name));
    // a proposed name with the focus whenever the dialog opens: typing
    // replaces it
    nameEdit->selectAll();
    nameEdit->setFocus();
    const bool undefined = f.type != MorOutputFormat::FIELD && f.type != MorOutputFormat::FLUX;
    const int type = undefined ? int(MorOutputFormat::FIELD) : f.type;
    const int quantity = undefined ? int(MorOutputFormat::F_TEMPER) : f.quantity;
    typeCombo->setCurrentIndex(type);
    fillQuantityCombo(type);
    const int q = quantityCombo->findData(quantity);
    okBtn->setEnabled(q >= 0);
    if (q < 0) {
        boxes().messageDlg(std::string(type == MorOutputFormat::FLUX ? "This flux" : "This field")
                               + " output type is unknown to the user interface (probably because it was manually "
                                 "edited in the project file). In order to prevent data loss this dialog cannot be "
                                 "confirmed.",
                           PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    }
    quantityCombo->setCurrentIndex(q < 0 ? 0 : q);
    fillTimeTypeCombo(OutputFormatModel::timeTypes(type, false));
    spaceTypeCombo->setCurrentIndex(f.spaceType >= 0 && f.spaceType <= 2 ? f.spaceType : 0);
    const int t = timeTypeCombo->findData(f.timeType);
    timeTypeCombo->setCurrentIndex(t < 0 ? 0 : t);
    QStringList units;
    const char * defaultUnit = type == MorOutputFormat::FLUX ? MorOutputFormat::DEFAULT_FLUX_UNITS[0]
                                                             : MorOutputFormat::DEFAULT_FIELD_UNITS[0];
    const int sel = selectedQuantity();
    if (sel >= 0)
        defaultUnit = type == MorOutputFormat::FLUX ? MorOutputFormat::DEFAULT_FLUX_UNITS[sel]
                                                    : MorOutputFormat::DEFAULT_FIELD_UNITS[sel];
    valueUnitCombo->clear();
    if (PLATFORM::fillUnitList(defaultUnit, units) == 0)
        units = QStringList{ defaultUnit };
    valueUnitCombo->addItems(units);
    if (!PLATFORM::selectComboItem(timeUnitCombo, PLATFORM::qtText(f.timeUnit.name())))
        timeUnitCombo->setCurrentIndex(0);
    if (!PLATFORM::selectComboItem(valueUnitCombo, PLATFORM::qtText(f.valueUnit.name())))
        valueUnitCombo->setCurrentIndex(0);
    binaryCheck->setChecked(f.binary);
    binaryCheck->setEnabled(spaceTypeCombo->currentIndex() == MorOutputFormat::ST_SINGLE || f.binary);
    binaryCheckClick();
    EditFieldWidth->setText(QString::number(f.width));
    EditPrecision->setText(QString::number(f.precision));
    ComboNumberFormat->setCurrentIndex(OutputFormatModel::numberFormatEntry(f.numberFormat));
    m_filling = false;
    updateValueUnits();
}

void TMorOutputFormatEditForm::typeComboChange() {
    const int remembered = timeTypeCombo->currentIndex();
    const int type = selectedType();
    m_filling = true;
    fillQuantityCombo(type);
    const std::vector<int> types = OutputFormatModel::timeTypes(type, true);
    fillTimeTypeCombo(types);
    timeTypeCombo->setCurrentIndex(std::max(0, std::min(remembered, static_cast<int>(types.size()) - 1)));
    quantityCombo->setCurrentIndex(0);
    m_filling = false;
    updateValueUnits();
}

void TMorOutputFormatEditForm::spaceTypeComboChange() {
    if (spaceTypeCombo->currentIndex() != MorOutputFormat::ST_SINGLE) {
        binaryCheck->setChecked(false);
        binaryCheck->setEnabled(false);
    }
    else {
        binaryCheck->setEnabled(true);
    }
    binaryCheckClick();
    updateValueUnits();
}

void TMorOutputFormatEditForm::binaryCheckClick() {
    const bool binary = binaryCheck->isChecked() && binaryCheck->isEnabled();
    for (QWidget * w : std::initializer_list<QWidget *>{ LabelFieldWidth, EditFieldWidth, LabelPrecision,
                                                         EditPrecision, LabelNumberFormat, ComboNumberFormat })
        w->setEnabled(!binary);
}

void TMorOutputFormatEditForm::updateValueUnits() {
    const int timeType = timeTypeCombo->currentData().isValid() ? timeTypeCombo->currentData().toInt() : 0;
    const OutputFormatModel::DerivedUnit d = OutputFormatModel::valueUnit(
        selectedType(), selectedQuantity(), spaceTypeCombo->currentIndex(), timeType);
    if (!d.info.empty())
        boxes().messageDlg(d.info, PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    const bool filling = m_filling;
    m_filling = true;
    if (d.resetSpace)
        spaceTypeCombo->setCurrentIndex(MorOutputFormat::ST_SINGLE);
    if (d.resetTime)
        timeTypeCombo->setCurrentIndex(0);
    QStringList units;
    valueUnitCombo->clear();
    if (PLATFORM::fillUnitList(d.unit, units) > 0) {
        valueUnitCombo->addItems(units);
        if (!PLATFORM::selectComboItem(valueUnitCombo, PLATFORM::qtText(outputFormat.valueUnit.name()))
            && !PLATFORM::selectComboItem(valueUnitCombo, PLATFORM::qtText(d.unit)))
            valueUnitCombo->setCurrentIndex(0);
    }
    else {
        valueUnitCombo->addItem(PLATFORM::qtText(d.unit));
        valueUnitCombo->setCurrentIndex(0);
    }
    m_filling = filling;
}

bool TMorOutputFormatEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    std::string focus;
    const std::string refusal = OutputFormatModel::refusal(
        PLATFORM::modelText(nameEdit->text()), outputFormat.name, existingNames, EditFieldWidth->isEnabled(),
        PLATFORM::modelText(EditFieldWidth->text()), PLATFORM::modelText(EditPrecision->text()), focus);
    if (!refusal.empty()) {
        boxes().messageDlg(refusal, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        if (QWidget * w = findChild<QWidget *>(PLATFORM::qtText(focus)))
            w->setFocus();
        return false;
    }
    MorOutputFormat & f = outputFormat;
    f.name = ZBL::trim_copy(PLATFORM::modelText(nameEdit->text()), " \t\r\n");
    f.type = selectedType();
    f.quantity = selectedQuantity();
    f.spaceType = spaceTypeCombo->currentIndex();
    f.timeType = timeTypeCombo->currentData().toInt();
    f.timeUnit = ZBL::Unit(PLATFORM::modelText(timeUnitCombo->currentText()));
    f.valueUnit = ZBL::Unit(PLATFORM::modelText(valueUnitCombo->currentText()));
    f.binary = binaryCheck->isChecked();
    if (!OutputFormatModel::readInteger(PLATFORM::modelText(EditFieldWidth->text()), f.width))
        f.width = 12;
    if (!OutputFormatModel::readInteger(PLATFORM::modelText(EditPrecision->text()), f.precision))
        f.precision = 9;
    f.numberFormat = static_cast<MorOutputFormat::number_format_t>(
        OutputFormatModel::numberFormatOfEntry(ComboNumberFormat->currentIndex()));
    return true;
}

} // namespace MORVENA
