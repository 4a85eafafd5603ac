/*
 * Shows local HTML help pages in a text browser and keeps navigation inside one folder. showPage()
 * sets that folder, and clicked links go through openLink(), which asks followsLink() before
 * loading anything. Back and Forward use the browser's own history. The browser's sourceChanged
 * signal then brings the current page and the window title up to date, whichever way the page was
 * reached.
 */
#include "platform/gui/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace PLATFORM {

namespace {

const char * const CONTENTS_PAGE = "index.htm";

} // namespace

HelpWindow::HelpWindow(QWidget * parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("HelpWindow");
    setWindowTitle("Help");
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("helpPage");
    // Links are checked before they are followed (openLink).
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_contents = new QPushButton("&Contents", this);
    m_contents->setObjectName("contentsButton");
    m_back = new QPushButton("&Back", this);
    m_back->setObjectName("backButton");
    // Disabled until the browser's backwardAvailable signal reports history to go back to; Forward
    // works the same way.
    m_back->setEnabled(false);
    m_forward = new QPushButton("&Forward", this);
    m_forward->setObjectName("forwardButton");
    m_forward->setEnabled(false);
    QPushButton * close = new QPushButton("C&lose", this);
    close->setObjectName("closeButton");

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    buttons->addWidget(close);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(640, 560);

    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl & link) { openLink(link); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, [this]() { showContents(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Back and Forward change the page without passing through showPage() or openLink(), so m_page
    // is updated here. Relative links are resolved against it and would otherwise start from the
    // wrong page.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl & source) {
        if (source.isLocalFile())
            m_page = QFileInfo(source.toLocalFile()).absoluteFilePath();
        const QString title = pageTitle();
        setWindowTitle(title.isEmpty() ? QString("Help") : "Help - " + title);
    });
}

bool HelpWindow::showPage(const QString & file) {
    const QFileInfo info(file);
    // Checked before any member changes, so a missing file leaves page, folder and history alone.
    if (!info.isFile())
        return false;
    m_folder = info.absolutePath();
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_page = info.absoluteFilePath();
    return true;
}

QString HelpWindow::pageTitle() const {
    return m_browser->documentTitle();
}

QString HelpWindow::pageText() const {
    return m_browser->toPlainText();
}

bool HelpWindow::followsLink(const QUrl & link, QString * file) const {
    if (m_page.isEmpty())
        return false;
    // From /help/a.htm the link "b.htm" becomes /help/b.htm and is followed, while "../c.htm"
    // becomes /c.htm, whose folder is not /help, and is refused. A page in a subfolder is refused
    // too, since the folders must be equal. A web address stays as it is and fails the local file
    // test.
    const QUrl target = QUrl::fromLocalFile(m_page).resolved(link);
    if (!target.isLocalFile())
        return false;
    const QFileInfo info(target.toLocalFile());
    // Only pages of the help folder itself; ".." and links elsewhere stay unfollowed.
    if (!info.isFile() || QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(m_folder))
        return false;
    if (file != nullptr)
        *file = info.absoluteFilePath();
    return true;
}

void HelpWindow::openLink(const QUrl & link) {
    // A link such as "#units" names a place on the current page, so the view scrolls without
    // loading anything.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        m_browser->scrollToAnchor(link.fragment());
        return;
    }
    QString file;
    if (!followsLink(link, &file))
        return;
    QUrl target = QUrl::fromLocalFile(file);
    // The file path from followsLink() carries no fragment; without this line "b.htm#units" would
    // open at the top of the page.
    target.setFragment(link.fragment());
    m_browser->setSource(target);
}

void HelpWindow::showContents() {
    // Before the first page there is no folder and the button does nothing. A folder without a
    // contents page leaves the window as it is, because showPage() refuses the file.
    if (!m_folder.isEmpty())
        showPage(QDir(m_folder).filePath(CONTENTS_PAGE));
}

} // namespace PLATFORM
