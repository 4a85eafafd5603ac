/*
 * Shows the charts and the data sets of a DimDataManager as two read-only tables with hints for
 * the rows. FillLists builds the texts and puts them into the grids, and ShowLists then runs the
 * form. The full texts stay in m_lists, while the name columns show copies shortened to the
 * current column width. A resize of either grid recomputes the widths and shortens the names again
 * from the full texts, which also serve the hints.
 */
#include "post_processor/chart_data/dialogs/TFormCharts_and_Data.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"

namespace {

// The number of widths sets the number of columns, so a column is added by adding a width here and
// a text in the matching table.
PLATFORM::StringGrid * makeGrid(const char * name, const std::vector<int> & widths, QWidget * parent) {
    PLATFORM::StringGrid * grid = new PLATFORM::StringGrid(parent);
    grid->setObjectName(name);
    grid->SetColCount(int(widths.size()));
    grid->SetRowCount(2);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    for (std::size_t c = 0; c < widths.size(); ++c)
        grid->SetColWidth(int(c), widths[c]);
    return grid;
}

// Row 0 of the table holds the titles and goes into the fixed row. The grid keeps at least two
// rows, and the spare one is hidden when there is no data: a table of one row gives two grid rows
// with row 1 hidden, a table of four gives four with row 1 shown again.
void fillGrid(PLATFORM::StringGrid & grid, const ChartsAndDataLists::Table & table) {
    grid.SetRowCount(std::max<int>(2, int(table.size())));
    grid.setRowHidden(1, table.size() < 2);
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t c = 0; c < table[r].size(); ++c)
            grid.SetCells(int(c), int(r), table[r][c]);
}

} // namespace

TFormCharts_and_Data::TFormCharts_and_Data(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    m_runner(runner)
{
    setObjectName("FormCharts_and_Data");
    setWindowTitle("Chart- und Datenlisten");

    lblCharts = new QLabel("Charts", this);
    lblCharts->setObjectName("lblCharts");
    StrGrCharts = makeGrid("StrGrCharts", {40, 406, 294, 86, 93, 55}, this);
    lblData = new QLabel("Data", this);
    lblData->setObjectName("lblData");
    StrGrDataFiles = makeGrid("StrGrDataFiles", {100, 46, 452, 125, 86, 86, 75, 100}, this);
    btnOk = new QPushButton("OK", this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });

    // The tables start with their title rows alone, so the headings are there before the first
    // FillLists.
    m_lists.charts = {ChartsAndDataLists::chartTitles()};
    m_lists.dataSets = {ChartsAndDataLists::dataTitles()};
    fillGrid(*StrGrCharts, m_lists.charts);
    fillGrid(*StrGrDataFiles, m_lists.dataSets);

    const int line = StrGrCharts->GridLineWidth();
    const int margins = 2 * StrGrCharts->frameWidth();
    // Sum of what the two stretching columns 1 and 2 cannot use: the other columns take 40 + 86 +
    // 93 + 55 = 274 pixels, to which the frame, five grid lines and 5 spare pixels are added.
    // fitColumns subtracts the sixth line.
    m_chartsFixedWidth = StrGrCharts->ColWidth(0) + StrGrCharts->ColWidth(3) + StrGrCharts->ColWidth(4)
        + StrGrCharts->ColWidth(5) + margins + 5 * line + 5;
    // Only column 2 stretches in this grid, so the widths of the other seven columns are added to
    // the frame, the eight lines and the spare pixels.
    m_dataFixedWidth = margins + 8 * line + 5;
    for (int c = 0; c < StrGrDataFiles->ColCount(); ++c)
        if (c != 2)
            m_dataFixedWidth += StrGrDataFiles->ColWidth(c);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(lblCharts);
    layout->addWidget(StrGrCharts, 1);
    layout->addWidget(lblData);
    layout->addWidget(StrGrDataFiles, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    resize(1000, 520);
    setMinimumSize(640, 360);
    // The filters are installed once both fixed widths are known, because a resize runs
    // fitColumns, which needs them.
    StrGrCharts->installEventFilter(this);
    StrGrDataFiles->installEventFilter(this);

    // The callback returns true in every case; whether a hint appears is decided by info.show,
    // which takes the result of GridHint.
    m_hints.reset(new PLATFORM::HintOverride([this](PLATFORM::HintInfo & info) {
        std::string text;
        info.show = GridHint(info.control, info.cursorPos, text);
        info.text = text;
        return true;
    }));
}

TFormCharts_and_Data::~TFormCharts_and_Data() = default;

bool TFormCharts_and_Data::GridHint(QWidget * control, const QPoint & pos, std::string & text) const {
    text.clear();
    for (const PLATFORM::StringGrid * grid : {StrGrCharts, StrGrDataFiles}) {
        // The mouse may be reported over the grid or over its viewport, so both are accepted.
        if (control != grid && control != grid->viewport())
            continue;
        int col = -1, row = -1;
        grid->MouseToCell(pos.x(), pos.y(), col, row);
        if (row < 1 || col < 0)
            return false;
        const ChartsAndDataLists::Table & table = grid == StrGrCharts ? m_lists.charts : m_lists.dataSets;
        // In the charts grid, columns 0 and 1 give the text of column 1 and the others that of
        // column 2. The data grid gives column 2 wherever the mouse is in the row.
        const std::size_t source = grid == StrGrCharts && col <= 1 ? 1 : 2;
        // The grid can have one row more than the table because of its minimum of two rows.
        if (std::size_t(row) >= table.size())
            return false;
        text = table[std::size_t(row)][source];
        return true;
    }
    return false;
}

// The new lists are built aside and checked first, so a failure leaves the old lists and grids
// untouched. showNames has to come last, since fillGrid writes the names at full length.
bool TFormCharts_and_Data::FillLists(const DimDataManager & data) {
    ChartsAndDataLists lists = ChartsAndDataLists::make(data);
    if (!lists.complete)
        return false;
    m_lists = std::move(lists);
    fillGrid(*StrGrCharts, m_lists.charts);
    fillGrid(*StrGrDataFiles, m_lists.dataSets);
    showNames();
    return true;
}

bool TFormCharts_and_Data::ShowLists(const DimDataManager & data) {
    if (!FillLists(data))
        return false;
    m_runner.run(*this);
    return true;
}

void TFormCharts_and_Data::fitColumns() {
    const int line = StrGrCharts->GridLineWidth();
    // The two name columns share the remaining width equally, but get at least 40 pixels each.
    // With a grid width of 1000, a fixed width of 290 and a line of 1, each gets 709 / 2 = 354.
    const int half = std::max(40, (StrGrCharts->width() - m_chartsFixedWidth - line) / 2);
    StrGrCharts->SetColWidth(1, half);
    StrGrCharts->SetColWidth(2, half);
    StrGrDataFiles->SetColWidth(2, std::max(60, StrGrDataFiles->width() - m_dataFixedWidth));
    showNames();
}

// Shortens from m_lists and not from the cells, so a widened column gets its longer text back. The
// loop starts at row 1 to leave the titles alone, and 4 pixels of the column width are kept free.
void TFormCharts_and_Data::showNames() {
    const auto elide = [](PLATFORM::StringGrid & grid, const ChartsAndDataLists::Table & table) {
        const int width = grid.ColWidth(2) - 4;
        for (std::size_t row = 1; row < table.size(); ++row)
            grid.SetCells(2, int(row), elidedPath(table[row][2], width, grid.font()));
    };
    elide(*StrGrCharts, m_lists.charts);
    elide(*StrGrDataFiles, m_lists.dataSets);
}

// The event is only observed here and still goes on to the base class.
bool TFormCharts_and_Data::eventFilter(QObject * watched, QEvent * event) {
    if ((watched == StrGrCharts || watched == StrGrDataFiles) && event->type() == QEvent::Resize)
        fitColumns();
    return PLATFORM::ModalForm::eventFilter(watched, event);
}
