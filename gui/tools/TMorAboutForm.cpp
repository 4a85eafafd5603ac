#include "gui/tools/TMorAboutForm.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/tools/AboutBoxLines.h"
#include "gui/common/KurvexHandler.h"
#include "gui/common/MainCommandStates.h"
#include "gui/common/MainWindowLink.h"
#include "gui/tools/TMorSplashForm.h"
#include "gui/tools/TProjconv.h"
#include "gui/tools/TResultconv.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorAboutForm * MorAboutForm = nullptr;

namespace {

// Height of the tab control in pixels. AboutBoxLines::sizes() and the geometry set in formShow()
// must get the same value, or the pages would not fit the window.
const int PAGE_HEIGHT = 260;

// Without wrapping and in the fixed-width system font, text lined up with spaces stays lined up.
// The parent owns the memo.
QPlainTextEdit * fixedMemo(QWidget * parent, const char * name) {
    QPlainTextEdit * memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return memo;
}

/*! A link label: shows its caption underlined and runs \a click. A label
    without address is shown disabled. */
QLabel * linkLabel(QWidget * parent, const char * name, const std::string & caption, bool enabled,
                   const std::function<void()> & click) {
    QLabel * label = new QLabel(parent);
    label->setObjectName(name);
    // The "#" is a placeholder that makes Qt emit linkActivated; the real address comes from the
    // click handler. Escaping keeps characters such as & and < in the caption from being read as
    // markup inside the link.
    label->setText(enabled ? "<a href=\"#\">" + PLATFORM::qtText(caption).toHtmlEscaped() + "</a>"
                           : PLATFORM::qtText(caption).toHtmlEscaped());
    label->setEnabled(enabled);
    // The lambda holds its own copy of click, because the connection outlives this call.
    QObject::connect(label, &QLabel::linkActivated, label, [click](const QString &) { click(); });
    return label;
}

// The number is the index of the module's label in AboutBoxLines::moduleLabels(). Modules 1 and 2
// are reached through the main window and give an empty text while there is none, as does a number
// outside 0 to 2.
std::string defaultModuleVersion(int module) {
    switch (module) {
        case 0: return MORVENA_KURVEX::KurvexHandler::instance().versionText();
        case 1: return MorMainWindow != nullptr ? MorMainWindow->projconvBinding().versionText() : std::string();
        case 2: return MorMainWindow != nullptr ? std::string(MorMainWindow->resultconvBinding().versionText())
                                              : std::string();
    }
    return std::string();
}

} // namespace

// Fields are initialised in the order of their declaration, and some take an earlier one as
// parent: infoImage needs Panel1, and the memos need their tab sheets. Moving these fields in the
// class would pass on uninitialised pointers. The sheets and LabelFeedback start without a parent
// and get one from the tab control and the layout.
TMorAboutForm::TMorAboutForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    moduleVersion(&defaultModuleVersion),
    Panel1(new QFrame(this)),
    infoImage(new QLabel(Panel1)),
    PageControl1(new QTabWidget(this)),
    TabSheetVersions(new QWidget),
    TabSheetCopyright(new QWidget),
    MemoVersions(fixedMemo(TabSheetVersions, "MemoVersions")),
    memo_copyright(fixedMemo(TabSheetCopyright, "memo_copyright")),
    LabelFeedback(new QLabel)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorAboutForm");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    infoImage->setObjectName("infoImage");
    infoImage->setScaledContents(true);
    infoImage->setGeometry(1, 1, 0, 0);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setStyleSheet("QTabBar::tab { min-width: 100px; }");
    TabSheetVersions->setObjectName("TabSheetVersions");
    TabSheetCopyright->setObjectName("TabSheetCopyright");
    // Replaces the NoWrap set by fixedMemo(), so that this text breaks at the width of the memo.
    memo_copyright->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    QVBoxLayout * versions = new QVBoxLayout(TabSheetVersions);
    versions->addWidget(MemoVersions);
    PageControl1->addTab(TabSheetVersions, "Versions");

    const std::string home = AboutBoxLines::homePage();
    const std::string tracker = AboutBoxLines::trackerPage();
    QVBoxLayout * copyright = new QVBoxLayout(TabSheetCopyright);
    copyright->addWidget(memo_copyright);
    // The address read here decides the caption and whether the link is enabled; the handler asks
    // for it again on a click.
    LinkProductPage = linkLabel(TabSheetCopyright, "LinkProductPage",
                                home.empty() ? std::string("Morvena 5 product page") : home, !home.empty(),
                                [this]() { homePageClick(); });
    copyright->addWidget(LinkProductPage);
    PageControl1->addTab(TabSheetCopyright, "Copyright");

    QWidget * feedback = new QWidget;
    feedback->setObjectName("TabSheetFeedback");
    LabelFeedback->setObjectName("LabelFeedback");
    LabelFeedback->setWordWrap(true);
    LinkReportBug = linkLabel(feedback, "LinkReportBug", "Report bug or post a feature request...", !tracker.empty(),
                              [this]() { reportBugClick(); });
    LinkTracker = linkLabel(feedback, "LinkTracker", "Morvena 5 Task Tracker", !tracker.empty(), [this]() {
        AboutBoxLines::openAddress(AboutBoxLines::trackerPage(), PLATFORM::GuiServices::processLauncher());
    });
    LinkHomePage = linkLabel(feedback, "LinkHomePage", home.empty() ? std::string("(no home page)") : home,
                             !home.empty(), [this]() { homePageClick(); });
    QLabel * visit = new QLabel("Please visit our web page for information about updates, new features and further "
                                "software of the makers.", feedback);
    visit->setWordWrap(true);
    QVBoxLayout * f = new QVBoxLayout(feedback);
    f->addWidget(LabelFeedback);
    f->addWidget(LinkReportBug);
    f->addWidget(new QLabel("or visit our task tracker page:", feedback));
    f->addWidget(LinkTracker);
    f->addWidget(LinkHomePage);
    f->addWidget(visit);
    f->addStretch(1);
    PageControl1->addTab(feedback, "Feedback");

    Timer1.setObjectName("Timer1");
    Timer1.setInterval(500);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this]() { Timer1Timer(); });
}

void TMorAboutForm::formShow() {
    // Cancels a timeout still pending from a show that was closed within the 500 ms.
    Timer1.stop();
    setWindowTitle(QString("Information about ") + MainCommandStates::PROGRAM_TITLE);
    QStringList lines;
    for (const std::string & line : AboutBoxLines::versionLines())
        lines << PLATFORM::qtText(line);
    MemoVersions->setPlainText(lines.join('\n'));
    if (memo_copyright->toPlainText().isEmpty()) {
        memo_copyright->setPlainText(PLATFORM::qtText(AboutBoxLines::copyrightText()));
        LabelFeedback->setText(PLATFORM::qtText(AboutBoxLines::feedbackText()));
    }
    if (infoImage->pixmap().isNull())
        infoImage->setPixmap(TMorSplashForm::drawPicture("MORVENA_SPLASHPICTURE"));
    const QPixmap picture = infoImage->pixmap();
    const AboutBoxLines::Sizes s = AboutBoxLines::sizes(picture.width(), picture.height(), PAGE_HEIGHT);
    const int margin = 8;
    Panel1->setGeometry(margin, margin, s.panelWidth, s.panelHeight);
    // Centres the picture in the panel less its 1 pixel border on both sides. A panel 402 wide
    // with a picture 300 wide would give x = 1 + (400 - 300) / 2 = 51.
    infoImage->setGeometry(1 + (s.panelWidth - 2 - picture.width()) / 2, 1, picture.width(), picture.height());
    PageControl1->setGeometry(margin, s.pageTop, s.pageWidth, PAGE_HEIGHT);
    setFixedSize(s.clientWidth, s.clientHeight);
    // The timeout is delivered by the event loop, so the module lines cannot arrive while this
    // method is still setting up the box.
    Timer1.start();
    PageControl1->setCurrentWidget(TabSheetVersions);
    PLATFORM::ModalForm::formShow();
}

void TMorAboutForm::Timer1Timer() {
    addModuleVersions();
    Timer1.stop();
}

// Adds to the text that formShow() wrote and replaces nothing, so a second call without a new show
// would repeat the module lines.
void TMorAboutForm::addModuleVersions() {
    const std::vector<std::string> & labels = AboutBoxLines::moduleLabels();
    // The index serves as the module number too, so a change in the order of the labels needs the
    // same change in defaultModuleVersion().
    for (std::size_t i = 0; i < labels.size(); ++i) {
        MemoVersions->appendPlainText(
            PLATFORM::qtText(AboutBoxLines::moduleLine(labels[i], moduleVersion(static_cast<int>(i)))));
        // loading a library can take a moment: keep the box painted
        QCoreApplication::processEvents();
    }
}

void TMorAboutForm::homePageClick() {
    AboutBoxLines::openAddress(AboutBoxLines::homePage(), PLATFORM::GuiServices::processLauncher());
}

// Opens a different address from LinkTracker, which goes to trackerPage().
void TMorAboutForm::reportBugClick() {
    AboutBoxLines::openAddress(AboutBoxLines::trackerNewEntryPage(), PLATFORM::GuiServices::processLauncher());
}

} // namespace MORVENA
