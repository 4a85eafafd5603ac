#include "post_processor/styling/SixteenColourGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/QtConversions.h"

using namespace PLATFORM;

const std::array<TColor, SixteenColourGrid::CELLS> & SixteenColourGrid::standardColours() {
    static const std::array<TColor, CELLS> colours = { clBlack, clMaroon, clGreen,  clOlive,
                                                       clNavy,  clPurple, clTeal,   clGray,
                                                       clSilver, clRed,   clLime,   clYellow,
                                                       clBlue,  clFuchsia, clAqua,  clWhite };
    return colours;
}

SixteenColourGrid::SixteenColourGrid(QWidget * parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SixteenColourGrid::setForegroundIndex(int index) {
    if (index < 0 || index >= CELLS || index == m_foreground)
        return;
    m_foreground = index;
    update();
    emit changed();
}

void SixteenColourGrid::setSelection(int index) {
    if (index < 0 || index >= CELLS)
        return;
    m_selection = index;
    update();
}

QSize SixteenColourGrid::sizeHint() const { return QSize(4 * 24, 4 * 24); }

QRect SixteenColourGrid::cellRect(int index) const {
    const int w = width() / 4;
    const int h = height() / 4;
    return QRect((index % 4) * w, (index / 4) * h, w, h);
}

int SixteenColourGrid::cellAt(const QPoint & pos) const {
    for (int i = 0; i < CELLS; ++i)
        if (cellRect(i).contains(pos))
            return i;
    return -1;
}

void SixteenColourGrid::paintEvent(QPaintEvent *) {
    QPainter p(this);
    for (int i = 0; i < CELLS; ++i) {
        const QRect r = cellRect(i).adjusted(1, 1, -1, -1);
        p.fillRect(r, toQColor(standardColours()[i]));
        p.setPen(i == m_selection ? QPen(Qt::black, 2) : QPen(Qt::gray, 1));
        p.drawRect(r);
        if (i == m_foreground || i == m_background) {
            const TColor c = standardColours()[i];
            const int brightness = int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF);
            p.setPen(brightness > 3 * 128 ? Qt::black : Qt::white);
            const QString mark = i != m_background ? QStringLiteral("FG")
                                 : i != m_foreground ? QStringLiteral("BG") : QStringLiteral("FB");
            p.drawText(r, Qt::AlignCenter, mark);
        }
    }
}

void SixteenColourGrid::setBackgroundIndex(int index) {
    if (index < 0 || index >= CELLS || index == m_background)
        return;
    m_background = index;
    update();
    emit changed();
}

void SixteenColourGrid::mousePressEvent(QMouseEvent * event) {
    if (event->button() == Qt::RightButton && m_background >= 0) {
        const int cell = cellAt(event->position().toPoint());
        if (cell < 0)
            return;
        if (cell == m_background)
            emit changed();
        else
            setBackgroundIndex(cell);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int cell = cellAt(event->position().toPoint());
    if (cell < 0)
        return;
    m_selection = cell;
    if (cell == m_foreground) {
        update();
        emit changed();
    } else {
        setForegroundIndex(cell);
    }
}
