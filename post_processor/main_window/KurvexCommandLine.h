#ifndef POST_PROCESSOR_MAIN_WINDOW_KURVEXCOMMANDLINE_H
#define POST_PROCESSOR_MAIN_WINDOW_KURVEXCOMMANDLINE_H

#include <string>
#include <vector>

#include "base/Path.h"

/*! The command line of the stand-alone post-processor: one optional path
    of a project, chart or data file. */
class KurvexCommandLine {
public:
    /*! What a file named on the command line is opened as. */
    enum class FileKind { Project, ChartFile, DataFile };

    /*! The arguments after the program name, joined by blanks. */
    static std::string Join(const std::vector<std::string> & arguments);
    /*! The path in the command-line text: trimmed of blanks, tabs and
        carriage returns; when it then begins with a double quote, its first
        and last characters are dropped. A relative name is taken in the
        folder the program starts in and comes back absolute, so that the
        file's folder (a chart's title, a later update) is the same whether
        the program starts beside the file or elsewhere. */
    static ZBL::Path FileOf(const std::string & text);
    /*! By the extension as written: "qpj" project, "cht" chart file,
        anything else a data file. */
    static FileKind KindOf(const ZBL::Path & file);
};

#endif // POST_PROCESSOR_MAIN_WINDOW_KURVEXCOMMANDLINE_H
