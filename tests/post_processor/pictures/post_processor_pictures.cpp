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

// One row of the table below: main() compares the name with the first argument, gives the
// application its name and calls the function.
struct PictureSet {
    const char * name;
    // The result becomes the exit code of the program.
    int (*run)(const QString & folder);
    const char * application;   ///< the application's name: it names the set's temporary folders,
                                ///< whose paths some pictures show
};

// A new set needs only a row here, as the search and the usage text both read this table. Names
// have to differ, because the first match is taken.
const PictureSet sets[] = {
    { "chart_model_screenshots", chartModelPictures, "chart_model_gallery" },
    { "chart_series_screenshots", chartSeriesPictures, "chart_series_gallery" },
    { "chart_data_screenshots", chartDataPictures, "chart_data_gallery" },
    { "timepoint_screenshots", timePointPictures, "timepoint_pictures" },
    { "data_list_screenshots", dataListPictures, "data_list_pictures" },
    { "data_info_dialog_screenshots", dataInfoDialogPictures, "data_info_dialog_pictures" },
    { "chart_data_cut_screenshots", chartDataCutPictures, "chart_data_cut_pictures" },
    { "series_dialog_screenshots", seriesDialogPictures, "series_dialog_pictures" },
    { "line_dialog_screenshots", lineDialogPictures, "line_dialog_pictures" },
    { "arrow_line_screenshots", arrowLinePictures, "arrow_line_pictures" },
    { "series3d_style_screenshots", series3DStylePictures, "series3d_style_pictures" },
    { "styling_frame_screenshots", stylingFramePictures, "styling_frame_pictures" },
    { "text_editor_screenshots", textEditorPictures, "text_editor_pictures" },
    { "font_title_screenshots", fontTitlePictures, "font_title_pictures" },
    { "chart_choice_screenshots", chartChoicePictures, "chart_choice_gallery" },
    { "axis_screenshots", axisPictures, "axis_pictures" },
    { "chart_style_screenshots", chartStylePictures, "chart_style_pictures" },
    { "legend_screenshots", legendPictures, "legend_pictures" },
    { "model_dialog_screenshots", modelDialogPictures, "model_dialog_pictures" },
    { "fit_dialog_screenshots", fitDialogPictures, "fit_dialog_pictures" },
    { "evaluation_screenshots", evaluationPictures, "evaluation_pictures" },
    { "calculation_screenshots", calculationPictures, "calculation_pictures" },
    { "data_sheet_screenshots", dataSheetPictures, "data_sheet_pictures" },
    { "chart_command_screenshots", chartCommandPictures, "chart_command_pictures" },
};

} // namespace

// Runs exactly one set per call. A wrong number of arguments or an unknown name falls through to
// the usage text.
int main(int argc, char ** argv) {
    if (argc >= 2 && argc <= 3)
        for (const PictureSet & set : sets)
            if (std::strcmp(argv[1], set.name) == 0) {
                // Qt is told of one argument only, the program's name, so it does not try to read
                // the set or the folder as options of its own. QApplication keeps a reference to
                // this variable, which therefore has to live as long as app.
                int qtArgc = 1;
                QApplication app(qtArgc, argv);
                // Has to come before the set runs, since the default name of a QTemporaryDir is
                // built from the application name when it is created.
                QApplication::setApplicationName(QString::fromLatin1(set.application));
                const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("screenshots");
                // Creates missing parent folders as well and accepts a folder that is already
                // there.
                QDir().mkpath(folder);
                return set.run(folder);
            }
    std::cerr << "usage: post_processor_pictures <set> [folder]; sets:";
    for (const PictureSet & set : sets)
        std::cerr << ' ' << set.name;
    std::cerr << '\n';
    // Differs from the 1 of a failed set, so a calling script can tell a wrong call from a picture
    // that was not made.
    return 2;
}
