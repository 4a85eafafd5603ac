#ifndef GUI_TMORCONSOLEFORM_H
#define GUI_TMORCONSOLEFORM_H

#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "gui/common/ConsoleSink.h"
#include "gui/common/QtLayoutForm.h"

class QAction;
class QCloseEvent;
class QPlainTextEdit;

namespace PLATFORM {
class PopupMenu;
}

namespace MORVENA {

class MorLayoutManager;

/*! The console view: a read-only memo of warnings and errors in a fixed
    pitch font, with the pop-up command "Clear messages". Showing and hiding
    it keeps the main window's check item "Show console window" and the
    height of the construction view in step. */
class TMorConsoleForm : public QWidget, public ConsoleSink {
    Q_OBJECT
public:
    explicit TMorConsoleForm(QWidget * parent = nullptr);

    /*! The main window's check item "Show console window" (not owned); its
        check mark follows the console's visibility from now on. */
    void setShowConsoleAction(QAction * action);
    /*! Where the construction view's height comes from (not owned). */
    void setLayoutManager(MorLayoutManager * manager) { m_layouts = manager; }
    /*! Sets the construction view's height. */
    std::function<void(int height)> setConstructionHeight;

    /*! Adds each line of \a text (lines end at '\n') to the memo. */
    void addText(const std::string & text);
    /*! Shows or hides the console view with its check item and the
        construction view's height. */
    void setConsoleShown(bool shown);
    /*! The refresh of all views: shown when the check item is checked. */
    void updateView();
    /*! Empties the memo. */
    void clearMessages();

    QStringList lines() const;
    QPlainTextEdit * memo() const { return m_memo; }
    PLATFORM::PopupMenu * popupMenu() const { return m_popup; }
    LayoutForm & layoutForm() { return m_layoutForm; }

    // ConsoleSink
    void addLine(const std::string & line) override;
    bool isShown() const override { return isVisible(); }
    void showConsole() override { setConsoleShown(true); }

protected:
    void closeEvent(QCloseEvent * event) override;

private:
    void constructionHeight(bool withConsole);

    QPlainTextEdit *        m_memo;
    PLATFORM::PopupMenu *   m_popup;
    QPointer<QAction>       m_showAction;
    MorLayoutManager *      m_layouts = nullptr;
    QtLayoutForm            m_layoutForm;
};

/*! The console view while it exists (made by the main window's first show). */
extern TMorConsoleForm * MorConsoleForm;

} // namespace MORVENA

#endif // GUI_TMORCONSOLEFORM_H
