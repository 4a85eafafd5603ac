#ifndef POST_PROCESSOR_CHART_MODEL_DATACLIPBOARD_H
#define POST_PROCESSOR_CHART_MODEL_DATACLIPBOARD_H

#include <string>

namespace kx_lib { class DataManager; }
class DimOutp;
namespace PLATFORM { class Clipboard; }

/*! One data set on the clipboard, in the format "DIMData": int32 123,
    int32 345, int32 n and the n bytes of the data set's binary form. */
class DataClipboard {
public:
    static const char * const Format;

    /*! The clipboard block of a data set's binary form. */
    static std::string MakeBlock(const DimOutp & dataSet);
    /*! Puts \a dataSet on \a clipboard; true. */
    static bool CopyDataSetToClipboard(const DimOutp & dataSet, PLATFORM::Clipboard & clipboard);
    /*! Adds the data set on \a clipboard to \a manager: its id; 0 when the
        block holds fewer than 20 bytes of data; -1 without a block of this
        program, for a length word beyond the block, or when the data set
        cannot be read. */
    static int PasteDataSetFromClipboard(kx_lib::DataManager & manager, const PLATFORM::Clipboard & clipboard);
    /*! The same for the bytes of a block. */
    static int PasteBlock(kx_lib::DataManager & manager, const std::string & block);
};

#endif // POST_PROCESSOR_CHART_MODEL_DATACLIPBOARD_H
