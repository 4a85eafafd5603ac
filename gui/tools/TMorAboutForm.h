#ifndef GUI_TMORABOUTFORM_H
#define GUI_TMORABOUTFORM_H

#include <functional>
#include <string>

#include <QTimer>

#include "platform/gui/ModalForm.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace MORVENA {

/*! The about box: the program's picture above the pages "Versions",
    "Copyright" and "Feedback". Each show rebuilds the version lines; the
    versions of the separately loaded modules follow half a second later
    (Timer1), so that the box is seen while their libraries load. */
class TMorAboutForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorAboutForm(QWidget * parent = nullptr);

    /*! Where the module versions come from: the post-processor, the
        version-4 project converter and the output converter; by default the
        main window's bindings. */
    std::function<std::string(int module)> moduleVersion;

    void formShow() override;
    /*! addModuleVersions(), then stops the timer. */
    void Timer1Timer();
    /*! Appends the lines of the three modules. */
    void addModuleVersions();

    /*! Click handlers of the link labels. */
    void homePageClick();
    void reportBugClick();

    QFrame *            Panel1;
    QLabel *            infoImage;
    QTabWidget *        PageControl1;
    QWidget *           TabSheetVersions;
    QWidget *           TabSheetCopyright;
    QPlainTextEdit *    MemoVersions;
    QPlainTextEdit *    memo_copyright;
    QLabel *            LabelFeedback;
    QLabel *            LinkReportBug;
    QLabel *            LinkTracker;
    QLabel *            LinkHomePage;
    QLabel *            LinkProductPage;
    QTimer              Timer1;
};

/*! The one instance; null before the main window's first show. */
extern TMorAboutForm * MorAboutForm;

} // namespace MORVENA

#endif // GUI_TMORABOUTFORM_H
