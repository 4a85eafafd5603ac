#ifndef TESTS_SUPPORT_PICTURERUNNER_H
#define TESTS_SUPPORT_PICTURERUNNER_H

// For the picture programs: the modal runner that shows a form, lets a step
// act on it, may write the form's picture (alone and over a chart window)
// and closes the form with the step's result; and a PNG writer of a window
// into a folder.

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QTest>

#include "base/Exception.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowCapture.h"
#include "tests/support/ChartPictures.h"

namespace test_support {

/*! Writes \a widget as PNG file \a name into \a folder. */
inline void savePng(QWidget & widget, const QString & folder, const char * name) {
    QApplication::processEvents();
    PLATFORM::saveWindowPng(widget, QDir(folder).filePath(QString::fromLatin1(name)).toStdString());
}

/*! Checks that every enabled label of \a form that shows a text draws it: ink of
    the text inside the label in the form's picture \a image; throws
    std::runtime_error naming the picture and the label otherwise. */
inline void checkFormLabels(QWidget & form, const QImage & image, const std::string & name) {
    for (QLabel * label : form.findChildren<QLabel *>()) {
        // (disabled labels are drawn faint on purpose)
        if (!label->isVisibleTo(&form) || !label->isEnabled() || label->text().trimmed().isEmpty() || label->width() < 2
            || label->height() < 2)
            continue;
        const QRect area(label->mapTo(&form, QPoint(0, 0)), label->size());
        const QRgb background = label->palette().color(label->backgroundRole()).rgb();
        if (countInk(image, area, background) == 0)
            throw std::runtime_error(name + ": the label '" + label->text().toStdString() + "' ("
                                     + label->objectName().toStdString() + ") shows no text");
    }
}

/*! Shows each form it runs, lets a step act on it (a step may write the
    pictures it wants and open further forms), writes the form's picture
    when it has a name, and closes the form with the step's result (Cancel
    without a step).
    With a chart view, each named picture is also written drawn over the
    view's picture, as "<name>_over_chart.png". */
class PictureRunner : public PLATFORM::ModalRunner {
public:
    using Step = std::function<int(PLATFORM::ModalForm &)>;

    /*! A form's picture name and step, for runs of several forms in turn. */
    struct NamedStep {
        std::string name;   ///< file name without ".png"; no picture when empty
        Step        act;
    };

    /*! Pictures go into \a folder; \a chart is the chart window the forms
        are drawn over (none by default). */
    explicit PictureRunner(const QString & folder = QString(), PLATFORM::ChartView * chart = nullptr)
        : m_folder(folder), m_chart(chart) {}

    Step                  step;           ///< acts on the next form unless steps are queued
    std::string           name;           ///< picture of the next form ("x.png"); none when empty
    std::deque<NamedStep> steps;          ///< when not empty: name and step of the next form, in turn
    int                   waitMs = 150;   ///< wait after showing the form; 0 only processes the events
    QPoint                at{ -1, -1 };   ///< the form's place over the chart; by default at its right edge
    bool                  ok = true;      ///< false after a picture failed
    int                   pictures = 0;   ///< pictures of forms written

    int run(PLATFORM::ModalForm & form) override {
        std::string picture = name;
        Step act = step;
        if (!steps.empty()) {
            picture = steps.front().name.empty() ? std::string() : steps.front().name + ".png";
            act = steps.front().act;
            steps.pop_front();
        }
        form.beginModal();
        if (form.modalResult() != PLATFORM::mrNone)     // closed as it showed
            return form.modalResult();
        form.show();
        form.resize(form.minimumSize().expandedTo(form.size()));
        if (waitMs > 0)
            QTest::qWait(waitMs);
        else
            QApplication::processEvents();
        const int result = act ? act(form) : int(PLATFORM::mrCancel);
        if (!picture.empty())
            write(form, picture);
        form.closeWith(result);
        form.hide();
        return form.modalResult();
    }

private:
    void write(QWidget & form, const std::string & picture) {
        QApplication::processEvents();
        const QString file = QDir(m_folder).filePath(QString::fromStdString(picture));
        try {
            PLATFORM::saveWindowPng(form, file.toStdString());
            ++pictures;
            const QImage dialog = form.grab().toImage();
            checkFormLabels(form, dialog.convertToFormat(QImage::Format_RGB32), picture);
            if (m_chart == nullptr)
                return;
            m_chart->replot();
            QApplication::processEvents();
            const QImage window = m_chart->grab().toImage();
            if (m_chart->model() != nullptr && window.size() == m_chart->size())
                checkChartPicture(*m_chart, window.convertToFormat(QImage::Format_RGB32), *m_chart->model(),
                                  picture + " (the chart under the dialog)");
            const QPoint place = at.x() >= 0 ? at
                                             : QPoint(window.width() - dialog.width() - 20,
                                                      (window.height() - dialog.height()) / 2);
            QString over = file;
            over.chop(4);
            over += "_over_chart.png";
            if (!pictureOver(window, dialog, place.x(), place.y()).save(over))
                throw ZBL::Exception("Cannot write the picture file '" + over.toStdString() + "'.",
                                     "[test_support::PictureRunner]");
        } catch (const ZBL::Exception & e) {
            std::fprintf(stderr, "%s\n", e.what());
            ok = false;
        } catch (const std::runtime_error & e) {
            std::fprintf(stderr, "%s\n", e.what());
            ok = false;
        }
    }

    QString               m_folder;
    PLATFORM::ChartView * m_chart;
};

} // namespace test_support

#endif // TESTS_SUPPORT_PICTURERUNNER_H
