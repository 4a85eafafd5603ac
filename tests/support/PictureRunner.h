#ifndef TESTS_SUPPORT_PICTURERUNNER_H
#define TESTS_SUPPORT_PICTURERUNNER_H

// For the picture programs: a runner that shows a form, lets a step act on
// it (writing the pictures it wants) and closes it with the step's result,
// and a PNG writer of a window into a folder.

#include <functional>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowCapture.h"

namespace test_support {

/*! Writes \a widget as PNG file \a name into \a folder. */
inline void savePng(QWidget & widget, const QString & folder, const char * name) {
    QApplication::processEvents();
    PLATFORM::saveWindowPng(widget, QDir(folder).filePath(QString::fromLatin1(name)).toStdString());
}

/*! Shows the form, runs the step and closes the form with its result
    (Cancel without a step). */
class PictureRunner : public PLATFORM::ModalRunner {
public:
    std::function<int(PLATFORM::ModalForm &)> step;
    int run(PLATFORM::ModalForm & form) override {
        form.beginModal();
        form.show();
        QTest::qWait(150);
        const int result = step ? step(form) : int(PLATFORM::mrCancel);
        form.closeWith(result);
        form.hide();
        return form.modalResult();
    }
};

} // namespace test_support

#endif // TESTS_SUPPORT_PICTURERUNNER_H
