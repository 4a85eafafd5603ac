#include "post_processor/styling/TChartOverviewForm.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/ChartView.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/WindowFrame.h"

/*! The paint box: draws the thumbnails and passes presses and releases on. */
class TChartOverviewForm::PaintArea : public QWidget {
public:
    explicit PaintArea(TChartOverviewForm & form) : QWidget(nullptr), m_form(form) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        m_form.paintThumbnails(painter, rect());
    }
    void mousePressEvent(QMouseEvent * e) override {
        if (m_form.m_layout.press(e->position().toPoint()))
            update();
    }
    void mouseReleaseEvent(QMouseEvent * e) override {
        if (m_form.m_layout.picked() == -1)
            return;
        const int from = m_form.m_layout.picked();
        if (m_form.m_layout.release(e->position().toPoint())) {
            std::swap(m_form.m_pictures[from], m_form.m_pictures[m_form.m_layout.picked()]);
            update();
        }
    }

private:
    TChartOverviewForm & m_form;
};

TChartOverviewForm::TChartOverviewForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("TChartOverviewForm");
    setMinimumSize(1107, 820);

    PictureScrollBox = new QScrollArea(this);
    PictureScrollBox->setObjectName("PictureScrollBox");
    PictureScrollBox->setWidgetResizable(false);
    PictureScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PictureScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PaintBox = new PaintArea(*this);
    PaintBox->setObjectName("PaintBox");
    PictureScrollBox->setWidget(PaintBox);
    PictureScrollBox->viewport()->installEventFilter(this);

    auto * countLabel = new QLabel("Charts per line", this);
    spedt_ChartCount = new QSpinBox(this);
    spedt_ChartCount->setObjectName("spedt_ChartCount");
    spedt_ChartCount->setRange(1, 10);
    spedt_ChartCount->setValue(2);
    spedt_ChartCount->findChild<QLineEdit *>()->setReadOnly(true);   // arrows only, no typing
    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    auto * buttons = new QHBoxLayout;
    buttons->addWidget(countLabel);
    buttons->addWidget(spedt_ChartCount);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto * main = new QVBoxLayout(this);
    main->addWidget(PictureScrollBox, 1);
    main->addLayout(buttons);

    connect(spedt_ChartCount, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        if (!m_ready)
            return;
        m_layout.setChartsPerLine(value);
        Layout();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        closeWith(PLATFORM::mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        m_confirmed = false;
        closeWith(PLATFORM::mrCancel);
    });
}

bool TChartOverviewForm::Execute(const std::vector<QImage> & pictures, std::vector<int> & order, int & chosen,
                                 PLATFORM::ModalRunner * runner)
{
    chosen = -1;
    if (pictures.empty())
        return false;
    m_pictures = pictures;
    std::vector<QSize> sizes;
    for (const QImage & p : pictures)
        sizes.push_back(p.size());
    m_layout.setPictures(sizes);
    m_layout.setChartsPerLine(spedt_ChartCount->value());
    m_ready = true;
    m_confirmed = false;
    resize(minimumSize());
    layout()->setGeometry(rect());      // the scroll box gets its size before the form is shown
    Layout();

    PLATFORM::QtModalRunner qtRunner;
    (runner ? runner : static_cast<PLATFORM::ModalRunner *>(&qtRunner))->run(*this);

    if (!m_confirmed)
        return false;
    m_ready = false;
    chosen = m_layout.picked();
    if (!m_layout.reordered())
        return false;
    order = m_layout.order();
    return true;
}

void TChartOverviewForm::Layout()
{
    // the viewport's size, known also before the form was shown
    const int width = PictureScrollBox->maximumViewportSize().width()
                    - PictureScrollBox->verticalScrollBar()->sizeHint().width();
    const int height = m_layout.layout(width);
    PaintBox->resize(width, height);
    PaintBox->update();
}

void TChartOverviewForm::showEvent(QShowEvent * event)
{
    const QRect area = PLATFORM::WindowFrame::workArea();
    if (!area.isEmpty()) {
        const QSize room = area.size().shrunkBy(PLATFORM::WindowFrame::margins(*this));
        const QSize least = QSize(1107, 820).boundedTo(room);
        if (least != minimumSize()) {
            setMinimumSize(least);
            resize(size().boundedTo(room));
            move(std::max(area.left(), std::min(x(), area.right() + 1 - width())),
                 std::max(area.top(), std::min(y(), area.bottom() + 1 - height())));
        }
    }
    PLATFORM::ModalForm::showEvent(event);
}

bool TChartOverviewForm::eventFilter(QObject * watched, QEvent * event)
{
    // the window was resized: the pictures follow the scroll box's width
    if (m_ready && watched == PictureScrollBox->viewport() && event->type() == QEvent::Resize)
        Layout();
    return PLATFORM::ModalForm::eventFilter(watched, event);
}

void TChartOverviewForm::paintThumbnails(QPainter & painter, const QRect & area)
{
    painter.fillRect(area, Qt::white);
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        const QRect frame = m_layout.frame(i);
        const bool picked = static_cast<int>(i) == m_layout.picked();
        painter.setPen(QPen(Qt::black, picked ? 3 : 1, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        painter.drawText(QPoint(frame.left() + 1, frame.bottom() + 2 + painter.fontMetrics().ascent()),
                         QString("Chart No. %1").arg(i + 1));
        painter.drawImage(m_layout.pictureRect(i), m_pictures[i]);
    }
}

QImage TChartOverviewForm::pictureOf(PLATFORM::ChartModel & chart, const QSize & size)
{
    PLATFORM::ChartView view;
    view.resize(size);
    view.setModel(&chart);
    view.refresh();
    return view.toPixmap(size.width(), size.height()).toImage();
}
