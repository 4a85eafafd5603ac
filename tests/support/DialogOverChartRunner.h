#ifndef TESTS_SUPPORT_DIALOGOVERCHARTRUNNER_H
#define TESTS_SUPPORT_DIALOGOVERCHARTRUNNER_H

// The modal runner of the programs that write pictures of dialogs over a
// chart window: it shows the form, lets a step act on it, writes the
// form's picture alone and drawn over the chart window, and closes the form
// with the result the step chose. Failures throw std::runtime_error.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/data/Dim2DOutp.h"

namespace test_support {

inline void savePicture(const QImage & image, const QString & file) {
    if (!image.save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

/*! \a top drawn over \a below, towards its right edge, with a shadow. */
inline QImage pictureOver(const QImage & below, const QImage & top) {
    QImage picture = below.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    const int x = std::max(0, picture.width() - top.width() - 20);
    const int y = std::max(0, (picture.height() - top.height()) / 2);
    painter.fillRect(x + 4, y + 4, top.width(), top.height(), QColor(0, 0, 0, 90));
    painter.drawImage(x, y, top);
    return picture;
}

/*! A line series of the first values of \a data (up to index \a last) on
    axis \a axis, drawn 2 pixels wide in \a colour. */
inline PLATFORM::LineSeries & addDataLine(PLATFORM::ChartModel & chart, Dim2DOutp & data, const std::string & title,
                                          PLATFORM::TColor colour, PLATFORM::AxisKind axis, std::uint32_t last) {
    PLATFORM::LineSeries & s = chart.addSeries(title);
    s.seriesColor = colour;
    s.pen.color = PLATFORM::clDefault;
    s.pen.width = 2;
    s.vertAxis = axis;
    for (std::uint32_t i = 0; i < data.size() && i <= last; ++i)
        s.addXY(data.xValueAsDouble(i), data.valueAsDouble(i));
    return s;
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
        savePicture(pictureOver(m_view.grab().toImage(), dialog), m_folder + "/" + name + "_over_chart.png");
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
