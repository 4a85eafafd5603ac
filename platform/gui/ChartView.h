#ifndef PLATFORM_GUI_CHARTVIEW_H
#define PLATFORM_GUI_CHARTVIEW_H

#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QTimer>

#include <qcustomplot.h>

#include "platform/gui/Chart3DPainter.h"
#include "platform/gui/ChartModel.h"

class QPrinter;

namespace PLATFORM {

/*! Picture formats of ChartView::exportPicture(). */
enum class ChartPictureFormat { PNG, JPEG, BMP, PDF, SVG, GIF, PCX, EMF, WMF };

/*! Shows a ChartModel with QCustomPlot and redraws when the model says it
    changed. Every line series becomes a curve that keeps the model's point
    order; palette series draw themselves (colour maps) or are drawn flat by
    their kind: surfaces as cells in the colour of their mean value, contours
    as filled bands with level lines, colour grids as cells around their
    points. The model's overlays (arrows, text objects) are drawn over
    everything. The left and bottom axes are QCustomPlot's main axes, right
    and top its second ones (shown when a series uses them); the depth axis
    shows in 3D views only. A chart in its 3D view is drawn as a box
    (Chart3DLayer): walls, axes on its edges, standing surfaces and lines in
    depth, with the other palette series on its middle plane. Tick labels come from the model's axes (callback, mask or
    general format). */
class Chart3DLayer;

class ChartView : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(QWidget * parent = nullptr);
    ~ChartView() override;

    /*! A small least size, whatever the legend, the colour scale, the axis
        labels and titles take at their full size (they are drawn narrower
        when the chart is): a window holding the chart takes the size it is
        given, as a chart window arranged in a sixth of the screen. */
    QSize minimumSizeHint() const override;

    /*! Shows \a model (not owned; null shows nothing). A model destroyed
        before the view is let go: the view then shows nothing. */
    void setModel(ChartModel * model);
    ChartModel * model() const { return m_model; }

    /*! Rebuilds the plot from the model and redraws it. */
    void refresh();
    /*! Redraws after ChartModel::valuesChanged(): the curves take the
        series' points (appending where a series only grew) and the axes
        their ranges, the rest of the plot stays as built. Builds the plot
        again (refresh()) where a series is drawn by more than its curve
        (stairs, stacking, areas, palette series, 3D views) or the series
        were switched on or off since. The new values are taken and drawn
        at most once per valuesFrameMs: values that come faster are drawn
        together when the frame is due (a chart fed hundreds of times a
        second by a running computation would else spend its time drawing
        pictures no screen shows); a hidden chart draws them when shown. */
    void refreshValues();
    /*! Takes and draws values still waiting for their frame now. */
    void flushValues();
    /*! True while values wait for their frame. */
    bool valuesPending() const { return m_valuesPending; }
    /*! The shortest time between two pictures of new values, ms (0: a
        picture for each). */
    void setValuesFrameMs(int ms) { m_valuesFrameMs = ms; }

    /*! QCustomPlot's axis for one of the model's axes (null for the depth axis). */
    QCPAxis * plotAxis(AxisKind kind) const;
    /*! The curve of the model's series \a index; null for an inactive one
        and for a palette series. */
    QCPCurve * curveOf(std::size_t index) const;
    /*! The labels of the axis's ticks as last drawn. */
    std::vector<std::string> tickLabels(AxisKind kind) const;
    /*! The title text shown above the plot ("" when none). */
    std::string shownTitle() const;

    /*! Writes the chart as a picture of \a width x \a height pixels (0: the
        widget's size) through a temporary file. Throws ZBL::Exception when
        the picture cannot be made or written. */
    void exportPicture(const std::string & path, ChartPictureFormat format, int width = 0, int height = 0);

    /*! Draws the chart onto the printer's page. False when the printer
        cannot be started. */
    bool print(QPrinter & printer);

    /*! Where the legend and the title's text were last drawn, in widget
        pixels (an empty rectangle when not shown). */
    QRect legendRect() const;
    /*! The texts of the legend's items as last laid out, in their order:
        the series' titles or the values of the palette's steps. */
    std::vector<std::string> legendTexts() const;
    QRect titleRect() const;
    /*! The index of the model's line series whose curve passes within
        \a tolerance pixels of \a pos (in a 3D view: whose line or band on
        the box); -1 when none. */
    int lineSeriesAt(const QPoint & pos, double tolerance = 4.0) const;
    /*! In a 3D view: the part of an axis on the box's edges at \a pos and
        that axis' kind (None in a flat view). */
    Chart3DHits::AxisPart axis3DAt(const QPoint & pos, AxisKind & kind) const;
    /*! In a 3D view: true when \a pos lies on the box's picture. */
    bool onBox3D(const QPoint & pos) const;
    /*! The model index of the series whose legend check box lies at \a pos;
        -1 when none (no check boxes, or none there). A series switched off
        stays listed with its box cleared, so that a click brings it back. */
    int legendCheckBoxAt(const QPoint & pos) const;
    /*! Where the title of an axis (not the depth axis) was last drawn in a
        flat view: the band across the axis of its room, along the plot, in
        which it is centred; empty when no title is drawn. */
    QRect axisTitleBand(AxisKind kind) const;
    /*! What draws the chart's 3D view (owned by the plot). */
    const Chart3DLayer * layer3D() const { return m_layer3D; }

protected:
    /*! Stores where the axes were drawn in the model's axis layouts. */
    void updateAxisLayouts();
    /*! Puts the legend over the plot at its place, and a title at a place
        of its own where the model says, over the plot. */
    void placeTitle();
    /*! Keeps the model's width and height up to date. */
    void resizeEvent(QResizeEvent * event) override;
    /*! Draws values that came while the chart was hidden. */
    void showEvent(QShowEvent * event) override;
    /*! Lays out again while the plot's size changes, so that the labels
        the tickers leave out are those that would touch at the final size. */
    void updateLayout() override;
    /*! Gives each axis with a fixed room for its labels (the model's
        labelsSize) that room, whatever its labels drawn need; true when a
        room changed (the plot must be laid out again). */
    bool fitLabelsSizes();
    /*! The room across \a axis that its labels as last made take. */
    static int labelsExtent(const QCPAxis & axis);
    /*! In a small flat view whose plot is narrower (lower) than a third of
        the view: leaves out one more step beside (above and below) the
        plot; false when nothing more is left out. */
    bool shedMore();
    /*! Leaves out \a beside steps at the vertical axes and \a across steps
        at the horizontal ones (0: all shown). */
    void setShed(int beside, int across);
    /*! The steps left out at the axis of \a kind: 1 its title, 2 also its
        padding, 3 also its labels. */
    int shed(AxisKind kind) const;
    static constexpr int SHED_STEPS = 3;

public:
    /*! How large the view draws its texts and ticks: 1 at full size, down
        to a half in a small view (so that a chart in a narrow cell keeps a
        plot instead of giving all its room to titles and labels). */
    double fontFit() const { return m_fontFit; }
    static double fontFitFor(QSize size);

private:
    class OverlayLayerable;

    ChartModel *            m_model = nullptr;
    OverlayLayerable *      m_overlay = nullptr;    ///< owned by the plot
    Chart3DLayer *          m_layer3D = nullptr;    ///< owned by the plot
    std::weak_ptr<int>      m_modelLife;    ///< expired: the model is gone
    int                     m_listener = 0;
    std::vector<QCPCurve *> m_curves;       ///< per model series
    /*! Every series as last built is drawn by its curve alone (or is
        inactive), so that refreshValues() may renew the points only. */
    bool                    m_curvesOnly = false;
    int                     m_valuesFrameMs = 50;
    bool                    m_valuesPending = false;
    QElapsedTimer           m_valuesClock;          ///< since the last picture of new values
    QTimer *                m_valuesTimer = nullptr;    ///< the picture of pending values when due
    QCPTextElement *        m_title = nullptr;
    QCPLayoutGrid *         m_legendHolder = nullptr;   ///< the legend's cell beside the plot (null: over it)
    /*! The kit's own padding beyond each axis' band and between its
        labels and its title (left, right, top, bottom), in pixels. */
    int                     m_basePadding[4] = {};
    int                     m_baseLabelPadding[4] = {};
    double                  m_fontFit = 1.0;
    int                     m_shed[2] = {};     ///< steps left out beside and across the plot (shed())
    QSize                   m_pictureSize;  ///< valid while a picture of that size is made
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTVIEW_H
