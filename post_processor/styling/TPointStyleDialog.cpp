#include "post_processor/styling/TPointStyleDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QPainterSurface.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/LineStyleFrameBase.h"
#include "post_processor/styling/PenStyleItemDelegate.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"

using namespace PLATFORM;

TPointStyleDialog::TPointStyleDialog(QWidget * owner, ModalRunner & runner) :
    ModalForm(owner),
    SampleImage(new QLabel(this)),
    LineGroup(new QGroupBox(QStringLiteral("Line"), this)),
    PointLineWidthSpin(new KnownTextSpinBox(LineGroup)),
    PointLineStyleEdit(new QComboBox(LineGroup)),
    PointLineVisibleCheck(new QCheckBox(QStringLiteral("Visible"), LineGroup)),
    StyleGroup(new QGroupBox(QStringLiteral("Style"), this)),
    PointListImage(new QLabel(StyleGroup)),
    SizeGroup(new QGroupBox(QStringLiteral("Size"), this)),
    horSizeSpin(new KnownTextSpinBox(SizeGroup)),
    vertSizeSpin(new KnownTextSpinBox(SizeGroup)),
    VisibleBox(new QGroupBox(QStringLiteral("Visibility"), this)),
    VisibleButtons{ new QRadioButton(QStringLiteral("Line"), VisibleBox),
                    new QRadioButton(QStringLiteral("Point"), VisibleBox),
                    new QRadioButton(QStringLiteral("Line and Point"), VisibleBox) },
    frm_dlclrslctn_1(new TFrame_DualColorSelection(this)),
    OkBtn(new QPushButton(QStringLiteral("OK"), this)),
    CancelBtn(new QPushButton(QStringLiteral("Cancel"), this)),
    m_runner(runner)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("PointStyleDialog"));
    setWindowTitle(QStringLiteral("Point Style Dialog"));
    SampleImage->setObjectName(QStringLiteral("SampleImage"));
    SampleImage->setFixedSize(SAMPLE_WIDTH, SAMPLE_HEIGHT);

    LineGroup->setObjectName(QStringLiteral("LineGroup"));
    PointLineWidthSpin->setObjectName(QStringLiteral("PointLineWidthSpin"));
    PointLineWidthSpin->setRange(0, 10);
    PointLineStyleEdit->setObjectName(QStringLiteral("PointLineStyleEdit"));
    for (const std::string & text : penStyleRowTexts())
        PointLineStyleEdit->addItem(QString::fromStdString(text));
    PointLineStyleEdit->setItemDelegate(new PenStyleItemDelegate(PointLineStyleEdit));
    PointLineVisibleCheck->setObjectName(QStringLiteral("PointLineVisibleCheck"));
    QGridLayout * line = new QGridLayout(LineGroup);
    line->addWidget(new QLabel(QStringLiteral("Width"), LineGroup), 0, 0);
    line->addWidget(PointLineWidthSpin, 0, 1);
    line->addWidget(new QLabel(QStringLiteral("Style"), LineGroup), 1, 0);
    line->addWidget(PointLineStyleEdit, 1, 1);
    line->addWidget(PointLineVisibleCheck, 2, 0, 1, 2);

    StyleGroup->setObjectName(QStringLiteral("StyleGroup"));
    PointListImage->setObjectName(QStringLiteral("PointListImage"));
    PointListImage->setFixedSize(LIST_SIZE, LIST_SIZE);
    PointListImage->installEventFilter(this);
    QVBoxLayout * style = new QVBoxLayout(StyleGroup);
    style->addWidget(PointListImage);

    SizeGroup->setObjectName(QStringLiteral("SizeGroup"));
    horSizeSpin->setObjectName(QStringLiteral("horSizeSpin"));
    vertSizeSpin->setObjectName(QStringLiteral("vertSizeSpin"));
    QGridLayout * size = new QGridLayout(SizeGroup);
    size->addWidget(new QLabel(QStringLiteral("Horizontal"), SizeGroup), 0, 0);
    size->addWidget(horSizeSpin, 0, 1);
    size->addWidget(new QLabel(QStringLiteral("Vertical"), SizeGroup), 1, 0);
    size->addWidget(vertSizeSpin, 1, 1);
    for (KnownTextSpinBox * spin : { horSizeSpin, vertSizeSpin }) {
        spin->setRange(0, PointStyleSettings::MAX_SIZE);
        connect(spin, &QSpinBox::valueChanged, this, [this] { SizeSpinChange(); });
    }

    VisibleBox->setObjectName(QStringLiteral("VisibleBox"));
    QButtonGroup * visibility = new QButtonGroup(VisibleBox);
    QVBoxLayout * visible = new QVBoxLayout(VisibleBox);
    for (int i = 0; i < 3; ++i) {
        VisibleButtons[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("VisibleBox_%1").arg(i));
        visibility->addButton(VisibleButtons[static_cast<std::size_t>(i)], i);
        visible->addWidget(VisibleButtons[static_cast<std::size_t>(i)]);
    }
    connect(visibility, &QButtonGroup::idClicked, this, &TPointStyleDialog::VisibleBoxClick);

    frm_dlclrslctn_1->setObjectName(QStringLiteral("frm_dlclrslctn_1"));
    frm_dlclrslctn_1->OnChange = [this](TFrame_DualColorSelection *) { ColorFrameChange(); };

    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OkBtn, &QPushButton::clicked, this, [this] { closeWith(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        m_settings.cancel();
        closeWith(mrCancel);
    });

    connect(PointLineWidthSpin, &QSpinBox::textChanged, this, [this] { PointLineWidthSpinChange(); });
    connect(PointLineStyleEdit, qOverload<int>(&QComboBox::activated), this,
            [this] { PointLineStyleEditChange(); });
    connect(PointLineVisibleCheck, &QCheckBox::clicked, this, &TPointStyleDialog::PointLineVisibleCheckClick);

    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(SampleImage, 0, 0, Qt::AlignCenter);
    layout->addWidget(LineGroup, 1, 0);
    layout->addWidget(VisibleBox, 2, 0);
    layout->addWidget(StyleGroup, 0, 1, 2, 1);
    layout->addWidget(SizeGroup, 2, 1);
    layout->addWidget(frm_dlclrslctn_1, 0, 2, 2, 1, Qt::AlignTop);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 3, 0, 1, 3);
}

TPointStyleDialog::~TPointStyleDialog() = default;

bool TPointStyleDialog::Execute(LineSeries & series, const std::string & caption) {
    if (!caption.empty())
        setWindowTitle(QString::fromStdString(caption));
    ReadSeries(series);
    if (m_runner.run(*this) != mrOk)
        return false;
    m_settings.applyToSeries(series);
    series.repaintChart();
    return m_settings.changed();
}

void TPointStyleDialog::ReadSeries(const LineSeries & series) {
    m_settings.readSeries(series);
    frm_dlclrslctn_1->SetColors("Fill", "Line", "F/L", m_settings.fillColor(), m_settings.lineColor());
    showSettings();
}

void TPointStyleDialog::showSettings() {
    m_filling = true;
    PointLineWidthSpin->setMinimum(m_settings.minimumWidth());
    PointLineWidthSpin->setValueFromCode(m_settings.widthEditValue());
    PointLineWidthSpin->setEnabled(m_settings.widthEnabled());
    PointLineStyleEdit->setCurrentIndex(m_settings.styleRow());
    PointLineStyleEdit->setEnabled(m_settings.styleEnabled());
    PointLineVisibleCheck->setChecked(m_settings.outlineVisible());
    horSizeSpin->setValueFromCode(m_settings.horizontalSize());
    vertSizeSpin->setValueFromCode(m_settings.verticalSize());
    VisibleButtons[static_cast<std::size_t>(m_settings.visibility())]->setChecked(true);
    m_filling = false;
}

void TPointStyleDialog::formShow() {
    ModalForm::formShow();
    DrawPointerList();
    DrawSample();
    m_settings.clearChanged();
}

void TPointStyleDialog::PointLineStyleEditChange() {
    if (m_filling)
        return;
    m_settings.outlineStyleChosen(PointLineStyleEdit->currentIndex());
    showSettings();
    DrawPointerList();
    DrawSample();
}

void TPointStyleDialog::PointLineWidthSpinChange() {
    if (m_filling)
        return;
    m_settings.outlineWidthChanged(PointLineWidthSpin->textTypedByUser(),
                                   PointLineWidthSpin->typedText().toStdString(), PointLineWidthSpin->value());
    m_filling = true;
    LineStyleFrameBase::showEditedWidth(PointLineWidthSpin, PointLineStyleEdit, m_settings.widthEditValue(),
                                        m_settings.widthEnabled(), m_settings.styleRow());
    m_filling = false;
    DrawPointerList();
    DrawSample();
}

void TPointStyleDialog::PointLineVisibleCheckClick() {
    if (m_filling)
        return;
    m_settings.outlineVisibleChecked(PointLineVisibleCheck->isChecked());
    showSettings();
    DrawPointerList();
    DrawSample();
}

void TPointStyleDialog::VisibleBoxClick(int visibility) {
    if (m_filling)
        return;
    m_settings.visibilityChosen(visibility);
    showSettings();
    DrawSample();
}

void TPointStyleDialog::SizeSpinChange() {
    if (m_filling)
        return;
    m_settings.horizontalSizeChanged(horSizeSpin->value());
    m_settings.verticalSizeChanged(vertSizeSpin->value());
    DrawSample();
}

void TPointStyleDialog::ColorFrameChange() {
    m_settings.colorsChosen(frm_dlclrslctn_1->FirstColor(), frm_dlclrslctn_1->SecondColor());
    DrawPointerList();
    DrawSample();
}

void TPointStyleDialog::PointListImageMouseUp(int x, int y) {
    const int symbol = PointStyleSettings::symbolAt(PointListImage->width(), PointListImage->height(), x, y);
    if (symbol < 0)
        return;
    m_settings.symbolChosen(symbol);
    DrawSample();
}

bool TPointStyleDialog::eventFilter(QObject * watched, QEvent * event) {
    if (watched == PointListImage && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        PointListImageMouseUp(at.x(), at.y());
    }
    return ModalForm::eventFilter(watched, event);
}

void TPointStyleDialog::DrawPointerList() {
    QImage picture(LIST_SIZE, LIST_SIZE, QImage::Format_RGB32);
    {
        QPainterSurface surface(picture);
        m_settings.drawPointerList(surface, LIST_SIZE);
    }
    PointListImage->setPixmap(QPixmap::fromImage(picture));
}

void TPointStyleDialog::DrawSample() {
    QImage picture(SAMPLE_WIDTH, SAMPLE_HEIGHT, QImage::Format_RGB32);
    {
        QPainterSurface surface(picture);
        m_settings.drawSample(surface, SAMPLE_WIDTH, SAMPLE_HEIGHT);
    }
    SampleImage->setPixmap(QPixmap::fromImage(picture));
}
