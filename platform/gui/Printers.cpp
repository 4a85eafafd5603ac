#include "platform/gui/Printers.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace PLATFORM {

const char * const Printers::PDF_PRINTER = "PDF";

std::vector<std::string> QtPrinters::printerNames() const {
    std::vector<std::string> names;
    const QString preferred = QPrinterInfo::defaultPrinterName();
    if (!preferred.isEmpty())
        names.push_back(preferred.toStdString());
    for (const QString & name : QPrinterInfo::availablePrinterNames())
        if (name != preferred)
            names.push_back(name.toStdString());
    names.push_back(PDF_PRINTER);
    return names;
}

bool Printers::choosePrinter(QPrinter & printer, QWidget * parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool Printers::setupPrinter(QPrinter & printer, QWidget * parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

bool FixedPrinters::setupPrinter(QPrinter & printer, QWidget *) {
    return setup ? setup(printer) : false;
}

bool FixedPrinters::choosePrinter(QPrinter & printer, QWidget *) {
    if (printFile.empty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printFile));
    return true;
}

} // namespace PLATFORM
