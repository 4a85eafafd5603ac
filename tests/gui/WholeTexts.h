#ifndef TESTS_GUI_WHOLETEXTS_H
#define TESTS_GUI_WHOLETEXTS_H

// Checks that a window shows its texts whole, on the widgets as they are
// laid out: a list's items without scrolling sideways, a table column's
// cells within the column, every page tab of a tab control without its
// scroll buttons. A failed check throws std::runtime_error naming what was
// cut and by how much, so that a picture program ends as a failure.

#include <functional>
#include <stdexcept>
#include <string>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>

namespace whole_texts {

/*! Every item of \a list fits the list's client width. */
inline void requireWholeItems(const QListWidget & list, const std::string & what) {
    const int need = list.sizeHintForColumn(0);
    if (need > list.viewport()->width())
        throw std::runtime_error(what + ": the items need " + std::to_string(need) + " px, the list shows "
                                 + std::to_string(list.viewport()->width()) + " px");
}

/*! Every text of column \a col of \a table (rows from \a firstRow; the
    text of a cell from \a text) fits the column, the text beginning
    \a indent pixels into its cell. */
inline void requireWholeColumn(const QTableWidget & table, int col, int firstRow,
                               const std::function<QString(int row)> & text, int indent, const std::string & what) {
    const QFontMetrics metrics(table.font());
    for (int row = firstRow; row < table.rowCount(); ++row) {
        const QString t = text(row);
        const int need = indent + metrics.horizontalAdvance(t);
        if (need > table.columnWidth(col))
            throw std::runtime_error(what + ": column " + std::to_string(col) + " (" +
                                     std::to_string(table.columnWidth(col)) + " px of a table "
                                     + std::to_string(table.width()) + " px wide) cuts \"" + t.toStdString()
                                     + "\" short (" + std::to_string(need) + " px)");
    }
}

/*! Every page tab of \a pages shows, without scroll buttons. */
inline void requireAllTabs(const QTabWidget & pages, const std::string & what) {
    const QTabBar & bar = *pages.tabBar();
    const int right = bar.tabRect(bar.count() - 1).right() + 1;
    if (right > bar.width())
        throw std::runtime_error(what + ": the tabs need " + std::to_string(right) + " px, the tab bar has "
                                 + std::to_string(bar.width()) + " px");
}

/*! Every visible one-line label, check box and radio button of \a window
    (as it is laid out now) shows its whole caption. Labels that break their
    lines or show a picture or rich text are left out. */
inline void requireWholeCaptions(const QWidget & window, const std::string & what) {
    for (const QLabel * label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty()
            || Qt::mightBeRichText(label->text()))
            continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
        if (need > label->contentsRect().width())
            throw std::runtime_error(what + ": the label \"" + label->text().toStdString() + "\" needs "
                                     + std::to_string(need) + " px and has "
                                     + std::to_string(label->contentsRect().width()) + " px");
    }
    for (const QAbstractButton * button : window.findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty()
            || (qobject_cast<const QCheckBox *>(button) == nullptr && qobject_cast<const QRadioButton *>(button) == nullptr))
            continue;
        const int need = button->sizeHint().width();
        if (need > button->width())
            throw std::runtime_error(what + ": \"" + button->text().toStdString() + "\" needs " + std::to_string(need)
                                     + " px and has " + std::to_string(button->width()) + " px");
    }
}

} // namespace whole_texts

#endif // TESTS_GUI_WHOLETEXTS_H
