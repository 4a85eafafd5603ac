#include "platform/gui/ChartView.h"

#include <cmath>

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include "base/Exception.h"
#include "base/SafeFileWriter.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

namespace {

/*! A ticker of QCustomPlot whose labels come from a function. */
template <class Base>
class LabelTicker : public Base {
public:
    explicit LabelTicker(const ChartAxis & axis) : m_axis(axis) {}

protected:
    QString getTickLabel(double tick, const QLocale &, QChar, int) override {
        return QString::fromStdString(m_axis.label(tick));
    }

private:
    ChartAxis m_axis;   // a copy: the ticker may outlive the model
};

Qt::PenStyle penStyleOf(int style) {
    switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

QCPScatterStyle::ScatterShape shapeOf(PointerStyle style) {
    switch (style) {
        case PointerStyle::Circle: return QCPScatterStyle::ssCircle;
        case PointerStyle::Triangle: return QCPScatterStyle::ssTriangle;
        case PointerStyle::DownTriangle: return QCPScatterStyle::ssTriangleInverted;
        case PointerStyle::Cross: return QCPScatterStyle::ssPlus;
        case PointerStyle::DiagCross: return QCPScatterStyle::ssCross;
        case PointerStyle::Star: return QCPScatterStyle::ssStar;
        case PointerStyle::Diamond: return QCPScatterStyle::ssDiamond;
        case PointerStyle::SmallDot: return QCPScatterStyle::ssDot;
        case PointerStyle::Rectangle: default: return QCPScatterStyle::ssSquare;
    }
}

void writeBytes(const std::string & path, const QByteArray & bytes, const char * functionId) {
    ZBL::SafeFileWriter writer(path);
    if (!writer.open() || !writer.write(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        || !writer.commit())
        throw ZBL::Exception("Cannot write the picture file '" + path + "'.", functionId);
}

} // namespace

ChartView::ChartView(QWidget * parent)
    : QCustomPlot(parent)
{
    setBackground(Qt::white);
}

ChartView::~ChartView() {
    if (m_model != nullptr && !m_modelLife.expired())
        m_model->removeListener(m_listener);
}

void ChartView::resizeEvent(QResizeEvent * event) {
    QCustomPlot::resizeEvent(event);
    if (m_model && !m_modelLife.expired()) {
        m_model->width = width();
        m_model->height = height();
    }
}

void ChartView::setModel(ChartModel * model) {
    if (m_model != nullptr && !m_modelLife.expired())
        m_model->removeListener(m_listener);
    m_model = model;
    m_listener = 0;
    m_modelLife.reset();
    if (m_model != nullptr) {
        m_modelLife = m_model->lifeToken();
        m_listener = m_model->addListener([this]() { refresh(); });
    }
    refresh();
}

QCPAxis * ChartView::plotAxis(AxisKind kind) const {
    switch (kind) {
        case AxisKind::Left: return yAxis;
        case AxisKind::Right: return yAxis2;
        case AxisKind::Top: return xAxis2;
        case AxisKind::Bottom: default: return xAxis;
    }
}

QCPCurve * ChartView::curveOf(std::size_t index) const {
    return index < m_curves.size() ? m_curves[index] : nullptr;
}

void ChartView::refresh() {
    clearPlottables();
    m_curves.clear();
    if (m_title != nullptr) {
        plotLayout()->remove(m_title);
        plotLayout()->simplify();
        m_title = nullptr;
    }
    if (m_model != nullptr && m_modelLife.expired())
        m_model = nullptr;
    if (m_model == nullptr) {
        replot();
        return;
    }
    ChartModel & model = *m_model;
    model.adjustMaxMin();

    // Titles.
    std::string titleText;
    for (const std::string & line : model.title.text)
        titleText += (titleText.empty() ? "" : "\n") + line;
    if (model.title.visible && !titleText.empty()) {
        plotLayout()->insertRow(0);
        m_title = new QCPTextElement(this, QString::fromStdString(titleText), toQFont(model.title.font));
        m_title->setTextColor(toQColor(model.title.font.color));
        plotLayout()->addElement(0, 0, m_title);
    }

    // Series.
    bool used[4] = { false, false, false, false };
    for (std::size_t i = 0; i < model.seriesCount(); ++i) {
        const ChartSeries & s = model.series(i);
        if (!s.active || dynamic_cast<const PaletteSeries *>(&s) != nullptr) {
            m_curves.push_back(nullptr);
            continue;
        }
        used[static_cast<int>(s.horizAxis)] = used[static_cast<int>(s.vertAxis)] = true;
        QCPCurve * curve = new QCPCurve(plotAxis(s.horizAxis), plotAxis(s.vertAxis));
        QVector<double> t, x, y;
        for (std::size_t p = 0; p < s.count(); ++p) {
            t.push_back(static_cast<double>(p));
            x.push_back(s.x(p));
            y.push_back(s.y(p));
        }
        curve->setData(t, x, y, true);
        QPen pen(toQColor(s.penColor()), s.pen.width, s.pen.visible ? penStyleOf(s.pen.style) : Qt::NoPen);
        curve->setPen(pen);
        if (s.pointer.visible) {
            const TColor frame = s.pointer.frame.color == clDefault ? s.penColor() : s.pointer.frame.color;
            const TColor fill = s.pointer.brushColor == clDefault ? s.penColor() : s.pointer.brushColor;
            curve->setScatterStyle(QCPScatterStyle(shapeOf(s.pointer.style), toQColor(frame),
                                                   toQColor(fill), 2.0 * s.pointer.size));
        }
        curve->setName(QString::fromStdString(s.title));
        if (!s.showInLegend)
            curve->removeFromLegend();
        m_curves.push_back(curve);
    }

    // Axes.
    for (int a = 0; a < 4; ++a) {
        const AxisKind kind = static_cast<AxisKind>(a);
        const ChartAxis & ax = model.axis(kind);
        QCPAxis * axis = plotAxis(kind);
        const bool main = kind == AxisKind::Left || kind == AxisKind::Bottom;
        axis->setVisible(ax.visible && (main || used[a]));
        axis->setLabel(QString::fromStdString(ax.title));
        axis->setRangeReversed(ax.inverted);
        axis->grid()->setVisible(ax.gridVisible && ax.gridPen.visible);
        axis->grid()->setPen(QPen(toQColor(ax.gridPen.color), ax.gridPen.width, penStyleOf(ax.gridPen.style)));
        if (ax.logarithmic) {
            axis->setScaleType(QCPAxis::stLogarithmic);
            axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker<QCPAxisTickerLog>(ax)));
        }
        else {
            axis->setScaleType(QCPAxis::stLinear);
            if (ax.increment > 0) {
                auto ticker = new LabelTicker<QCPAxisTickerFixed>(ax);
                ticker->setTickStep(ax.increment);
                axis->setTicker(QSharedPointer<QCPAxisTicker>(ticker));
            }
            else {
                axis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker<QCPAxisTicker>(ax)));
            }
        }
        double lo = ax.minimum, hi = ax.maximum;
        if (!(hi > lo)) {
            // No extent: a unit range around the value (a decade on log axes).
            if (ax.logarithmic) {
                lo = lo > 0 ? lo / std::sqrt(10.0) : 1.0;
                hi = lo * 10.0;
            }
            else {
                lo -= 0.5;
                hi = lo + 1.0;
            }
        }
        axis->setRange(lo, hi);
    }

    // Legend.
    legend->setVisible(model.legend.visible);
    Qt::Alignment align = Qt::AlignRight | Qt::AlignTop;
    switch (model.legend.alignment) {
        case LegendAlignment::Left: align = Qt::AlignLeft | Qt::AlignTop; break;
        case LegendAlignment::Top: align = Qt::AlignHCenter | Qt::AlignTop; break;
        case LegendAlignment::Bottom: align = Qt::AlignHCenter | Qt::AlignBottom; break;
        case LegendAlignment::Right: break;
    }
    axisRect()->insetLayout()->setInsetAlignment(0, align);
    replot();
}

std::vector<std::string> ChartView::tickLabels(AxisKind kind) const {
    std::vector<std::string> labels;
    for (const QString & l : plotAxis(kind)->tickVectorLabels())
        labels.push_back(l.toStdString());
    return labels;
}

std::string ChartView::shownTitle() const {
    return m_title == nullptr ? std::string() : m_title->text().toStdString();
}

void ChartView::exportPicture(const std::string & path, ChartPictureFormat format, int width, int height) {
    const char * const FUNC_ID = "[ChartView::exportPicture]";
    const int w = width > 0 ? width : (this->width() > 0 ? this->width() : 640);
    const int h = height > 0 ? height : (this->height() > 0 ? this->height() : 480);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    switch (format) {
        case ChartPictureFormat::PNG:
        case ChartPictureFormat::JPEG:
        case ChartPictureFormat::BMP: {
            const char * kind = format == ChartPictureFormat::PNG ? "PNG" : (format == ChartPictureFormat::JPEG ? "JPG" : "BMP");
            const QPixmap picture = toPixmap(w, h, 1.0);
            ok = !picture.isNull() && picture.save(&buffer, kind, format == ChartPictureFormat::JPEG ? 90 : -1);
            break;
        }
        case ChartPictureFormat::PDF: {
            QPdfWriter pdf(&buffer);
            pdf.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setResolution(72);
            QCPPainter painter(&pdf);
            if (painter.isActive()) {
                toPainter(&painter, w, h);
                ok = painter.end();
            }
            break;
        }
        case ChartPictureFormat::SVG: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(QSize(w, h));
            svg.setViewBox(QRect(0, 0, w, h));
            svg.setTitle(QString::fromStdString(shownTitle()));
            QCPPainter painter(&svg);
            if (painter.isActive()) {
                toPainter(&painter, w, h);
                ok = painter.end();
            }
            break;
        }
    }
    buffer.close();
    if (!ok || bytes.isEmpty())
        throw ZBL::Exception("Cannot make the picture of the chart for '" + path + "'.", FUNC_ID);
    writeBytes(path, bytes, FUNC_ID);
}

bool ChartView::print(QPrinter & printer) {
    QCPPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(page.width() / double(std::max(width(), 1)), page.height() / double(std::max(height(), 1)));
    painter.scale(scale, scale);
    toPainter(&painter, std::max(width(), 1), std::max(height(), 1));
    return painter.end();
}

} // namespace PLATFORM
