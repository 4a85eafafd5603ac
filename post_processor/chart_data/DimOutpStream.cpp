/*
 * Writes and reads one data set as a record of a chart file, either as a counted block or straight
 * through the stream. WriteDimOutpToStream() builds a record of any kind but 3 in memory first,
 * because its size must precede it. ReadDimOutpFromStream() picks its path from the file version
 * and the count, then lets the data set's own reader decide how many bytes are consumed.
 */
#include "post_processor/chart_data/DimOutpStream.h"

#include <sstream>
#include <string>

#include "post_processor/chart_data/StreamNumbers.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/HeaderInformation.h"

namespace DimOutpStream {

bool WriteDimOutpToStream(std::ostream & out, const DimOutp & data, clib::Notification * notification) {
    if (data.outputType() == 3) {
        StreamNumbers::WriteI32(out, -1);
        try {
            // a field reports its progress per time step
            if (const auto * field = dynamic_cast<const Dim4DOutp *>(&data))
                field->serialize(out, notification);
            else
                data.serialize(out);
        }
        catch (const std::exception &) {
            return false;
        }
        return static_cast<bool>(out);
    }
    std::ostringstream form;
    data.serialize(form);
    const std::string bytes = form.str();
    // The count is a signed int32, so a larger form could not be described. Nothing has reached
    // out yet when this refuses.
    if (!form || bytes.size() > 0x7FFFFFFFu)
        return false;
    StreamNumbers::WriteI32(out, static_cast<std::int32_t>(bytes.size()));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadDimOutpFromStream(std::istream & in, DimOutp & data, unsigned version, clib::Notification * notification) {
    const int bufferVersion = static_cast<int>(version);
    bool direct = version < CountedVersion;
    std::int32_t count = 0;
    if (!direct) {
        if (!StreamNumbers::ReadI32(in, count))
            return false;
        direct = count == -1;
        // Checked before the buffer is allocated: a count of 5000 with 200 bytes left is refused
        // here.
        if (!direct && (count <= 0 || static_cast<std::uint64_t>(count) > StreamNumbers::Remaining(in)))
            return false;
    }
    if (direct) {
        // the record runs to where the reader stops: it reads straight from
        // the stream, whose end bounds it
        data.deserialize(in, bufferVersion, HeaderInformation(), notification);
        return !in.fail();
    }
    const std::istream::pos_type start = in.tellg();
    std::string bytes(static_cast<std::size_t>(count), '\0');
    if (!in.read(&bytes[0], count))
        return false;
    std::istringstream form(bytes);
    data.deserialize(form, bufferVersion, HeaderInformation(), notification);
    if (form.fail())
        return false;
    // A reader that reached the end of the buffer may leave eofbit set, and tellg() would then
    // answer -1.
    form.clear();
    const std::istream::pos_type used = form.tellg();
    // With start 104, a count of 50 and 42 bytes used, the position goes back from 154 to 146.
    if (used != std::istream::pos_type(-1))
        in.seekg(start + static_cast<std::streamoff>(used));
    return true;
}

} // namespace DimOutpStream
