#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TTIMEPOINTFORM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TTIMEPOINTFORM_H

#include <functional>
#include <memory>

#include <QDialog>

#include "post_processor/chart_data/dialogs/CloseCallback.h"
#include "post_processor/chart_data/dialogs/TimePointFilm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class QWidget;

/*! "Time Point": steps the current chart of a chart window through the
    time points of its field or profile, or plays them as a film (see
    TimePointFilm, which holds what the dialog does). Non-modal and on top
    of the other windows; it frees itself when closed, after its close
    callback was called. Messages and the picture file dialog go through
    the process-wide GUI services. */
class TTimePointForm : public QDialog {
    Q_OBJECT
public:
    TTimePointForm(QWidget * owner, const KX::CloseCallback & onClose, DimDataManager & data,
                   ChartWindowServices & window);
    ~TTimePointForm() override;

    /*! Prepares the dialog for \a field and shows it; closes instead when
        the first time point cannot be shown. */
    void InitForField(DimOutp & field);
    void InitForProfile(DimOutp & profile, int cutKind, int startIndex, int returnIndex);
    void RefreshFromData();

    TimePointFilm & film() { return *m_film; }

    QLabel *        Label1;
    QSpinBox *      TimeSpin;
    QLabel *        TimeLabel;
    QLineEdit *     TimePointEdit;
    QLabel *        TimeDescriptLabel;
    QLabel *        MaxMinNumLabel;
    QLabel *        MaxMinTimeLabel;
    QWidget *       TimeStepPanel;
    QToolButton *   StopButton;
    QToolButton *   PauseButton;
    QToolButton *   PlayButton;
    QToolButton *   BackButton;
    QToolButton *   ForButton;
    QToolButton *   BackPlayButton;
    QLabel *        Label2;
    QLineEdit *     StepSizeEdit;
    QToolButton *   ExpandButton;
    QLabel *        RightImage;
    QLabel *        LeftImage;
    QGroupBox *     AdvancedGroup;
    QCheckBox *     SaveAllCheck;
    QGroupBox *     SaveAsGroup;
    QButtonGroup *  SaveAsButtons;
    QGroupBox *     DelayBox;
    QSpinBox *      DelaySpinEdit;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;
    QTimer *        Timer1;

public slots:
    void OkButtonClick();
    void CancelButtonClick();
    /*! One step of the film (the timer calls it; tests may too). */
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent * event) override;
    /*! Escape answers like Cancel. */
    void reject() override;

private:
    /*! Runs a user action; an error of the data or the chart behind the
        dialog is shown and closes the dialog. */
    void act(const std::function<void()> & action);
    /*! Shows the film's state in the controls and runs its timer. */
    void showState();

    std::unique_ptr<TimePointFilm>  m_film;
    KX::CloseCallback               m_onClose;
    QWidget *                       m_advancedArea = nullptr;
    bool                            m_showing = false;     ///< controls being set: no handlers
    bool                            m_closed = false;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TTIMEPOINTFORM_H
