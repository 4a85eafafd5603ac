#include "post_processor/styling/TChangeSerTypeDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeries.h"
#include "platform/gui/ChartSeriesRegistry.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/data/DimOutp.h"

namespace {

const QSize pictureSize(120, 100);

// Small drawings of the three kinds of field series.
QPixmap kindPicture(int kind) {
    QPixmap pixmap(pictureSize);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = pictureSize.width(), h = pictureSize.height();
    if (kind == 2) {
        // a wire-frame hill seen from the side
        for (int row = 0; row < 6; ++row) {
            QPolygonF line;
            for (int x = 0; x <= 10; ++x) {
                const double u = x / 10.0 - 0.5;
                const double y = h - 20 - row * 10 - 40 * (0.25 - u * u) * (1 - row / 8.0);
                line << QPointF(10 + x * (w - 30) / 10.0 + row * 2, y);
            }
            p.setPen(QColor::fromHsv(240 - row * 40, 255, 200));
            p.drawPolyline(line);
        }
    } else if (kind == 3) {
        // nested isolines
        for (int i = 5; i >= 1; --i) {
            p.setPen(QPen(QColor::fromHsv(240 - i * 45, 255, 210), 2));
            p.drawEllipse(QPointF(w / 2.0, h / 2.0), i * 10.0, i * 8.0);
        }
    } else {
        // coloured cells
        const int n = 8;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                p.fillRect(QRectF(i * w / double(n), j * h / double(n), w / double(n) + 1, h / double(n) + 1),
                           QColor::fromHsv((i + j) * 240 / (2 * n - 2), 220, 230));
    }
    return pixmap;
}

QToolButton * kindButton(int kind, const char * name) {
    QToolButton * b = new QToolButton;
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(QIcon(kindPicture(kind)));
    b->setIconSize(pictureSize);
    return b;
}

QFrame * panel(const char * name) {
    QFrame * f = new QFrame;
    f->setObjectName(name);
    f->setMinimumSize(pictureSize + QSize(12, 12));
    QVBoxLayout * l = new QVBoxLayout(f);
    l->setContentsMargins(3, 3, 3, 3);
    return f;
}

} // namespace

TChangeSerTypeDlg::TChangeSerTypeDlg(QWidget * owner, DimDataManager * dataManager, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    OrgTypeLabel(new QLabel),
    OrgPanel(panel("OrgPanel")),
    AbovePanel(panel("AbovePanel")),
    TypeAboveLabel(new QLabel),
    BelowPanel(panel("BelowPanel")),
    TypeBelowLabel(new QLabel),
    Ser1Arrow(new QLabel("----->")),
    Ser2Arrow(new QLabel("----->")),
    SurfaceImage(kindButton(2, "SurfaceImage")),
    ContourImage(kindButton(3, "ContourImage")),
    ColorGridImage(kindButton(4, "ColorGridImage")),
    OkButton(new QPushButton("OK", this)),
    CancelButton(new QPushButton("Cancel", this)),
    m_dataManager(dataManager),
    m_runner(runner)
{
    setObjectName("ChangeSerTypeDlg");
    setWindowTitle("Change Series Type");
    OrgTypeLabel->setObjectName("OrgTypeLabel");
    TypeAboveLabel->setObjectName("TypeAboveLabel");
    TypeBelowLabel->setObjectName("TypeBelowLabel");
    Ser1Arrow->setObjectName("Ser1Arrow");
    Ser2Arrow->setObjectName("Ser2Arrow");
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton->setObjectName("CancelButton");
    connect(SurfaceImage, &QToolButton::clicked, this, &TChangeSerTypeDlg::SurfaceImageClick);
    connect(ContourImage, &QToolButton::clicked, this, &TChangeSerTypeDlg::ContourImageClick);
    connect(ColorGridImage, &QToolButton::clicked, this, &TChangeSerTypeDlg::ColorGridImageClick);
    connect(OkButton, &QPushButton::clicked, this, &TChangeSerTypeDlg::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TChangeSerTypeDlg::CancelButtonClick);

    QGridLayout * grid = new QGridLayout;
    grid->addWidget(OrgTypeLabel, 0, 0);
    grid->addWidget(OrgPanel, 1, 0, 3, 1);
    grid->addWidget(Ser1Arrow, 1, 1);
    grid->addWidget(TypeAboveLabel, 0, 2);
    grid->addWidget(AbovePanel, 1, 2);
    grid->addWidget(Ser2Arrow, 3, 1);
    grid->addWidget(TypeBelowLabel, 2, 2);
    grid->addWidget(BelowPanel, 3, 2);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setMinimumSize(551, 407);
}

void TChangeSerTypeDlg::place(QToolButton * picture, QFrame * target) {
    target->layout()->addWidget(picture);
    picture->show();
}

PLATFORM::ChartSeries * TChangeSerTypeDlg::Execute(PLATFORM::ChartSeries * series, int & kind) {
    if (kind < 2 || kind > 5)
        throw ChartSeriesError("Wrong series type");
    m_series = series;
    m_seriesIn = series;
    m_kind = &kind;
    m_ownKind = kind;

    Ser1Arrow->hide();
    Ser2Arrow->hide();
    AbovePanel->setFrameStyle(QFrame::NoFrame);
    BelowPanel->setFrameStyle(QFrame::NoFrame);
    if (m_ownKind == 2) {
        OrgTypeLabel->setText("Surface Series");
        place(SurfaceImage, OrgPanel);
        TypeAboveLabel->setText("Contour Series");
        place(ContourImage, AbovePanel);
        TypeBelowLabel->setText("Color Grid Series");
        place(ColorGridImage, BelowPanel);
    } else if (m_ownKind == 3) {
        OrgTypeLabel->setText("Contour Series");
        place(ContourImage, OrgPanel);
        TypeAboveLabel->setText("Surface Series");
        place(SurfaceImage, AbovePanel);
        TypeBelowLabel->setText("Color Grid Series");
        place(ColorGridImage, BelowPanel);
    } else {
        OrgTypeLabel->setText("Color Grid Series");
        place(ColorGridImage, OrgPanel);
        TypeAboveLabel->setText("Surface Series");
        place(SurfaceImage, AbovePanel);
        TypeBelowLabel->setText("Contour Series");
        place(ContourImage, BelowPanel);
    }

    const int result = m_runner.run(*this);
    if (result != PLATFORM::mrOk)
        kind = 0;       // also when closed with Escape or the window frame
    m_kind = nullptr;
    return result == PLATFORM::mrOk ? m_series : m_seriesIn;
}

void TChangeSerTypeDlg::SurfaceImageClick() { choose(2, SurfaceImage); }
void TChangeSerTypeDlg::ContourImageClick() { choose(3, ContourImage); }
void TChangeSerTypeDlg::ColorGridImageClick() { choose(4, ColorGridImage); }

void TChangeSerTypeDlg::choose(int pictureKind, QToolButton * picture) {
    if (m_kind == nullptr)
        return;
    const bool own = pictureKind == m_ownKind || (pictureKind == 4 && m_ownKind == 5);
    if (own) {
        *m_kind = m_ownKind;
        Ser1Arrow->hide();
        Ser2Arrow->hide();
        AbovePanel->setFrameStyle(QFrame::NoFrame);
        BelowPanel->setFrameStyle(QFrame::NoFrame);
        return;
    }
    *m_kind = pictureKind;
    const bool above = picture->parentWidget() == AbovePanel;
    Ser1Arrow->setVisible(above);
    Ser2Arrow->setVisible(!above);
    // the chosen panel raised outside and lowered inside, the other plain
    (above ? AbovePanel : BelowPanel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    (above ? BelowPanel : AbovePanel)->setFrameStyle(QFrame::NoFrame);
    (above ? AbovePanel : BelowPanel)->setLineWidth(2);
}

void TChangeSerTypeDlg::OkButtonClick() {
    if (m_kind == nullptr)
        return;
    PLATFORM::ChartModel * chart = m_series->parentChart();
    const DimOutp * data = m_dataManager != nullptr ? m_dataManager->GetDataOfSeries(chart, m_series) : nullptr;
    const int dataId = data != nullptr ? data->id() : -1;
    const int target = *m_kind;
    if (target == m_ownKind) {
        *m_kind = 0;
        closeWith(PLATFORM::mrOk);
        return;
    }
    const char * className = nullptr;
    switch (target) {
    case 2: className = PLATFORM::SurfaceSeries::ClassName; break;
    case 3: className = PLATFORM::ContourSeries::ClassName; break;
    case 4:
        if (!PLATFORM::ChartSeriesRegistry::isRegistered(CMyColorGrid::ClassName))
            CMyColorGrid::Register();
        className = CMyColorGrid::ClassName;
        break;
    default: throw ChartSeriesError("Wrong series type");
    }
    const int index = chart != nullptr ? chart->indexOf(m_series) : -1;
    if (index < 0)
        throw ChartSeriesError("Wrong series type");
    // a series without a data set changes all the same, but no connection
    // is made for a data set that does not exist
    if (dataId != -1)
        m_dataManager->DisconnectDataFromSeries(dataId, chart, m_series);
    PLATFORM::ChartSeries * changed = chart->changeSeriesType(static_cast<std::size_t>(index), className);
    if (changed == nullptr) {
        if (dataId != -1)
            m_dataManager->Connect(dataId, chart, m_series, 0, 0, 0);
        throw ChartSeriesError("Wrong series type");
    }
    m_series = changed;
    if (target == 3)
        m_series->pen.visible = true;
    if (dataId != -1)
        m_dataManager->Connect(dataId, chart, m_series, 0, 0, 0);
    closeWith(PLATFORM::mrOk);
}

void TChangeSerTypeDlg::CancelButtonClick() {
    if (m_kind != nullptr)
        *m_kind = 0;
    closeWith(PLATFORM::mrCancel);
}
