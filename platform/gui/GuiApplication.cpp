/*
 * Keeps a Qt program running when an event handler throws, and pins its number formats to the C
 * locale. Events pass from notify() through guarded(), which hands a caught exception to
 * showException() for the message handler and an error box. The destructor takes back the colour
 * resolver that the constructor installed.
 */
#include "platform/gui/GuiApplication.h"

#include <clocale>
#include <exception>
#include <locale>

#include <QLocale>

#include "base/Exception.h"
#include "base/Message.h"
#include "platform/SystemError.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/QtMessageBoxes.h"

namespace PLATFORM {

GuiApplication::GuiApplication(int & argc, char ** argv)
    : QApplication(argc, argv)
{
    // Must come after the QApplication constructor, which on Unix sets the C library's locale from
    // the environment.
    forceClassicLocale();
    installPaletteColorResolver();
}

GuiApplication::~GuiApplication() {
    setSystemColorResolver(SystemColorResolver());
}

void GuiApplication::forceClassicLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    QLocale::setDefault(QLocale::c());
}

bool GuiApplication::guarded(const std::function<void()> & work) {
    try {
        work();
        return true;
    }
    catch (const std::exception & ex) {
        showException(ex.what());
    }
    catch (...) {
        showException(std::string());
    }
    return false;
}

bool GuiApplication::notify(QObject * receiver, QEvent * event) {
    // Stays false when the handler throws, so Qt takes the event as not handled.
    bool result = false;
    guarded([&]() { result = QApplication::notify(receiver, event); });
    return result;
}

void GuiApplication::showException(const std::string & text) {
    // Written before the box opens, so the text is kept even if the box fails.
    ZBL::message(text, ZBL::MSG_ERROR, "[GuiApplication::showException]", 0);
    try {
        if (m_boxes != nullptr) {
            m_boxes->error(applicationName().toStdString(), text);
        }
        else {
            QtMessageBoxes boxes;
            boxes.error(applicationName().toStdString(), text);
        }
    }
    catch (...) {
        // The box itself failed; the text is in the message handler.
    }
}

} // namespace PLATFORM
