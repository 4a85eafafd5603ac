#ifndef POST_PROCESSOR_CHART_WINDOW_TPROGRESSFORM2_H
#define POST_PROCESSOR_CHART_WINDOW_TPROGRESSFORM2_H

#include <string>

#include <QElapsedTimer>
#include <QWidget>

#include "post_processor/chart_model/ProgressWindow.h"

class QProgressBar;

/*! The progress window of long reads, writes and updates: a small window
    without border icons, its caption set by its user, one progress bar
    (0 to 100) filling it, placed in the middle of the active window (of the
    screen without one). It never takes the focus from the window working
    behind it. GUI thread only. */
class TProgressForm2 : public QWidget, public ProgressWindow {
public:
    TProgressForm2();

    void setCaption(const std::string & caption) override;
    std::string caption() const override;
    void setPosition(int percent) override;
    int position() const override;
    void show() override;
    void hide() override;
    bool isVisible() const override;

    /*! Makes this form the progress window of every ProgressBarWrap made
        from now on, unless a factory is installed already (a test's). */
    static void InstallUnlessSet();

    QProgressBar * pb_1;

private:
    /*! Draws caption and bar now, once the window is on the screen. */
    void drawNow();

    static const int EXPOSE_WAIT_MS = 1000;
    QElapsedTimer   m_exposeWait;   ///< since the show, while waiting for the window to be on the screen
};

#endif // POST_PROCESSOR_CHART_WINDOW_TPROGRESSFORM2_H
