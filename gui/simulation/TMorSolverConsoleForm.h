#ifndef GUI_TMORSOLVERCONSOLEFORM_H
#define GUI_TMORSOLVERCONSOLEFORM_H

#include <string>

#include <QStringDecoder>
#include <QWidget>

#include "platform/gui/ProcessLauncher.h"

class QPlainTextEdit;
class QProcess;

namespace MORVENA {

/*! The console of an external solver run on a desktop without a terminal
    program: the solver's standard output and errors as they come, the lines
    a console window would show, then the end of the run with its exit
    status. The window stays open at the end unless the run was started to
    close it then ("Close console window after finishing simulation").
    Closing it while the solver runs ends the solver, as closing a console
    window ends the program in it. The window deletes itself when closed. */
class TMorSolverConsoleForm : public QWidget {
    Q_OBJECT
public:
    explicit TMorSolverConsoleForm(QWidget * parent = nullptr);
    ~TMorSolverConsoleForm() override;

    /*! Starts the program of \a request with its arguments (no shell sees
        them) and shows the window, captioned \a title; \a closeAtEnd closes
        it when the program ends. False with the reason in \a errorText when
        the program cannot be started (the window is not shown then). */
    bool start(const PLATFORM::ProcessRequest & request, const std::string & title, bool closeAtEnd,
               std::string & errorText);

    /*! Whether the solver still runs. */
    bool running() const;

    /*! Whether a console window started with the caption \a title (the
        project file) still runs its solver. */
    static bool running(const std::string & title);

    /*! Whether any console window still runs its solver. */
    static bool anyRunning();

    QPlainTextEdit *    outputMemo;

protected:
    void closeEvent(QCloseEvent * event) override;

private:
    void append(const QString & text);
    void finished(int exitCode, bool crashed);
    void stop();

    QProcess *  m_process;
    QStringDecoder  m_decoder{ QStringDecoder::System };  ///< the output's text, across reads
    bool        m_closeAtEnd = false;
    bool        m_follow = true;    ///< the view keeps the last line in sight
};

} // namespace MORVENA

#endif // GUI_TMORSOLVERCONSOLEFORM_H
