#ifndef PLATFORM_GUI_GUIAPPLICATION_H
#define PLATFORM_GUI_GUIAPPLICATION_H

#include <functional>
#include <string>

#include <QApplication>

namespace PLATFORM {

class MessageBoxes;

/*! The GUI programs' application object.

    It forces the C locale (numbers are read and shown with '.'), resolves
    system colours from its palette, and catches an exception that escapes an
    event handler: the exception's text is written to the message handler as
    an error and shown in an error box, and the event loop goes on.
*/
class GuiApplication : public QApplication {
    Q_OBJECT
public:
    GuiApplication(int & argc, char ** argv);
    ~GuiApplication() override;

    /*! The boxes that show escaped exceptions (not owned); null: Qt boxes. */
    void setMessageBoxes(MessageBoxes * boxes) { m_boxes = boxes; }

    bool notify(QObject * receiver, QEvent * event) override;

    /*! Shows an exception's text as handleException() does: to the message
        handler and in an error box (empty text for a non-standard exception). */
    void showException(const std::string & text);

    /*! Runs \a work and shows an exception it throws; false when it threw. */
    bool guarded(const std::function<void()> & work);

    /*! Forces the C locale for the C and C++ libraries and for Qt. */
    static void forceClassicLocale();

private:
    MessageBoxes * m_boxes = nullptr;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_GUIAPPLICATION_H
