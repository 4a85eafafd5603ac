/*
 * Keeps the help folder as a property of the application object and opens help from it. The two
 * show functions read the property at each call, so they follow whichever folder is set at that
 * moment. Without an application object the getter gives an empty text and the setter does
 * nothing.
 */
#include "platform/gui/ApplicationHelp.h"

#include <QApplication>
#include <QDir>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include "platform/gui/GuiHelpers.h"

namespace PLATFORM {

namespace {

/// The application property that holds the help folder (shared with the
/// plug-ins, which set their own while their window runs).
const char * const HELP_FILE_PROPERTY = "helpFile";

} // namespace

std::string applicationHelpFile() {
    if (QCoreApplication::instance() == nullptr)
        return std::string();
    return QCoreApplication::instance()->property(HELP_FILE_PROPERTY).toString().toStdString();
}

void setApplicationHelpFile(const std::string & folder) {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->setProperty(HELP_FILE_PROPERTY, QString::fromStdString(folder));
}

std::string programHelpFolder(const std::string & name) {
    // Needs the application object, from which Qt finds the program's folder. A name that is
    // already absolute comes back as it is.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromStdString(name)).toStdString();
}

void showApplicationFormHelp(QWidget * form) {
    bool callHelp = false;
    showFormHelp(0, callHelp, helpWindowHandle, applicationHelpFile(), form, true);
}

void showApplicationHelpKeyword(const std::string & keyword, QWidget * form) {
    showHelpKeyword(keyword, helpWindowHandle, applicationHelpFile(), form, true);
}

void bindHelpKey(QWidget * window, const std::function<void()> & handler) {
    QShortcut * key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setObjectName("helpKey");
    // F1 reacts only while the focus is in this window or one of its child widgets.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    // The lambda keeps its own copy of the handler, and the connection ends with the window;
    // anything the handler refers to must live that long.
    QObject::connect(key, &QShortcut::activated, window, [handler]() { handler(); });
}

} // namespace PLATFORM
