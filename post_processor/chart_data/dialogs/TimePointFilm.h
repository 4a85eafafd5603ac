#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTFILM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTFILM_H

#include <string>

#include "base/Path.h"

class ChartWindowServices;
class DimDataManager;
class DimOutp;
struct OptionsStruct;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class MessageBoxes;
}

/*! What the time point dialog does, without its widgets: it steps the
    current chart of a chart window through the time points of the data set
    it shows (the time steps of a field, or the values of the first
    coordinate of a profile cut across at one of them), one step or a given
    number of steps at a time, or plays them as a film forwards or
    backwards, optionally writing one picture of the chart per time point
    into a folder the user names.

    The dialog's form shows the texts and switches of this object and hands
    every user action to it; the film's timer is the form's, which it starts
    and stops as running() says and which calls tick(). The data set is
    looked up by its id at every step, so a data set that went away ends the
    dialog instead of being touched.

    A step is a whole number of at least 1: a typed step below 1 is refused
    and the step before stays, so that playing always moves. The picture of
    the time point the film starts at is written too, so that a film saved
    from the first time point begins with it. A picture that cannot be
    written is reported once and switches saving off; the film goes on. */
class TimePointFilm {
public:
    /*! The picture formats of the choice "Save As", in its order. */
    enum PictureFormat { NoPicture = -1, Jpeg = 0, Gif = 1, Bitmap = 2, Metafile = 3 };

    TimePointFilm(DimDataManager & data, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                  PLATFORM::FileDialogs & files);

    // --- opening and refreshing ---

    /*! Steps the current chart of the window through the time steps of
        \a field (its data series show it). False when the first time point
        cannot be shown: the dialog is then not shown. */
    bool openForField(DimOutp & field, const OptionsStruct & options);
    /*! The same for profile cuts of \a profile (of \a cutKind 1 or 2) in
        the line series of the current chart; \a returnIndex is the index
        Cancel goes back to. */
    bool openForProfile(DimOutp & profile, int cutKind, int startIndex, int returnIndex,
                        const OptionsStruct & options);
    /*! Reads the data set again after its data changed, keeping the index;
        false when the time point cannot be shown any more. */
    bool refreshFromData();
    /*! Shows a pending index in the chart; throws when the data set or the
        chart are gone or the chart cannot be filled. */
    void applyTimeIndex();

    // --- user actions ---

    /*! The spin's text changed. Texts that are no whole number put the
        spin back; an index without time point shows "Index Error" and puts
        it back. */
    void changeIndex(const std::string & text);
    /*! A time was typed: the first time point not below it is shown. */
    void changeTime(const std::string & text);
    /*! The step edit's text: a number of at least 1 (truncated) becomes
        the step; the edit shows the step in any case. */
    void readStepSize(const std::string & text);
    void stepBack(const std::string & stepText);
    void stepForward(const std::string & stepText);
    /*! Play: asks for the picture folder when saving is armed. */
    void playForward(const std::string & stepText);
    void playBackward(const std::string & stepText);
    void stop();
    void togglePause();
    /*! The delay spin's text in milliseconds (1 .. 10000); another text
        keeps the delay. */
    void changeDelay(const std::string & text);
    /*! One film step; the film stops at either end. */
    void tick();
    void toggleAdvanced();
    /*! The check box "Save all charts". */
    void setSaveAll(bool checked);
    /*! The choice "Save As" (0 .. 3; another index: no pictures). */
    void setPictureFormat(int item);

    /*! Cancel: back to the time point at opening (OK keeps the one shown);
        the form closes after either. */
    void cancel();
    /*! Every close: the film stops, the chart gets its title back and keeps
        the time point shown (a profile chart records it in its series). */
    void close();

    // --- what the form shows ---

    int index() const { return m_index; }
    int count() const { return m_count; }
    int step() const { return m_step; }
    int delay() const { return m_delay; }
    double currentTime() const { return m_time; }
    std::string timeText() const;
    std::string stepText() const;
    std::string maxMinNumText() const;
    std::string maxMinTimeText() const;
    std::string timeTitle() const { return m_timeTitle; }
    std::string unitText() const { return m_unitText; }
    std::string savedTitle() const { return m_savedTitle; }

    bool running() const { return m_running; }
    bool paused() const { return m_paused; }
    bool forward() const { return m_forward; }
    bool pending() const { return m_pending; }
    bool stopEnabled() const { return m_stopEnabled; }
    bool pauseEnabled() const { return m_stopEnabled; }
    bool backEnabled() const { return m_backEnabled; }
    bool forEnabled() const { return m_forEnabled; }
    bool advancedShown() const { return m_advanced; }
    bool saveAll() const { return m_saveAll; }
    bool saveAsEnabled() const { return m_saveAsEnabled; }
    bool isProfile() const { return m_profile; }
    int pictureFormat() const { return m_format; }
    std::string pictureExtension() const { return m_extension; }
    ZBL::Path pictureBasePath() const { return m_basePath; }
    /*! The file the picture of time point \a index goes to. */
    std::string pictureName(int index) const;
    PLATFORM::ChartModel * chart() const { return m_chart; }

private:
    bool open(DimOutp & data, bool profile, int cutKind, int startIndex, int returnIndex,
              const OptionsStruct & options);
    /*! The data set, looked up again; throws when it is gone. */
    DimOutp & data() const;
    /*! The chart, when the window still holds it; throws otherwise. */
    PLATFORM::ChartModel & liveChart() const;
    int timeCountOfData() const;
    double timeValueAt(int index) const;
    int findIndex(double time) const;
    void readData();
    void updateChartTitle();
    void updateStepButtons();
    /*! Moves by \a delta when a time point is there. */
    void moveBy(int delta);
    void askForPictureFolder();
    void savePicture();

    DimDataManager &            m_data;
    ChartWindowServices &       m_window;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::FileDialogs &     m_files;

    int                     m_dataId = -1;
    bool                    m_profile = false;
    PLATFORM::ChartModel *  m_chart = nullptr;
    bool                    m_hasLineSeries = false;
    int                     m_index = 0;
    int                     m_openingIndex = 0;
    int                     m_step = 1;
    int                     m_count = 0;
    int                     m_delay = 1;
    double                  m_time = 0.0;
    double                  m_openingTime = 0.0;
    bool                    m_pending = false;
    bool                    m_paused = false;
    bool                    m_forward = false;
    bool                    m_advanced = false;
    bool                    m_saveAll = false;
    bool                    m_saveAsEnabled = true;
    bool                    m_running = false;
    bool                    m_stopEnabled = false;
    bool                    m_backEnabled = false;
    bool                    m_forEnabled = false;
    std::string             m_timeTitle;
    std::string             m_unitText;
    std::string             m_savedTitle;
    int                     m_format = Jpeg;
    ZBL::Path               m_basePath;
    std::string             m_extension;
    int                     m_cutKind = 0;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTFILM_H
