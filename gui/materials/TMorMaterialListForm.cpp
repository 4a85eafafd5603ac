/*
 * Shows the material database as a filterable, sortable table and passes chosen files to a
 * callback. The widgets only hold settings: updateList() copies them into list, lets it filter,
 * and calls fillGrid(), which sorts and redraws. Grid rows 0 and 1 are headings, so row r stands
 * for list.shown[r - 2], a link that holds only while the grid is refilled after each change of
 * list.shown. showForMaterials() sets the callback for the length of one modal run, in which
 * addClicked() may use it repeatedly. A language change renews the texts first and the rows
 * afterwards.
 */
#include "gui/materials/TMorMaterialListForm.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/common/MorConfig.h"
#include "gui/materials/TMorMatEditForm.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorMaterialListForm * MorMaterialListForm = nullptr;

namespace {

// Column widths in percent of the grid width. The first ten add up to 93; the last column takes
// whatever remains.
const int WIDTHS[11] = {5, 22, 16, 6, 6, 6, 6, 6, 7, 13, 10};

} // namespace

TMorMaterialListForm::TMorMaterialListForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorMaterialListForm");
    // F1 (the form's help event) and "&Help" open the material properties topic
    setProperty("helpKeyword", "MaterialPropertiesTopic");
    // The headings are ordinary cells in the first two rows, so Qt's own headers are hidden. The
    // third row is the least needed for the selection that fillGrid() sets.
    strngrd_materials = new QTableWidget(3, 11, this);
    strngrd_materials->setObjectName("strngrd_materials");
    strngrd_materials->horizontalHeader()->hide();
    strngrd_materials->verticalHeader()->hide();
    strngrd_materials->setSelectionBehavior(QAbstractItemView::SelectRows);
    strngrd_materials->setSelectionMode(QAbstractItemView::SingleSelection);
    strngrd_materials->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both objects are watched because key presses arrive at the table itself, while the resize
    // that matters for the columns is that of its viewport.
    strngrd_materials->installEventFilter(this);
    strngrd_materials->viewport()->installEventFilter(this);
    lbl_thermalDescription =
        new QLabel("Materials written in red color are only usable for pure thermal simulations.", this);
    lbl_thermalDescription->setStyleSheet("color: red");
    lbl_thermalDescription->hide();
    lbl_databaseNotice = DialogParts::databaseNoticeLabel(this);

    grp_FilterOptions = new QGroupBox(this);
    QGridLayout * fg = new QGridLayout(grp_FilterOptions);
    lbl__Database = new QLabel(grp_FilterOptions);
    ComboBoxDatabase = new QComboBox(grp_FilterOptions);
    ComboBoxDatabase->setEnabled(false);
    lbl_MaterialName = new QLabel(grp_FilterOptions);
    EditNameFilter = new QLineEdit(grp_FilterOptions);
    EditNameFilter->setObjectName("EditNameFilter");
    EditNameFilter->installEventFilter(this);
    lbl__Category = new QLabel(grp_FilterOptions);
    cbb_Category = new QComboBox(grp_FilterOptions);
    cbb_Category->setObjectName("cbb_Category");
    chk_showAlsoThermal = new QCheckBox(grp_FilterOptions);
    chk_showAlsoThermal->setObjectName("chk_showAlsoThermal");
    chk_showDeprecated = new QCheckBox(grp_FilterOptions);
    chk_showDeprecated->setObjectName("chk_showDeprecated");
    fg->addWidget(lbl__Database, 0, 0);
    fg->addWidget(ComboBoxDatabase, 0, 1);
    fg->addWidget(lbl_MaterialName, 1, 0);
    fg->addWidget(EditNameFilter, 1, 1);
    fg->addWidget(lbl__Category, 2, 0);
    fg->addWidget(cbb_Category, 2, 1);
    fg->addWidget(chk_showAlsoThermal, 3, 0, 1, 2);
    fg->addWidget(chk_showDeprecated, 4, 0, 1, 2);
    grp_AdditionalInfo = new QGroupBox(this);
    QVBoxLayout * al = new QVBoxLayout(grp_AdditionalInfo);
    LabelMaterialInfo = new QLabel(grp_AdditionalInfo);
    LabelMaterialInfo->setObjectName("LabelMaterialInfo");
    LabelMaterialInfo->setWordWrap(true);
    LabelMaterialInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    al->addWidget(LabelMaterialInfo);
    cbb_languageChange = new QComboBox(this);
    cbb_languageChange->setObjectName("cbb_languageChange");
    cbb_languageChange->addItems({"english", "deutsch"});
    btn_view = new QPushButton("&View", this);
    btn_Add = new QPushButton("&Add", this);
    QPushButton * btn_Help = new QPushButton("&Help", this);
    btn_Help->setObjectName("btn_Help");
    ButtonClose = new QPushButton("Close", this);
    ButtonClose->setDefault(true);
    m_status = new QLabel(this);
    QHBoxLayout * lower = new QHBoxLayout;
    lower->addWidget(grp_FilterOptions, 1);
    lower->addWidget(grp_AdditionalInfo, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(m_status);
    buttons->addStretch(1);
    buttons->addWidget(cbb_languageChange);
    for (QPushButton * b : {btn_view, btn_Add, btn_Help, ButtonClose})
        buttons->addWidget(b);
    QVBoxLayout * main = new QVBoxLayout(this);
    main->addWidget(lbl_databaseNotice);
    main->addWidget(strngrd_materials, 1);
    main->addWidget(lbl_thermalDescription);
    main->addLayout(lower);
    main->addLayout(buttons);
    resize(1200, 720);

    // Runs before the signals are connected, so filling the boxes for the first time does not
    // start a list update.
    translate();
    connect(EditNameFilter, &QLineEdit::textChanged, this, [this]() { updateList(); });
    // translate() empties and refills this box, which changes its index several times; m_filling
    // keeps those changes from filtering by a half-built box.
    connect(cbb_Category, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        if (!m_filling)
            updateList();
    });
    // The red note follows the check box, whether or not a thermal material is among the rows
    // shown.
    connect(chk_showAlsoThermal, &QCheckBox::toggled, this, [this](bool on) {
        updateList();
        lbl_thermalDescription->setVisible(on);
    });
    connect(chk_showDeprecated, &QCheckBox::toggled, this, [this]() { updateList(); });
    // The language has to be set first, since translate() takes the category names and the caption
    // from list. updateList() comes last because the category filter is the text of the box, which
    // is now in the new language.
    connect(cbb_languageChange, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        list.language = i == 0 ? "en" : "de";
        translate();
        updateList();
    });
    connect(strngrd_materials, &QTableWidget::cellClicked, this, [this](int r, int c) { cellClicked(r, c); });
    // Keeps the information text in step with the current row, however it was changed.
    connect(strngrd_materials, &QTableWidget::currentCellChanged, this, [this]() { updateInfo(); });
    connect(btn_view, &QPushButton::clicked, this, [this]() { viewClicked(); });
    connect(btn_Add, &QPushButton::clicked, this, [this]() { addClicked(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(btn_Help, &QPushButton::clicked, this, [this]() {
        PLATFORM::showApplicationHelpKeyword(PLATFORM::modelText(property("helpKeyword").toString()), this);
    });
}

void TMorMaterialListForm::translate() {
    // Any language code other than "en" gives German texts.
    const bool de = list.language != "en";
    m_filling = true;
    // The choice is kept by position, because its text differs between the languages. On the first
    // run the box is empty and the index is -1, which becomes 0 below.
    const int category = cbb_Category->currentIndex();
    cbb_Category->clear();
    for (const std::string & item : list.categoryItems())
        cbb_Category->addItem(QString::fromStdString(item));
    cbb_Category->setCurrentIndex(category < 0 ? 0 : category);
    const int database = ComboBoxDatabase->currentIndex();
    ComboBoxDatabase->clear();
    if (de)
        ComboBoxDatabase->addItems({"Programm- und Nutzerdatenbank", "Programmdatenbank", "Nutzerdatenbank"});
    else
        ComboBoxDatabase->addItems({"Program and User Database", "Program Database", "User Database"});
    ComboBoxDatabase->setCurrentIndex(database < 0 ? 0 : database);
    // Cleared only after both boxes have their index back, so that later changes by the user count
    // again.
    m_filling = false;
    setWindowTitle(QString::fromStdString(list.caption()));
    grp_FilterOptions->setTitle(de ? "Filter- und Sortiereinstellungen" : "Filter and Sort Options");
    grp_AdditionalInfo->setTitle(de ? "Zusätzliche Informationen" : "Additional Information");
    lbl__Database->setText(de ? "Datenbank:" : "Database:");
    lbl_MaterialName->setText("Name:");
    lbl__Category->setText(de ? "Kategorie:" : "Category:");
    chk_showAlsoThermal->setText(de ? "Auch Materialien anzeigen die nur für rein thermische Berechnungen nutzbar sind."
                                    : "Show also materials only usable for pure thermal calculations");
    chk_showDeprecated->setText(de ? "Zeige auch veraltete und entfernte Materialien."
                                   : "Show deprecated or deleted materials");
    m_status->setText(de ? "Datenquelle" : "Data origin");
}

void TMorMaterialListForm::formShow() {
    PLATFORM::ModalForm::formShow();
    MorConfig & config = MaterialEditorServices::config();
    // The folders are handed over at each show and before updateList(), so that the list works
    // with the current configuration.
    list.placeholders.setPlaceholder(PathPlaceholders::MATERIALS, config.materialsDir());
    list.placeholders.setPlaceholder(PathPlaceholders::USER_MATERIALS, config.userMaterialsDir());
    setWindowTitle(QString::fromStdString(list.caption()));
    // With signals on, clearing a filter would run updateList() through textChanged, and the call
    // below would do the same work again. The former blocking state is put back afterwards.
    const bool was = EditNameFilter->blockSignals(true);
    EditNameFilter->clear();
    EditNameFilter->blockSignals(was);
    updateList();
    // The columns keep their shares of the width: the window is made wide
    // enough for the header texts ("Theta_POR", "kg/m2s05") to show whole.
    const int grid = strngrd_materials->viewport()->width() > 100 ? strngrd_materials->viewport()->width()
                                                                  : width() - 50;
    // If the headings need 1300 pixels and the grid has 1150, a window of 1200 grows by 150 to
    // 1350. A viewport of 100 pixels or less is taken as not laid out yet, and the window width
    // less 50 is used instead.
    const int missing = headerGridWidth() - grid;
    if (missing > 0) {
        int widest = width() + missing;
        if (const QScreen * screen = this->screen())
            widest = std::min(widest, screen->availableGeometry().width());
        // The screen limits the growth, but the window is never made narrower than it already is.
        resize(std::max(width(), widest), height());
    }
}

// The one path from the filter widgets to the table: all settings are copied before list.update()
// runs, so each call works with a complete set, whichever widget caused it.
void TMorMaterialListForm::updateList() {
    list.nameFilter = EditNameFilter->text().toStdString();
    list.categoryFilter = cbb_Category->currentText().toStdString();
    list.showAlsoThermal = chk_showAlsoThermal->isChecked();
    list.showDeprecated = chk_showDeprecated->isChecked();
    list.update();
    DialogParts::showDatabaseNotice(lbl_databaseNotice, list.databaseNotice());
    fillGrid();
}

void TMorMaterialListForm::fillGrid() {
    // Sorting comes first, as the texts and colours below are fetched by position in list.shown.
    list.sort();
    QTableWidget * g = strngrd_materials;
    g->clearContents();
    // With no materials the grid still has 3 rows, so row 2 exists and can be made current; 5
    // materials give 7 rows.
    g->setRowCount(std::max<int>(3, static_cast<int>(list.shown.size()) + 2));
    for (int r = 0; r < 2; ++r) {
        const std::vector<std::string> h = list.headerRow(r);
        for (int c = 0; c < 11; ++c) {
            QTableWidgetItem * it = new QTableWidgetItem(QString::fromStdString(h[static_cast<std::size_t>(c)]));
            it->setBackground(palette().button());
            // Enabled but not selectable: a heading can be clicked for sorting without becoming
            // the selected row.
            it->setFlags(Qt::ItemIsEnabled);
            QFont f = it->font();
            f.setBold(r == 0);
            it->setFont(f);
            g->setItem(r, c, it);
        }
    }
    for (std::size_t i = 0; i < list.shown.size(); ++i) {
        const std::vector<std::string> cells = list.rowTexts(i);
        const MaterialDatabaseList::RowColour colour = list.rowColour(i);
        const QColor text = colour == MaterialDatabaseList::RED     ? QColor(Qt::red)
                            : colour == MaterialDatabaseList::GRAY  ? QColor(Qt::gray)
                            : colour == MaterialDatabaseList::GREEN ? QColor(0, 128, 0)
                                                                    : QColor(Qt::black);
        // The first material goes to row 2, below the headings. Odd rows are tinted, so it is
        // white and the next one bluish.
        const int row = static_cast<int>(i) + 2;
        for (int c = 0; c < 11; ++c) {
            QTableWidgetItem * it = new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(c)]));
            it->setForeground(text);
            it->setBackground(row % 2 == 1 ? QColor(224, 224, 255) : QColor(Qt::white));
            g->setItem(row, c, it);
        }
    }
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, g->fontMetrics().height() + 4);
    sizeColumns();
    g->setCurrentCell(2, 0);
    g->selectRow(2);
    // Called directly because currentCellChanged stays silent when cell (2, 0) was current before,
    // although another material may stand there now.
    updateInfo();
}

void TMorMaterialListForm::sizeColumns() {
    QTableWidget * g = strngrd_materials;
    // A viewport that has not been laid out counts as 1150, which is the initial window width of
    // 1200 less 50.
    const int w = g->viewport()->width() > 100 ? g->viewport()->width() : 1150;
    int used = 0;
    for (int c = 0; c < 10; ++c) {
        // At a width of 1150 the first column's 5 percent is 57.5, cut to 57 and set to 56. The
        // full 57 is added to used, so all columns together stay ten pixels below the grid width.
        const int wc = static_cast<int>(w * 0.01 * WIDTHS[c]);
        g->setColumnWidth(c, wc - 1);
        used += wc;
    }
    g->setColumnWidth(10, w - used);
}

// Turns the sizing around: a heading that needs 50 pixels in a 6 percent column asks for a grid of
// 834 pixels, plus one. The largest such demand wins. The last column is left out because it has
// no fixed share.
int TMorMaterialListForm::headerGridWidth() const {
    QFont bold = strngrd_materials->font();
    bold.setBold(true);
    // One font for each heading row, matching fillGrid(), where only row 0 is bold.
    const QFontMetrics metrics[2] = { QFontMetrics(bold), QFontMetrics(strngrd_materials->font()) };
    int width = 0;
    for (int r = 0; r < 2; ++r) {
        const std::vector<std::string> h = list.headerRow(r);
        for (int c = 0; c < 10; ++c) {
            // the cell's text margins and the grid line
            const int text = metrics[r].horizontalAdvance(QString::fromStdString(h[static_cast<std::size_t>(c)])) + 12;
            width = std::max(width, static_cast<int>(std::ceil(text * 100.0 / WIDTHS[c])) + 1);
        }
    }
    return width;
}

void TMorMaterialListForm::resizeEvent(QResizeEvent * event) {
    PLATFORM::ModalForm::resizeEvent(event);
    sizeColumns();
}

int TMorMaterialListForm::selectedEntry() const {
    const int row = strngrd_materials->currentRow();
    // Heading rows give -1, and so does the blank row 2 of an empty list, since 0 is not below a
    // size of 0. Callers can therefore index list.shown with any result that is not negative.
    if (row < 2 || row - 2 >= static_cast<int>(list.shown.size()))
        return -1;
    return row - 2;
}

void TMorMaterialListForm::updateInfo() {
    const int e = selectedEntry();
    LabelMaterialInfo->setText(e < 0 ? QString() : QString::fromStdString(list.infoText(static_cast<std::size_t>(e))));
}

void TMorMaterialListForm::cellClicked(int row, int column) {
    // Only a heading click that list accepts redraws the grid. The filter is not run again, as
    // fillGrid() sorts what is already shown.
    if (row < 2 && list.headerClick(column))
        fillGrid();
}

void TMorMaterialListForm::gridKey(const QString & text) {
    // isLetterOrNumber() also accepts letters such as "ä", hence the separate limit to ASCII.
    if (text.size() != 1 || !text[0].isLetterOrNumber() || text[0].unicode() > 127)
        return;
    // Replaces the former filter and updates the list through textChanged. With focus and cursor
    // behind the letter, typing "s" and then "t" filters by "s" and then by "st".
    EditNameFilter->setText(text);
    EditNameFilter->setFocus();
    EditNameFilter->setCursorPosition(1);
}

// Returning true consumes a key; the resize is only observed and still reaches the viewport.
bool TMorMaterialListForm::eventFilter(QObject * watched, QEvent * event) {
    // the grid's width changes after the window's (the layout follows)
    if (event->type() == QEvent::Resize && watched == strngrd_materials->viewport())
        sizeColumns();
    if (event->type() == QEvent::KeyPress) {
        QKeyEvent * k = static_cast<QKeyEvent *>(event);
        if (watched == strngrd_materials) {
            // Ends the run with mrCancel, so showForMaterials() returns false, unlike after the
            // Close button.
            if (k->key() == Qt::Key_Escape) {
                closeWith(PLATFORM::mrCancel);
                return true;
            }
            // The key is consumed even when gridKey() turns it down, which keeps the table's own
            // keyboard search from reacting to it.
            if (k->text().size() == 1 && k->text()[0].isLetterOrNumber()) {
                gridKey(k->text());
                return true;
            }
        }
        else if (watched == EditNameFilter && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            // Up and Down in the name filter move the selection by one row and then pass the focus
            // to the grid. Up stops at row 2, below the headings, and Down at the last row.
            const int row = strngrd_materials->currentRow();
            if (k->key() == Qt::Key_Up && row > 2)
                strngrd_materials->selectRow(row - 1);
            if (k->key() == Qt::Key_Down && row < strngrd_materials->rowCount() - 1)
                strngrd_materials->selectRow(row + 1);
            strngrd_materials->setFocus();
            return true;
        }
    }
    return PLATFORM::ModalForm::eventFilter(watched, event);
}

void TMorMaterialListForm::addClicked() {
    const int e = selectedEntry();
    if (e < 0) {
        PLATFORM::GuiServices::messageBoxes().messageDlg("Please select material file!", PLATFORM::MsgDlgType::Error,
                                                         PLATFORM::mbOK);
        return;
    }
    // The form stays open after an insertion, so several materials can be added in one run.
    // Without a receiver the click has no effect.
    if (m_receiver)
        m_receiver(list.shown[static_cast<std::size_t>(e)].material->filePath().str());
}

void TMorMaterialListForm::viewClicked() {
    const int e = selectedEntry();
    if (e < 0 || MorMatEditForm == nullptr)
        return;
    // The result is not used, so nothing is written back from here.
    MorMatEditForm->showMaterial(*list.shown[static_cast<std::size_t>(e)].material, false);
}

bool TMorMaterialListForm::showForMaterials(const std::function<void(const std::string &)> & insertMaterialFile) {
    // Set before the run, because addClicked() can call it as soon as the form is open, and
    // emptied afterwards so that no callback outlives the call it was given for.
    m_receiver = insertMaterialFile;
    const int result = MaterialEditorServices::runner().run(*this);
    m_receiver = nullptr;
    return result == PLATFORM::mrOk;
}

void TMorMaterialListForm::databaseChanged() {
    list.databaseChanged();
    // A hidden form needs no update here, because formShow() runs updateList() when it opens next.
    if (isVisible())
        updateList(); // reads the new folder at once
}

} // namespace MORVENA
