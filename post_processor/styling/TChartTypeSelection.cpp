#include "post_processor/styling/TChartTypeSelection.h"

#include <cmath>

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalResult.h"
#include "platform/gui/QtModalRunner.h"

namespace {

const int PictureSize = 120;

/*! The pictures shown above the captions. */
QPixmap typePicture(int type)
{
    QPixmap pixmap(PictureSize, PictureSize);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(10, 10, PictureSize - 20, PictureSize - 20);
    switch (type) {
    case ChartTypeChoice::Surface: {
        // a shaded hill seen from above at an angle
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const double h = std::exp(-((col - 3.5) * (col - 3.5) + (row - 3.5) * (row - 3.5)) / 8.0);
                const double x = area.left() + col * 10 + row * 2;
                const double y = area.top() + 15 + row * 7 - h * 25;
                p.setPen(QPen(Qt::darkGray, 0.5));
                p.setBrush(QColor::fromHsvF(0.66 * (1.0 - h), 0.8, 0.95));
                p.drawRect(QRectF(x, y, 10, 7));
            }
        break;
    }
    case ChartTypeChoice::Contour:
        p.setBrush(Qt::NoBrush);
        for (int k = 1; k <= 5; ++k) {
            p.setPen(QPen(QColor::fromHsvF(0.66 * (k - 1) / 4.0, 0.9, 0.8), 2));
            p.drawEllipse(area.center(), 9.0 * k, 7.0 * k);
        }
        break;
    case ChartTypeChoice::Image:
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                const double v = 0.5 + 0.5 * std::sin(col * 0.6) * std::cos(row * 0.5);
                p.setBrush(QColor::fromHsvF(0.66 * (1.0 - v), 0.85, 0.95));
                p.drawRect(QRectF(area.left() + col * 10, area.top() + row * 10, 10, 10));
            }
        break;
    case ChartTypeChoice::Profile:
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.drawLine(area.bottomLeft(), area.topLeft());
        for (int k = 0; k < 3; ++k) {
            QPainterPath path;
            for (int i = 0; i <= 20; ++i) {
                const double x = area.left() + i * area.width() / 20.0;
                const double y = area.bottom() - area.height() * (0.2 + 0.25 * k) * (1.0 - std::exp(-i / 5.0));
                if (i == 0) path.moveTo(x, y); else path.lineTo(x, y);
            }
            p.setPen(QPen(QColor::fromHsvF(0.33 * k, 0.9, 0.8), 2));
            p.drawPath(path);
        }
        break;
    }
    return pixmap;
}

} // namespace

TChartTypeSelection::TChartTypeSelection(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("TChartTypeSelection");
    setWindowTitle("ChartSelection");

    auto * grid = new QGridLayout;
    auto makePicture = [&](int column, int type, const char * image, const char * bevel, const char * caption,
                           QLabel *& imageOut, QFrame *& bevelOut) -> QLabel * {
        bevelOut = new QFrame(this);
        bevelOut->setObjectName(bevel);
        bevelOut->setLineWidth(2);
        auto * inner = new QVBoxLayout(bevelOut);
        inner->setContentsMargins(4, 4, 4, 4);
        imageOut = new QLabel(bevelOut);
        imageOut->setObjectName(image);
        imageOut->setPixmap(typePicture(type));
        imageOut->setFixedSize(PictureSize, PictureSize);
        imageOut->installEventFilter(this);
        inner->addWidget(imageOut);
        auto * label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignHCenter);
        grid->addWidget(bevelOut, 0, column, Qt::AlignHCenter);
        grid->addWidget(label, 1, column);
        return label;
    };
    makePicture(0, ChartTypeChoice::Surface, "SurfaceImage", "SurfaceBevel", "Surface Chart", SurfaceImage, SurfaceBevel);
    makePicture(1, ChartTypeChoice::Contour, "ContourImage", "ContourBevel", "Contour Chart", ContourImage, ContourBevel);
    makePicture(2, ChartTypeChoice::Image, "ColorGridImage", "ImageBevel", "Image Chart", ColorGridImage, ImageBevel);
    ProfileCaption = makePicture(3, ChartTypeChoice::Profile, "ProfileImage", "ProfileBevel", "Profile Chart",
                                 ProfileImage, ProfileBevel);

    auto * select = new QLabel("Select the chart you want", this);
    ChartKindLabel = new QLabel(this);
    ChartKindLabel->setObjectName("ChartKindLabel");
    ParamLabel = new QLabel(this);
    ParamLabel->setObjectName("ParamLabel");
    auto * info = new QHBoxLayout;
    info->addWidget(ChartKindLabel);
    info->addSpacing(20);
    info->addWidget(new QLabel("Parameter:", this));
    info->addWidget(ParamLabel);
    info->addStretch();

    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    auto * buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto * main = new QVBoxLayout(this);
    main->addWidget(select);
    main->addLayout(grid);
    main->addLayout(info);
    main->addLayout(buttons);

    connect(OkButton, &QPushButton::clicked, this, [this] {
        if (m_type)
            *m_type = m_choice.chosen();
        closeWith(PLATFORM::mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { closeWith(PLATFORM::mrCancel); });
}

QLabel * TChartTypeSelection::imageOf(int type) const
{
    switch (type) {
    case ChartTypeChoice::Surface: return SurfaceImage;
    case ChartTypeChoice::Contour: return ContourImage;
    case ChartTypeChoice::Image:   return ColorGridImage;
    case ChartTypeChoice::Profile: return ProfileImage;
    }
    return nullptr;
}

QFrame * TChartTypeSelection::bevelOf(int type) const
{
    switch (type) {
    case ChartTypeChoice::Surface: return SurfaceBevel;
    case ChartTypeChoice::Contour: return ContourBevel;
    case ChartTypeChoice::Image:   return ImageBevel;
    case ChartTypeChoice::Profile: return ProfileBevel;
    }
    return nullptr;
}

int TChartTypeSelection::typeOf(QObject * image) const
{
    for (int type = ChartTypeChoice::Surface; type <= ChartTypeChoice::Profile; ++type)
        if (imageOf(type) == image)
            return type;
    return 0;
}

void TChartTypeSelection::showFrames()
{
    for (int type = ChartTypeChoice::Surface; type <= ChartTypeChoice::Profile; ++type)
        bevelOf(type)->setFrameStyle(m_choice.frameShown(type) ? QFrame::Box | QFrame::Raised : QFrame::NoFrame);
}

bool TChartTypeSelection::Execute(int & type, int dataKind, PLATFORM::ModalRunner * runner)
{
    m_type = &type;
    if (!m_choice.start(type, dataKind)) {
        close();
        return false;
    }
    const bool profile = m_choice.profileAllowed();
    ProfileImage->setEnabled(profile);
    ProfileBevel->setEnabled(profile);
    ProfileBevel->setVisible(profile);
    ProfileCaption->setVisible(profile);
    ChartKindLabel->setText("This is a 3D Chart.");
    showFrames();

    PLATFORM::QtModalRunner qtRunner;
    const int result = (runner ? runner : static_cast<PLATFORM::ModalRunner *>(&qtRunner))->run(*this);
    if (result != PLATFORM::mrOk)
        type = 0;                       // closed otherwise than by OK: as Cancel
    return result == PLATFORM::mrOk;
}

void TChartTypeSelection::formShow()
{
    m_choice.shown();
    if (m_fullCaption.isEmpty())
        m_fullCaption = windowTitle();
    // the path shortened to the width the form opens at, not to the width
    // of a form not yet laid out, which cut "temperature.out" to
    // "tempe...e.out" over a form with room for all of it
    setWindowTitle(QFontMetrics(font()).elidedText(m_fullCaption, Qt::ElideMiddle, openingWidth() - 10));
    PLATFORM::ModalForm::formShow();
}

bool TChartTypeSelection::eventFilter(QObject * watched, QEvent * event)
{
    const int type = typeOf(watched);
    if (type != 0) {
        bool chosen = false;
        if (event->type() == QEvent::MouseButtonRelease)
            chosen = m_choice.click(type);
        else if (event->type() == QEvent::Enter)
            chosen = m_choice.enter(type);
        if (chosen)
            showFrames();
    }
    return PLATFORM::ModalForm::eventFilter(watched, event);
}
