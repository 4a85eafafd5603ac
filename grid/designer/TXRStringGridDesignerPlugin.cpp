/*
 * Describes the string grid to Qt Designer and creates instances of it on request. The descriptive
 * methods return fixed values, while the icon is painted in code by palettePicture, so no image
 * file is needed. The only state is a flag that initialize sets and isInitialized reports.
 */
#include "grid/designer/TXRStringGridDesignerPlugin.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "grid/TXRStringGrid.h"

TXRStringGridDesignerPlugin::TXRStringGridDesignerPlugin(QObject * parent) : QObject(parent) {}

QString TXRStringGridDesignerPlugin::name() const { return QStringLiteral("TXRStringGrid"); }

QString TXRStringGridDesignerPlugin::group() const { return QStringLiteral("Zus\u00e4tzlich"); }

QString TXRStringGridDesignerPlugin::toolTip() const { return QStringLiteral("XRStringGrid"); }

QString TXRStringGridDesignerPlugin::whatsThis() const { return QStringLiteral("XRStringGrid"); }

QString TXRStringGridDesignerPlugin::includeFile() const { return QStringLiteral("grid/TXRStringGrid.h"); }

QIcon TXRStringGridDesignerPlugin::icon() const { return QIcon(QPixmap::fromImage(palettePicture())); }

// False keeps Designer from accepting child widgets dropped into the grid.
bool TXRStringGridDesignerPlugin::isContainer() const { return false; }

// The parent passed in owns the new grid under Qt's object tree.
QWidget * TXRStringGridDesignerPlugin::createWidget(QWidget * parent) { return new TXRStringGrid(parent); }

bool TXRStringGridDesignerPlugin::isInitialized() const { return m_initialized; }

void TXRStringGridDesignerPlugin::initialize(QDesignerFormEditorInterface *) { m_initialized = true; }

QImage TXRStringGridDesignerPlugin::palettePicture() {
    // 4 columns of 21 and 4 rows of 16 pixels; the first of each is fixed
    const int columns = 4, rows = 4, cellWidth = 21, cellHeight = 16;
    QImage picture(columns * cellWidth, rows * cellHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QColor fixed(192, 192, 192);
    p.fillRect(0, 0, picture.width(), cellHeight, fixed);
    p.fillRect(0, 0, cellWidth, picture.height(), fixed);
    auto cell = [&](int col, int row, const QColor & c) {
        p.fillRect(col * cellWidth, row * cellHeight, cellWidth, cellHeight, c);
    };
    // in the grid's colours after construction: selection, changed, inserted
    cell(1, 1, QColor(0, 0, 255));
    cell(2, 1, QColor(0, 0, 255));
    // TColor holds red in its lowest byte, so the grid's ChangedColor 0xDCF5F5 becomes (245, 245,
    // 220) here.
    cell(2, 2, QColor(245, 245, 220));
    cell(3, 3, QColor(0, 255, 255));
    p.setPen(QColor(128, 128, 128));
    // Lines come after the fills, which would otherwise cover them. Each takes the last pixel
    // column of the cell to its left: x = 20, 41 and 62.
    for (int c = 1; c < columns; ++c)
        p.drawLine(c * cellWidth - 1, 0, c * cellWidth - 1, picture.height() - 1);
    for (int r = 1; r < rows; ++r)
        p.drawLine(0, r * cellHeight - 1, picture.width() - 1, r * cellHeight - 1);
    p.setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the given size, hence the minus 1
    // to keep the frame inside.
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return picture;
}
