/*
 * Answers the program's help requests with a single reusable help window. install() registers a
 * callback that leads to show(), which finds the page, creates or re-parents the window and
 * returns its address as the handle, or 0 when nothing was shown.
 */
#include "platform/gui/HelpWindowViewer.h"

#include <QDir>
#include <QFileInfo>

#include "base/HelpViewer.h"

namespace PLATFORM {

HelpWindowViewer::~HelpWindowViewer() {
    // The callback captures this object, so it must be removed before the object goes away.
    if (m_installed)
        ZBL::HtmlHelpA::setViewer(ZBL::HtmlHelpA::ViewerFunction());
    delete m_window.data();
}

void HelpWindowViewer::install() {
    ZBL::HtmlHelpA::setViewer([this](void * owner, const std::string & file, unsigned int command, std::uintptr_t) {
        return show(owner, file, command);
    });
    m_installed = true;
}

std::intptr_t HelpWindowViewer::show(void * owner, const std::string & file, unsigned int command) {
    if (command == CLOSE_ALL) {
        if (m_window)
            m_window->close();
        return 0;
    }
    QString page = QString::fromStdString(file);
    // For a topic the file is the page itself; for other commands it is taken as the help folder.
    if (command != ZBL::HtmlHelpA::HH_DISPLAY_TOPIC)
        page = QDir(page).filePath("index.htm");
    // Tested before a window is created, so a failed request leaves no empty window behind.
    if (!QFileInfo(page).isFile())
        return 0;

    // The window belongs to the asking form's window (none: to no one).
    QWidget * ownerWindow = owner != nullptr ? static_cast<QWidget *>(owner)->window() : nullptr;
    if (!m_window)
        m_window = new HelpWindow(ownerWindow);
    else if (m_window->parentWidget() != ownerWindow) {
        // Changing the parent can move the window and also hides it, so the geometry is saved and
        // restored, and show() below makes it visible again.
        const QRect geometry = m_window->geometry();
        m_window->setParent(ownerWindow, Qt::Window);
        m_window->setGeometry(geometry);
    }
    if (!m_window->showPage(page))
        return 0;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return reinterpret_cast<std::intptr_t>(m_window.data());
}

} // namespace PLATFORM
