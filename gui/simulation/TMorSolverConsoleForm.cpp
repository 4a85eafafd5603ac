#include "gui/simulation/TMorSolverConsoleForm.h"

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
    setAttribute(Qt::WA_DeleteOnClose);
    outputMemo->setObjectName("outputMemo");
    outputMemo->setReadOnly(true);
    outputMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    outputMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outputMemo);
    resize(760, 480);

    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::readyReadStandardOutput, this,
            [this]() { append(QString::fromLocal8Bit(m_process->readAllStandardOutput())); });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        append(QString::fromLocal8Bit(m_process->readAllStandardOutput()));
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
    setWindowTitle(QString::fromStdString(title));
    show();
    raise();
    return true;
}

bool TMorSolverConsoleForm::running() const {
    return m_process->state() != QProcess::NotRunning;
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
    // the view follows the output unless the user has scrolled back
    QScrollBar * bar = outputMemo->verticalScrollBar();
    const bool follow = bar->value() >= bar->maximum();
    QTextCursor cursor(outputMemo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(lines);
    if (follow) {
        outputMemo->moveCursor(QTextCursor::End);
        outputMemo->ensureCursorVisible();
        bar->setValue(bar->maximum());
    }
}

void TMorSolverConsoleForm::finished(int exitCode, bool crashed) {
    QString end = outputMemo->toPlainText().endsWith(QLatin1Char('\n')) || outputMemo->toPlainText().isEmpty()
                      ? QString()
                      : QStringLiteral("\n");
    end += crashed ? QStringLiteral("\nThe solver ended abnormally.\n")
                   : QStringLiteral("\nThe solver ended with exit code %1.\n").arg(exitCode);
    append(end);
    if (m_closeAtEnd)
        close();
}

void TMorSolverConsoleForm::stop() {
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished(3000);
}

} // namespace MORVENA
