/*
 * Edits a font through a FontSelection that stands between the caller's font and the controls.
 * ShowFont() loads the selection and fills the controls from it; ApplyTo() reads the controls back
 * into the selection and writes that into the font. An edit by the user just runs OnChange, so the
 * selection keeps its earlier values until the next ApplyTo().
 */
#include "post_processor/styling/TFrame_Font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLineEdit>

#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_model/TeeFontWrapper.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/NamedWidget.h"

using namespace PLATFORM;

namespace {

// A row of -1 leaves the box without a current entry.
void fillList(QComboBox * box, const std::vector<std::string> & items, int row) {
    box->clear();
    for (const std::string & item : items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(row);
}

} // namespace

std::vector<std::string> TFrame_Font::screenFonts() {
    std::vector<std::string> names;
    for (const QString & family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

TFrame_Font::TFrame_Font(QWidget * parent) : TFrame_Font(screenFonts(), parent) {}

TFrame_Font::TFrame_Font(std::vector<std::string> fontNames, QWidget * parent)
    : QWidget(parent), m_selection(std::move(fontNames)) {
    build();
}

void TFrame_Font::build() {
    cbb_FontName = named(new QComboBox(this), "cbb_FontName");
    cbb_FontSize = named(new QComboBox(this), "cbb_FontSize");
    cbb_FontSize->setEditable(true);
    // Enter on a typed size must not add a row, because the rows mirror the size list of the
    // selection.
    cbb_FontSize->setInsertPolicy(QComboBox::NoInsert);
    chk_Bold = named(new QCheckBox(QStringLiteral("Bold"), this), "chk_Bold");
    chk_Italic = named(new QCheckBox(QStringLiteral("Italic"), this), "chk_Italic");
    chk_Underline = named(new QCheckBox(QStringLiteral("Underline"), this), "chk_Underline");
    chk_StrikeOut = named(new QCheckBox(QStringLiteral("StrikeOut"), this), "chk_StrikeOut");
    clrbx_color = named(new ColourBoxWithNone(this), "clrbx_color");

    QGridLayout * grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(cbb_FontName, 0, 0, 1, 2);
    grid->addWidget(cbb_FontSize, 0, 2);
    grid->addWidget(chk_Bold, 1, 0);
    grid->addWidget(chk_Italic, 1, 1);
    grid->addWidget(chk_Underline, 2, 0);
    grid->addWidget(chk_StrikeOut, 2, 1);
    grid->addWidget(clrbx_color, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    m_selection.colour = clBlack;
    fillControls();

    // The signals activated, textEdited and clicked come from the user and not from setters called
    // in code. The flag in fillControls() covers whatever a control still reports while it is
    // being filled.
    connect(cbb_FontName, qOverload<int>(&QComboBox::activated), this, &TFrame_Font::cbb_DialogChange);
    connect(cbb_FontSize, qOverload<int>(&QComboBox::activated), this, &TFrame_Font::cbb_DialogChange);
    connect(cbb_FontSize->lineEdit(), &QLineEdit::textEdited, this, &TFrame_Font::cbb_DialogChange);
    for (QCheckBox * box : { chk_Bold, chk_Italic, chk_Underline, chk_StrikeOut })
        connect(box, &QCheckBox::clicked, this, &TFrame_Font::cbb_DialogChange);
    connect(clrbx_color, &ColourBoxWithNone::colourChanged, this, &TFrame_Font::cbb_DialogChange);
}

void TFrame_Font::fillControls() {
    // The earlier state is put back instead of plain true, so a call made while events are off
    // does not switch them on.
    const bool wasEnabled = m_eventsEnabled;
    m_eventsEnabled = false;
    fillList(cbb_FontName, m_selection.names(), m_selection.nameRow());
    fillList(cbb_FontSize, m_selection.sizes(), m_selection.sizeRow());
    // Must follow the filling of the list, since choosing a row replaces the edit text. A size
    // that has no row is shown through this line.
    cbb_FontSize->setEditText(QString::fromStdString(m_selection.sizeText()));
    chk_Bold->setChecked(m_selection.bold);
    chk_Italic->setChecked(m_selection.italic);
    chk_Underline->setChecked(m_selection.underline);
    chk_StrikeOut->setChecked(m_selection.strikeOut);
    clrbx_color->setSelectedColour(m_selection.colour);
    m_eventsEnabled = wasEnabled;
}

void TFrame_Font::readControls() {
    m_selection.selectName(cbb_FontName->currentIndex());
    // Takes the text and not the row, so that a typed size counts as well.
    m_selection.setSizeText(cbb_FontSize->currentText().toStdString());
    m_selection.bold = chk_Bold->isChecked();
    m_selection.italic = chk_Italic->isChecked();
    m_selection.underline = chk_Underline->isChecked();
    m_selection.strikeOut = chk_StrikeOut->isChecked();
    m_selection.colour = clrbx_color->selectedColour();
}

void TFrame_Font::ShowFont(const FontRecord & font) {
    m_selection.show(font);
    fillControls();
}

// The selection takes over the controls even when the size is then refused; only the caller's font
// stays as it was.
bool TFrame_Font::ApplyTo(FontRecord & font) {
    readControls();
    const std::size_t sizesBefore = m_selection.sizes().size();
    if (!m_selection.apply(font)) {
        GuiServices::messageBoxes().messageDlg(
            "'" + cbb_FontSize->currentText().toStdString() + "' is not a valid integer value", MsgDlgType::Error, mbOK);
        return false;
    }
    // A different number of sizes means the box no longer matches the selection's list, so the
    // controls are filled again. This does not run OnChange.
    if (m_selection.sizes().size() != sizesBefore)
        fillControls();
    return true;
}

// Blanks around the number are accepted: " 12 " is valid, while "12.5" and an empty text are not.
// Shows no message, so it can be asked while the user is still typing.
bool TFrame_Font::HasValidSize() const {
    bool ok = false;
    cbb_FontSize->currentText().trimmed().toInt(&ok);
    return ok;
}

// Starts from a default FontRecord, not from the wrapper's present font. The wrapper is touched
// only after ApplyTo() has succeeded.
bool TFrame_Font::ApplyToWrapper(TeeFontWrapper & wrapper) {
    FontRecord font;
    if (!ApplyTo(font))
        return false;
    wrapper.ReadFrom(font);
    return true;
}

void TFrame_Font::cbb_DialogChange() {
    if (m_eventsEnabled && OnChange)
        OnChange(this);
}
