#include "post_processor/styling/TLineStyleFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/QPainterSurface.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/PenStyleItemDelegate.h"
#include "post_processor/styling/SixteenColourGrid.h"

using namespace PLATFORM;

TLineStyleFrame::TLineStyleFrame(QWidget * parent) : LineStyleFrameBase(true, parent) {
    LineImage = new QLabel(this);
    LineImage->setObjectName(QStringLiteral("LineImage"));
    LineImage->setFixedSize(PREVIEW_WIDTH, PREVIEW_HEIGHT);

    grp_colorTable = new QGroupBox(QStringLiteral("Color"), this);
    grp_colorTable->setObjectName(QStringLiteral("grp_colorTable"));
    CLineColorGrid = new SixteenColourGrid(grp_colorTable);
    CLineColorGrid->setObjectName(QStringLiteral("CLineColorGrid"));
    QVBoxLayout * colours = new QVBoxLayout(grp_colorTable);
    colours->addWidget(CLineColorGrid);

    ColDlgBtn = new QPushButton(QStringLiteral("ColorDialog"), this);
    ColDlgBtn->setObjectName(QStringLiteral("ColDlgBtn"));

    frameLayout()->addWidget(LineImage, 1, 0);
    frameLayout()->addWidget(grp_colorTable, 0, 1);
    frameLayout()->addWidget(ColDlgBtn, 1, 1);

    m_delegate = new PenStyleItemDelegate(this);
    LineStyleEdit->setItemDelegate(m_delegate);

    connect(CLineColorGrid, &SixteenColourGrid::changed, this, &TLineStyleFrame::CLineColorGridClick);
    connect(ColDlgBtn, &QPushButton::clicked, this, &TLineStyleFrame::ColDlgBtnClick);
}

void TLineStyleFrame::SetPen(ChartPen * pen) {
    m_delegate->reset();
    m_eventsEnabled = true;
    if (pen == nullptr)
        return;
    bindPen(pen);
    SelectGridColor(m_rules.colour());
    ApplyAndDraw();
}

void TLineStyleFrame::SelectGridColor(TColor colour) {
    m_eventsEnabled = false;
    int found = 0;
    for (int i = 0; i < SixteenColourGrid::CELLS; ++i)
        if (SixteenColourGrid::standardColours()[i] == colour)
            found = i;
    CLineColorGrid->setForegroundIndex(found);
    CLineColorGrid->setSelection(found);
    m_eventsEnabled = true;
}

void TLineStyleFrame::ApplyAndDraw() {
    ChartPen * pen = m_rules.pen();
    if (pen == nullptr)
        return;
    m_rules.writePen();
    QImage picture(PREVIEW_WIDTH, PREVIEW_HEIGHT, QImage::Format_RGB32);
    {
        QPainterSurface surface(picture);
        drawPreview(surface, PREVIEW_WIDTH, PREVIEW_HEIGHT, *pen);
    }
    LineImage->setPixmap(QPixmap::fromImage(picture));
}

void TLineStyleFrame::drawPreview(DrawingSurface & canvas, int width, int height, const ChartPen & pen) {
    canvas.brush.color = clWhite;
    canvas.brush.style = bsSolid;
    canvas.fillRect({ 0, 0, width, height });
    canvas.pen.color = pen.color;
    canvas.pen.style = pen.style;
    canvas.pen.width = pen.width;
    canvas.moveTo(2, height / 2);
    canvas.lineTo(width - 2, height / 2);
}

void TLineStyleFrame::CLineColorGridClick() {
    if (!m_eventsEnabled || m_rules.pen() == nullptr)
        return;
    m_rules.colourChosen(CLineColorGrid->foregroundColor());
    ApplyAndDraw();
    emit penChanged();
}

void TLineStyleFrame::ColDlgBtnClick() {
    if (m_rules.pen() == nullptr)
        return;
    TColor colour = m_rules.colour();
    if (!ColourChooser::instance().execute(colour))
        return;
    m_rules.colourChosen(colour);
    SelectGridColor(colour);
    ApplyAndDraw();
    emit penChanged();
}

void TLineStyleFrame::penWritten() { ApplyAndDraw(); }
