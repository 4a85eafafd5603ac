/*
 * Runs a caller's function on the stream of a safe writer and reports failure to open or to
 * commit.
 */
#include "post_processor/data/TextFileWriting.h"

#include <locale>

#include "base/SafeFileWriter.h"

int writeTextFile(const std::string & fileName, const std::function<void(std::ostream &)> & body,
                  std::string * errorText)
{
    ZBL::SafeFileWriter writer(fileName);
    if (!writer.open()) {
        if (errorText != nullptr)
            *errorText = "Cannot open file '" + fileName + "' for writing.";
        return 0;
    }
    std::ostream & out = writer.stream();
    // Keeps numbers independent of the global locale: 1234.5 gets a decimal point and no digit
    // grouping.
    out.imbue(std::locale::classic());
    body(out);
    if (!writer.commit()) {
        if (errorText != nullptr)
            *errorText = "Error writing file '" + fileName + "'.";
        return 0;
    }
    return 1;
}
