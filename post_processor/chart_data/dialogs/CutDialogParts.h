#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTDIALOGPARTS_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTDIALOGPARTS_H

class QLabel;
class QPushButton;

/*! The small controls the cut dialogs are built of, named as the forms'
    tests find them. */
class CutDialogParts {
public:
    /*! A button that Enter does not press unless it has the focus. */
    static QPushButton * button(const char * text, const char * name);
    static QLabel * label(const char * text, const char * name = nullptr);
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTDIALOGPARTS_H
