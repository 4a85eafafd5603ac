#ifndef TESTS_POST_PROCESSOR_PICTURES_POSTPROCESSORPICTURES_H
#define TESTS_POST_PROCESSOR_PICTURES_POSTPROCESSORPICTURES_H

// The picture sets of the post-processor under a virtual X server, one
// function each. Each writes its PNG files into \a folder (made already)
// and answers the exit code (0 when every picture of the set was written).

#include <QString>

int chartModelPictures(const QString & folder);
int chartSeriesPictures(const QString & folder);
int chartDataPictures(const QString & folder);
int timePointPictures(const QString & folder);
int dataListPictures(const QString & folder);
int dataInfoDialogPictures(const QString & folder);
int chartDataCutPictures(const QString & folder);
int seriesDialogPictures(const QString & folder);
int lineDialogPictures(const QString & folder);
int arrowLinePictures(const QString & folder);
int series3DStylePictures(const QString & folder);
int stylingFramePictures(const QString & folder);
int textEditorPictures(const QString & folder);
int fontTitlePictures(const QString & folder);
int chartChoicePictures(const QString & folder);
int axisPictures(const QString & folder);
int chartStylePictures(const QString & folder);
int legendPictures(const QString & folder);
int modelDialogPictures(const QString & folder);
int fitDialogPictures(const QString & folder);
int evaluationPictures(const QString & folder);
int calculationPictures(const QString & folder);
int dataSheetPictures(const QString & folder);
int chartCommandPictures(const QString & folder);

#endif // TESTS_POST_PROCESSOR_PICTURES_POSTPROCESSORPICTURES_H
