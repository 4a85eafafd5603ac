// Whole-file reading of result files (and of climate data files as one time
// series), the text header readers and the data section readers.

#include "results/Morvena5OutputData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

#include "base/LargeBlock.h"
#include "base/StringUtils.h"
#include "results/Morvena5LineInput.h"
#include "results/Morvena5TextNumbers.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

/// Stream buffer size of the file streams that read() opens.
const std::size_t STREAM_BUFFER = 1u << 16;

/// The first line of a file is looked at up to this many bytes (the "line"
/// of a binary file runs on into its binary header).
const std::size_t FIRST_LINE_LIMIT = 1u << 16;

/// Data lines are quoted in error messages up to this many characters.
const std::size_t QUOTE_LIMIT = 200;

/// Reads the first line (without its line feed), at most FIRST_LINE_LIMIT
/// bytes. False when the stream holds no byte at all.
bool readFirstLine(std::istream & in, std::string & line) {
    line.clear();
    std::istream::int_type c;
    while (line.size() < FIRST_LINE_LIMIT && (c = in.get()) != std::istream::traits_type::eof()) {
        if (c == '\n')
            return true;
        line += static_cast<char>(c);
    }
    return !line.empty();
}

/// A climate file's name ends in "ccd" in any case, apart from trailing
/// blanks and tabs.
bool isClimateFileName(const std::string & filename) {
    std::string lower = ZBL::string_tolower(filename);
    std::string::size_type last = lower.find_last_not_of(" \t");
    std::string::size_type ccd = lower.rfind("ccd");
    return last != std::string::npos && ccd != std::string::npos && ccd + 2 == last;
}

/// The word after the first "binary": leading blanks skipped, ended by white
/// space or a zero byte.
std::string binaryVersionWord(const std::string & line) {
    std::string::size_type pos = line.find("binary");
    if (pos == std::string::npos)
        return std::string();
    pos += 6;
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    std::string::size_type end = pos;
    while (end < line.size() && line[end] != '\0' && !isTextSpace(line[end]))
        ++end;
    return line.substr(pos, end - pos);
}

std::string quoteLine(const char * data, std::size_t size) {
    return ZBL::quoteBeginning(data, size, QUOTE_LIMIT);
}

/// Closes a buffered file handle when it goes out of scope.
struct FileCloser {
    void operator()(std::FILE * f) const {
        if (f)
            std::fclose(f);
    }
};
typedef std::unique_ptr<std::FILE, FileCloser> FileHandle;

bool isSkippedDataLine(const char * b, const char * e) {
    const char * p = b;
    while (p != e && (*p == ' ' || *p == '\t' || *p == '\r'))
        ++p;
    return p == e || *b == '#';
}

enum DataLineStatus { DATA_LINE_OK, DATA_LINE_NO_VALUES, DATA_LINE_BAD_TIME, DATA_LINE_BAD_NUMBER };

/// The bytes from the read position of \a in to its end; 0 when the stream
/// cannot tell (a stream that cannot seek is not asked to).
std::uint64_t bytesLeft(std::istream & in) {
    if (!in)
        return 0;
    const std::streamoff here = in.tellg();
    if (here < 0)
        return 0;
    in.seekg(0, std::ios_base::end);
    const std::streamoff end = in.tellg();
    in.seekg(here, std::ios_base::beg);
    return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

/// The same for a file handle.
std::uint64_t bytesLeft(std::FILE * file) {
    struct stat st;
    const long here = std::ftell(file);
    if (here < 0 || ::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= here)
        return 0;
    return static_cast<std::uint64_t>(st.st_size - here);
}

/// The number of lines like one of \a lineLength characters (without its
/// line end) that \a bytes hold, bounded so that short first lines do not
/// reserve much more room than the file needs.
std::size_t expectedLines(std::uint64_t bytes, std::size_t lineLength) {
    return static_cast<std::size_t>(bytes / std::max<std::uint64_t>(lineLength + 1, 16));
}

/// Room for \a count more records of \a perRecord values, so that the
/// lists of times and values grow once instead of step by step.
void reserveRecords(Morvena5OutputData & d, std::size_t count, std::size_t perRecord) {
    d.m_timePoints.reserve(d.m_timePoints.size() + count);
    // a long list of times on huge pages, as the values' block
    ZBL::large_block::adviseHugePages(d.m_timePoints.data(), d.m_timePoints.capacity() * sizeof(double));
    d.m_values.reserve(count, perRecord);
}

/// Parses one data line: the time, then at least one value, each a
/// white-space separated word that starts with a number (characters glued to
/// the number are ignored, as a formatted scan does). On a word that is no
/// number, \a badWord receives it.
DataLineStatus parseDataLine(const char * b, const char * e, double & time, std::vector<double> & values,
                             std::string & badWord) {
    auto wordEnd = [e](const char * p) {
        while (p != e && !isTextSpace(*p))
            ++p;
        return p;
    };
    const char * p = skipTextSpace(b, e);
    const char * q = parseDouble(p, e, time);
    if (!q) {
        badWord.assign(p, wordEnd(p));
        return DATA_LINE_BAD_TIME;
    }
    p = wordEnd(q);
    while (true) {
        p = skipTextSpace(p, e);
        if (p == e)
            break;
        double v;
        q = parseDouble(p, e, v);
        if (!q) {
            badWord.assign(p, wordEnd(p));
            return DATA_LINE_BAD_NUMBER;
        }
        values.push_back(v);
        p = wordEnd(q);
    }
    return values.empty() ? DATA_LINE_NO_VALUES : DATA_LINE_OK;
}

std::string dataLineError(DataLineStatus status, const std::string & badWord, std::uint64_t lineNumber,
                          const char * data, std::size_t size) {
    // A line without a time is one without values, as a line of a time
    // alone; the word that is no number follows.
    std::string msg = status == DATA_LINE_NO_VALUES ? std::string("Missing values!")
                    : status == DATA_LINE_BAD_TIME
                        ? "Missing values!\nInvalid number '" + ZBL::quoteBeginning(badWord.data(), badWord.size())
                              + "' in data line!"
                        : "Invalid number '" + ZBL::quoteBeginning(badWord.data(), badWord.size()) + "' in data line!";
    return msg + "\nError in line " + std::to_string(lineNumber) + ": '" + quoteLine(data, size) + "'";
}

} // namespace

// ---------------------------------------------------------------------------
// Whole file
// ---------------------------------------------------------------------------

bool Morvena5OutputData::read(const std::string & filename, bool headerOnly, std::string & errmsg,
                              bool buildElementMatrix, ReadNotification * notify, bool cStyle) {
    clear();
    // File names are passed to the file system as they are (UTF-8).
    const std::string cantOpen = "Can't open output file '" + filename + "'!";
    const std::string readError = "\nError reading output file '" + filename + "'!";

    bool climateFile = isClimateFileName(filename);
    {
        // A folder opens as a stream here, but holds no file content: it
        // must not read as an empty climate series or a headless file.
        struct stat st;
        if (::stat(filename.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            errmsg = cantOpen;
            return false;
        }
        std::ifstream in(filename.c_str());
        if (!in) {
            errmsg = cantOpen;
            return false;
        }
        in.seekg(0, std::ios_base::end);
        std::streamoff size = in.tellg();
        m_fileSize = (size > 0) ? static_cast<std::int64_t>(size) : 0;
        in.seekg(0, std::ios_base::beg);
        if (!climateFile) {
            std::string firstLine;
            if (!readFirstLine(in, firstLine)) {
                errmsg = "Failed to read first line in output file!";
                return false;
            }
            if (firstLine.find("Morvena 5 Output file") == std::string::npos) {
                errmsg = "Not a valid Morvena output file!";
                return false;
            }
            if (firstLine.find("Morvena 5 Output file - binary") != std::string::npos) {
                m_binary = true;
                m_binaryVersion = binaryVersionWord(firstLine);
            }
            else {
                m_binary = false;
                m_binaryVersion.clear();
            }
        }
        else
            m_binary = false;
    }

    std::vector<char> streamBuffer(STREAM_BUFFER);
    if (m_binary) {
        std::ifstream in;
        in.rdbuf()->pubsetbuf(streamBuffer.data(), static_cast<std::streamsize>(streamBuffer.size()));
        in.open(filename.c_str(), std::ios_base::in | std::ios_base::binary);
        if (!in) {
            errmsg = cantOpen;
            return false;
        }
        if (!readBinaryHeader(in, errmsg, buildElementMatrix, notify)) {
            errmsg += readError;
            return false;
        }
        if (!headerOnly && !readData(in, errmsg, notify)) {
            errmsg += readError;
            return false;
        }
    }
    else if (cStyle && !climateFile) {
        if (notify)
            notify->notifyText("\nReading output file in C-Style");
        FileHandle file(std::fopen(filename.c_str(), "r"));
        if (!file) {
            errmsg = cantOpen;
            return false;
        }
        std::setvbuf(file.get(), nullptr, _IOFBF, STREAM_BUFFER);
        if (!readHeader(file.get(), filename, errmsg, buildElementMatrix, notify)) {
            errmsg += readError + "\n";
            return false;
        }
        if (!headerOnly && !readData(file.get(), errmsg, notify)) {
            errmsg += readError;
            return false;
        }
    }
    else {
        std::ifstream in;
        in.rdbuf()->pubsetbuf(streamBuffer.data(), static_cast<std::streamsize>(streamBuffer.size()));
        in.open(filename.c_str());
        if (!in) {
            errmsg = cantOpen;
            return false;
        }
        if (climateFile) {
            // --- climate data file: one time series in days ---
            std::string line;
            std::string keyword, unit;
            bool first = true;
            while (getTextLine(in, line)) {
                if (first) {
                    ZBL::dropByteOrderMark(line);
                    first = false;
                }
                std::string::size_type pos = line.find_first_not_of(" \t");
                if (pos == std::string::npos || line[pos] == '#')
                    continue;
                std::istringstream words(line);
                words >> keyword >> unit;
                break;
            }
            m_filename = filename;
            m_projectFile = "---";
            m_quantity = "---";
            m_type = OT_FIELD;
            m_spaceType = ST_SINGLE;
            m_timeType = TT_NONE;
            m_dataFormat = DF_SINGLE_VALUE;
            m_valueUnit = unit;
            m_timeUnit = "d";
            if (!headerOnly) {
                while (getTextLine(in, line)) {
                    if (line.find_first_not_of(" \t") == std::string::npos)
                        continue;
                    std::string numbers = line;
                    std::replace(numbers.begin(), numbers.end(), ':', ' ');
                    double v[5];
                    const char * p = numbers.data();
                    const char * end = p + numbers.size();
                    for (double & x : v) {
                        p = p ? parseDouble(p, end, x) : nullptr;
                    }
                    if (!p) {
                        errmsg += "Invalid input file format!\n";
                        errmsg += "Error in line: '" + line + "'\n";
                        return false;
                    }
                    m_timePoints.push_back(v[0] + v[1] / 24 + v[2] / 1440 + v[3] / 86400);
                    m_values.append(v + 4, v + 5);
                }
            }
        }
        else {
            if (!readHeader(in, filename, errmsg, buildElementMatrix, notify)) {
                errmsg += readError;
                return false;
            }
            if (!headerOnly && !readData(in, errmsg, notify)) {
                errmsg += readError;
                return false;
            }
        }
    }
    m_filename = filename;
    return true;
}

// ---------------------------------------------------------------------------
// Text header readers
// ---------------------------------------------------------------------------

bool Morvena5OutputData::readHeader(std::istream & in, const std::string & /*filename*/, std::string & errmsg,
                                    bool buildElementMatrix, ReadNotification * notify) {
    if (m_binary) {
        errmsg = "Cannot read binary output files with this function. Call readBinaryHeader() instead!";
        return false;
    }
    if (in.fail())
        return false;
    std::string line;
    getTextLine(in, line);
    m_headerLineCount = 1;
    std::string geometryText;
    if (!parseHeader(in, geometryText, notify)) {
        errmsg += "\nFailed to parse header and geometry section!";
        return false;
    }
    std::istringstream geometry(geometryText);
    if (!parseGeometryData(geometry, errmsg, notify)) {
        errmsg += "\nError parsing geometry section in output file!";
        return false;
    }
    if (buildElementMatrix)
        return createElementMatrix(errmsg);
    return true;
}

bool Morvena5OutputData::readHeader(std::FILE * file, const std::string & /*filename*/, std::string & errmsg,
                                    bool buildElementMatrix, ReadNotification * notify) {
    const char * const TAG = "[Morvena5OutputData::readHeader]  ";
    if (m_binary) {
        errmsg = "[Morvena5OutputData::readHeader]    Cannot read binary output files with this function. "
                 "Call readBinaryHeader() instead!";
        return false;
    }
    try {
        if (file == nullptr)
            return false;
        {
            FileLineReader first(file);
            first.next();
        }
        m_headerLineCount = 1;

        // The geometry text cannot be longer than the file (plus the line
        // feed of a last line without one); the buffer is allocated
        // zero-filled, so that only the pages that receive text are touched.
        struct stat st;
        std::int64_t size = (::fstat(::fileno(file), &st) == 0) ? static_cast<std::int64_t>(st.st_size) : 0;
        unsigned int capacity = static_cast<unsigned int>(
            std::min<std::int64_t>(std::max<std::int64_t>(size, 0) + 2, UINT_MAX - 1));
        std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char *>(std::calloc(capacity + 1u, 1)),
                                                           &std::free);
        if (!buffer)
            throw std::bad_alloc();

        if (!parseHeader(file, buffer.get(), capacity, notify)) {
            errmsg = std::string(TAG) + "Failed to parse header and geometry section!";
            return false;
        }
        if (notify)
            notify->progress(110.0);
        if (!parseGeometryData(buffer.get(), errmsg, notify)) {
            errmsg += "\n" + std::string(TAG) + "Error parsing geometry section in output file!";
            return false;
        }
        if (notify)
            notify->progress(600.0);
        if (buildElementMatrix && !createElementMatrix(errmsg))
            return false;
        if (notify)
            notify->notify();
        return true;
    }
    catch (std::exception & ex) {
        errmsg = std::string(TAG) + "Failed to parse header and geometry section!\n";
        errmsg += ex.what();
        return false;
    }
}

// ---------------------------------------------------------------------------
// Data section
// ---------------------------------------------------------------------------

namespace {

/// The checks after reading the records, shared by all data readers.
bool checkRecords(const Morvena5OutputData & d, std::string & errmsg) {
    if (d.m_values.empty() && d.m_acceptEmptyRecords)
        return true;
    if (d.m_values.empty()) {
        errmsg = "Error reading data section!";
        return false;
    }
    if (d.m_spaceType != Morvena5OutputData::ST_SINGLE)
        return true;
    if (d.m_values.front().size() == d.m_nums.size())
        return true;
    errmsg = "Output data size mismatch!";
    return false;
}

} // namespace

bool Morvena5OutputData::readData(std::istream & in, std::string & errmsg, ReadNotification * notify) {
    if (notify)
        notify->notifyText("\n[Morvena5OutputData::readData]");
    const std::size_t n = m_nums.size();

    if (m_binary) {
        // Records of 8 (1 + n) bytes: the time, then n values. They are read
        // in blocks of whole records; a cut-off time at the end of the file
        // ends the section, a cut-off record is an error.
        const std::size_t recordDoubles = n + 1;
        const std::size_t recordBytes = recordDoubles * sizeof(double);
        reserveRecords(*this, bytesLeft(in) / recordBytes, n);
        const std::size_t blockRecords = std::max<std::size_t>(1, (1u << 20) / recordBytes);
        std::vector<double> block(blockRecords * recordDoubles);
        char * bytes = reinterpret_cast<char *>(block.data());
        const std::size_t blockBytes = block.size() * sizeof(double);
        std::size_t have = 0;
        bool more = !in.fail();
        while (more) {
            in.read(bytes + have, static_cast<std::streamsize>(blockBytes - have));
            std::size_t got = static_cast<std::size_t>(in.gcount());
            more = (have + got == blockBytes) && !in.fail();
            have += got;
            std::size_t records = have / recordBytes;
            for (std::size_t r = 0; r < records; ++r) {
                if (notify)
                    notify->notify();
                const double * rec = block.data() + r * recordDoubles;
                m_timePoints.push_back(rec[0]);
                m_values.append(rec + 1, rec + recordDoubles);
            }
            std::size_t used = records * recordBytes;
            if (used != 0 && have > used)
                std::memmove(bytes, bytes + used, have - used);
            have -= used;
        }
        if (notify)
            notify->notify();
        if (have >= sizeof(double)) {
            // the time arrived, but not all its values
            m_timePoints.push_back(block[0]);
            std::vector<double> partial(n, 0.0);
            std::memcpy(partial.data(), bytes + sizeof(double), have - sizeof(double));
            m_values.push_back(partial);
            errmsg = "Corrupt binary data! Got enough data for " + std::to_string(m_timePoints.size() - 1) +
                     " time points but not enough for the next one!";
            return false;
        }
        return checkRecords(*this, errmsg);
    }

    // Text records: one line per output time. A malformed line fails the
    // read with its line number. A last line without line end is torn: the
    // solver writes every record with its line end, so such a line is still
    // in writing (a number in it may be cut, "-5.13786644" read as "-5.1")
    // and is left out; the next read takes it whole.
    // Values are collected in one scratch vector with room for n values and
    // copied into a record of exactly their size (a mean over many elements
    // must not keep room for all of them in every record).
    std::vector<double> values;
    values.reserve(n);
    std::string line;
    std::string badWord;
    std::uint64_t lineNumber = m_headerLineCount;
    std::uint64_t textLeft = bytesLeft(in);
    std::size_t previousCount = 2;
    double counter = 0;
    bool complete = true;
    while (getTextLine(in, line, &complete) && complete) {
        ++lineNumber;
        const char * b = line.data();
        const char * e = b + line.size();
        if (isSkippedDataLine(b, e))
            continue;
        if (notify && previousCount > 1) {
            notify->progress(++counter);
            if (notify->m_abort) {
                errmsg = "Reading aborted...";
                return false;
            }
        }
        double time = 0;
        values.clear();
        DataLineStatus status = parseDataLine(b, e, time, values, badWord);
        if (status == DATA_LINE_NO_VALUES && m_acceptEmptyRecords)
            status = DATA_LINE_OK;
        if (status != DATA_LINE_OK) {
            errmsg = dataLineError(status, badWord, lineNumber, b, line.size());
            return false;
        }
        previousCount = values.size();
        if (textLeft != 0) {
            reserveRecords(*this, expectedLines(textLeft, line.size()), values.size());
            textLeft = 0;
        }
        m_timePoints.push_back(time);
        m_values.append(values.begin(), values.end());
    }
    return checkRecords(*this, errmsg);
}

bool Morvena5OutputData::readData(std::FILE * file, std::string & errmsg, ReadNotification * notify) {
    if (notify) {
        notify->notifyText("\n[Morvena5OutputData::readData]");
        notify->notifyText("readData begin");
    }
    if (file == nullptr)
        return false;
    const std::size_t n = m_nums.size();
    FileLineReader reader(file);
    std::vector<double> values;
    values.reserve(n);
    std::string badWord;
    std::uint64_t lineNumber = m_headerLineCount;
    std::uint64_t textLeft = bytesLeft(file);
    // a last line without line end is torn (see the stream reader)
    while (reader.next() && reader.complete()) {
        ++lineNumber;
        const char * b = reader.data();
        const char * e = b + reader.size();
        if (!isSkippedDataLine(b, e)) {
            double time = 0;
            values.clear();
            DataLineStatus status = parseDataLine(b, e, time, values, badWord);
            if (status == DATA_LINE_NO_VALUES && m_acceptEmptyRecords)
                status = DATA_LINE_OK;
            if (status != DATA_LINE_OK) {
                errmsg = dataLineError(status, badWord, lineNumber, b, reader.size());
                return false;
            }
            if (textLeft != 0) {
                reserveRecords(*this, expectedLines(textLeft, reader.size()), values.size());
                textLeft = 0;
            }
            m_timePoints.push_back(time);
            m_values.append(values.begin(), values.end());
        }
        if (notify)
            notify->notify();
    }
    if (std::ferror(file)) {
        errmsg = "Error reading data section!";
        return false;
    }
    if (notify)
        notify->notifyText("\nreadData data read");
    return checkRecords(*this, errmsg);
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
