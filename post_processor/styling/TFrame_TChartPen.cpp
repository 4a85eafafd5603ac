/*
 * Edits the pen behind a ChartPenDocument. UpdateView() binds the document and fills the controls;
 * in the other direction a slot first brings dependent controls into line, then Change() stores
 * all values through StoreValues() and runs OnChange. Width and style depend on each other: widths
 * above 1 go with the solid style, and width 0 goes with the clear style. While code sets
 * controls, m_eventsEnabled is off so that the slots return at once.
 */
#include "post_processor/styling/TFrame_TChartPen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/PenStyleItemDelegate.h"

using namespace PLATFORM;

namespace {

QLabel * makeLabel(const char * name, const char * text, QWidget * parent) {
    QLabel * label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QCheckBox * makeCheck(const char * name, const char * text, QWidget * parent) {
    QCheckBox * box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Colours the text through the palette; the label itself stays enabled.
void setLabelGrey(QLabel * label, bool grey) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, grey ? QColor(Qt::gray) : QColor(Qt::black));
    label->setPalette(p);
}

} // namespace

TFrame_TChartPen::TFrame_TChartPen(QWidget * parent) : QWidget(parent) {
    setToolTip(QStringLiteral("Test"));
    chk_Visible = makeCheck("chk_Visible", "Visible", this);
    lbl_1 = makeLabel("lbl_1", "Width", this);
    cbb_Width = new QComboBox(this);
    cbb_Width->setObjectName(QStringLiteral("cbb_Width"));
    cbb_Width->setEditable(true);
    // Offers 0 to 10; selectWidth() appends other widths when they are needed.
    for (int w = 0; w <= 10; ++w)
        cbb_Width->addItem(QString::number(w));
    lbl_2 = makeLabel("lbl_2", "Style", this);
    cbb_Style = new QComboBox(this);
    cbb_Style->setObjectName(QStringLiteral("cbb_Style"));
    // The rows follow penStyleRowTexts(), so a row number is turned into a style, and back,
    // through penStyleFromIndex() and indexFromPenStyle().
    for (const std::string & text : penStyleRowTexts())
        cbb_Style->addItem(QString::fromStdString(text));
    m_delegate = new PenStyleItemDelegate(this);
    cbb_Style->setItemDelegate(m_delegate);
    lbl_3 = makeLabel("lbl_3", "Color", this);
    clrbx_Color = new ColourBoxWithNone(this);
    clrbx_Color->setObjectName(QStringLiteral("clrbx_Color"));
    chk_SmallDots = makeCheck("chk_SmallDots", "Small Dots", this);
    chk_SmallSpace = makeCheck("chk_SmallSpace", "Small Space", this);
    chk_Visible->setChecked(true);

    QGridLayout * grid = new QGridLayout(this);
    grid->addWidget(chk_Visible, 0, 0, 1, 2);
    grid->addWidget(lbl_1, 1, 0);
    grid->addWidget(cbb_Width, 1, 1);
    grid->addWidget(lbl_2, 2, 0);
    grid->addWidget(cbb_Style, 2, 1);
    grid->addWidget(lbl_3, 3, 0);
    grid->addWidget(clrbx_Color, 3, 1);
    grid->addWidget(chk_SmallDots, 4, 0, 1, 2);
    grid->addWidget(chk_SmallSpace, 5, 0, 1, 2);

    connect(cbb_Width, qOverload<int>(&QComboBox::activated), this, &TFrame_TChartPen::cbb_WidthChange);
    connect(cbb_Width->lineEdit(), &QLineEdit::textEdited, this, &TFrame_TChartPen::cbb_WidthChange);
    connect(cbb_Style, qOverload<int>(&QComboBox::activated), this, &TFrame_TChartPen::cbb_StyleChange);
    connect(chk_Visible, &QCheckBox::clicked, this, &TFrame_TChartPen::chk_VisibleClick);
    connect(chk_SmallDots, &QCheckBox::clicked, this, &TFrame_TChartPen::Change);
    connect(chk_SmallSpace, &QCheckBox::clicked, this, &TFrame_TChartPen::Change);
    connect(clrbx_Color, &ColourBoxWithNone::colourChanged, this, &TFrame_TChartPen::Change);
}

void TFrame_TChartPen::SetDocument(TFrameDocument<TFrame_TChartPen> * document) {
    // The cast gives null for another kind of document, which also drops the one bound before. The
    // frame keeps a plain pointer and does not delete the document.
    m_document = dynamic_cast<ChartPenDocument *>(document);
}

void TFrame_TChartPen::UpdateView(TFrameDocument<TFrame_TChartPen> * document) {
    SetDocument(document);
    if (m_document == nullptr)
        return;
    m_eventsEnabled = false;
    // Has to come before the width box is set on its own below, because it enables or disables
    // that box together with the others. The style row must be chosen before that too, as the rule
    // reads the style back from its box.
    EnableControls(m_document->Visible());
    selectWidth(m_document->Width());
    cbb_Style->setCurrentIndex(indexFromPenStyle(m_document->Style()));
    // only solid pens have a width to choose
    cbb_Width->setEnabled(m_document->Visible() && penStyleFromIndex(cbb_Style->currentIndex()) == psSolid);
    clrbx_Color->setSelectedColour(m_document->Color());
    chk_SmallDots->setChecked(m_document->SmallDots());
    chk_SmallSpace->setChecked(m_document->SmallSpace());
    m_eventsEnabled = true;
}

// A width without a row is appended and chosen: 15 in a freshly built box becomes row 11. The rows
// added this way stand in order of arrival, not of size.
void TFrame_TChartPen::selectWidth(int width) {
    const QString text = QString::number(width);
    int row = cbb_Width->findText(text);
    if (row < 0) {
        cbb_Width->addItem(text);
        row = cbb_Width->count() - 1;
    }
    cbb_Width->setCurrentIndex(row);
}

// The "Visible" box itself stays enabled, so that the user can switch the pen on again.
void TFrame_TChartPen::EnableControls(bool visible) {
    chk_Visible->setChecked(visible);
    for (QLabel * label : { lbl_1, lbl_2, lbl_3 })
        setLabelGrey(label, !visible);
    for (QWidget * control : std::initializer_list<QWidget *>{ cbb_Width, cbb_Style, clrbx_Color, chk_SmallDots, chk_SmallSpace })
        control->setEnabled(visible);
}

// Sets width to 0 when the text is no number, so callers must go by the result and not by the
// value.
bool TFrame_TChartPen::widthText(int & width) const {
    bool ok = false;
    width = cbb_Width->currentText().trimmed().toInt(&ok);
    return ok;
}

bool TFrame_TChartPen::StoreValues() {
    // Having no document counts as success: nothing is written, yet Change() goes on to run
    // OnChange.
    if (m_document == nullptr)
        return true;
    int width = 0;
    // Checked before anything is written, so a bad width stores none of the other values either.
    if (!widthText(width)) {
        GuiServices::messageBoxes().messageDlg(
            "'" + cbb_Width->currentText().toStdString() + "' is not a valid integer value", MsgDlgType::Error, mbOK);
        return false;
    }
    m_document->SetValues(clrbx_Color->selectedColour(), width, penStyleFromIndex(cbb_Style->currentIndex()),
                          chk_SmallDots->isChecked(), chk_SmallSpace->isChecked(), chk_Visible->isChecked());
    return true;
}

void TFrame_TChartPen::Change() {
    if (!m_eventsEnabled)
        return;
    if (!StoreValues())
        return;
    if (OnChange)
        OnChange(this);
}

// Adapts the style to the new width before storing. Width 0 selects the clear style, and width 3
// with a dashed style switches to solid, while width 1 keeps the dashes. With the clear style the
// width goes back to 0, whatever was entered. Text that is no number leaves the style alone and is
// reported through Change().
void TFrame_TChartPen::cbb_WidthChange() {
    if (!m_eventsEnabled)
        return;
    int width = 0;
    if (widthText(width)) {
        const int style = penStyleFromIndex(cbb_Style->currentIndex());
        m_eventsEnabled = false;
        if (width == 0 || style == psClear) {
            cbb_Style->setCurrentIndex(indexFromPenStyle(psClear));
            selectWidth(0);
        } else if (width > 1 && style != psSolid) {
            cbb_Style->setCurrentIndex(indexFromPenStyle(psSolid));
        }
        // Needs to be on again before Change(), which otherwise returns without storing.
        m_eventsEnabled = true;
    }
    Change();
}

void TFrame_TChartPen::cbb_StyleChange() {
    if (!m_eventsEnabled)
        return;
    const int style = penStyleFromIndex(cbb_Style->currentIndex());
    m_eventsEnabled = false;
    cbb_Width->setEnabled(style == psSolid);
    // The width follows the style: clear gives 0, and other styles that are not solid give 1.
    // Solid keeps the width, for example 5, except that 0 becomes 1, since a width of 0 stands for
    // the clear style.
    if (style != psSolid) {
        selectWidth(style == psClear ? 0 : 1);
    } else if (cbb_Width->currentText().trimmed() == QStringLiteral("0")) {
        selectWidth(1);
    }
    m_eventsEnabled = true;
    Change();
}

void TFrame_TChartPen::chk_VisibleClick() {
    if (!m_eventsEnabled)
        return;
    // The other controls are disabled but keep their values, and Change() stores those along with
    // the new visibility.
    EnableControls(chk_Visible->isChecked());
    Change();
}
