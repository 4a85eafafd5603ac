#ifndef RESULTCONV_WINDOW_TPROGRESSFORM_H
#define RESULTCONV_WINDOW_TPROGRESSFORM_H

#include <QDialog>

#include "resultconv/ProgressView.h"

class QPlainTextEdit;
class QPushButton;

/*! The progress window of the converter's runs: a read-only log and a
    "Close" button. */
class TProgressForm : public QDialog, public RESULTCONV::ProgressView {
public:
    explicit TProgressForm(QWidget * parent = nullptr);

    bool isShown() const override;
    void showNonModal() override;
    void showModal() override;
    void clear() override;
    void addLine(const std::string & line) override;
    void processEvents() override;

    /*! The log as one text, lines joined by line feeds. */
    QString logText() const;

protected:
    void showEvent(QShowEvent * event) override;

private:
    QPlainTextEdit *    progressMemo;
    QPushButton *       closeBtn;
};

#endif // RESULTCONV_WINDOW_TPROGRESSFORM_H
