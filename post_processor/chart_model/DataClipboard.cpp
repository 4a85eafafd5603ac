/*
 * Packs one data set into a clipboard block and turns such a block back into a data set of a
 * manager. Copying goes through MakeBlock and pasting through PasteBlock; these two work on plain
 * bytes and never touch the clipboard. The 12 header bytes that one writes are what the other
 * checks, so both have to change together.
 */
#include "post_processor/chart_model/DataClipboard.h"

#include <cstdint>
#include <exception>
#include <sstream>

#include <QByteArray>

#include "platform/gui/Clipboard.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/DimOutp.h"

const char * const DataClipboard::Format = "DIMData";

std::string DataClipboard::MakeBlock(const DimOutp & dataSet) {
    std::ostringstream form(std::ios::binary);
    dataSet.serialize(form);
    const std::string bytes = form.str();
    std::string block;
    binary_buffer::appendInt32(block, 123);
    binary_buffer::appendInt32(block, 345);
    binary_buffer::appendInt32(block, static_cast<std::int32_t>(bytes.size()));
    return block + bytes;
}

bool DataClipboard::CopyDataSetToClipboard(const DimOutp & dataSet, PLATFORM::Clipboard & clipboard) {
    const std::string block = MakeBlock(dataSet);
    clipboard.setData(Format, QByteArray(block.data(), static_cast<int>(block.size())));
    return true;
}

int DataClipboard::PasteDataSetFromClipboard(kx_lib::DataManager & manager, const PLATFORM::Clipboard & clipboard) {
    const QByteArray bytes = clipboard.data(Format);
    // The explicit size keeps the zero bytes of the binary form, at which a plain C string would
    // end.
    return PasteBlock(manager, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

int DataClipboard::PasteBlock(kx_lib::DataManager & manager, const std::string & block) {
    std::istringstream in(block, std::ios::binary);
    std::int32_t first = 0, second = 0, length = 0;
    if (!binary_buffer::readInt32(in, first) || !binary_buffer::readInt32(in, second) || first != 123
        || second != 345 || !binary_buffer::readInt32(in, length))
        return -1;
    // A negative length ends here too, so the unsigned cast below cannot turn it into a huge one.
    // All three reads have succeeded by now, so block.size() - 12 cannot wrap: a block of 50 bytes
    // takes lengths up to 38.
    if (length < 20)
        return 0;
    // the length word must not reach beyond the block
    if (static_cast<std::uint64_t>(length) > block.size() - 12)
        return -1;
    try {
        std::istringstream form(block.substr(12, static_cast<std::size_t>(length)), std::ios::binary);
        const int id = manager.addFromBuffer(form, 0);
        // Ids of 0 or less become -1, which leaves 0 to mean too little data.
        return id > 0 ? id : -1;
    }
    catch (...) {
        return -1;
    }
}
