#ifndef RESULTCONV_WINDOW_TMAINFORM_H
#define RESULTCONV_WINDOW_TMAINFORM_H

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "resultconv/ConverterModel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TProgressForm;

namespace RESULTCONV {
class ConverterDialogs;
class ProgressView;
}

/*! The converter window: a folder, its result files, their description and
    the conversion buttons. Every control forwards to the ConverterModel and
    the window then shows the model's state again; the window itself decides
    nothing.

    Message boxes and file dialogs go through \a dialogs and the progress log
    through \a progress; null gives the real Qt dialogs and a TProgressForm
    owned by the window. Controls carry their names as object names.
*/
class TMainForm : public QDialog {
public:
    TMainForm(RESULTCONV::ConverterDialogs * dialogs = nullptr, RESULTCONV::ProgressView * progress = nullptr,
              QWidget * parent = nullptr);
    ~TMainForm() override;

    RESULTCONV::ConverterModel & model() { return *m_model; }
    /*! The window's own progress window; null when a progress view was given. */
    TProgressForm * progressForm() const { return m_progressForm; }

    /*! Puts \a directory into the folder edit without scanning it. */
    void setDirectory(const std::string & directory);
    /*! The folder of the help pages. */
    void setHelpFile(const std::string & folder);

protected:
    void showEvent(QShowEvent * event) override;
    void resizeEvent(QResizeEvent * event) override;
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void buildControls();
    /*! Runs a model operation, reports an escaping exception in an error box,
        then shows the model's state. */
    void forward(const std::function<void()> & operation);
    /*! Shows the model's state in the controls. */
    void syncFromModel();
    /*! Hands the list's selection to the model and describes it. */
    void selectionChanged();
    void updateColumnWidths();

    std::unique_ptr<RESULTCONV::ConverterDialogs>   m_ownDialogs;
    RESULTCONV::ConverterDialogs *                  m_dialogs = nullptr;
    TProgressForm *                                 m_progressForm = nullptr;
    std::unique_ptr<RESULTCONV::ConverterModel>     m_model;
    bool                                            m_shown = false;

    QLineEdit *     outputDirEdit = nullptr;
    QToolButton *   outputDirBrowse = nullptr;
    QPushButton *   refreshBtn = nullptr;
    QTableWidget *  fileList = nullptr;
    QPlainTextEdit * fileInfoMemo = nullptr;
    QCheckBox *     binaryFileCheck = nullptr;
    QPushButton *   tecplotAutoConvertBtn = nullptr;
    QComboBox *     tecplotChoiceCombo = nullptr;
    QPushButton *   tecplotConvertBtn = nullptr;
    QComboBox *     geometryChoicesCombo = nullptr;
    QPushButton *   geometryExportBtn = nullptr;
    QPushButton *   genericAutoConvertBtn = nullptr;
    QComboBox *     genericChoiceCombo = nullptr;
    QPushButton *   genericConvertBtn = nullptr;
    QPushButton *   helpBtn = nullptr;
    QPushButton *   closeBtn = nullptr;
    QAction *       mergeSameQuantity = nullptr;
};

#endif // RESULTCONV_WINDOW_TMAINFORM_H
