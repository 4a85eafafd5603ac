#include "post_processor/styling/TColorPaletteDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/styling/ColorGradient.h"
#include "post_processor/styling/PaletteFiles.h"

using PLATFORM::TColor;

namespace {

const int imageWidth = 344;
const int imageHeight = 345;

QSlider * factorTrack(const char * name) {
    QSlider * t = new QSlider(Qt::Horizontal);
    t->setObjectName(name);
    t->setRange(10, 50);
    t->setPageStep(10);
    t->setTickInterval(2);
    t->setTickPosition(QSlider::TicksBelow);
    t->setValue(10);
    return t;
}

QLabel * label(const char * name, const char * text) {
    QLabel * l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QString factorText(double factor) {
    return QString::number(factor, 'g', 15);
}

} // namespace

TColorPaletteDlg::TColorPaletteDlg(QWidget * owner, PLATFORM::ModalRunner & runner, PLATFORM::FileDialogs & files,
                                   PLATFORM::MessageBoxes & boxes) :
    PLATFORM::ModalForm(owner),
    Label1(label("Label1", "DoubleClick starts the Color Dialog")),
    FactorBox(new QGroupBox("Color Factors")),
    RedCaption(label("RedCaption", "Red Factor")),
    GreenCaption(label("GreenCaption", "GreenFactor")),
    BlueCaption(label("BlueCaption", "Blue Factor")),
    RedLabel(label("RedLabel", "1")),
    GreenLabel(label("GreenLabel", "1")),
    BlueLabel(label("BlueLabel", "1")),
    RedTrack(factorTrack("RedTrack")),
    GreenTrack(factorTrack("GreenTrack")),
    BlueTrack(factorTrack("BlueTrack")),
    PalettenGroupBox(new QGroupBox("Color Palette")),
    PaletteImage(new QLabel),
    StepBox(new QGroupBox),
    Label4(label("Label4", "Steps")),
    PaletteStepSpin(new QSpinBox),
    MidColorCheck(new QCheckBox),
    MidColorLabel(label("MidColorLabel", "With middle color")),
    rg_GradientModel(new QGroupBox("Model")),
    OkButton(new QPushButton("OK")),
    CancelButton(new QPushButton("Cancel")),
    SaveButton(new QPushButton("Save")),
    LoadButton(new QPushButton("Load")),
    CreateButton(new QPushButton("Create")),
    m_runner(runner),
    m_files(files),
    m_boxes(boxes)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("ColorPaletteDlg");
    setWindowTitle("Color Palette");
    FactorBox->setObjectName("FactorBox");
    PalettenGroupBox->setObjectName("PalettenGroupBox");
    PaletteImage->setObjectName("PaletteImage");
    PaletteImage->setFixedSize(imageWidth, imageHeight);
    PaletteImage->installEventFilter(this);
    StepBox->setObjectName("StepBox");
    PaletteStepSpin->setObjectName("PaletteStepSpin");
    PaletteStepSpin->setRange(2, 10000);
    PaletteStepSpin->setValue(2);
    MidColorCheck->setObjectName("MidColorCheck");
    rg_GradientModel->setObjectName("rg_GradientModel");
    OkButton->setObjectName("OkButton");
    CancelButton->setObjectName("CancelButton");
    SaveButton->setObjectName("SaveButton");
    LoadButton->setObjectName("LoadButton");
    CreateButton->setObjectName("CreateButton");
    CreateButton->setDefault(true);

    QGridLayout * factors = new QGridLayout(FactorBox);
    factors->addWidget(RedCaption, 0, 0);
    factors->addWidget(RedTrack, 0, 1);
    factors->addWidget(RedLabel, 0, 2);
    factors->addWidget(GreenCaption, 1, 0);
    factors->addWidget(GreenTrack, 1, 1);
    factors->addWidget(GreenLabel, 1, 2);
    factors->addWidget(BlueCaption, 2, 0);
    factors->addWidget(BlueTrack, 2, 1);
    factors->addWidget(BlueLabel, 2, 2);
    QVBoxLayout * image = new QVBoxLayout(PalettenGroupBox);
    image->addWidget(PaletteImage);
    QVBoxLayout * models = new QVBoxLayout(rg_GradientModel);
    const char * modelNames[4] = {"Factor", "HLS", "H wo. LS", "RGB"};
    for (int i = 0; i < 4; ++i) {
        modelButtons[i] = new QRadioButton(modelNames[i]);
        modelButtons[i]->setObjectName(QString("rg_GradientModel_%1").arg(i));
        models->addWidget(modelButtons[i]);
        connect(modelButtons[i], &QRadioButton::clicked, this, [this, i]() { rg_GradientModelClick(i); });
    }
    QGridLayout * steps = new QGridLayout(StepBox);
    steps->addWidget(Label4, 0, 0);
    steps->addWidget(PaletteStepSpin, 0, 1);
    steps->addWidget(MidColorCheck, 1, 0, Qt::AlignRight);
    steps->addWidget(MidColorLabel, 1, 1);
    steps->addWidget(rg_GradientModel, 2, 0, 1, 2);
    steps->addWidget(CreateButton, 3, 0, 1, 2);

    connect(RedTrack, &QSlider::valueChanged, this, &TColorPaletteDlg::RedTrackChange);
    connect(GreenTrack, &QSlider::valueChanged, this, &TColorPaletteDlg::GreenTrackChange);
    connect(BlueTrack, &QSlider::valueChanged, this, &TColorPaletteDlg::BlueTrackChange);
    connect(PaletteStepSpin, qOverload<int>(&QSpinBox::valueChanged), this, &TColorPaletteDlg::PaletteStepSpinChange);
    connect(MidColorCheck, &QCheckBox::clicked, this, &TColorPaletteDlg::MidColorCheckClick);
    connect(CreateButton, &QPushButton::clicked, this, &TColorPaletteDlg::CreateButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TColorPaletteDlg::SaveButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &TColorPaletteDlg::LoadButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &TColorPaletteDlg::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TColorPaletteDlg::CancelButtonClick);

    chooseColor = desktopColorChoice(this);

    QVBoxLayout * right = new QVBoxLayout;
    right->addWidget(FactorBox);
    right->addWidget(StepBox);
    right->addStretch(1);
    QHBoxLayout * top = new QHBoxLayout;
    QVBoxLayout * left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(PalettenGroupBox);
    top->addLayout(left);
    top->addLayout(right, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(LoadButton);
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(729, 524);
}

bool TColorPaletteDlg::Execute(PLATFORM::ChartModel * chart, PLATFORM::PaletteSeries * series, double minimum,
                               double maximum) {
    m_chart = chart;
    m_filling = true;
    EnableFactorControls(false);
    MidColorCheck->setChecked(false);
    m_midColor = false;
    modelButtons[ColorPaletteEditor::HLS]->setChecked(true);
    m_editor.begin(*series, minimum, maximum);
    RedTrack->setValue(10);
    GreenTrack->setValue(10);
    BlueTrack->setValue(10);
    for (QLabel * l : {RedLabel, GreenLabel, BlueLabel})
        l->setText("1");
    DrawPalette();
    PaletteStepSpin->setValue(series->paletteSteps);
    m_filling = false;
    m_paletteFile = ZBL::Path("Default");
    m_runner.run(*this);
    return m_editor.changed();
}

void TColorPaletteDlg::DrawPalette() {
    QPixmap pixmap(imageWidth, imageHeight);
    pixmap.fill(palette().color(QPalette::Window));
    PLATFORM::PaletteSeries * series = m_editor.series();
    const int steps = series != nullptr ? static_cast<int>(series->palette.size()) : 0;
    m_cellSize = ColorPaletteEditor::cellSize(imageWidth, imageHeight, steps);
    const int s = m_cellSize, columns = imageWidth / s, rows = imageHeight / s;
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    QFont font = p.font();
    font.setPointSize(6);
    p.setFont(font);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const int index = c * rows + r;
            if (index >= steps)
                continue;
            const PaletteEntry & e = series->palette[static_cast<std::size_t>(index)];
            const QRect cell(c * s, r * s, s - 1, s - 1);
            p.setBrush(PLATFORM::toQColor(e.color));
            p.drawRect(cell);
            if (s == 40) {
                p.save();
                p.setClipRect(cell);
                p.setPen(PLATFORM::toQColor(contrastTextColor(e.color)));
                p.drawText(QPoint(cell.left() + 2, cell.top() + 17 + p.fontMetrics().ascent()),
                           QString::number(e.upToValue, 'g', 4));
                p.restore();
            }
        }
    p.end();
    PaletteImage->setPixmap(pixmap);
}

void TColorPaletteDlg::EnableFactorControls(bool on) {
    FactorBox->setEnabled(on);
    for (QSlider * t : {RedTrack, GreenTrack, BlueTrack})
        t->setEnabled(on);
    CreateButton->setEnabled(!on);
}

void TColorPaletteDlg::RedTrackChange() { trackChange(0, RedTrack, RedLabel); }
void TColorPaletteDlg::GreenTrackChange() { trackChange(1, GreenTrack, GreenLabel); }
void TColorPaletteDlg::BlueTrackChange() { trackChange(2, BlueTrack, BlueLabel); }

void TColorPaletteDlg::trackChange(int channel, QSlider * track, QLabel * valueLabel) {
    if (m_filling || m_editor.series() == nullptr)
        return;
    const double factor = track->value() * 0.1;
    m_editor.setFactor(channel, factor);
    valueLabel->setText(factorText(factor));
    DrawPalette();
    repaintSeries();
}

void TColorPaletteDlg::PaletteStepSpinChange() {
    if (m_filling)
        return;
    if (m_editor.setSteps(PaletteStepSpin->value())) {
        DrawPalette();
        repaintSeries();
    }
}

void TColorPaletteDlg::PaletteImageDblClick(const QPoint & at) {
    PLATFORM::PaletteSeries * series = m_editor.series();
    if (series == nullptr)
        return;
    const int index = ColorPaletteEditor::cellAt(at.x(), at.y(), m_cellSize, imageWidth, imageHeight,
                                                 static_cast<int>(series->palette.size()));
    if (index < 0)
        return;
    const TColor old = series->palette[static_cast<std::size_t>(index)].color;
    TColor color = old;
    if (!chooseColor(color) || color == old)
        return;
    m_editor.setColor(index, color);
    DrawPalette();
}

void TColorPaletteDlg::rg_GradientModelClick(int index) {
    m_editor.setModel(index);
    const bool factorMode = index == ColorPaletteEditor::Factor;
    EnableFactorControls(factorMode);
    MidColorCheck->setEnabled(index == ColorPaletteEditor::RGB);
    MidColorLabel->setEnabled(index == ColorPaletteEditor::RGB);
    if (factorMode) {
        m_filling = true;
        RedTrack->setValue(static_cast<int>(m_editor.factor(0) * 10));
        GreenTrack->setValue(static_cast<int>(m_editor.factor(1) * 10));
        BlueTrack->setValue(static_cast<int>(m_editor.factor(2) * 10));
        RedLabel->setText(factorText(m_editor.factor(0)));
        GreenLabel->setText(factorText(m_editor.factor(1)));
        BlueLabel->setText(factorText(m_editor.factor(2)));
        m_filling = false;
    }
}

void TColorPaletteDlg::MidColorCheckClick() {
    m_midColor = MidColorCheck->isChecked();
}

void TColorPaletteDlg::CreateButtonClick() {
    if (m_editor.series() == nullptr)
        return;
    m_editor.createGradient();
    DrawPalette();
    repaintSeries();
}

ZBL::Path TColorPaletteDlg::startFolder() const {
    return paletteStartFolder();
}

void TColorPaletteDlg::SaveButtonClick() {
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "pal";
    ZBL::Path proposed = m_paletteFile.withoutExtension();
    proposed.addExtension("pal");
    options.fileName = proposed.str();
    options.filter = PaletteFileFilter;
    const ZBL::Path folder = startFolder();
    if (!folder.str().empty() && !folder.exists())
        folder.makePath();
    options.initialDir = folder.str();
    const PLATFORM::FileDialogResult answer = m_files.saveFile(options);
    if (!answer.accepted || answer.file().empty())
        return;
    const ZBL::Path path(answer.file());
    m_paletteFile = path;
    if (!m_editor.save(path)) {
        m_boxes.messageDlg("Cannot save file !", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    setWindowTitle(PLATFORM::qtText(path.str()));
    rememberPaletteFolder(path);
    m_paletteFile = path.filename().withoutExtension();
}

void TColorPaletteDlg::LoadButtonClick() {
    const std::string file = askPaletteFileToOpen(m_files, m_paletteFile.str());
    if (file.empty())
        return;
    const ZBL::Path path(file);
    if (!m_editor.load(path)) {
        // path and caption stay those of the palette shown
        m_boxes.messageDlg("Cannot load file !", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    m_filling = true;
    PaletteStepSpin->setValue(m_editor.series()->paletteSteps);
    m_filling = false;
    DrawPalette();
    repaintSeries();
    rememberPaletteFolder(path);
    m_paletteFile = path.filename().withoutExtension();
    setWindowTitle(PLATFORM::qtText(m_paletteFile.str()));
}

void TColorPaletteDlg::OkButtonClick() {
    closeWith(PLATFORM::mrOk);
}

void TColorPaletteDlg::CancelButtonClick() {
    m_editor.cancel();
    m_filling = true;
    PaletteStepSpin->setValue(m_editor.openingSteps());
    m_filling = false;
    DrawPalette();
    repaintSeries();
    closeWith(PLATFORM::mrCancel);
}

void TColorPaletteDlg::repaintSeries() {
    if (m_chart != nullptr)
        m_chart->changed();
}

bool TColorPaletteDlg::eventFilter(QObject * watched, QEvent * event) {
    if (watched == PaletteImage && event->type() == QEvent::MouseButtonDblClick) {
        PaletteImageDblClick(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }
    return PLATFORM::ModalForm::eventFilter(watched, event);
}

void TColorPaletteDlg::keyPressEvent(QKeyEvent * event) {
    // Escape presses Cancel; closing by the window frame keeps the edits
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButtonClick();
        return;
    }
    PLATFORM::ModalForm::keyPressEvent(event);
}
