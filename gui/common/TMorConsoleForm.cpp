/*
 * Collects messages as plain lines in a read-only memo and ties the window's visibility to a check
 * item and to the construction view's height. Text enters through addText(), which splits it and
 * hands each piece to addLine(). setConsoleShown(), updateView() and closeEvent() pass the height
 * on through constructionHeight(), which does nothing until both the layout manager and the
 * callback are set.
 */
#include "gui/common/TMorConsoleForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "gui/common/MorLayoutManager.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorConsoleForm * MorConsoleForm = nullptr;

TMorConsoleForm::TMorConsoleForm(QWidget * parent) :
    QWidget(parent, Qt::Window),
    m_memo(new QPlainTextEdit(this)),
    m_popup(new PLATFORM::PopupMenu(this)),
    m_layoutForm(this)
{
    setObjectName("ConsoleForm");
    setWindowTitle("Warnings and error log console (click right to delete messages)");
    setMinimumSize(MorLayoutManager::designSize(81), MorLayoutManager::designSize(81));
    m_memo->setObjectName("Memo");
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_memo->setFont(font);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    QAction * clear = m_popup->addAction("Clear messages");
    clear->setObjectName("ClearMessages");
    connect(clear, &QAction::triggered, this, [this]() { clearMessages(); });
    m_popup->attachTo(m_memo);
}

void TMorConsoleForm::setShowConsoleAction(QAction * action) {
    m_showAction = action;
    // Brings a newly attached item in step at once; later changes come from setConsoleShown() and
    // closeEvent().
    if (m_showAction)
        m_showAction->setChecked(isVisible());
}

void TMorConsoleForm::addLine(const std::string & line) {
    m_memo->appendPlainText(PLATFORM::qtText(line));
}

void TMorConsoleForm::addText(const std::string & text) {
    std::string::size_type start = 0;
    // The "<=" lets an empty text run once and add one empty line. A final '\n' adds no extra
    // line: for "a\n" the second round starts at 2, the text's size, finds nothing and stops.
    while (start <= text.size()) {
        const std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size() || start == 0)
                addLine(text.substr(start));
            break;
        }
        addLine(text.substr(start, end - start));
        start = end + 1;
    }
}

QStringList TMorConsoleForm::lines() const {
    const QString text = m_memo->toPlainText();
    // An empty document still has one block, and split() would turn its empty text into one empty
    // line, so this case returns an empty list.
    return text.isEmpty() && m_memo->document()->blockCount() <= 1 ? QStringList() : text.split('\n');
}

void TMorConsoleForm::clearMessages() {
    m_memo->clear();
}

void TMorConsoleForm::constructionHeight(bool withConsole) {
    if (m_layouts != nullptr && setConstructionHeight)
        setConstructionHeight(withConsole ? m_layouts->constructionHeightWithConsole()
                                          : m_layouts->constructionHeightWithoutConsole());
}

void TMorConsoleForm::setConsoleShown(bool shown) {
    setVisible(shown);
    if (m_showAction)
        m_showAction->setChecked(shown);
    constructionHeight(shown);
}

void TMorConsoleForm::updateView() {
    // An unchecked item leaves the window as it is; hiding is done by setConsoleShown() or by
    // closing.
    if (m_showAction && m_showAction->isChecked()) {
        show();
        constructionHeight(true);
    }
}

void TMorConsoleForm::closeEvent(QCloseEvent * event) {
    // Closing the window from its title bar does not pass through setConsoleShown(), so the check
    // item and the height are updated here.
    if (m_showAction)
        m_showAction->setChecked(false);
    constructionHeight(false);
    QWidget::closeEvent(event);
}

} // namespace MORVENA
