#ifndef PLATFORM_GUI_PRINTERS_H
#define PLATFORM_GUI_PRINTERS_H

#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace PLATFORM {

/*! The printers a program may print on. */
class Printers {
public:
    /*! The name of the printer that writes PDF files; always offered. */
    static const char * const PDF_PRINTER;

    virtual ~Printers() = default;
    /*! Names of the printers, the default one first. */
    virtual std::vector<std::string> printerNames() const = 0;
    /*! Lets the user set up \a printer for one print job; false when the
        user cancelled. By default the system's print dialog asks. */
    virtual bool choosePrinter(QPrinter & printer, QWidget * parent);
    /*! Lets the user set up \a printer (printer, paper, orientation) for
        the print jobs to come; false when the user cancelled. By default
        the system's print dialog asks. */
    virtual bool setupPrinter(QPrinter & printer, QWidget * parent);
};

/*! The system's printers and, always, the PDF printer. */
class QtPrinters : public Printers {
public:
    std::vector<std::string> printerNames() const override;
};

/*! A fixed list, for tests (may be empty, to reach "no printer" paths). */
class FixedPrinters : public Printers {
public:
    explicit FixedPrinters(const std::vector<std::string> & names) : names(names) {}
    std::vector<std::string> printerNames() const override { return names; }
    /*! Prints into the PDF file printFile without asking; false (cancelled)
        when printFile is empty. */
    bool choosePrinter(QPrinter & printer, QWidget * parent) override;
    /*! Answers the printer set-up instead of the user; without it the
        set-up counts as cancelled. */
    bool setupPrinter(QPrinter & printer, QWidget * parent) override;
    std::vector<std::string> names;
    std::string printFile;
    std::function<bool(QPrinter &)> setup;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_PRINTERS_H
