#ifndef PLATFORM_GUI_CHART3DLAYER_H
#define PLATFORM_GUI_CHART3DLAYER_H

#include <qcustomplot.h>

#include "platform/gui/Chart3DPainter.h"

namespace PLATFORM {

class ChartView;

/*! The 3D view of a chart inside a chart view: drawn under the series'
    own drawings (on QCustomPlot's grid layer) into the plot area when the
    chart asks for a 3D view, so that pictures, printing and copies show it
    as the screen does. It keeps the box and projection of its last drawing
    for the series drawn flat onto the box's middle plane. */
class Chart3DLayer : public QCPLayerable {
public:
    explicit Chart3DLayer(ChartView & view);

    /*! True while the view's chart is shown in 3D. */
    bool active() const;
    /*! The box and the projection of the last drawing (or of now, when the
        chart was not drawn yet). */
    const ChartBox3D & box() const { return m_box; }
    const ChartProjection3D & projection() const { return m_projection; }
    /*! The transformation of the plot area onto the box's middle plane. */
    const QTransform & middlePlane() const { return m_middle; }
    /*! Where the last drawing put the axes, lines and the box, for the
        mouse (empty before the first drawing and in a flat view). */
    const Chart3DHits & hits() const { return m_hits; }
    /*! Finds box and projection for the view's present size. */
    void update(QPainter & painter);

protected:
    void applyDefaultAntialiasingHint(QCPPainter * painter) const override;
    void draw(QCPPainter * painter) override;

private:
    ChartView &         m_view;
    ChartBox3D          m_box;
    ChartProjection3D   m_projection;
    QTransform          m_middle;
    Chart3DHits         m_hits;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHART3DLAYER_H
