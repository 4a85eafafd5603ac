#ifndef TESTS_SUPPORT_DIALOGPICTURERUNNER_H
#define TESTS_SUPPORT_DIALOGPICTURERUNNER_H

// The modal runner of the programs that write pictures of dialogs: it shows
// the form, lets a step act on it, writes the form's picture as PNG file
// and closes the form with the result the step chose.

#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QString>

#include "base/Exception.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowCapture.h"

namespace test_support {

class DialogPictureRunner : public PLATFORM::ModalRunner {
public:
    /*! Pictures go into \a folder. */
    explicit DialogPictureRunner(const QString & folder) : m_folder(folder) {}

    std::function<int(PLATFORM::ModalForm &)> step;     ///< acts on the form; its result closes it
    std::string name;                                   ///< file name of the next picture
    bool ok = true;                                     ///< false after a picture failed
    int pictures = 0;                                   ///< pictures written

    int run(PLATFORM::ModalForm & form) override {
        form.beginModal();
        form.show();
        QApplication::processEvents();
        const int result = step ? step(form) : PLATFORM::mrCancel;
        QApplication::processEvents();
        try {
            PLATFORM::saveWindowPng(form, (m_folder + "/" + QString::fromStdString(name)).toStdString());
            ++pictures;
        } catch (const ZBL::Exception & e) {
            std::fprintf(stderr, "%s\n", e.what());
            ok = false;
        }
        form.closeWith(result);
        form.hide();
        return form.modalResult();
    }

private:
    QString m_folder;
};

} // namespace test_support

#endif // TESTS_SUPPORT_DIALOGPICTURERUNNER_H
