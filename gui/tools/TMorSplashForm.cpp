/*
 * Paints a splash picture once into a pixmap, adds the version text and shows the result as a
 * borderless window. The constructor prepares everything; showing the window starts the timer, and
 * both the timeout and a mouse press end in closeSplash.
 */
#include "gui/tools/TMorSplashForm.h"

#include <cstdlib>
#include <ctime>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "gui/common/SmallDialogRules.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorSplashForm * MorSplashForm = nullptr;

/*! The picture drawn by the program itself: the program's name on a
    gradient, in the colours of the picture chosen. */
QPixmap TMorSplashForm::drawPicture(const std::string & name) {
    // The canvas is 480 x 280; the gradient and the text rectangles below use the same numbers and
    // must change with it.
    QPixmap picture(480, 280);
    QPainter p(&picture);
    // Just this one name selects the red and orange colours; any other name gets the blue ones.
    const bool alternative = name == "KEVRA_SPLASHPICTURE";
    QLinearGradient g(0, 0, 480, 280);
    g.setColorAt(0, alternative ? QColor(70, 20, 20) : QColor(20, 45, 90));
    g.setColorAt(1, alternative ? QColor(180, 90, 40) : QColor(60, 140, 170));
    p.fillRect(picture.rect(), g);
    p.setPen(Qt::white);
    QFont title("Garamond", 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 90, 480, 60), Qt::AlignCenter, "Morvena 5");
    QFont sub("Garamond", 12);
    p.setFont(sub);
    p.drawText(QRect(0, 150, 480, 30), Qt::AlignCenter, "Heat, moisture, air, salt and pollutant transport");
    return picture;
}

TMorSplashForm::TMorSplashForm(int random) :
    QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
{
    setObjectName("MorSplashForm");
    if (random < 0) {
        // Seeding changes the C library's generator for the whole process. std::rand never returns
        // a negative number, so the value passed on is valid as a choice.
        std::srand(static_cast<unsigned int>(std::time(nullptr)));
        random = std::rand();
    }
    m_pictureName = SmallDialogRules::splashPicture(random);
    m_picture = drawPicture(m_pictureName);
    {
        QPainter p(&m_picture);
        p.setPen(Qt::white);
        QFont font("Garamond", 11);
        p.setFont(font);
        const QString text = PLATFORM::qtText(SmallDialogRules::splashVersionText());
        const QFontMetrics metrics(font);
        // The x position keeps the text 10 pixels off the right edge: a text 100 pixels wide
        // starts at 480 - 100 - 10 = 370. drawText takes y as the baseline, hence the added
        // ascent.
        p.drawText(m_picture.width() - metrics.horizontalAdvance(text) - 10, 3 + metrics.ascent(), text);
    }
    Timer1.setInterval(5000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this]() { closeSplash(); });
    setFixedSize(m_picture.size());
    // Needs the fixed size set above, since rect() gives half the extent to subtract. On a 1920 x
    // 1080 screen at the origin, (959, 539) - (239, 139) places the window at (720, 400).
    if (QScreen * screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TMorSplashForm::showEvent(QShowEvent *) {
    // Started here and not in the constructor, so the 5 seconds count from the moment the window
    // is shown.
    Timer1.start();
}

void TMorSplashForm::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void TMorSplashForm::mousePressEvent(QMouseEvent *) {
    closeSplash();
}

void TMorSplashForm::closeSplash() {
    Timer1.stop();
    close();
}

} // namespace MORVENA
