/*
 * Builds a small fixed-size information dialog in its constructor: a sunken panel with icon, name,
 * version and build date above a centred OK button. The two static helpers make the version and
 * date texts without needing a dialog, and the constructor puts their results into labels. The OK
 * button ends the dialog with mrOk.
 */
#include "post_processor/chart_window/TAboutBox.h"

#include <sstream>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/gui/ModalResult.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/chart_model/KurvexGlobals.h"

std::string TAboutBox::VersionText(const std::string & version) {
    const std::size_t dot = version.rfind('.');
    return dot == std::string::npos ? version : version.substr(0, dot);
}

std::string TAboutBox::BuildDate() {
    // __DATE__ pads a one-digit day with a second space. Reading by words drops the padding, so
    // "Dec  7 2026" becomes "Dec 7 2026". The date is that of compiling this source file, not of
    // the whole program.
    std::istringstream date(__DATE__);
    std::string month, day, year;
    date >> month >> day >> year;
    return month + " " + day + " " + year;
}

TAboutBox::TAboutBox(QWidget * owner) : PLATFORM::ModalForm(owner) {
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("AboutBox");
    setWindowTitle("Info");
    QVBoxLayout * outer = new QVBoxLayout(this);
    QFrame * panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    QGridLayout * grid = new QGridLayout(panel);
    QLabel * picture = new QLabel(panel);
    picture->setObjectName("ProgramIcon");
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    // The icon spans two rows of column 0, beside the name and version; the full-width labels
    // therefore start in column 1.
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    ProductName = new QLabel("Kurvex for Morvena4 Outputs", panel);
    ProductName->setObjectName("ProductName");
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    ProductName->setFont(bold);
    grid->addWidget(ProductName, 0, 1, 1, 2);
    QLabel * versionCaption = new QLabel("Version:", panel);
    grid->addWidget(versionCaption, 1, 1);
    Version = new QLabel(QString::fromStdString(VersionText(single::KurvexGlobals::instance()->version())), panel);
    Version->setObjectName("Version");
    grid->addWidget(Version, 1, 2);
    BuildDateLabel = new QLabel(QString::fromStdString(BuildDate()), panel);
    BuildDateLabel->setObjectName("BuildDate");
    grid->addWidget(BuildDateLabel, 2, 1, 1, 2);
    QLabel * maker = new QLabel("The Morvena developers", panel);
    maker->setObjectName("Copyright");
    grid->addWidget(maker, 3, 1, 1, 2);
    QLabel * contact = new QLabel("Questions and reports: through the Morvena help menu", panel);
    contact->setObjectName("Comments");
    grid->addWidget(contact, 4, 1, 1, 2);
    outer->addWidget(panel);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    buttons->addWidget(OKButton);
    buttons->addStretch();
    outer->addLayout(buttons);
    // The dialog follows its layout's size hint and cannot be resized by the user, so longer texts
    // widen it without a size set here.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    connect(OKButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
}
