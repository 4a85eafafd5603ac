// One program for all picture sets of the post-processor:
//   post_processor_pictures <set> [folder of the pictures]
// The folder is <current folder>/screenshots unless given.

#include <cstring>
#include <iostream>

#include <QApplication>
#include <QDir>
#include <QString>

#include "tests/post_processor/pictures/PostProcessorPictures.h"

namespace {

struct PictureSet {
    const char * name;
    int (*run)(const QString & folder);
};

const PictureSet sets[] = {
    { "chart_model_screenshots", chartModelPictures },
    { "chart_series_screenshots", chartSeriesPictures },
    { "chart_data_screenshots", chartDataPictures },
    { "timepoint_screenshots", timePointPictures },
    { "data_list_screenshots", dataListPictures },
    { "data_info_dialog_screenshots", dataInfoDialogPictures },
    { "chart_data_cut_screenshots", chartDataCutPictures },
    { "series_dialog_screenshots", seriesDialogPictures },
    { "line_dialog_screenshots", lineDialogPictures },
    { "arrow_line_screenshots", arrowLinePictures },
    { "series3d_style_screenshots", series3DStylePictures },
    { "styling_frame_screenshots", stylingFramePictures },
    { "text_editor_screenshots", textEditorPictures },
    { "font_title_screenshots", fontTitlePictures },
    { "chart_choice_screenshots", chartChoicePictures },
    { "axis_screenshots", axisPictures },
};

} // namespace

int main(int argc, char ** argv) {
    if (argc >= 2 && argc <= 3)
        for (const PictureSet & set : sets)
            if (std::strcmp(argv[1], set.name) == 0) {
                int qtArgc = 1;
                QApplication app(qtArgc, argv);
                const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("screenshots");
                QDir().mkpath(folder);
                return set.run(folder);
            }
    std::cerr << "usage: post_processor_pictures <set> [folder]; sets:";
    for (const PictureSet & set : sets)
        std::cerr << ' ' << set.name;
    std::cerr << '\n';
    return 2;
}
