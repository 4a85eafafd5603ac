#include "post_processor/styling/TAxisStyleDialog.h"

#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/UnitList.h"
#include "platform/NumberText.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/styling/AxisPreviewGeometry.h"
#include "post_processor/styling/DateTimeSteps.h"
#include "post_processor/styling/NumberFormatControls.h"
#include "post_processor/styling/TFrame_Font.h"
#include "post_processor/styling/TFrame_TChartPen.h"
#include "post_processor/styling/TLineTextDialog.h"

using PLATFORM::qtText;

namespace {

template <class W>
W * named(W * widget, const char * name) {
    widget->setObjectName(name);
    return widget;
}

QString general(double value, int digits) {
    return qtText(PLATFORM::FloatToStrF(value, PLATFORM::ffGeneral, digits, 0));
}

bool parseNumber(const QString & text, double & value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// Date-times are days since 30 December 1899.
QDateTime dateTimeOfDays(double days) {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
}

double daysOfDateTime(const QDateTime & t) {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(t) / 86400000.0;
}

QGroupBox * angleBox(QWidget * parent, const char * name, const char * caption, QButtonGroup *& group) {
    QGroupBox * box = named(new QGroupBox(caption, parent), name);
    group = new QButtonGroup(box);
    QVBoxLayout * layout = new QVBoxLayout(box);
    const char * const texts[5] = { "0", "90", "180", "270", "360" };
    for (int i = 0; i < 5; ++i) {
        QRadioButton * b = new QRadioButton(texts[i], box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return box;
}

int angleIndex(int degrees) {
    switch (degrees) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    case 360: return 4;
    default: return 0;
    }
}

QSpinBox * spin(QWidget * parent, const char * name, int lo, int hi) {
    QSpinBox * s = named(new QSpinBox(parent), name);
    s->setRange(lo, hi);
    return s;
}

} // namespace

TAxisStyleDialog::TAxisStyleDialog(QWidget * owner, CAxisInformation & record, PLATFORM::ModalRunner & runner,
                                   const DateTimeLocale & locale, const std::vector<std::string> & fontNames) :
    PLATFORM::ModalForm(owner),
    m_runner(runner),
    m_session(record, PLATFORM::GuiServices::messageBoxes())
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    try {
        m_letters = DateTimeLocale::ReadLetters(locale);
    } catch (const DateTimeLocale::LocalesReadError & e) {
        PLATFORM::GuiServices::messageBoxes().error("Error", e.what());
        throw;
    }
    setObjectName("AxisStyleDialog");
    pgc_Main = named(new QTabWidget(this), "pgc_Main");
    pgc_Main->addTab(buildScaleTab(), "Scale");
    pgc_Main->addTab(buildTitleTab(fontNames), "Title");
    pgc_Main->addTab(buildGridTab(), "Grid Style");
    pgc_Main->addTab(buildAxisLinesTab(), "Axis Lines");
    pgc_Main->addTab(buildLabelsTab(fontNames), "Labels");
    m_valueTab = pgc_Main->addTab(buildValueFormatTab(), "Value Label Format");
    m_dateTimeTab = pgc_Main->addTab(buildDateTimeTab(), "DateTime Label Format");

    OKButton = named(new QPushButton("OK", this), "OKButton");
    CancelButton = named(new QPushButton("Cancel", this), "CancelButton");
    // Enter in an edit commits the field; the dialog stays open
    for (QPushButton * b : { OKButton, CancelButton }) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(OKButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(pgc_Main);
    layout->addLayout(buttons);

    // the six pens of the axis, edited in place
    PLATFORM::ChartAxis & axis = m_session.Axis();
    const struct {
        const char * name;
        PLATFORM::ChartPen * pen;
        TFrame_TChartPen * frame;
        bool preview;
    } pens[6] = {
        { "MajorGrid", &axis.gridPen, frm_tchrtpn_MajorGrid, false },
        { "MinorGrid", &axis.minorGridPen, frm_tchrtpn_MinorGrid, false },
        { "AxisLine", &axis.axisPen, frm_tchrtpn_AxisLine, true },
        { "MinorTicks", &axis.minorTicksPen, frm_tchrtpn_MinorTicks, true },
        { "MajorTicks", &axis.ticksPen, frm_tchrtpn_MajorTicks, true },
        { "InnerTicks", &axis.ticksInnerPen, frm_tchrtpn_InnerTicks, true },
    };
    for (const auto & p : pens) {
        m_penDocuments.emplace_back(new ChartPenDocument(p.name, p.pen));
        ChartPenDocument * document = m_penDocuments.back().get();
        document->AttachView(p.frame);
        p.frame->SetDocument(document);
        const bool preview = p.preview;
        p.frame->OnChange = [this, preview](TFrame_TChartPen *) {
            m_session.MarkChanged();
            if (m_session.Record().GetChart() != nullptr)
                m_session.Record().GetChart()->changed();
            if (preview)
                drawAxisPreview();
        };
    }

    fillUnits();
    GlobMaxMinCheck->setChecked(record.globalMaxMinAvailable);
    GlobMaxMinCheck->setEnabled(record.globalMaxMinAvailable);
    AutoMinorCountCheck->setChecked(record.autoMinorCount);
    setWindowTitle(qtText(AxisStyleSession::Caption(record.axisKind)));
    spedt_OuterTicks->setValue(m_session.OuterTickLength());
    spedt_InnerTicks->setValue(m_session.InnerTickLength());
    spedt_MinorTicks->setValue(m_session.MinorTickLength());
    m_session.OnRefresh = [this]() { UpdateView(); };
    m_ready = true;
}

TAxisStyleDialog::~TAxisStyleDialog() {
    m_session.OnRefresh = nullptr;
}

QWidget * TAxisStyleDialog::buildScaleTab() {
    QWidget * page = new QWidget;
    QGridLayout * grid = new QGridLayout(page);
    MaxEdit = named(new QLineEdit(page), "MaxEdit");
    MinEdit = named(new QLineEdit(page), "MinEdit");
    IncrementEdit = named(new QLineEdit(page), "IncrementEdit");
    MaxAutoCheck = named(new QCheckBox("Auto", page), "MaxAutoCheck");
    MinAutoCheck = named(new QCheckBox("Auto", page), "MinAutoCheck");
    MinorSpin = spin(page, "MinorSpin", 0, 100);
    AutoMinorCountCheck = named(new QCheckBox("Auto minor count", page), "AutoMinorCountCheck");
    LogCheck = named(new QCheckBox("Logarithmic", page), "LogCheck");
    InvertCheck = named(new QCheckBox("Inverted", page), "InvertCheck");
    chk_DateTime = named(new QCheckBox("Date/Time", page), "chk_DateTime");
    chk_SqrtTime = named(new QCheckBox("Square root of time", page), "chk_SqrtTime");
    GlobMaxMinCheck = named(new QCheckBox("Global Max/Min", page), "GlobMaxMinCheck");
    DateTimeListBox = named(new QListWidget(page), "DateTimeListBox");
    for (int i = 0; i < DateTimeSteps::Count; ++i)
        DateTimeListBox->addItem(qtText(DateTimeSteps::Name(i)));
    grp_UnitChange = named(new QGroupBox("Unit change", page), "grp_UnitChange");
    lbl_Unit = named(new QLabel("Unit", grp_UnitChange), "lbl_Unit");
    UnitComboList = named(new QComboBox(grp_UnitChange), "UnitComboList");
    QHBoxLayout * unitRow = new QHBoxLayout(grp_UnitChange);
    unitRow->addWidget(lbl_Unit);
    unitRow->addWidget(UnitComboList, 1);

    grid->addWidget(new QLabel("Maximum", page), 0, 0);
    grid->addWidget(MaxEdit, 0, 1);
    grid->addWidget(MaxAutoCheck, 0, 2);
    grid->addWidget(new QLabel("Minimum", page), 1, 0);
    grid->addWidget(MinEdit, 1, 1);
    grid->addWidget(MinAutoCheck, 1, 2);
    grid->addWidget(new QLabel("Increment", page), 2, 0);
    grid->addWidget(IncrementEdit, 2, 1);
    grid->addWidget(new QLabel("Minor ticks", page), 3, 0);
    grid->addWidget(MinorSpin, 3, 1);
    grid->addWidget(AutoMinorCountCheck, 3, 2);
    grid->addWidget(LogCheck, 4, 0);
    grid->addWidget(InvertCheck, 4, 1);
    grid->addWidget(chk_DateTime, 5, 0);
    grid->addWidget(chk_SqrtTime, 5, 1);
    grid->addWidget(GlobMaxMinCheck, 6, 0, 1, 2);
    grid->addWidget(grp_UnitChange, 7, 0, 1, 3);
    grid->addWidget(new QLabel("Date/time step", page), 0, 3);
    grid->addWidget(DateTimeListBox, 1, 3, 7, 1);
    grid->setRowStretch(8, 1);

    connect(MaxEdit, &QLineEdit::editingFinished, this, [this]() { limitEdited(MaxEdit, 0); });
    connect(MinEdit, &QLineEdit::editingFinished, this, [this]() { limitEdited(MinEdit, 1); });
    connect(IncrementEdit, &QLineEdit::editingFinished, this, [this]() { limitEdited(IncrementEdit, 2); });
    connect(MaxAutoCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            m_session.SetAutoMaximum(on);
    });
    connect(MinAutoCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            m_session.SetAutoMinimum(on);
    });
    connect(MinorSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int n) {
        if (m_ready && !m_filling)
            m_session.SetMinorTickCount(n);
    });
    // the record follows the minor count of a date-time step from now on
    connect(AutoMinorCountCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            m_session.SetAutoMinorCount(on);
    });
    connect(LogCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready && !m_session.SetLogarithmic(on))
            UpdateView();
    });
    connect(InvertCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            m_session.SetInverted(on);
    });
    connect(chk_DateTime, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready && !m_session.SetDateTime(on))
            UpdateView();
    });
    connect(chk_SqrtTime, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            m_session.SetSqrtTime(on);
    });
    connect(GlobMaxMinCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ready)
            m_session.UseGlobalMaxMin(on);
    });
    connect(DateTimeListBox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_ready && !m_filling && row >= 0)
            m_session.SetDateTimeStep(DateTimeSteps::IndexOfName(DateTimeListBox->item(row)->text().toStdString()));
    });
    connect(UnitComboList, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (!m_ready)
            return;
        try {
            if (!m_session.SetUnit(ZBL::Unit(UnitComboList->currentText().toStdString())))
                UpdateView();
        } catch (const std::exception &) {
            UpdateView();
        }
    });
    return page;
}

QWidget * TAxisStyleDialog::buildTitleTab(const std::vector<std::string> & fontNames) {
    QWidget * page = new QWidget;
    QGridLayout * grid = new QGridLayout(page);
    edt_Title = named(new QLineEdit(page), "edt_Title");
    rg_TitleAngle = angleBox(page, "rg_TitleAngle", "Angle", m_titleAngles);
    frm_fnt_Title = named(fontNames.empty() ? new TFrame_Font(page) : new TFrame_Font(fontNames, page),
                          "frm_fnt_Title");
    TitleSizeSpin = spin(page, "TitleSizeSpin", 0, 500);
    grid->addWidget(new QLabel("Title", page), 0, 0);
    grid->addWidget(edt_Title, 0, 1, 1, 2);
    grid->addWidget(frm_fnt_Title, 1, 0, 1, 2);
    grid->addWidget(rg_TitleAngle, 1, 2);
    grid->addWidget(new QLabel("Title size", page), 2, 0);
    grid->addWidget(TitleSizeSpin, 2, 1);
    grid->setRowStretch(3, 1);
    connect(edt_Title, &QLineEdit::textEdited, this, [this](const QString & text) {
        if (m_ready)
            m_session.SetTitle(text.toStdString());
    });
    connect(m_titleAngles, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_ready)
            m_session.SetTitleAngleIndex(id);
    });
    connect(TitleSizeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int n) {
        if (m_ready && !m_filling)
            m_session.SetTitleSize(n);
    });
    return page;
}

QWidget * TAxisStyleDialog::buildGridTab() {
    QWidget * page = new QWidget;
    QHBoxLayout * row = new QHBoxLayout(page);
    QGroupBox * major = new QGroupBox("Major Grid", page);
    QGroupBox * minor = new QGroupBox("Minor Grid", page);
    frm_tchrtpn_MajorGrid = named(new TFrame_TChartPen(major), "frm_tchrtpn_MajorGrid");
    frm_tchrtpn_MinorGrid = named(new TFrame_TChartPen(minor), "frm_tchrtpn_MinorGrid");
    (new QVBoxLayout(major))->addWidget(frm_tchrtpn_MajorGrid);
    (new QVBoxLayout(minor))->addWidget(frm_tchrtpn_MinorGrid);
    row->addWidget(major);
    row->addWidget(minor);
    return page;
}

QWidget * TAxisStyleDialog::buildAxisLinesTab() {
    QWidget * page = new QWidget;
    QGridLayout * grid = new QGridLayout(page);
    pgc_AxisLines = named(new QTabWidget(page), "pgc_AxisLines");
    frm_tchrtpn_AxisLine = named(new TFrame_TChartPen, "frm_tchrtpn_AxisLine");
    frm_tchrtpn_MajorTicks = named(new TFrame_TChartPen, "frm_tchrtpn_MajorTicks");
    frm_tchrtpn_InnerTicks = named(new TFrame_TChartPen, "frm_tchrtpn_InnerTicks");
    frm_tchrtpn_MinorTicks = named(new TFrame_TChartPen, "frm_tchrtpn_MinorTicks");
    pgc_AxisLines->addTab(frm_tchrtpn_AxisLine, "Axis Line");
    pgc_AxisLines->addTab(frm_tchrtpn_MajorTicks, "Major Ticks");
    pgc_AxisLines->addTab(frm_tchrtpn_InnerTicks, "Inner Ticks");
    pgc_AxisLines->addTab(frm_tchrtpn_MinorTicks, "Minor Ticks");
    pgc_AxisLines->setCurrentIndex(0);
    spedt_OuterTicks = spin(page, "spedt_OuterTicks", 0, 10);
    spedt_InnerTicks = spin(page, "spedt_InnerTicks", 0, 10);
    spedt_MinorTicks = spin(page, "spedt_MinorTicks", 0, 10);
    img_AxisLines = named(new QLabel(page), "img_AxisLines");
    img_AxisLines->setFixedSize(320, 60);
    img_AxisLines->setFrameShape(QFrame::Box);
    QGroupBox * lengths = new QGroupBox("Tick length", page);
    QGridLayout * lg = new QGridLayout(lengths);
    lg->addWidget(new QLabel("Outer", lengths), 0, 0);
    lg->addWidget(spedt_OuterTicks, 0, 1);
    lg->addWidget(new QLabel("Inner", lengths), 1, 0);
    lg->addWidget(spedt_InnerTicks, 1, 1);
    lg->addWidget(new QLabel("Minor", lengths), 2, 0);
    lg->addWidget(spedt_MinorTicks, 2, 1);
    grid->addWidget(pgc_AxisLines, 0, 0, 2, 1);
    grid->addWidget(lengths, 0, 1);
    grid->addWidget(img_AxisLines, 2, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowStretch(1, 1);
    for (QSpinBox * s : { spedt_OuterTicks, spedt_InnerTicks, spedt_MinorTicks })
        connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int) { tickLengthEdited(); });
    return page;
}

QWidget * TAxisStyleDialog::buildLabelsTab(const std::vector<std::string> & fontNames) {
    QWidget * page = new QWidget;
    QGridLayout * grid = new QGridLayout(page);
    LabelValueFormatEdit = named(new QLineEdit(page), "LabelValueFormatEdit");
    LabelValueFormatEdit->setReadOnly(true);
    frm_fnt_Labels = named(fontNames.empty() ? new TFrame_Font(page) : new TFrame_Font(fontNames, page),
                           "frm_fnt_Labels");
    LabelAngleBox = angleBox(page, "LabelAngleBox", "Angle", m_labelAngles);
    LabelSizeSpin = spin(page, "LabelSizeSpin", 0, 500);
    LabelsVisibleCheck = named(new QCheckBox("Visible", page), "LabelsVisibleCheck");
    LabelsVisibleCheck->setChecked(true);
    grid->addWidget(new QLabel("Values format", page), 0, 0);
    grid->addWidget(LabelValueFormatEdit, 0, 1);
    grid->addWidget(LabelsVisibleCheck, 0, 2);
    grid->addWidget(frm_fnt_Labels, 1, 0, 1, 2);
    grid->addWidget(LabelAngleBox, 1, 2);
    grid->addWidget(new QLabel("Size", page), 2, 0);
    grid->addWidget(LabelSizeSpin, 2, 1);
    grid->setRowStretch(3, 1);
    frm_fnt_Labels->OnChange = [this](TFrame_Font *) {
        if (!m_ready)
            return;
        PLATFORM::FontRecord font = m_session.Axis().labelFont;
        // shown at once; the settings' default label font follows on OK
        if (frm_fnt_Labels->ApplyTo(font))
            m_session.SetLabelFont(font);
    };
    return page;
}

QWidget * TAxisStyleDialog::buildValueFormatTab() {
    QWidget * page = new QWidget;
    QVBoxLayout * layout = new QVBoxLayout(page);
    FormatGroupBox = named(new QGroupBox("Number format", page), "FormatGroupBox");
    QGridLayout * grid = new QGridLayout(FormatGroupBox);
    grid->addWidget(named(new QRadioButton("General", FormatGroupBox), "GeneralRButton"), 0, 0);
    grid->addWidget(named(new QRadioButton("Fixed", FormatGroupBox), "FixedRButton"), 1, 0);
    grid->addWidget(named(new QRadioButton("Exponential", FormatGroupBox), "ExponentialRButton"), 2, 0);
    grid->addWidget(new QLabel("Precision", FormatGroupBox), 0, 1);
    grid->addWidget(spin(FormatGroupBox, "PrecisionSpin", 0, 18), 0, 2);
    grid->addWidget(new QLabel("Digits", FormatGroupBox), 1, 1);
    grid->addWidget(spin(FormatGroupBox, "DigitsSpin", 0, 18), 1, 2);
    layout->addWidget(FormatGroupBox);
    layout->addStretch(1);
    return page;
}

QWidget * TAxisStyleDialog::buildDateTimeTab() {
    QWidget * page = new QWidget;
    QGridLayout * grid = new QGridLayout(page);
    DateTimeEdit = named(new QLineEdit(page), "DateTimeEdit");
    ZeroPointPicker = named(new QDateTimeEdit(page), "ZeroPointPicker");
    ZeroPointPicker->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    QGroupBox * description = new QGroupBox("Format letters", page);
    QGridLayout * d = new QGridLayout(description);
    const struct {
        QLabel *& label;
        const char * name;
        char letter;
        const char * meaning;
    } letters[6] = {
        { lbl_Year, "lbl_Year", m_letters.year, "Year" },
        { lbl_Month, "lbl_Month", m_letters.month, "Month" },
        { lbl_Day, "lbl_Day", m_letters.day, "Day" },
        { lbl_hour, "lbl_hour", m_letters.hour, "Hour" },
        { lbl_minute, "lbl_minute", m_letters.minute, "Minute" },
        { lbl_second, "lbl_second", m_letters.second, "Second" },
    };
    int row = 0;
    for (const auto & l : letters) {
        l.label = named(new QLabel(QString(QChar(l.letter)), description), l.name);
        d->addWidget(l.label, row, 0);
        d->addWidget(new QLabel(l.meaning, description), row, 1);
        ++row;
    }
    grid->addWidget(new QLabel("Format", page), 0, 0);
    grid->addWidget(DateTimeEdit, 0, 1);
    grid->addWidget(new QLabel("Zero point", page), 1, 0);
    grid->addWidget(ZeroPointPicker, 1, 1);
    grid->addWidget(description, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    connect(DateTimeEdit, &QLineEdit::textEdited, this, [this]() {
        if (m_ready)
            m_session.MarkChanged();
    });
    connect(DateTimeEdit, &QLineEdit::editingFinished, this, [this]() {
        if (m_ready)
            m_session.SetDateTimeFormat(DateTimeEdit->text().toStdString());
    });
    connect(ZeroPointPicker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime & t) {
        if (m_ready && !m_filling)
            m_session.SetZeroPoint(daysOfDateTime(t));
    });
    return page;
}

void TAxisStyleDialog::fillUnits() {
    UnitComboList->clear();
    const ZBL::Unit & unit = m_session.Record().unit;
    if (unit != ZBL::Unit()) {
        std::vector<ZBL::Unit> related;
        ZBL::UnitList::instance().relatedUnits(unit, related, false);
        for (const ZBL::Unit & u : related)
            UnitComboList->addItem(qtText(u.name()));
        UnitComboList->setCurrentIndex(UnitComboList->findText(qtText(unit.name())));
        chk_DateTime->setEnabled(unit.baseUnitId() == ZBL::Unit("s").baseUnitId());
    } else {
        chk_DateTime->setEnabled(true);
    }
}

void TAxisStyleDialog::UpdateView() {
    if (!m_ready || m_filling)
        return;
    m_filling = true;
    const CAxisInformation & r = m_session.Record();
    const PLATFORM::ChartAxis & axis = m_session.Axis();
    const bool dateTime = r.dateTime;
    pgc_Main->setTabVisible(m_dateTimeTab, dateTime);
    pgc_Main->setTabVisible(m_valueTab, !dateTime);
    LogCheck->setEnabled(!dateTime);
    chk_SqrtTime->setEnabled(!dateTime);
    DateTimeListBox->setEnabled(dateTime);

    MaxEdit->setText(general(r.maximum, 4));
    MinEdit->setText(general(r.minimum, 4));
    IncrementEdit->setText(general(r.increment, 15));
    MaxAutoCheck->setChecked(r.automaticMaximum);
    MinAutoCheck->setChecked(r.automaticMinimum);
    InvertCheck->setChecked(r.inverted);
    MinorSpin->setValue(r.minorTickCount);
    LogCheck->setChecked(r.logarithmic);
    chk_DateTime->setChecked(dateTime);
    chk_SqrtTime->setChecked(r.sqrtTime);

    grp_UnitChange->setEnabled(!dateTime);
    UnitComboList->setEnabled(!dateTime);
    lbl_Unit->setStyleSheet(dateTime ? "color: grey" : "color: black");
    if (dateTime)
        DateTimeListBox->setCurrentRow(DateTimeSteps::IndexOfIncrement(r.increment));
    const int unitRow = UnitComboList->findText(qtText(r.unit.name()));
    if (unitRow >= 0)
        UnitComboList->setCurrentIndex(unitRow);

    for (const std::unique_ptr<ChartPenDocument> & d : m_penDocuments) {
        d->UpdateFromPen();
        d->UpdateAllViews();
    }
    edt_Title->setText(qtText(axis.title));
    if (QAbstractButton * b = m_titleAngles->button(angleIndex(axis.titleAngle)))
        b->setChecked(true);
    frm_fnt_Title->ShowFont(axis.titleFont);
    TitleSizeSpin->setValue(axis.titleSize);

    LabelValueFormatEdit->setText(qtText(axis.labelMask));
    frm_fnt_Labels->ShowFont(axis.labelFont);
    if (QAbstractButton * b = m_labelAngles->button(angleIndex(axis.labelAngle)))
        b->setChecked(true);
    LabelSizeSpin->setValue(axis.labelsSize);

    drawAxisPreview();
    NumberFormatControls::WriteToControls(r.numberFormat, *FormatGroupBox);
    DateTimeEdit->setText(qtText(axis.dateTimeFormat.empty() ? QLocale::system().dateFormat(QLocale::ShortFormat)
                                                                     .toStdString()
                                                               : axis.dateTimeFormat));
    ZeroPointPicker->setDateTime(dateTimeOfDays(r.dateOrigin));
    m_filling = false;
}

void TAxisStyleDialog::limitEdited(QLineEdit * edit, int which) {
    if (!m_ready || m_filling)
        return;
    const CAxisInformation & r = m_session.Record();
    double value = 0.0;
    if (!parseNumber(edit->text(), value)) {
        const double shown = which == 0 ? r.maximum : which == 1 ? r.minimum : r.increment;
        edit->setText(general(shown, which == 2 ? 15 : 4));
        return;
    }
    if (which == 0)
        m_session.SetMaximum(value);
    else if (which == 1)
        m_session.SetMinimum(value);
    else
        m_session.SetIncrement(value);
    UpdateView();
}

void TAxisStyleDialog::tickLengthEdited() {
    if (!m_ready || m_filling)
        return;
    m_session.SetTickLengths(spedt_OuterTicks->value(), spedt_InnerTicks->value(), spedt_MinorTicks->value());
    drawAxisPreview();
}

void TAxisStyleDialog::drawAxisPreview() {
    const int width = std::max(img_AxisLines->width(), img_AxisLines->minimumWidth());
    const int height = std::max(img_AxisLines->height(), img_AxisLines->minimumHeight());
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const PLATFORM::ChartAxis & axis = m_session.Axis();
    const PLATFORM::ChartPen * pens[4] = { &axis.axisPen, &axis.ticksPen, &axis.ticksInnerPen, &axis.minorTicksPen };
    const Qt::PenStyle styles[6] = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                                     Qt::NoPen };
    for (const AxisPreviewGeometry::Line & l :
         AxisPreviewGeometry::Lines(0, width, height, axis.axisPen.width, m_session.OuterTickLength(),
                                    m_session.InnerTickLength(), m_session.MinorTickLength())) {
        const PLATFORM::ChartPen & pen = *pens[l.element];
        if (!pen.visible)
            continue;
        const int style = pen.style >= 0 && pen.style < 6 ? pen.style : 0;
        painter.setPen(QPen(PLATFORM::toQColor(pen.color), pen.width, styles[style], Qt::FlatCap));
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    painter.end();
    img_AxisLines->setPixmap(picture);
}

void TAxisStyleDialog::applyOnOk() {
    CNumberFormat format = m_session.Record().numberFormat;
    NumberFormatControls::ReadFromControls(format, *FormatGroupBox);
    m_session.SetNumberFormat(format);

    CChartFonts & fonts = single::KurvexGlobals::instance()->chartFonts();
    PLATFORM::FontRecord title = m_session.Axis().titleFont;
    if (frm_fnt_Title->ApplyTo(title)) {
        m_session.SetTitleFont(title);
        fonts.fonts[CChartFonts::AxisTitle].ReadFrom(title);
    }
    m_session.SetTitleSize(TitleSizeSpin->value());
    PLATFORM::FontRecord label = m_session.Axis().labelFont;
    if (frm_fnt_Labels->ApplyTo(label)) {
        m_session.SetLabelFont(label);
        fonts.fonts[CChartFonts::AxisLabel].ReadFrom(label);
    }
    const int angleRow = m_labelAngles->checkedId();
    m_session.SetLabelAngle(angleRow > 0 ? angleRow * 90 : 0);
    m_session.SetLabelSize(LabelSizeSpin->value());
    m_session.SetDateTimeFormat(DateTimeEdit->text().toStdString());
    m_session.SetAutoMinorCount(AutoMinorCountCheck->isChecked());
    m_session.Confirm();
}

bool TAxisStyleDialog::Execute() {
    if (!m_session.HasData()) {
        m_session.Revert();
        return false;
    }
    UpdateView();
    pgc_Main->setCurrentIndex(0);
    if (m_runner.run(*this) == PLATFORM::mrOk) {
        applyOnOk();
        return m_session.Changed();
    }
    m_session.Revert();
    return false;
}

bool TAxisStyleDialog::EditAxisTitle(CAxisInformation & record, bool depth, PLATFORM::ModalRunner & runner,
                                     QWidget * owner) {
    PLATFORM::ChartAxis * axis = record.GetAxis();
    if (axis == nullptr)
        return false;
    TLineTextDialog dialog(AxisStyleSession::TitleCaption(record.axisKind, depth), owner, runner);
    dialog.Text = axis->title;
    dialog.Font = &axis->titleFont;
    dialog.Angle = axis->titleAngle;
    dialog.TitleSize = axis->titleSize;
    if (!dialog.Execute())
        return false;
    // a new text, angle or size stays on the chart: a change as well
    const bool edited = dialog.Text != axis->title || dialog.Angle != axis->titleAngle
                        || dialog.TitleSize != axis->titleSize;
    axis->title = dialog.Text;
    axis->titleAngle = dialog.Angle;
    axis->titleSize = dialog.TitleSize;
    record.titleSize = dialog.TitleSize;
    if (record.GetChart() != nullptr)
        record.GetChart()->changed();
    return edited || dialog.Changed();
}
