#ifndef POST_PROCESSOR_STYLING_TCHARTOVERVIEWFORM_H
#define POST_PROCESSOR_STYLING_TCHARTOVERVIEWFORM_H

#include <vector>

#include <QImage>

#include "platform/gui/ModalForm.h"
#include "post_processor/styling/ChartOverviewLayout.h"

class QScrollArea;
class QSpinBox;
class QPushButton;

namespace PLATFORM { class ChartModel; class ModalRunner; }

/*! Shows scaled pictures of all charts of a chart window in rows. The user
    reorders the charts by dragging one picture onto another and picks a
    chart by clicking it. */
class TChartOverviewForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TChartOverviewForm(QWidget * parent = nullptr);

    /*! Shows \a pictures (one per chart, in the charts' order). True when
        OK was pressed and the order changed; then \a order receives, for
        every position, the index its chart had at opening. \a chosen is
        the picture picked last when OK was pressed (-1 none), else -1.
        No pictures: false without showing. A null runner runs the form in
        Qt's modal loop. */
    bool Execute(const std::vector<QImage> & pictures, std::vector<int> & order, int & chosen,
                 PLATFORM::ModalRunner * runner = nullptr);

    /*! The picture of \a chart as a chart view draws it at \a size. */
    static QImage pictureOf(PLATFORM::ChartModel & chart, const QSize & size);

    const ChartOverviewLayout & layoutModel() const { return m_layout; }
    /*! Lays the pictures out for the paint box's width. */
    void Layout();

    QWidget *       PaintBox = nullptr;
    QScrollArea *   PictureScrollBox = nullptr;
    QSpinBox *      spedt_ChartCount = nullptr;
    QPushButton *   OkButton = nullptr;
    QPushButton *   CancelButton = nullptr;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;
    /*! On a screen smaller than the least size of 1107 x 820 the least size
        and the window shrink to the work area, so that OK and Cancel stay
        on the screen (the pictures scroll). */
    void showEvent(QShowEvent * event) override;

private:
    class PaintArea;
    friend class PaintArea;

    void paintThumbnails(QPainter & painter, const QRect & area);

    ChartOverviewLayout     m_layout;
    std::vector<QImage>     m_pictures;         ///< in the current order
    bool                    m_ready = false;    ///< spedt_ChartCount is followed only then
    bool                    m_confirmed = false;
};

#endif // POST_PROCESSOR_STYLING_TCHARTOVERVIEWFORM_H
