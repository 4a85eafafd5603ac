/*
 * Runs the chart window's commands for the background, walls, frame and 3D series of the current
 * chart. ConnectBackgroundCommands ties command names to handlers, which look up the current chart
 * when they run and do nothing without one. Colour, gradient and picture share the chart's
 * background: choosing a colour or accepting a gradient drops the picture, and the delete and
 * options commands are enabled only while there is one. ChSeries3DMItemClick turns a palette
 * series into another kind and has to save the old kind and palette before its dialog runs.
 */
#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QMenu>

#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_window/FieldSeriesConversion.h"
#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/BackgroundPicture.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/TBackGroundImageOptions.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"
#include "post_processor/styling/TColorPaletteSelection.h"
#include "post_processor/styling/TGradientForm.h"
#include "post_processor/styling/TSeries3D_StyleDlg.h"

// Every change of a chart's background stays on the chart and in its chart
// file, so each one marks the window changed.

namespace {

const char * const PictureFilter =
    "Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf|Metafile (*.wmf)|*.wmf|JPEG-Image (*.jpg)|*.jpg";

} // namespace

void TChart2DForm::ConnectBackgroundCommands() {
    ConnectCommand("act_BackgroundColorExecute", [this]() { act_BackgroundColorExecute(); });
    ConnectCommand("act_BackgroundTransparentExecute", [this]() { act_BackgroundTransparentExecute(); });
    ConnectCommand("act_BackgroundGradientExecute", [this]() { act_BackgroundGradientExecute(); });
    ConnectCommand("act_BackgroundImageLoadExecute", [this]() { act_BackgroundImageLoadExecute(); });
    ConnectCommand("act_BackgroundImageOptionsExecute", [this]() { act_BackgroundImageOptionsExecute(); });
    ConnectCommand("act_BackgroundImageDeleteExecute", [this]() { act_BackgroundImageDeleteExecute(); });
    ConnectCommand("act_Series3DStyleExecute", [this]() { act_Series3DStyleExecute(); });
    ConnectCommand("ChSeries3DMItemClick", [this]() { ChSeries3DMItemClick(); });
    ConnectCommand("ChartFrameItemClick", [this]() { ChartFrameItemClick(); });
    // The wall is chosen by a lambda without captures, which converts to the plain function
    // pointer that EditWallColour takes. It returns a reference, so the edit reaches the chart's
    // own wall and not a copy.
    ConnectCommand("LeftWallItemClick", [this]() {
        EditWallColour([](PLATFORM::ChartModel & c) -> PLATFORM::ChartWall & { return c.leftWall; });
    });
    ConnectCommand("RightWallItemClick", [this]() {
        EditWallColour([](PLATFORM::ChartModel & c) -> PLATFORM::ChartWall & { return c.rightWall; });
    });
    ConnectCommand("BottomWallItemClick", [this]() {
        EditWallColour([](PLATFORM::ChartModel & c) -> PLATFORM::ChartWall & { return c.bottomWall; });
    });
    ConnectCommand("BackWallItemClick", [this]() {
        EditWallColour([](PLATFORM::ChartModel & c) -> PLATFORM::ChartWall & { return c.backWall; });
    });
    // Qt shows a check mark only on a checkable action, so this comes before the handlers set the
    // mark. The action must already exist when this method runs.
    Command("act_BackgroundTransparent")->setCheckable(true);
    // Two menus offer the picture commands, and both refresh the same states as they open. A menu
    // that the window lacks is skipped.
    for (const char * name : {"ChartBkgImageItem", "BackgroundImageMain"})
        if (QMenu * image = findChild<QMenu *>(name))
            connect(image, &QMenu::aboutToShow, this, [this]() { ChartBkgImageItemClick(); });
}

// Brings the picture commands in line with the current chart, which may have changed since the
// menu was last open. Without a chart both are disabled.
void TChart2DForm::ChartBkgImageItemClick() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    const bool picture = chart != nullptr && !chart->backImage.picture.isNull();
    SetCommandEnabled(Command("act_BackgroundImageDelete"), picture);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), picture);
    // The mark is derived from the chart and not stored: the colour clDefault is what counts as
    // transparent.
    if (picture)
        Command("act_BackgroundTransparent")->setChecked(chart->color == PLATFORM::clDefault);
}

void TChart2DForm::act_BackgroundColorExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // the dialog starts at the colour the chart shows (white without one of its own)
    PLATFORM::TColor colour = chart->shownColor();
    // Cancel leaves before anything is touched, so the gradient and the picture survive it.
    if (!ColourChooser::instance().execute(colour))
        return;
    // The plain colour takes the place of both. The gradient is only hidden and keeps its settings
    // for a later use, while the picture is given up and has to be loaded again.
    chart->backGradient.visible = false;
    chart->backImage.picture = QImage();
    SetCommandEnabled(Command("act_BackgroundImageDelete"), false);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), false);
    chart->color = colour;
    chart->changed();
    SetModified(true);
}

void TChart2DForm::act_BackgroundTransparentExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // the item's check mark is the state before this command
    const bool transparent = chart->color == PLATFORM::clDefault;
    // Transparency is stored as the colour itself, so the former colour is not remembered: a red
    // chart becomes clDefault, and a second run makes it white, not red.
    chart->color = transparent ? PLATFORM::clWhite : PLATFORM::clDefault;
    // The picture has a transparency flag of its own, which must follow the new state of the
    // chart.
    if (!chart->backImage.picture.isNull())
        chart->backImage.transparent = !transparent;
    Command("act_BackgroundTransparent")->setChecked(!transparent);
    chart->changed();
    SetModified(true);
}

void TChart2DForm::act_BackgroundGradientExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // The picture is taken off and the chart redrawn before the dialog opens, so the chart is seen
    // without it meanwhile. The copy kept here is what Cancel puts back.
    const QImage kept = chart->backImage.picture;
    chart->backImage.picture = QImage();
    chart->changed();
    // The dialog edits a copy, so the chart's gradient stays as it was on Cancel.
    PLATFORM::ChartGradientBase gradient = chart->backGradient;
    TGradientForm dialog(this, *m_modalRunner);
    if (dialog.Execute(gradient)) {
        // An earlier choice of a plain colour may have hidden the gradient; accepting the dialog
        // shows it again.
        gradient.visible = true;
        chart->backGradient = gradient;
        SetCommandEnabled(Command("act_BackgroundImageDelete"), false);
        SetCommandEnabled(Command("act_BackgroundImageOptions"), false);
        SetModified(true);
    }
    else
        chart->backImage.picture = kept;
    // Needed on both ways out: after OK for the new gradient, after Cancel for the picture that
    // has come back.
    chart->changed();
}

void TChart2DForm::act_BackgroundImageLoadExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    PLATFORM::FileDialogOptions options;
    options.title = "Load Background Image";
    options.filter = PictureFilter;
    options.initialDir = single::KurvexGlobals::instance()->lastChartDirectory().str();
    FileDialogCaptions::Apply("OpenPictureDialog", options);
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    std::string error;
    const QImage picture = BackgroundPicture::Load(chosen.file(), error);
    // Tested before the chart is touched, so a file that cannot be read leaves the present picture
    // in place. The text shown is the one Load put into error.
    if (picture.isNull()) {
        m_boxes->error("Error", error);
        return;
    }
    // Mode and inside go back to their start values, so the new picture does not take over the
    // placement of the one before it. The transparency flag is left as it is.
    chart->backImage.mode = 0;
    chart->backImage.inside = false;
    chart->backImage.picture = picture;
    // Set at once, so the commands are right before a picture menu is next opened.
    SetCommandEnabled(Command("act_BackgroundImageDelete"), true);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), true);
    Command("act_BackgroundTransparent")->setChecked(chart->color == PLATFORM::clDefault);
    chart->changed();
    SetModified(true);
}

void TChart2DForm::act_BackgroundImageOptionsExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr || chart->backImage.picture.isNull())
        return;
    TBackGroundImageOptions dialog(this, *m_modalRunner);
    // The dialog works on the chart itself, not on a copy. The mark and the redraw below therefore
    // follow whether it was accepted or not, and only the changed flag depends on the answer.
    if (dialog.Execute(*chart))
        SetModified(true);
    Command("act_BackgroundTransparent")->setChecked(chart->color == PLATFORM::clDefault);
    chart->changed();
}

void TChart2DForm::act_BackgroundImageDeleteExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr || chart->backImage.picture.isNull())
        return;
    // Colour and gradient are left alone, so the chart goes back to whichever of them it has.
    chart->backImage.picture = QImage();
    SetCommandEnabled(Command("act_BackgroundImageDelete"), false);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), false);
    chart->changed();
    SetModified(true);
}

void TChart2DForm::ChartFrameItemClick() {
    if (PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
        EditPen(chart->frame, "Chart Frame");
}

void TChart2DForm::EditWallColour(PLATFORM::ChartWall & (*wallOf)(PLATFORM::ChartModel &)) {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // A reference into the chart; the colour assigned below is written straight to the chart's
    // wall.
    PLATFORM::ChartWall & wall = wallOf(*chart);
    // a wall without a colour of its own is white with a clear brush (the
    // chart shows through it): the dialog starts from that white
    PLATFORM::TColor colour =
        wall.color == PLATFORM::clDefault || wall.color == PLATFORM::clNone ? PLATFORM::clWhite : wall.color;
    if (!ColourChooser::instance().execute(colour))
        return;
    // Accepting the dialog gives the wall a colour of its own even if nothing was picked: a wall
    // at clDefault then holds clWhite and no longer counts as uncoloured.
    wall.color = colour;
    chart->changed();
    SetModified(true);
}

void TChart2DForm::act_Series3DStyleExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    // A chart may have no data behind it, and the dialog then gets output type 0.
    const DimOutp * data = dataManager.GetDataOfChart(chart);
    TSeries3D_StyleDlg dialog(this, *m_modalRunner, *m_fileDialogs, *m_boxes);
    if (dialog.Execute(chart, data != nullptr ? data->outputType() : 0))
        SetModified(true);
}

void TChart2DForm::ChSeries3DMItemClick() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    // The conversion is for charts with exactly one data series, which must also be a palette
    // series. Other charts are left without a message.
    if (chart == nullptr || ChartSeriesHelpers::GetDataSeriesCount(*chart) != 1)
        return;
    auto * series = dynamic_cast<PLATFORM::PaletteSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0));
    if (series == nullptr)
        return;
    // Kind and palette are copied before the dialog runs, because the dialog may hand back a
    // different series in place of this one. From there on the code works with changed and not
    // with series.
    const int oldKind = ChartSeriesHelpers::GetSeriesKind(series);
    const ColorPalette saved = series->palette;
    timePointDialog.Close();

    int kind = oldKind;
    TChangeSerTypeDlg dialog(this, &dataManager, *m_modalRunner);
    PLATFORM::ChartSeries * changed = dialog.Execute(series, kind);
    // The dialog reports its choice through kind, which started as the old kind. 0 or the same
    // kind means that there is nothing to set up.
    if (kind == 0 || kind == oldKind)
        return;
    // what the set-up of the new series keeps of the old one
    const int code = FieldSeriesConversion::Code(kind, oldKind);
    auto * palette = dynamic_cast<PLATFORM::PaletteSeries *>(changed);
    // Both tests are needed: the result must have a palette to fill, and it must really be of the
    // kind that was asked for.
    if (palette == nullptr || ChartSeriesHelpers::GetSeriesKind(changed) != kind)
        throw ChartSeriesError("Series type changing not successful");
    DimOutp * data = dataManager.GetDataOfSeries(chart, changed);

    // construction lines: drawn over contours and colour grids, not on surfaces
    const bool lines = kind != 2;
    for (std::size_t i = 0; i < chart->seriesCount(); ++i)
        if (ChartSeriesHelpers::IsLineSeries(chart->series(i)))
            chart->series(i).active = lines;
    SetCommandEnabled(Command("tbtn_IncludeLines"), lines);
    SetCommandEnabled(Command("InsertLinesItem"), lines);
    // The flat kinds have no use for a depth axis. For the surface this line does nothing, and the
    // axis is left to the set-up.
    if (lines)
        chart->axis(PLATFORM::AxisKind::Depth).visible = false;

    const std::string title = changed->title;
    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    switch (kind) {
    case 2:
        if (auto * surface = dynamic_cast<PLATFORM::SurfaceSeries *>(changed))
            ChartSeriesHelpers::InitSurfaceSeries(*chart, *surface, title, code);
        // Copied after the set-up, so the saved colours replace whatever palette the set-up left.
        // Kinds 3 and 5 keep the same order.
        copyPalette(saved, palette->palette, 0);
        break;
    case 3:
        if (auto * contour = dynamic_cast<PLATFORM::ContourSeries *>(changed)) {
            ChartSeriesHelpers::InitContourSeries(*chart, *contour, title, code, false);
            // One contour level for each saved palette entry, so 12 entries give 12 levels. The
            // explicit level list is emptied, as it belonged to the former count.
            contour->numLevels = static_cast<int>(saved.size());
            contour->levels.clear();
        }
        copyPalette(saved, palette->palette, 1);
        break;
    case 4: {
        double smallest = 0;
        double largest = 0;
        // The value range is needed for spreading the palette below, and the data itself for its
        // unit, so this kind cannot be set up without data.
        if (data == nullptr || !ValueRangeOf(*data, smallest, largest))
            throw std::logic_error("Unknown DataType in TChart2DForm::ChSeries3DMItemClick");
        auto * grid = dynamic_cast<CMyColorGrid *>(changed);
        if (grid == nullptr)
            throw ChartSeriesError("Series type changing not successful");
        // Here the saved palette goes in before the set-up, unlike the other kinds, because the
        // set-up may choose a palette for the unit. Copying afterwards would overwrite that
        // choice.
        if (grid->usePalette)
            copyPalette(saved, grid->palette, 0);
        // the palette of the values' unit, as a new colour grid of the data takes it
        TColorPaletteSelection chooser(this, *m_modalRunner);
        ChartSeriesHelpers::InitColorMapSeries(*chart, *grid, title, code, data->header().zUnit(), false,
                                               options.ColorPaletteDlg, &chooser);
        ChartSeriesHelpers::RefreshColorMapBitmaps(*chart);
        // With this option on, the entries are spread over the range found above, from smallest to
        // largest.
        if (options.IntPaletteEntries)
            SpreadPaletteValues(*grid, smallest, largest);
        break;
    }
    case 5:
        if (auto * grid = dynamic_cast<PLATFORM::ColorGridSeries *>(changed))
            ChartSeriesHelpers::InitColorGridSeries(*chart, *grid, title, code, false);
        copyPalette(saved, palette->palette, 0);
        break;
    default:
        // 0 and the unchanged kind have already returned, so this catches numbers outside 2 to 5.
        throw ChartSeriesError("Wrong series type");
    }
    SetModified(true);
    // Data can still be null for kinds 2, 3 and 5, and the axes then stay as the set-up made them.
    // Kind 4 has already insisted on data.
    if (data != nullptr)
        AxisSetup::Set3DAxesFromData(*data, charts.GetChartInfosOf(chart));
    chart->changed();
    SetCurrentChart(chart);
}
