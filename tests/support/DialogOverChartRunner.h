#ifndef TESTS_SUPPORT_DIALOGOVERCHARTRUNNER_H
#define TESTS_SUPPORT_DIALOGOVERCHARTRUNNER_H

// The modal runner of the programs that write pictures of dialogs over a
// chart window: it shows the form, lets a step act on it, writes the
// form's picture alone and drawn over the chart window, and closes the form
// with the result the step chose. Failures throw std::runtime_error.

#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>

#include "platform/gui/ChartView.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "tests/support/ChartPictures.h"

namespace test_support {

inline void savePicture(const QImage & image, const QString & file) {
    if (!image.save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

class DialogOverChartRunner : public PLATFORM::ModalRunner {
public:
    DialogOverChartRunner(const QString & folder, PLATFORM::ChartView & view) : m_folder(folder), m_view(view) {}
    std::function<int(PLATFORM::ModalForm &)> step;    ///< acts on the form; its result closes it
    QString                                   name;    ///< file name of the next pictures, without ".png"

    int run(PLATFORM::ModalForm & form) override {
        form.beginModal();
        form.show();
        QTest::qWait(150);
        const int result = step ? step(form) : int(PLATFORM::mrCancel);
        QApplication::processEvents();
        const QImage dialog = form.grab().toImage();
        savePicture(dialog, m_folder + "/" + name + ".png");
        m_view.replot();
        QApplication::processEvents();
        const QImage window = m_view.grab().toImage();
        // towards the window's right edge
        savePicture(pictureOver(window, dialog, window.width() - dialog.width() - 20,
                                (window.height() - dialog.height()) / 2),
                    m_folder + "/" + name + "_over_chart.png");
        form.closeWith(result);
        form.hide();
        return form.modalResult();
    }

private:
    QString                 m_folder;
    PLATFORM::ChartView &   m_view;
};

} // namespace test_support

#endif // TESTS_SUPPORT_DIALOGOVERCHARTRUNNER_H
