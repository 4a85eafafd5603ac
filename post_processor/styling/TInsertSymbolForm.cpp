/*
 * Lets the user pick a font and one character from a table of the symbols that font contains.
 * Execute preselects the caller's font and makes sure the table is filled, then runs the dialog
 * and hands back font and character. FillSymbols rebuilds the table on a font change and stores a
 * code point in each cell's item, which SelectedCharacter reads for both the code label and the
 * result.
 */
#include "post_processor/styling/TInsertSymbolForm.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace {

// Both ends belong to the range.
struct Range {
    char32_t first;
    char32_t last;
};

// the blocks offered: Latin, Latin-1, Greek, punctuation, super- and
// subscripts, letter-like symbols, arrows, mathematical operators
const Range RANGES[] = {
    { 0x21, 0x7E }, { 0xA1, 0xFF }, { 0x391, 0x3C9 }, { 0x2010, 0x2044 }, { 0x2070, 0x209C },
    { 0x2100, 0x214F }, { 0x2190, 0x21FF }, { 0x2200, 0x22FF },
};

// The code point is kept as a number under its own item role, so reading a selection does not need
// to decode the cell's text.
const int CODE_ROLE = Qt::UserRole + 1;

} // namespace

TInsertSymbolForm::TInsertSymbolForm(QWidget * owner, PLATFORM::ModalRunner & runner)
    : PLATFORM::ModalForm(owner), m_runner(runner) {
    setObjectName("InsertSymbolForm");
    setWindowTitle("Insert Symbol");
    FontCombo = new QComboBox(this);
    FontCombo->setObjectName("FontCombo");
    // The families are added before the change signal is connected, so filling the box does not
    // build the table; Execute sees to that.
    FontCombo->addItems(QFontDatabase::families());
    SymbolGrid = new QTableWidget(this);
    SymbolGrid->setObjectName("SymbolGrid");
    SymbolGrid->setColumnCount(COLUMNS);
    SymbolGrid->horizontalHeader()->hide();
    SymbolGrid->verticalHeader()->hide();
    SymbolGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SymbolGrid->horizontalHeader()->setDefaultSectionSize(26);
    SymbolGrid->verticalHeader()->setDefaultSectionSize(26);
    SymbolGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SymbolGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CodeLabel = new QLabel(this);
    CodeLabel->setObjectName("CodeLabel");
    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(CodeLabel, 1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(FontCombo);
    layout->addWidget(SymbolGrid, 1);
    layout->addLayout(buttons);
    resize(COLUMNS * 26 + 40, 360);

    connect(FontCombo, &QComboBox::currentTextChanged, this, [this]() { FillSymbols(); });
    connect(SymbolGrid, &QTableWidget::currentCellChanged, this, [this]() {
        const char32_t c = SelectedCharacter();
        // The code is padded to at least four hexadecimal digits: 0x3B1 shows as "U+03B1". Without
        // a selected symbol the label is empty.
        CodeLabel->setText(c == 0 ? QString() : QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    });
    // A double click goes through the OK button, so both ways of accepting share one path.
    connect(SymbolGrid, &QTableWidget::cellDoubleClicked, OkButton, &QPushButton::click);
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

void TInsertSymbolForm::FillSymbols() {
    const QFont font(FontCombo->currentText());
    const QFontMetrics metrics(font);
    SymbolGrid->clearContents();
    // Dropping the rows also drops the selection, so a symbol must be picked again after a font
    // change.
    SymbolGrid->setRowCount(0);
    int n = 0;
    for (const Range & range : RANGES) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            if (!metrics.inFontUcs4(c))
                continue;
            // n counts placed symbols, not code points, so missing glyphs leave no gaps. If
            // COLUMNS were 16, the symbol with n = 17 would go to row 1, column 1.
            const int row = n / COLUMNS;
            if (row >= SymbolGrid->rowCount())
                SymbolGrid->setRowCount(row + 1);
            QTableWidgetItem * item = new QTableWidgetItem(QString::fromUcs4(&c, 1));
            item->setFont(font);
            item->setTextAlignment(Qt::AlignCenter);
            item->setData(CODE_ROLE, uint(c));
            // The table takes ownership of the item.
            SymbolGrid->setItem(row, n % COLUMNS, item);
            ++n;
        }
    }
}

char32_t TInsertSymbolForm::SelectedCharacter() const {
    const QTableWidgetItem * item = SymbolGrid->currentItem();
    // A cell can be current without being selected, for instance when the table gains focus; that
    // does not count as a choice. Zero stands for no character.
    if (item == nullptr || !item->isSelected())
        return 0;
    return static_cast<char32_t>(item->data(CODE_ROLE).toUInt());
}

// Both arguments are input and output, and they stay unchanged when false is returned.
bool TInsertSymbolForm::Execute(std::string & fontName, char32_t & character) {
    // a font the screen lacks shows the font drawn in its place
    int at = FontCombo->findText(PLATFORM::qtText(fontName), Qt::MatchFixedString);
    if (at < 0)
        at = FontCombo->findText(QFontInfo(QFont(PLATFORM::qtText(fontName))).family(), Qt::MatchFixedString);
    // A new index fills the table through the change signal. An unchanged index sends no signal,
    // so the table is filled directly; this also covers a font that was not found, where the
    // current one stays.
    if (at >= 0 && at != FontCombo->currentIndex())
        FontCombo->setCurrentIndex(at);
    else
        FillSymbols();
    // OK without a selected symbol is treated like Cancel.
    if (m_runner.run(*this) != PLATFORM::mrOk || SelectedCharacter() == 0)
        return false;
    fontName = PLATFORM::modelText(FontCombo->currentText());
    character = SelectedCharacter();
    return true;
}
