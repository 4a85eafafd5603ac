#ifndef RESULTCONV_CONVERTERMODEL_H
#define RESULTCONV_CONVERTERMODEL_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "results/Morvena5OutputData.h"

namespace RESULTCONV {

class ConverterDialogs;
class ProgressView;
class SelectionSummary;

/*! The result converter without its widgets.

    It lists the version-5 result files of a folder (scanOutputDirectory()),
    describes the selected ones (showFileInformation()), offers the
    conversions that suit them (updateConversionChoices()) and converts them
    into TecPlot files in "<folder>/TecPlot/" and generic text files in
    "<folder>/Generic/". It holds the state that the converter window shows
    (state()); the window sets what the user changed (directory text,
    selection, choices, check box), calls the operation of the control the
    user used and then shows the state again. Message boxes and dialogs go
    through ConverterDialogs, the progress log through ProgressView.
*/
class ConverterModel {
public:
    typedef MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData Record;

    /*! A drop-down list of conversions. */
    struct ChoiceList {
        std::vector<std::string>    items;
        int                         itemIndex = -1;     ///< selected item, -1 none
        bool                        enabled = false;
        /*! The text of the selected item, "" when none. */
        std::string selectedText() const;
    };

    /*! Everything the window shows. */
    struct State {
        std::string                 directoryText;      ///< the folder edit
        bool                        fileListEnabled = false;
        /// Rows of the file list: "[name]" and quantity (one empty row when none).
        std::vector<std::pair<std::string, std::string> > rows;
        int                         selectionTop = 0;   ///< first selected row, -1 none
        int                         selectionBottom = 0;///< last selected row
        std::vector<std::string>    informationLines;   ///< the file information memo
        bool                        tecplotConvertEnabled = false;
        bool                        tecplotAutoConvertEnabled = false;
        ChoiceList                  tecplotChoice;
        bool                        geometryChoiceEnabled = false;
        int                         geometryChoiceIndex = 0;
        bool                        geometryExportEnabled = false;
        bool                        genericConvertEnabled = false;
        bool                        genericAutoConvertEnabled = false;
        ChoiceList                  genericChoice;
        bool                        mergeSameQuantityEnabled = false;
        bool                        binaryFiles = false;    ///< "Write binary files"
    };

    /*! \a hostFolder is the folder of the running program: its "examples"
        folder is scanned when refreshing with an empty directory text, and a
        directory equal to it is not scanned when the window opens. */
    ConverterModel(ConverterDialogs & dialogs, ProgressView & progress, const std::string & hostFolder);
    ~ConverterModel();

    ConverterModel(const ConverterModel &) = delete;
    ConverterModel & operator=(const ConverterModel &) = delete;

    const State & state() const { return m_state; }

    // --- what the user changed ---------------------------------------------

    /*! Sets the folder text without scanning (the entry of the plug-in). */
    void setDirectoryText(const std::string & text) { m_state.directoryText = text; }
    /*! The user changed the folder text: resets the list and scans the
        folder when the text names one. */
    void directoryChanged(const std::string & text);
    /*! The user selected rows \a top to \a bottom (-1 for no selection). */
    void selectRows(int top, int bottom);
    void setTecplotChoice(int itemIndex) { m_state.tecplotChoice.itemIndex = itemIndex; }
    void setGenericChoice(int itemIndex) { m_state.genericChoice.itemIndex = itemIndex; }
    void setGeometryChoice(int itemIndex) { m_state.geometryChoiceIndex = itemIndex; }
    void setBinaryFiles(bool on) { m_state.binaryFiles = on; }
    /*! The help page folder; its page "Introduction.htm" is the window's help. */
    void setHelpFolder(const std::string & folder) { m_helpFolder = folder; }
    const std::string & helpFolder() const { return m_helpFolder; }

    // --- window operations --------------------------------------------------

    /*! The window is shown: resets the list and, when the folder text
        differs from the host program's folder, refreshes. */
    void formShow();
    /*! "Refresh output file list ...": scans the folder of the text (the
        host's "examples" folder when the text is empty), or reports
        "Invalid directory!". */
    void refresh();
    /*! One empty row selected, memo empty; enables or disables the list
        (disabling also forgets the listed files); resets the choices. */
    void resetFileList(bool enable);
    /*! Lists the version-5 result files of \a directory (files whose first
        line holds "Morvena 5 Output"), sorted by data format, then path. */
    void scanOutputDirectory(const std::string & directory);
    /*! Describes the selected files and sets the conversion choices. */
    void showFileInformation();
    /*! The mouse wheel moves the selection one row down or up. */
    void mouseWheelDown();
    void mouseWheelUp();
    /*! Sets which conversions are offered for the combined description. */
    void updateConversionChoices(const SelectionSummary & summary);
    /*! Adds each line of \a text to the progress log. */
    void addProgressLines(const std::string & text);
    /*! "Help": shows the page "Introduction" of the help folder; false (and
        an error box) when no help could be shown. */
    bool showHelp(void * window);
    /*! The merge of output files of the same quantity: not available. */
    void mergeSameQuantity();

    // --- conversions --------------------------------------------------------

    void tecplotConvert();
    void tecplotAutoConvert();
    void geometryExport();
    void genericConvert();
    void genericAutoConvert();

    bool createTecPlotDirectory();
    bool createGenericDirectory();
    void convertToXYPlot(const std::string & path);
    void convertToGeneralPlot(const std::string & path);
    void convertToFEGridPlot(const std::string & path);
    void convertTo2DVectorPlot(const std::string & path);
    void convertToSurfacePlot(const std::string & path);
    /*! The joined conversions, TecPlot option 4 or 5. */
    void convertJoined(int option);
    /*! Generic conversion of one file: format 0 time series, 1 (variant 0)
        triples; format 1 variant 1 and formats 2 and 3 write nothing. */
    void convertGenericFile(int format, int variant, const std::string & path);

    // --- listed files -------------------------------------------------------

    const std::string & outputDirectory() const { return m_outputDirectory; }
    const std::map<std::string, Record> & fileInfos() const { return m_fileInfos; }
    const std::vector<std::string> & fileNames() const { return m_fileNames; }
    /*! The paths of the selected rows, in row order. */
    std::vector<std::string> selectedFiles() const;

    /*! Widths of the two columns of the file list for a client width. */
    static std::pair<int, int> fileListColumnWidths(int clientWidth);

private:
    /*! Reads a whole result file; on failure adds the two error lines to the
        progress log and returns false. */
    bool readWholeFile(const std::string & path, Record & data);
    /*! The common steps of the single-file TecPlot conversions. */
    template <typename WriteCall>
    void convertTecPlotFile(const std::string & path, const char * errorBox, WriteCall write);
    /*! Runs \a perFile over the selected files inside the progress window. */
    template <typename PerFile>
    void conversionRun(PerFile perFile);
    bool createOutputFolder(const char * sub, const std::string & infoPrefix, const char * failure);
    std::string targetFile(const std::string & path, const char * sub, const char * extension) const;
    void message(int type, const std::string & text);

    ConverterDialogs &                  m_dialogs;
    ProgressView &                      m_progress;
    std::string                         m_hostFolder;
    std::string                         m_helpFolder;
    State                               m_state;
    std::string                         m_outputDirectory;  ///< folder of the last scan that found files
    std::map<std::string, Record>       m_fileInfos;        ///< header of every listed file, by path
    std::vector<std::string>            m_fileNames;        ///< listed paths in row order
};

} // namespace RESULTCONV

#endif // RESULTCONV_CONVERTERMODEL_H
