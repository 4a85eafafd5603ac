/*
 * Runs an external solver as a QProcess child and shows its merged output in a read-only text
 * view. After start() has launched the program, the process's signals drive the window: each read
 * goes through the one decoder into append(), and the end of the process leads to finished(),
 * which writes the closing message and may close the window. Closing and destruction both go
 * through stop(), which kills a solver that is still running.
 */
#include "gui/simulation/TMorSolverConsoleForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/gui/PosixProcessLauncher.h"

namespace MORVENA {

TMorSolverConsoleForm::TMorSolverConsoleForm(QWidget * parent) :
    QWidget(parent, Qt::Window),
    outputMemo(new QPlainTextEdit(this)),
    m_process(new QProcess(this))
{
    setObjectName("MorSolverConsoleForm");
    // The form deletes itself after closing, so it must be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    outputMemo->setObjectName("outputMemo");
    outputMemo->setReadOnly(true);
    outputMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    outputMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outputMemo);
    resize(760, 480);

    // The view follows the output to its last line unless the user has
    // scrolled back; the text's layout grows the range after the text comes.
    QScrollBar * bar = outputMemo->verticalScrollBar();
    // If the range grows from 100 to 120 while following, the bar is moved to 120 and m_follow
    // stays true. Scrolling back to 60 clears the flag; returning to the maximum sets it again.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { m_follow = value >= bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_follow)
            bar->setValue(maximum);
    });

    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // one decoder for the whole output: a character whose bytes come in two
    // reads is shown whole
    connect(m_process, &QProcess::readyReadStandardOutput, this,
            [this]() { append(m_decoder.decode(m_process->readAllStandardOutput())); });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        append(m_decoder.decode(m_process->readAllStandardOutput()));
        finished(exitCode, status == QProcess::CrashExit);
    });
}

TMorSolverConsoleForm::~TMorSolverConsoleForm() {
    stop();
}

bool TMorSolverConsoleForm::start(const PLATFORM::ProcessRequest & request, const std::string & title,
                                  bool closeAtEnd, std::string & errorText) {
    errorText.clear();
    m_closeAtEnd = closeAtEnd;
    QStringList arguments;
    for (const std::string & a : request.arguments)
        arguments << QString::fromStdString(a);
    m_process->setProgram(QString::fromStdString(request.program));
    m_process->setArguments(arguments);
    if (!request.workingDir.empty())
        m_process->setWorkingDirectory(QString::fromStdString(request.workingDir));
    // The modifier runs in the child between fork and exec, so it lowers the solver's priority and
    // not this program's.
    if (request.priority == PLATFORM::ProcessPriority::BelowNormal)
        m_process->setChildProcessModifier([]() { PLATFORM::PosixProcessLauncher::lowerOwnPriority(); });
    // the program's own standard input is not passed on: the solver waits
    // for no key at its end
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->start(QIODevice::ReadOnly);
    if (!m_process->waitForStarted(10000)) {
        errorText = "Cannot start '" + request.program + "': " + m_process->errorString().toStdString();
        return false;
    }
    // running(title) finds the window by this caption.
    setWindowTitle(QString::fromStdString(title));
    show();
    raise();
    return true;
}

bool TMorSolverConsoleForm::running() const {
    return m_process->state() != QProcess::NotRunning;
}

bool TMorSolverConsoleForm::running(const std::string & title) {
    const QString caption = QString::fromStdString(title);
    for (QWidget * w : QApplication::topLevelWidgets())
        if (auto * console = qobject_cast<TMorSolverConsoleForm *>(w))
            if (console->running() && console->windowTitle() == caption)
                return true;
    return false;
}

bool TMorSolverConsoleForm::anyRunning() {
    for (QWidget * w : QApplication::topLevelWidgets())
        if (auto * console = qobject_cast<TMorSolverConsoleForm *>(w))
            if (console->running())
                return true;
    return false;
}

void TMorSolverConsoleForm::closeEvent(QCloseEvent * event) {
    stop();
    event->accept();
}

void TMorSolverConsoleForm::append(const QString & text) {
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.remove(QLatin1Char('\r'));
    // A separate cursor does not replace text the user has selected, and insertText adds no line
    // break, so a line that arrives in two pieces stays one line.
    QTextCursor cursor(outputMemo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(lines);
}

void TMorSolverConsoleForm::finished(int exitCode, bool crashed) {
    // Leaves one blank line before the message: output "abc" gets two line breaks, output already
    // ending in a line break gets one.
    QString end = outputMemo->toPlainText().endsWith(QLatin1Char('\n')) || outputMemo->toPlainText().isEmpty()
                      ? QString()
                      : QStringLiteral("\n");
    end += crashed ? QStringLiteral("\nThe solver ended abnormally.\n")
                   : QStringLiteral("\nThe solver ended with exit code %1.\n").arg(exitCode);
    append(end);
    // The process has ended by now, so the stop() in closeEvent() returns at once.
    if (m_closeAtEnd)
        close();
}

void TMorSolverConsoleForm::stop() {
    if (m_process->state() == QProcess::NotRunning)
        return;
    // Disconnected before the kill; otherwise the resulting finished signal would write to the
    // view and, with m_closeAtEnd, call close() again during closing.
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished(3000);
}

} // namespace MORVENA
