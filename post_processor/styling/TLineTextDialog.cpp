#include "post_processor/styling/TLineTextDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/styling/ColourChooser.h"

using namespace PLATFORM;

namespace {

const int ANGLES[5] = { 0, 90, 180, 270, 360 };

template <class W>
W * named(W * widget, const char * name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

std::vector<std::string> screenFonts() {
    std::vector<std::string> names;
    for (const QString & family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

} // namespace

TLineTextDialog::TLineTextDialog(const std::string & caption, QWidget * owner, ModalRunner & runner)
    : ModalForm(owner), m_runner(runner), m_selection(screenFonts()) {
    setObjectName(QStringLiteral("LineTextDialog"));
    setWindowTitle(qtText(caption));

    EditText = named(new QLineEdit(this), "EditText");
    AngleBox = named(new QGroupBox(QStringLiteral("Angle"), this), "AngleBox");
    m_angles = new QButtonGroup(this);
    QVBoxLayout * angles = new QVBoxLayout(AngleBox);
    for (int row = 0; row < 5; ++row) {
        QRadioButton * b = new QRadioButton(QString::number(ANGLES[row]) + QStringLiteral(" deg"), AngleBox);
        b->setObjectName(QStringLiteral("Angle%1").arg(ANGLES[row]));
        m_angles->addButton(b, row);
        angles->addWidget(b);
    }
    QGroupBox * sizeBox = named(new QGroupBox(QStringLiteral("Size"), this), "SizeBox");
    TitleSizeSpin = named(new QSpinBox(sizeBox), "TitleSizeSpin");
    TitleSizeSpin->setRange(0, 1000);
    QVBoxLayout * sizeLayout = new QVBoxLayout(sizeBox);
    sizeLayout->addWidget(TitleSizeSpin);

    QGroupBox * fontBox = named(new QGroupBox(QStringLiteral("Font"), this), "FontBox");
    FontNameCombo = named(new QComboBox(fontBox), "FontNameCombo");
    FontSizeCombo = named(new QComboBox(fontBox), "FontSizeCombo");
    FontSizeCombo->setEditable(true);
    FontSizeCombo->setInsertPolicy(QComboBox::NoInsert);
    BoldCheck = named(new QCheckBox(QStringLiteral("Bold"), fontBox), "BoldCheck");
    ItalicCheck = named(new QCheckBox(QStringLiteral("Italic"), fontBox), "ItalicCheck");
    UnderlCheck = named(new QCheckBox(QStringLiteral("Underlined"), fontBox), "UnderlCheck");
    StrikeCheck = named(new QCheckBox(QStringLiteral("Strikeout"), fontBox), "StrikeCheck");
    FontDlgBtn = named(new QPushButton(QStringLiteral("Color"), fontBox), "FontDlgBtn");
    ColorPanel = named(new QFrame(fontBox), "ColorPanel");
    ColorPanel->setFrameShape(QFrame::Panel);
    ColorPanel->setFrameShadow(QFrame::Sunken);
    ColorShape = named(new QFrame(ColorPanel), "ColorShape");
    ColorShape->setAutoFillBackground(true);
    ColorShape->setMinimumSize(24, 16);
    QHBoxLayout * panelLayout = new QHBoxLayout(ColorPanel);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    panelLayout->addWidget(ColorShape);
    QGridLayout * fontLayout = new QGridLayout(fontBox);
    fontLayout->addWidget(FontNameCombo, 0, 0, 1, 2);
    fontLayout->addWidget(FontSizeCombo, 0, 2);
    fontLayout->addWidget(BoldCheck, 1, 0);
    fontLayout->addWidget(ItalicCheck, 1, 1);
    fontLayout->addWidget(UnderlCheck, 2, 0);
    fontLayout->addWidget(StrikeCheck, 2, 1);
    fontLayout->addWidget(FontDlgBtn, 3, 0);
    fontLayout->addWidget(ColorPanel, 3, 1);

    OkButton = named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    OkButton->setDefault(true);
    CancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");

    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(EditText, 0, 0, 1, 2);
    layout->addWidget(fontBox, 1, 0, 2, 1);
    layout->addWidget(AngleBox, 1, 1);
    layout->addWidget(sizeBox, 2, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(EditText, &QLineEdit::textEdited, this, [this]() { m_changed = true; });
    connect(m_angles, &QButtonGroup::idClicked, this, [this]() { m_changed = true; });
    connect(TitleSizeSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this]() {
        if (!m_filling)
            m_changed = true;
    });
    connect(FontDlgBtn, &QPushButton::clicked, this, &TLineTextDialog::FontDlgBtnClick);
    connect(OkButton, &QPushButton::clicked, this, &TLineTextDialog::OkClick);
    connect(CancelButton, &QPushButton::clicked, this, &TLineTextDialog::CancelClick);
}

int TLineTextDialog::angleRow(int angle) {
    for (int row = 0; row < 5; ++row)
        if (ANGLES[row] == angle)
            return row;
    return 0;
}

bool TLineTextDialog::Execute() {
    ShowValues();
    const bool ok = m_runner.run(*this) == mrOk;
    if (!ok) {
        if (Font != nullptr)
            Font->color = m_shown.color; // a colour chosen before Cancel goes too
        m_changed = false;
    }
    return ok;
}

void TLineTextDialog::ShowValues() {
    m_filling = true;
    EditText->setText(qtText(Text));
    if (Font != nullptr) {
        m_shown = *Font;
        m_selection.show(*Font);
    }
    FontNameCombo->clear();
    for (const std::string & name : m_selection.names())
        FontNameCombo->addItem(QString::fromStdString(name));
    FontNameCombo->setCurrentIndex(m_selection.nameRow());
    FontSizeCombo->clear();
    for (const std::string & size : m_selection.sizes())
        FontSizeCombo->addItem(QString::fromStdString(size));
    FontSizeCombo->setCurrentIndex(m_selection.sizeRow());
    BoldCheck->setChecked(m_selection.bold);
    ItalicCheck->setChecked(m_selection.italic);
    UnderlCheck->setChecked(m_selection.underline);
    StrikeCheck->setChecked(m_selection.strikeOut);
    ShowColour();
    m_angles->button(angleRow(Angle))->setChecked(true);
    TitleSizeSpin->setValue(TitleSize);
    m_filling = false;
    m_changed = false;
}

void TLineTextDialog::ShowColour() {
    QPalette p = ColorShape->palette();
    p.setColor(QPalette::Window, toQColor(m_selection.colour));
    ColorShape->setPalette(p);
}

void TLineTextDialog::FontDlgBtnClick() {
    TColor colour = m_selection.colour;
    if (!ColourChooser::instance().execute(colour))
        return;
    m_selection.colour = colour;
    ShowColour();
    if (Font != nullptr) {
        // the font as shown, in the new colour
        *Font = m_shown;
        Font->color = colour;
    }
    m_changed = true;
}

bool TLineTextDialog::TakeValues() {
    const int sizesBefore = static_cast<int>(m_selection.sizes().size());
    m_selection.setSizeText(FontSizeCombo->currentText().toStdString());
    m_selection.selectName(FontNameCombo->currentIndex());
    m_selection.bold = BoldCheck->isChecked();
    m_selection.italic = ItalicCheck->isChecked();
    m_selection.underline = UnderlCheck->isChecked();
    m_selection.strikeOut = StrikeCheck->isChecked();
    FontRecord font = Font != nullptr ? *Font : FontRecord();
    const FontRecord before = font;
    if (!m_selection.apply(font)) {
        GuiServices::messageBoxes().messageDlg(
            "'" + FontSizeCombo->currentText().toStdString() + "' is not a valid integer value", MsgDlgType::Error,
            mbOK);
        return false;
    }
    if (static_cast<int>(m_selection.sizes().size()) != sizesBefore) {
        m_filling = true;
        FontSizeCombo->insertItem(m_selection.sizeRow(), QString::fromStdString(m_selection.sizeText()));
        FontSizeCombo->setCurrentIndex(m_selection.sizeRow());
        m_filling = false;
    }
    if (font != before)
        m_changed = true;
    if (Font != nullptr)
        *Font = font;
    Text = modelText(EditText->text());
    Angle = ANGLES[std::max(0, m_angles->checkedId())];
    TitleSize = TitleSizeSpin->value();
    return true;
}

void TLineTextDialog::OkClick() {
    if (TakeValues())
        closeWith(mrOk);
}

void TLineTextDialog::CancelClick() { closeWith(mrCancel); }
