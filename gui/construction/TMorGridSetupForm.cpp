#include "gui/construction/TMorGridSetupForm.h"

#include <algorithm>
#include <functional>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/construction/GridSetupRules.h"
#include "gui/construction/TabExitGrid.h"
#include "gui/commands/MorGlobals.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorGridSetupForm * MorGridSetupForm = nullptr;

namespace {

/*! A box painted by a function. */
class PaintBox : public QWidget {
public:
    PaintBox(QWidget * parent, const char * name, std::function<void(QPainter &, const QSize &)> paint) :
        QWidget(parent), m_paint(std::move(paint)) {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        m_paint(p, size());
    }

private:
    std::function<void(QPainter &, const QSize &)> m_paint;
};

/*! The picture of a construction type: its initial grid, rotation
    symmetric types with their axis on the left. */
QPixmap typePicture(int type) {
    const GridSetupRules::Type & t = GridSetupRules::type(type);
    QPixmap pixmap(120, 90);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(30, 15, 75, 60);
    p.setPen(QPen(Qt::darkGray, 1));
    for (int c = 1; c < t.columns; ++c)
        p.drawLine(QPointF(body.left() + body.width() * c / t.columns, body.top()),
                   QPointF(body.left() + body.width() * c / t.columns, body.bottom()));
    for (int r = 1; r < t.rows; ++r)
        p.drawLine(QPointF(body.left(), body.top() + body.height() * r / t.rows),
                   QPointF(body.right(), body.top() + body.height() * r / t.rows));
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawRect(body);
    if (t.rotationSymmetric) {
        p.setPen(QPen(Qt::red, 1, Qt::DashDotLine));
        p.drawLine(QPointF(15, 5), QPointF(15, 85));
        p.drawArc(QRectF(8, 2, 14, 8), 0, 270 * 16);
    }
    // the transport directions
    p.setPen(QPen(QColor(0, 128, 0), 2));
    const QPointF centre = body.center();
    if (t.columns > 1)
        p.drawLine(centre - QPointF(20, 0), centre + QPointF(20, 0));
    if (t.rows > 1)
        p.drawLine(centre - QPointF(0, 20), centre + QPointF(0, 20));
    return pixmap;
}

TabExitGrid * cellGrid(QWidget * parent, const char * name) {
    TabExitGrid * g = new TabExitGrid(parent);
    g->setObjectName(name);
    g->setTabKeyNavigation(true);
    return g;
}

std::vector<std::string> cellTexts(const QTableWidget * g, bool columns) {
    std::vector<std::string> cells;
    const int n = columns ? g->columnCount() : g->rowCount();
    for (int i = 0; i < n; ++i) {
        const QTableWidgetItem * item = columns ? g->item(0, i) : g->item(i, 0);
        cells.push_back(item != nullptr ? PLATFORM::modelText(item->text()) : std::string());
    }
    return cells;
}

void setCellTexts(QTableWidget * g, bool columns, const std::vector<std::string> & cells) {
    const int n = static_cast<int>(cells.size());
    if (columns) {
        g->setRowCount(1);
        g->setColumnCount(n);
    }
    else {
        g->setColumnCount(1);
        g->setRowCount(n);
    }
    QStringList numbers;
    for (int i = 0; i < n; ++i) {
        numbers << QString::number(i + 1);
        QTableWidgetItem * item = new QTableWidgetItem(PLATFORM::qtText(cells[static_cast<std::size_t>(i)]));
        if (columns)
            g->setItem(0, i, item);
        else
            g->setItem(i, 0, item);
    }
    if (columns)
        g->setHorizontalHeaderLabels(numbers);
    else
        g->setVerticalHeaderLabels(numbers);
}

double cellValue(const std::string & text) {
    double v = 0;
    return PLATFORM::strToDouble(text, v) && v > 0 ? v : 10;
}

} // namespace

TMorGridSetupForm::TMorGridSetupForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorGridSetupForm");
    setWindowTitle("Setup new construction...");
    setProperty("helpKeyword", "DlgMorGridSetupForm");

    typeCombo = new QComboBox(this);
    typeCombo->setObjectName("typeCombo");
    for (int t = 0; t < GridSetupRules::TYPE_COUNT; ++t) {
        typeCombo->addItem(GridSetupRules::type(t).text);
        typeBitmaps[t] = typePicture(t);
    }
    gridTypeImage = new QLabel(this);
    gridTypeImage->setObjectName("gridTypeImage");
    gridTypeImage->setFixedSize(120, 90);

    zDimCaption = new QLabel("Depth (Z dimension)", this);
    zEdit = new QLineEdit(this);
    zEdit->setObjectName("zEdit");
    zUnitCombo = new QComboBox(this);
    zUnitCombo->setObjectName("zUnitCombo");
    PLATFORM::fillUnitCombo("m", zUnitCombo);
    angleEdit = new QLineEdit(this);
    angleEdit->setObjectName("angleEdit");
    pieSliceAngleEdit = new QLineEdit(this);
    pieSliceAngleEdit->setObjectName("pieSliceAngleEdit");
    LabelPieSliceAngle = new QLabel("(1\u00B0 .. 360\u00B0)", this);

    anglePreviewBox = new PaintBox(this, "anglePreviewBox", [this](QPainter & p, const QSize & size) {
        p.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Base));
        p.setPen(QColor(0, 0, 128));
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        const int cx = size.width() / 2;
        const int cy = size.height() / 2;
        p.setPen(QColor(192, 192, 192));
        p.drawLine(cx, cy, cx + 45, cy);
        p.drawLine(cx + 45, cy, cx + 40, cy - 3);
        p.drawLine(cx + 45, cy, cx + 40, cy + 3);
        p.drawText(cx + 47, cy + 4, "x");
        p.drawLine(cx, cy, cx, cy - 45);
        p.drawLine(cx, cy - 45, cx - 3, cy - 40);
        p.drawLine(cx, cy - 45, cx + 3, cy - 40);
        p.drawText(cx + 4, cy - 40, "y");
        int xx = 0, xy = 0, yx = 0, yy = 0;
        GridSetupRules::inclinationAxes(PLATFORM::modelText(angleEdit->text()), cx, cy, xx, xy, yx, yy);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(cx, cy, xx, xy);
        p.drawLine(cx, cy, yx, yy);
    });
    anglePreviewBox->setFixedSize(120, 110);

    QGroupBox * general = new QGroupBox(this);
    QGridLayout * g = new QGridLayout(general);
    g->addWidget(new QLabel("Construction type", general), 0, 0);
    g->addWidget(typeCombo, 0, 1, 1, 3);
    g->addWidget(gridTypeImage, 1, 0, 3, 1);
    g->addWidget(zDimCaption, 1, 1);
    g->addWidget(zEdit, 1, 2);
    g->addWidget(zUnitCombo, 1, 3);
    g->addWidget(new QLabel("Inclination:", general), 2, 1);
    g->addWidget(angleEdit, 2, 2);
    g->addWidget(new QLabel("(-90\u00B0 .. 90\u00B0)", general), 2, 3);
    g->addWidget(new QLabel("Pie slice angle", general), 3, 1);
    g->addWidget(pieSliceAngleEdit, 3, 2);
    g->addWidget(LabelPieSliceAngle, 3, 3);
    g->addWidget(anglePreviewBox, 0, 4, 4, 1);

    GroupBox2 = new QGroupBox("Initial grid setup", this);
    colCountSpin = new QSpinBox(GroupBox2);
    colCountSpin->setObjectName("colCountSpin");
    colCountSpin->setRange(1, 20);
    rowCountSpin = new QSpinBox(GroupBox2);
    rowCountSpin->setObjectName("rowCountSpin");
    rowCountSpin->setRange(1, 20);
    TabExitGrid * widths = cellGrid(GroupBox2, "colWidthsGrid");
    TabExitGrid * heights = cellGrid(GroupBox2, "rowHeightsGrid");
    for (TabExitGrid * g : { widths, heights })
        g->setExitTarget([this, g](bool back) { return tabExit(g, back); });
    colWidthsGrid = widths;
    rowHeightsGrid = heights;
    colWidthsGrid->verticalHeader()->setVisible(false);
    colWidthsGrid->setFixedHeight(colWidthsGrid->horizontalHeader()->sizeHint().height()
                                  + colWidthsGrid->verticalHeader()->defaultSectionSize() + 20);
    colWidthsGrid->horizontalHeader()->setDefaultSectionSize(60);
    rowHeightsGrid->horizontalHeader()->setVisible(false);
    rowHeightsGrid->verticalHeader()->setFixedWidth(20);
    rowHeightsGrid->horizontalHeader()->setStretchLastSection(true);
    rowHeightsGrid->setFixedWidth(100);
    QLabel * Label4 = new QLabel("Select number of columns/rows (vertical and horizontal layers) and define initial "
                                 "widths/heights in millimeter [mm].", GroupBox2);
    Label4->setWordWrap(true);
    gridPreviewBox = new PaintBox(GroupBox2, "gridPreviewBox", [this](QPainter & p, const QSize & size) {
        if (GroupBox2->isHidden())
            return;
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        p.setPen(palette().color(QPalette::Button));
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        std::vector<double> w, h;
        double W = 0, H = 0;
        for (const std::string & c : widthCells()) {
            w.push_back(cellValue(c));
            W += w.back();
        }
        for (const std::string & c : heightCells()) {
            h.push_back(cellValue(c));
            H += h.back();
        }
        if (W <= 0 || H <= 0)
            return;
        const double bw = size.width() - 20;
        const double bh = size.height() - 20;
        const double scale = std::min(bw / W, bh / H);
        const QRectF body(bw / 2 + 10 - scale * W / 2, bh / 2 + 10 - scale * H / 2, scale * W, scale * H);
        p.setPen(Qt::gray);
        double at = 0;
        for (std::size_t i = 0; i + 1 < w.size(); ++i) {
            at += w[i];
            p.drawLine(QPointF(body.left() + at * scale, body.top()), QPointF(body.left() + at * scale, body.bottom()));
        }
        at = 0;
        for (std::size_t i = 0; i + 1 < h.size(); ++i) {
            at += h[i];
            p.drawLine(QPointF(body.left(), body.top() + at * scale), QPointF(body.right(), body.top() + at * scale));
        }
        p.setPen(QColor(0, 0, 128));
        p.drawRect(body);
    });
    gridPreviewBox->setMinimumSize(200, 160);
    QGridLayout * gl = new QGridLayout(GroupBox2);
    gl->addWidget(Label4, 0, 0, 1, 4);
    gl->addWidget(new QLabel("Columns:", GroupBox2), 1, 0);
    gl->addWidget(colCountSpin, 1, 1);
    gl->addWidget(new QLabel("Rows:", GroupBox2), 1, 2);
    gl->addWidget(rowCountSpin, 1, 3);
    gl->addWidget(colWidthsGrid, 2, 0, 1, 4);
    gl->addWidget(rowHeightsGrid, 3, 0, 1, 1);
    gl->addWidget(gridPreviewBox, 3, 1, 1, 3);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(DialogParts::okCancelRow(this, true, "helpBtn"));

    connect(typeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() {
        if (!m_changing)
            typeComboChange();
    });
    for (QSpinBox * s : { colCountSpin, rowCountSpin })
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this]() {
            if (!m_changing)
                gridChanged();
        });
    for (QTableWidget * t : { colWidthsGrid, rowHeightsGrid })
        connect(t, &QTableWidget::itemChanged, this, [this]() { gridPreviewBox->update(); });
    connect(angleEdit, &QLineEdit::textChanged, this, [this]() { anglePreviewBox->update(); });
}

std::vector<std::string> TMorGridSetupForm::widthCells() const { return cellTexts(colWidthsGrid, true); }
std::vector<std::string> TMorGridSetupForm::heightCells() const { return cellTexts(rowHeightsGrid, false); }

void TMorGridSetupForm::setCells(const std::vector<std::string> & widths, const std::vector<std::string> & heights) {
    const bool was = m_changing;
    m_changing = true;
    setCellTexts(colWidthsGrid, true, widths);
    setCellTexts(rowHeightsGrid, false, heights);
    m_changing = was;
}

void TMorGridSetupForm::emptyCells() {
    setCells(std::vector<std::string>(widthCells().size()), std::vector<std::string>(heightCells().size()));
}

void TMorGridSetupForm::enableGridSetup(bool enable) {
    GroupBox2->setVisible(enable);
    for (QWidget * w : GroupBox2->findChildren<QWidget *>())
        w->setEnabled(enable);
}

int TMorGridSetupForm::executeNew(PLATFORM::ModalRunner & runner) {
    if (currentProject == nullptr)
        return PLATFORM::mrCancel;
    setWindowTitle("Setup new construction...");
    newConstruction = true;
    emptyCells();
    m_changing = true;
    typeCombo->setCurrentIndex(3);
    m_changing = false;
    typeComboChange();
    zEdit->setText("1");
    zUnitCombo->setCurrentIndex(0);
    angleEdit->setText("0");
    pieSliceAngleEdit->setText("360");
    enableGridSetup(true);
    return runner.run(*this);
}

int TMorGridSetupForm::executeEdit(PLATFORM::ModalRunner & runner) {
    if (currentProject == nullptr)
        return PLATFORM::mrCancel;
    setWindowTitle("Edit construction...");
    newConstruction = false;
    enableGridSetup(false);
    zEdit->setText(PLATFORM::qtText(PLATFORM::generalFormat(depth)));
    if (zUnitCombo->currentIndex() < 0)
        zUnitCombo->setCurrentIndex(0);
    orientationAngle = GridSetupRules::shownInclination(orientationAngle);
    pieSliceAngle = GridSetupRules::shownPieSliceAngle(pieSliceAngle);
    angleEdit->setText(PLATFORM::qtText(PLATFORM::generalFormat(orientationAngle)));
    pieSliceAngleEdit->setText(PLATFORM::qtText(PLATFORM::generalFormat(pieSliceAngle)));
    typeComboChange();
    setCells({ std::string() }, { std::string() });
    return runner.run(*this);
}

void TMorGridSetupForm::typeComboChange() {
    const int type = typeCombo->currentIndex();
    gridTypeImage->setPixmap(typeBitmaps[std::min(std::max(type, 0), GridSetupRules::TYPE_COUNT - 1)]);
    const bool depthOn = GridSetupRules::depthEnabled(type);
    for (QWidget * w : std::initializer_list<QWidget *>{ zDimCaption, zEdit, zUnitCombo })
        w->setEnabled(depthOn);
    pieSliceAngleEdit->setEnabled(!depthOn);
    LabelPieSliceAngle->setEnabled(!depthOn);
    if (!newConstruction)
        return;
    emptyCells();
    m_changing = true;
    colCountSpin->setValue(GridSetupRules::type(type).columns);
    rowCountSpin->setValue(GridSetupRules::type(type).rows);
    m_changing = false;
    gridChanged();
}

void TMorGridSetupForm::gridChanged() {
    std::vector<std::string> widths = widthCells();
    std::vector<std::string> heights = heightCells();
    const int type = GridSetupRules::gridChanged(typeCombo->currentIndex(), colCountSpin->value(),
                                                 rowCountSpin->value(), widths, heights);
    if (type != typeCombo->currentIndex()) {
        // the picture and the enabled fields stay as they were
        m_changing = true;
        typeCombo->setCurrentIndex(type);
        m_changing = false;
    }
    setCells(widths, heights);
    gridPreviewBox->update();
}

QWidget * TMorGridSetupForm::tabExit(const QTableWidget * grid, bool back) {
    const bool columns = grid == colWidthsGrid;
    const int at = columns ? grid->currentColumn() : grid->currentRow();
    const int last = (columns ? grid->columnCount() : grid->rowCount()) - 1;
    if (!back && at >= last)
        return columns ? static_cast<QWidget *>(rowHeightsGrid) : findChild<QWidget *>("okBtn");
    if (back && at <= 0)
        return columns ? static_cast<QWidget *>(rowCountSpin) : colWidthsGrid;
    return nullptr;
}

bool TMorGridSetupForm::closeQuery(int result) {
    if (result == PLATFORM::mrOk) {
        GridSetupRules::Fields f;
        f.type = typeCombo->currentIndex();
        f.newConstruction = newConstruction;
        f.depthText = PLATFORM::modelText(zEdit->text());
        f.pieSliceText = PLATFORM::modelText(pieSliceAngleEdit->text());
        f.angleText = PLATFORM::modelText(angleEdit->text());
        f.widths = widthCells();
        f.heights = heightCells();
        f.depthEnabled = zEdit->isEnabled();
        f.pieSliceEnabled = pieSliceAngleEdit->isEnabled();
        GridSetupValues v;
        GridSetupRules::Focus focus = GridSetupRules::NO_FOCUS;
        int cell = -1;
        if (!GridSetupRules::confirm(f, v, focus, cell)) {
            switch (focus) {
            case GridSetupRules::DEPTH: zEdit->setFocus(); break;
            case GridSetupRules::PIE_SLICE: pieSliceAngleEdit->setFocus(); break;
            case GridSetupRules::ANGLE: angleEdit->setFocus(); break;
            case GridSetupRules::COLUMN_CELL:
                colWidthsGrid->setCurrentCell(0, cell);
                colWidthsGrid->setFocus();
                break;
            case GridSetupRules::ROW_CELL:
                rowHeightsGrid->setCurrentCell(cell, 0);
                rowHeightsGrid->setFocus();
                break;
            default: break;
            }
            return false;
        }
        if (!zEdit->isEnabled())
            zUnitCombo->setCurrentIndex(0);
        depth = v.depth;
        orientationAngle = v.orientationAngle;
        pieSliceAngle = v.pieSliceAngle;
        if (newConstruction) {
            colWidths = v.colWidths;
            rowHeights = v.rowHeights;
        }
    }
    return PLATFORM::ModalForm::closeQuery(result);
}

} // namespace MORVENA
