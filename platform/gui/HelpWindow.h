#ifndef PLATFORM_GUI_HELPWINDOW_H
#define PLATFORM_GUI_HELPWINDOW_H

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace PLATFORM {

/*! The program's help window: one HTML page of a help folder at a time,
    with "Contents" (the folder's "index.htm"), "Back", "Forward" and
    "Close". Links lead to the other pages of the same folder; links out of
    the folder and to the web are not followed. */
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget * parent = nullptr);

    /*! Shows the page \a file (an existing local file); false, and the
        window unchanged, when it is none. The folder of the page becomes the
        help folder. */
    bool showPage(const QString & file);

    /*! The absolute path of the page shown; empty before the first one. */
    QString page() const { return m_page; }
    /*! The title of the page shown (its HTML title). */
    QString pageTitle() const;
    /*! The text of the page shown, without markup. */
    QString pageText() const;

    /*! Whether \a link, seen from the page shown, is a page of the help
        folder that the window follows (and then its absolute path). */
    bool followsLink(const QUrl & link, QString * file = nullptr) const;

    QTextBrowser * browser() const { return m_browser; }
    QPushButton * contentsButton() const { return m_contents; }

private:
    void openLink(const QUrl & link);
    void showContents();

    QTextBrowser *  m_browser;
    QPushButton *   m_contents;
    QPushButton *   m_back;
    QPushButton *   m_forward;
    QString         m_folder;   ///< the help folder, absolute
    QString         m_page;     ///< the page shown, absolute
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_HELPWINDOW_H
