#ifndef POST_PROCESSOR_CHART_WINDOW_TABOUTBOX_H
#define POST_PROCESSOR_CHART_WINDOW_TABOUTBOX_H

#include <string>

#include "platform/gui/ModalForm.h"

class QLabel;
class QPushButton;

/*! "Info": the post-processor's name, version and build date. */
class TAboutBox : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget * owner = nullptr);

    /*! \a version cut before its last "." ("1.4.0" gives "1.4"). */
    static std::string VersionText(const std::string & version);
    /*! The build date as month abbreviation, day and year ("Dec 7 2026"). */
    static std::string BuildDate();

    QLabel *        ProductName = nullptr;
    QLabel *        Version = nullptr;
    QLabel *        BuildDateLabel = nullptr;
    QPushButton *   OKButton = nullptr;
};

#endif // POST_PROCESSOR_CHART_WINDOW_TABOUTBOX_H
