#ifndef TESTS_SUPPORT_FILEDIALOGWATCH_H
#define TESTS_SUPPORT_FILEDIALOGWATCH_H

// Looks at the next real file dialog (Qt's own) that the program shows
// modally, then cancels it.

#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace test_support {

/*! Once a QFileDialog is the visible modal window, calls \a look with it
    and rejects it (polling every 10 ms from the event loop the dialog
    runs). */
inline void lookAtNextFileDialog(const std::function<void(QFileDialog &)> & look) {
    QTimer * poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look]() {
        auto * d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible())
            return;
        look(*d);
        poll->stop();
        poll->deleteLater();
        d->reject();
    });
    poll->start(10);
}

} // namespace test_support

#endif
