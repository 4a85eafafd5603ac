#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QMenu>

#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/BackgroundPicture.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/TBackGroundImageOptions.h"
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
    Command("act_BackgroundTransparent")->setCheckable(true);
    for (const char * name : {"ChartBkgImageItem", "BackgroundImageMain"})
        if (QMenu * image = findChild<QMenu *>(name))
            connect(image, &QMenu::aboutToShow, this, [this]() { ChartBkgImageItemClick(); });
}

void TChart2DForm::ChartBkgImageItemClick() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    const bool picture = chart != nullptr && !chart->backImage.picture.isNull();
    SetCommandEnabled(Command("act_BackgroundImageDelete"), picture);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), picture);
    if (picture)
        Command("act_BackgroundTransparent")->setChecked(chart->color == PLATFORM::clDefault);
}

void TChart2DForm::act_BackgroundColorExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    PLATFORM::TColor colour = chart->color;
    if (!ColourChooser::instance().execute(colour))
        return;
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
    chart->color = transparent ? PLATFORM::clWhite : PLATFORM::clDefault;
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
    const QImage kept = chart->backImage.picture;
    chart->backImage.picture = QImage();
    chart->changed();
    PLATFORM::ChartGradientBase gradient = chart->backGradient;
    TGradientForm dialog(this, *m_modalRunner);
    if (dialog.Execute(gradient)) {
        gradient.visible = true;
        chart->backGradient = gradient;
        SetCommandEnabled(Command("act_BackgroundImageDelete"), false);
        SetCommandEnabled(Command("act_BackgroundImageOptions"), false);
        SetModified(true);
    }
    else
        chart->backImage.picture = kept;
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
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    std::string error;
    const QImage picture = BackgroundPicture::Load(chosen.file(), error);
    if (picture.isNull()) {
        m_boxes->error("Error", error);
        return;
    }
    chart->backImage.mode = 0;
    chart->backImage.inside = false;
    chart->backImage.picture = picture;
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
    if (dialog.Execute(*chart))
        SetModified(true);
    Command("act_BackgroundTransparent")->setChecked(chart->color == PLATFORM::clDefault);
    chart->changed();
}

void TChart2DForm::act_BackgroundImageDeleteExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr || chart->backImage.picture.isNull())
        return;
    chart->backImage.picture = QImage();
    SetCommandEnabled(Command("act_BackgroundImageDelete"), false);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), false);
    chart->changed();
    SetModified(true);
}

void TChart2DForm::act_Series3DStyleExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    const DimOutp * data = dataManager.GetDataOfChart(chart);
    TSeries3D_StyleDlg dialog(this, *m_modalRunner, *m_fileDialogs, *m_boxes);
    if (dialog.Execute(chart, data != nullptr ? data->outputType() : 0))
        SetModified(true);
}
