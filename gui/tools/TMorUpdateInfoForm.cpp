/*
 * Presents the result of an update check: current and new version, a message and the release
 * notes. The constructor builds the widgets and fixes their text format; fill then replaces the
 * contents and can be called again for another result. The window has one button, so the user's
 * wish not to be asked again has to be read from CheckBoxCheckAgain after it closes.
 */
#include "gui/tools/TMorUpdateInfoForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/tools/UpdateCheck.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorUpdateInfoForm::TMorUpdateInfoForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    LabelInfo(new QLabel(this)),
    LabelCurrentVersion(new QLabel(this)),
    LabelNewVersion(new QLabel(this)),
    LinkDownload(new QLabel(this)),
    Memo1(new QPlainTextEdit(this)),
    CheckBoxCheckAgain(new QCheckBox("Do not check again for updates!", this))
{
    setObjectName("MorUpdateInfoForm");
    setWindowTitle("A new Morvena version is available");
    LabelInfo->setObjectName("LabelInfo");
    LabelCurrentVersion->setObjectName("LabelCurrentVersion");
    LabelNewVersion->setObjectName("LabelNewVersion");
    LinkDownload->setObjectName("LinkDownload");
    // the texts come from the server: never rich text, never a link
    for (QLabel * label : { LabelInfo, LabelCurrentVersion, LabelNewVersion, LinkDownload })
        label->setTextFormat(Qt::PlainText);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    CheckBoxCheckAgain->setObjectName("CheckBoxCheckAgain");
    // Starting from the form's own font changes nothing but the weight.
    QFont bold = font();
    bold.setBold(true);
    LabelCurrentVersion->setFont(bold);
    LabelNewVersion->setFont(bold);
    LabelNewVersion->setStyleSheet("color: navy;");
    QFont fixed("Courier New");
    // The hint lets Qt choose another typewriter font where Courier New is not installed, so
    // columns in the notes stay aligned.
    fixed.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fixed);
    QGridLayout * info = new QGridLayout;
    info->addWidget(new QLabel("Current Version:", this), 0, 0);
    info->addWidget(LabelCurrentVersion, 0, 1);
    info->addWidget(new QLabel("New Version:", this), 1, 0);
    info->addWidget(LabelNewVersion, 1, 1);
    QLabel * downloadLabel = new QLabel("Download from:", this);
    // fill finds this caption by its object name, as no member points to it; the two strings must
    // stay the same.
    downloadLabel->setObjectName("LabelDownloadFrom");
    info->addWidget(downloadLabel, 2, 0);
    info->addWidget(LinkDownload, 2, 1);
    QPushButton * close = new QPushButton("Close", this);
    // Closes with mrOk whatever the state of the check box, so the result code says nothing about
    // that choice.
    connect(close, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(LabelInfo);
    layout->addLayout(info);
    layout->addWidget(Memo1, 1);
    layout->addWidget(CheckBoxCheckAgain);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TMorUpdateInfoForm::fill(const UpdateInfo & info) {
    // appendPlainText adds to what is there, so notes from an earlier call must go first. Each
    // entry of info.notes becomes a paragraph of its own, and an empty list leaves the memo empty.
    Memo1->clear();
    for (const std::string & line : info.notes)
        Memo1->appendPlainText(PLATFORM::qtText(line));
    LabelCurrentVersion->setText(PLATFORM::qtText(info.currentVersion));
    LabelNewVersion->setText(PLATFORM::qtText(info.newVersion));
    LabelInfo->setText(PLATFORM::qtText(info.message));
    // A tick left from an earlier result must not count as an answer to this one.
    CheckBoxCheckAgain->setChecked(false);
    // the download address is the program's own, never the server's; without one the row goes
    const bool download = !LinkDownload->text().isEmpty();
    // The address and its caption are switched together, so that no caption stands alone in the
    // grid.
    LinkDownload->setVisible(download);
    if (QLabel * label = findChild<QLabel *>("LabelDownloadFrom"))
        label->setVisible(download);
}

} // namespace MORVENA
