#include "post_processor/styling/TTitleEditDlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "post_processor/styling/NamedWidget.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/PenStyleItemDelegate.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_Font.h"
#include "post_processor/styling/TitleShapePreview.h"

using namespace PLATFORM;

namespace {

QSlider * makeTrack(const char * name, int maximum, QWidget * parent) {
    QSlider * track = named(new QSlider(Qt::Horizontal, parent), name);
    track->setRange(0, maximum);
    return track;
}

/*! The first of the 16 cells with \a colour, else cell 0. */
int cellOf(TColor colour) {
    const auto & colours = SixteenColourGrid::standardColours();
    for (int i = 0; i < SixteenColourGrid::CELLS; ++i)
        if (colours[i] == colour)
            return i;
    return 0;
}

void setGrey(QWidget * w, bool grey) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, grey ? QColor(Qt::gray) : QColor(Qt::black));
    w->setPalette(p);
}

/*! \a text as a whole number; false for none. */
bool wholeNumber(const QString & text, int & value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

TTitleEditDlg::TTitleEditDlg(QWidget * owner, ModalRunner & runner) : ModalForm(owner), m_runner(runner) {
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("TitleEditDialog"));
    setWindowTitle(QStringLiteral("TitleEditDialog"));
    PageControl = named(new QTabWidget(this), "PageControl");

    // Text
    QWidget * textPage = new QWidget;
    TitleTextMemo = named(new QPlainTextEdit(textPage), "TitleTextMemo");
    TitleTextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TitleTextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TitleTextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoPop = named(new QMenu(this), "MemoPop");
    CopyItem = MemoPop->addAction(QStringLiteral("&Copy"), this, &TTitleEditDlg::CopyClick);
    CutItem = MemoPop->addAction(QStringLiteral("C&ut"), this, &TTitleEditDlg::CutClick);
    PasteItem = MemoPop->addAction(QStringLiteral("&Paste"), this, &TTitleEditDlg::PasteClick);
    TitleTextMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TitleTextMemo, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint & at) { MemoPop->popup(TitleTextMemo->mapToGlobal(at)); });
    AlignBox = named(new QGroupBox(QStringLiteral("Alignment"), textPage), "AlignBox");
    QButtonGroup * alignments = new QButtonGroup(this);
    QHBoxLayout * alignRow = new QHBoxLayout(AlignBox);
    AlignLeft = named(new QRadioButton(QStringLiteral("Left")), "AlignLeft");
    AlignCenter = named(new QRadioButton(QStringLiteral("Center")), "AlignCenter");
    AlignRight = named(new QRadioButton(QStringLiteral("Right")), "AlignRight");
    int row = 0;
    for (QRadioButton * b : { AlignLeft, AlignCenter, AlignRight }) {
        alignments->addButton(b, row++);
        alignRow->addWidget(b);
    }
    QVBoxLayout * textLayout = new QVBoxLayout(textPage);
    textLayout->addWidget(TitleTextMemo, 1);
    textLayout->addWidget(AlignBox);
    PageControl->addTab(textPage, QStringLiteral("Text"));

    // Font
    QWidget * fontPage = new QWidget;
    frm_fnt_1 = named(new TFrame_Font(fontPage), "frm_fnt_1");
    QVBoxLayout * fontLayout = new QVBoxLayout(fontPage);
    fontLayout->addWidget(frm_fnt_1);
    fontLayout->addStretch(1);
    PageControl->addTab(fontPage, QStringLiteral("Font"));

    // Frame
    QWidget * framePage = new QWidget;
    LineStyleBox = named(new QGroupBox(QStringLiteral("Line"), framePage), "LineStyleBox");
    LineWidthEdit = named(new QSpinBox(LineStyleBox), "LineWidthEdit");
    LineWidthEdit->setRange(1, 10);
    LineStyleEdit = named(new QComboBox(LineStyleBox), "LineStyleEdit");
    for (const std::string & text : penStyleRowTexts())
        LineStyleEdit->addItem(QString::fromStdString(text));
    LineStyleEdit->setItemDelegate(new PenStyleItemDelegate(LineStyleEdit));
    QGridLayout * styleGrid = new QGridLayout(LineStyleBox);
    styleGrid->addWidget(named(new QLabel(QStringLiteral("Width")), "lbl_Width"), 0, 0);
    styleGrid->addWidget(LineWidthEdit, 0, 1);
    styleGrid->addWidget(named(new QLabel(QStringLiteral("Style")), "lbl_Style"), 1, 0);
    styleGrid->addWidget(LineStyleEdit, 1, 1);
    ColorBox = named(new QGroupBox(QStringLiteral("Color"), framePage), "ColorBox");
    TitleShape = named(new TitleShapePreview(ColorBox), "TitleShape");
    CLineColorGrid = named(new SixteenColourGrid(ColorBox), "CLineColorGrid");
    CLineColorGrid->setBackgroundIndex(cellOf(clWhite));
    QHBoxLayout * colourRow = new QHBoxLayout(ColorBox);
    colourRow->addWidget(TitleShape);
    colourRow->addWidget(CLineColorGrid);
    FrameBox = named(new QGroupBox(QStringLiteral("Frame"), framePage), "FrameBox");
    FrameVisibleCheck = named(new QCheckBox(QStringLiteral("Visible"), FrameBox), "FrameVisibleCheck");
    QVBoxLayout * frameBoxLayout = new QVBoxLayout(FrameBox);
    frameBoxLayout->addWidget(FrameVisibleCheck);
    QGridLayout * frameLayout = new QGridLayout(framePage);
    frameLayout->addWidget(LineStyleBox, 0, 0);
    frameLayout->addWidget(FrameBox, 1, 0);
    frameLayout->addWidget(ColorBox, 0, 1, 2, 1);
    frameLayout->setRowStretch(2, 1);
    PageControl->addTab(framePage, QStringLiteral("Frame"));

    // Position
    QWidget * positionPage = new QWidget;
    TopTrack = makeTrack("TopTrack", TitleEditModel::TOP_TRACK_MAX, positionPage);
    TopEdit = named(new QLineEdit(positionPage), "TopEdit");
    TopEdit->setMaximumWidth(50);
    QGroupBox * positionBox = named(new QGroupBox(QStringLiteral("Position"), positionPage), "PositionBox");
    CustomPosCheck = named(new QCheckBox(QStringLiteral("Custom Position"), positionBox), "CustomPosCheck");
    QVBoxLayout * positionBoxLayout = new QVBoxLayout(positionBox);
    positionBoxLayout->addWidget(CustomPosCheck);
    QGroupBox * transparencyBox =
        named(new QGroupBox(QStringLiteral("Transparency"), positionPage), "TransparencyBox");
    TransparentCheck = named(new QCheckBox(QStringLiteral("Transparent"), transparencyBox), "TransparentCheck");
    TransparencyTrack = makeTrack("TransparencyTrack", 100, transparencyBox);
    TransparencyEdit = named(new QLineEdit(transparencyBox), "TransparencyEdit");
    TransparencyEdit->setMaximumWidth(50);
    QGridLayout * transparencyLayout = new QGridLayout(transparencyBox);
    transparencyLayout->addWidget(TransparentCheck, 0, 0, 1, 3);
    transparencyLayout->addWidget(TransparencyTrack, 1, 0);
    transparencyLayout->addWidget(TransparencyEdit, 1, 1);
    transparencyLayout->addWidget(new QLabel(QStringLiteral("%")), 1, 2);
    QGridLayout * positionLayout = new QGridLayout(positionPage);
    positionLayout->addWidget(new QLabel(QStringLiteral("Top")), 0, 0);
    positionLayout->addWidget(TopTrack, 0, 1, 1, 2);
    positionLayout->addWidget(TopEdit, 0, 3);
    positionLayout->addWidget(new QLabel(QStringLiteral("%")), 0, 4);
    positionLayout->addWidget(new QLabel(QStringLiteral("0%")), 1, 1, Qt::AlignLeft);
    positionLayout->addWidget(new QLabel(QStringLiteral("100%")), 1, 2, Qt::AlignRight);
    positionLayout->addWidget(positionBox, 2, 0, 1, 5);
    positionLayout->addWidget(transparencyBox, 3, 0, 1, 5);
    positionLayout->setRowStretch(4, 1);
    PageControl->addTab(positionPage, QStringLiteral("Position"));

    OkButton = named(new QPushButton(QStringLiteral("Ok"), this), "OkButton");
    OkButton->setDefault(true);
    CancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(420, 330);

    connect(TitleTextMemo, &QPlainTextEdit::textChanged, this, &TTitleEditDlg::MemoChange);
    connect(alignments, &QButtonGroup::idClicked, this, &TTitleEditDlg::AlignClick);
    frm_fnt_1->OnChange = [this](TFrame_Font *) { FontChange(); };
    connect(CLineColorGrid, &SixteenColourGrid::changed, this, &TTitleEditDlg::ColorGridChange);
    connect(FrameVisibleCheck, &QCheckBox::clicked, this, &TTitleEditDlg::FrameVisibleClick);
    connect(LineStyleEdit, qOverload<int>(&QComboBox::activated), this, &TTitleEditDlg::LineStyleChange);
    connect(LineWidthEdit, qOverload<int>(&QSpinBox::valueChanged), this, &TTitleEditDlg::LineWidthChange);
    connect(TopTrack, &QSlider::valueChanged, this, &TTitleEditDlg::TopTrackChange);
    connect(TopEdit, &QLineEdit::textEdited, this, &TTitleEditDlg::TopEditChange);
    connect(CustomPosCheck, &QCheckBox::clicked, this, &TTitleEditDlg::CustomPosClick);
    connect(TransparentCheck, &QCheckBox::clicked, this, &TTitleEditDlg::TransparentClick);
    connect(TransparencyTrack, &QSlider::valueChanged, this, &TTitleEditDlg::TransparencyTrackChange);
    connect(TransparencyEdit, &QLineEdit::textEdited, this, &TTitleEditDlg::TransparencyEditChange);
    connect(OkButton, &QPushButton::clicked, this, &TTitleEditDlg::OkClick);
    connect(CancelButton, &QPushButton::clicked, this, &TTitleEditDlg::CancelClick);
}

bool TTitleEditDlg::Execute(ChartTitle & title, std::function<void()> onEdit) {
    m_model.open(title);
    // every edit shows on the chart at once; Cancel shows the snapshot again
    m_model.setOnEdit(std::move(onEdit));
    ShowTitle();
    PageControl->setCurrentIndex(0);
    m_model.setChanged(false);
    const int result = m_runner.run(*this);
    if (result != mrOk && m_model.title() != nullptr)
        m_model.cancel(); // closed without a button
    m_model.setOnEdit(std::function<void()>());
    m_model.close();
    return result == mrOk && m_model.changed();
}

void TTitleEditDlg::ShowTitle() {
    ChartTitle & title = *m_model.title();
    m_filling = true;
    TitleTextMemo->setPlainText(QString::fromStdString(m_model.text()));
    frm_fnt_1->ShowFont(title.font);
    SelectFrameColor(title.frame.color);
    SelectBackColor(title.color);
    showFramePen();

    m_copied = false;
    FrameVisibleCheck->setChecked(title.frame.visible);
    EnableFrameControls(title.frame.visible);
    FrameBox->setEnabled(true);

    const int alignment = TitleEditModel::alignmentRow(title.alignment);
    (alignment == 0 ? AlignLeft : alignment == 2 ? AlignRight : AlignCenter)->setChecked(true);

    CustomPosCheck->setChecked(title.customPosition);
    TopTrack->setValue(std::min(title.top, static_cast<int>(TitleEditModel::TOP_TRACK_MAX)));
    TopEdit->setText(QString::number(title.top));
    TopTrack->setEnabled(title.customPosition);
    TopEdit->setEnabled(title.customPosition);

    TransparencyTrack->setValue(title.transparency);
    TransparencyEdit->setText(QString::number(title.transparency));
    TransparentCheck->setChecked(title.transparent);
    TransparencyTrack->setEnabled(!title.transparent);
    TransparencyEdit->setEnabled(!title.transparent);
    m_filling = false;
}

void TTitleEditDlg::SelectFrameColor(TColor colour) { CLineColorGrid->setForegroundIndex(cellOf(colour)); }

void TTitleEditDlg::SelectBackColor(TColor colour) { CLineColorGrid->setBackgroundIndex(cellOf(colour)); }

void TTitleEditDlg::showFramePen() {
    const ChartPen & pen = m_model.title()->frame;
    const bool filling = m_filling;
    m_filling = true;
    LineWidthEdit->setValue(std::max(1, pen.width));
    LineStyleEdit->setCurrentIndex(indexFromPenStyle(pen.style));
    m_filling = filling;
    updatePreview();
}

void TTitleEditDlg::updatePreview() {
    if (m_model.title() != nullptr)
        TitleShape->setLook(m_model.title()->frame, m_model.title()->color);
}

void TTitleEditDlg::EnableFrameControls(bool on) {
    LineStyleEdit->setEnabled(on);
    LineWidthEdit->setEnabled(on && LineStyleEdit->currentIndex() == indexFromPenStyle(psSolid));
    LineStyleBox->setEnabled(on);
    ColorBox->setEnabled(on);
    setGrey(LineStyleBox, !on);
    setGrey(ColorBox, !on);
    TitleShape->setVisible(on);
}

void TTitleEditDlg::MemoChange() {
    if (m_filling || m_model.title() == nullptr)
        return;
    m_model.setText(TitleTextMemo->toPlainText().toStdString());
    m_model.setChanged(true);
}

void TTitleEditDlg::AlignClick(int row) {
    m_model.setAlignmentRow(row);
    if (m_model.title() != nullptr)
        m_model.setChanged(true);
}

void TTitleEditDlg::FontChange() {
    // a size being typed is taken once it is a number
    if (m_model.title() == nullptr || !frm_fnt_1->HasValidSize())
        return;
    FontRecord font = m_model.title()->font;
    if (frm_fnt_1->ApplyTo(font))
        m_model.setFont(font);
}

void TTitleEditDlg::ColorGridChange() {
    if (m_filling || m_model.title() == nullptr)
        return;
    m_model.setColours(CLineColorGrid->foregroundColor(), CLineColorGrid->backgroundColor());
    updatePreview();
}

void TTitleEditDlg::FrameVisibleClick() {
    if (m_model.title() == nullptr)
        return;
    const bool on = FrameVisibleCheck->isChecked();
    const bool wasInitialised = m_model.frameInitialised();
    m_model.setFrameVisible(on);
    if (on && !wasInitialised) {
        m_filling = true;
        SelectFrameColor(m_model.title()->frame.color);
        m_filling = false;
        showFramePen();
    }
    EnableFrameControls(on);
    updatePreview();
}

void TTitleEditDlg::LineStyleChange() {
    if (m_filling || m_model.title() == nullptr)
        return;
    const int style = penStyleFromIndex(LineStyleEdit->currentIndex());
    m_model.setFrameStyle(style);
    m_filling = true;
    LineWidthEdit->setValue(std::max(1, m_model.title()->frame.width));
    m_filling = false;
    LineWidthEdit->setEnabled(style == psSolid);
    updatePreview();
}

void TTitleEditDlg::LineWidthChange() {
    if (m_filling || m_model.title() == nullptr)
        return;
    m_model.setFrameWidth(LineWidthEdit->value());
    updatePreview();
}

void TTitleEditDlg::CopyClick() {
    if (!TitleTextMemo->textCursor().hasSelection())
        return;
    TitleTextMemo->copy();
    m_copied = true;
}

void TTitleEditDlg::CutClick() {
    if (!TitleTextMemo->textCursor().hasSelection())
        return;
    TitleTextMemo->cut();
    m_copied = true;
    m_model.setChanged(true);
}

void TTitleEditDlg::PasteClick() {
    if (!m_copied)
        return;
    TitleTextMemo->paste();
    m_model.setChanged(true);
}

void TTitleEditDlg::TopTrackChange() {
    if (m_filling || m_model.title() == nullptr || !CustomPosCheck->isChecked())
        return;
    m_model.setTopFromTrack(TopTrack->value());
    TopEdit->setText(QString::number(m_model.title()->top));
}

void TTitleEditDlg::TopEditChange() {
    if (m_model.title() == nullptr || !CustomPosCheck->isChecked())
        return;
    int value = 0;
    if (!wholeNumber(TopEdit->text(), value)) {
        TopEdit->setText(QString::number(m_model.title()->top));
        return;
    }
    const int position = m_model.setTopTyped(value);
    m_filling = true;
    TopTrack->setValue(position);
    m_filling = false;
}

void TTitleEditDlg::CustomPosClick() {
    if (m_model.title() == nullptr)
        return;
    const bool on = CustomPosCheck->isChecked();
    m_model.setCustomPosition(on);
    TopTrack->setEnabled(on);
    TopEdit->setEnabled(on);
}

void TTitleEditDlg::TransparentClick() {
    if (m_model.title() == nullptr)
        return;
    const bool on = TransparentCheck->isChecked();
    m_model.setTransparent(on);
    TransparencyTrack->setEnabled(!on);
    TransparencyEdit->setEnabled(!on);
}

void TTitleEditDlg::TransparencyTrackChange() {
    if (m_filling || m_model.title() == nullptr)
        return;
    TransparencyEdit->setText(QString::number(TransparencyTrack->value()));
    m_model.setTransparency(TransparencyTrack->value());
}

void TTitleEditDlg::TransparencyEditChange() {
    if (m_model.title() == nullptr || TransparencyEdit->text().isEmpty())
        return;
    int value = 0;
    if (!wholeNumber(TransparencyEdit->text(), value)) {
        TransparencyEdit->setText(QString::number(m_model.title()->transparency));
        return;
    }
    m_model.setTransparency(value);
    m_filling = true;
    TransparencyTrack->setValue(m_model.title()->transparency);
    m_filling = false;
}

void TTitleEditDlg::OkClick() {
    m_model.accept();
    closeWith(mrOk);
}

void TTitleEditDlg::CancelClick() {
    m_model.cancel();
    closeWith(mrCancel);
}
