/*
 * Turns the charts of a chart manager into the bytes of one chart file and back. Saving builds the
 * whole file in memory (chart count, chart blocks, window block, titles, current chart, live
 * update flag, data sets, path) before the disk is touched. Loading walks the same order in read,
 * where the version found in the chart stream headers decides which parts are present and in what
 * form. Reading errors travel as exceptions to LoadChartBytes, which undoes a failed add and shows
 * the message box. A change of the layout has to be made on both sides.
 */
#include "post_processor/chart_window/ChartFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/Exception.h"
#include "base/SafeFileWriter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PaletteSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartLineSeries.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartPenStyles.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/ChartFileBounds.h"
#include "post_processor/chart_model/ColorPaletteReadError.h"
#include "post_processor/chart_model/CountedText.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"

using PLATFORM::ChartModel;

namespace {

// The versions from which a file carries a feature (the chart stream's
// version is the file's).
const std::uint16_t TooOldVersion = 0x0120;
// Files up to and including this version are read only after the user agrees.
const std::uint16_t LastBareChartVersion = 0x012F;
const std::uint16_t LiveUpdateVersion = 0x0150;
const std::uint16_t ChartFontsVersion = 0x0170;     // exactly: fonts inside the chart blocks
const std::uint16_t WindowFontsVersion = 0x0180;
const std::uint16_t OldTextFieldsVersion = 0x0200;
const std::uint16_t GeometryVersion = 0x0220;
const std::uint16_t PathVersion = 0x0240;
const std::uint16_t OldestAxisVersion = 0x0250;     // exactly
const std::uint16_t AxisMainVersion = 0x0260;
const std::uint16_t OptionsVersion = 0x0265;
const std::uint16_t ArrowsVersion = 0x0400;
const std::uint16_t NameVersion = 0x1070;
const std::uint16_t MarginsVersion = 0x1130;
const std::uint16_t PenStylesVersion = 0x1140;
const std::uint16_t ChartRecordVersion = 0x1300;

/*! A load that fails with a box of its own. */
struct LoadFailure {
    std::string caption;
    // LoadChartBytes shows no box when this is empty, whatever the caption says.
    std::string text;
    bool        warning = false;
};

/*! A chart file that ends before what it announces. */
class ChartFileEnd : public std::runtime_error {
public:
    ChartFileEnd() : std::runtime_error("The file ends early.") {}
};

// Writes the low byte first whatever the byte order of the machine: 0x0102 becomes 02 01 00 00.
// The detour over unsigned keeps the shifts well defined for negative values.
void writeI32(std::ostream & out, std::int32_t v) {
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    const char bytes[4] = { static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                            static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF) };
    out.write(bytes, 4);
}

void writeFlag(std::ostream & out, bool v) {
    out.put(v ? '\1' : '\0');
}

// Counterpart of writeI32. Throws when fewer than four bytes are left, so callers never go on with
// a half-read number.
std::int32_t readI32(std::istream & in) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char *>(b), 4))
        throw ChartFileEnd();
    // Each byte is widened to unsigned before its shift; a top byte of 0x80 or more would not fit
    // into a signed int.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                     static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

bool readFlag(std::istream & in) {
    // get returns an int, which keeps a byte of 0xFF apart from the end of the file.
    const int c = in.get();
    if (c == std::char_traits<char>::eof())
        throw ChartFileEnd();
    return c != 0;
}

/*! The bytes left in \a in from where it stands. */
std::int64_t bytesLeft(std::istream & in) {
    // Callers compare a stored length with this result before they allocate or skip, so a damaged
    // length cannot ask for more than the file holds.
    const std::istream::pos_type here = in.tellg();
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    // Reading goes on from here, so the position has to be put back.
    in.seekg(here);
    return static_cast<std::int64_t>(end - here);
}

/*! Throws ChartFileEnd when a record reader left the stream failed. */
void checkStream(std::istream & in) {
    if (!in)
        throw ChartFileEnd();
}

// Throws on every call, so the code behind a call can rely on the tested condition being false.
// The last argument picks a warning box instead of an error box.
void failWith(const std::string & caption, const std::string & text, bool warning = false) {
    throw LoadFailure{ caption, text, warning };
}

/*! The first data series of \a chart as a palette series; null when it is
    none. */
PLATFORM::PaletteSeries * firstPaletteSeries(ChartModel & chart) {
    return dynamic_cast<PLATFORM::PaletteSeries *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
}

/*! The palette record of \a series: its palette; for a series coloured by
    its colour range alone, whose palette may hold fewer than the two
    entries a reader takes (a colour map whose palette the user did not
    choose), the two ends of that range, which read back as they are. */
ColorPalette paletteRecordOf(const PLATFORM::PaletteSeries & series) {
    if (series.palette.size() >= static_cast<std::size_t>(MIN_PALETTE_ENTRIES))
        return series.palette;
    double low = series.rangeMinimum();
    double high = series.rangeMaximum();
    // Written as a negation so that a range holding NaN takes the default of 0 to 1 too, as do
    // empty and reversed ranges.
    if (!(high > low)) {
        low = 0;
        high = 1;
    }
    // The reader takes the lower end as twice the first value less the second. For a range of 0 to
    // 10 the entries are 5 and 10, and 2 * 5 - 10 gives 0 again; spreading two steps over 0 to 10
    // then yields 5 and 10.
    return { { (low + high) / 2, series.startColor() }, { high, series.endColor() } };
}

// Relies on the order of the enumerators: every kind from stSurface to stColorGrid counts. Writer
// and reader both ask here whether a palette block belongs to a chart, so moving a kind into or
// out of this span changes the file layout.
bool isFieldKind(SeriesEnums::TSeriesType kind) {
    return kind >= SeriesEnums::stSurface && kind <= SeriesEnums::stColorGrid;
}

/*! Puts the chart file path back when it leaves the scope. */
class ChartPathRestore {
public:
    ChartPathRestore(ChartManager & charts) : m_charts(charts), m_path(charts.GetChartFilePath()) {}
    // Runs on exceptions as well, so a failing save or load of the data sets does not leave the
    // temporary path behind.
    ~ChartPathRestore() { m_charts.SetChartFilePath(m_path); }
    ChartPathRestore(const ChartPathRestore &) = delete;
    ChartPathRestore & operator=(const ChartPathRestore &) = delete;

private:
    ChartManager &  m_charts;
    // A copy, since the manager's own path is replaced while this object lives.
    ZBL::Path       m_path;
};

/*! Hides the progress window when it leaves the scope. */
class ProgressHide {
public:
    explicit ProgressHide(ProgressBarWrap * progress) : m_progress(progress) {}
    ~ProgressHide() {
        // The progress window is optional; null is allowed here and tested before each direct use
        // in this class.
        if (m_progress != nullptr)
            m_progress->Hide();
    }
    ProgressHide(const ProgressHide &) = delete;
    ProgressHide & operator=(const ProgressHide &) = delete;

private:
    ProgressBarWrap * m_progress;
};

// A ZBL::Exception is dropped here: a file that was already saved or loaded does not count as
// failed because its folder could not be remembered.
void rememberChartFolder(const ZBL::Path & path) {
    try {
        single::KurvexGlobals::instance()->setLastChartDirectory(path);
    }
    catch (const ZBL::Exception &) {
    }
}

} // namespace

ChartFile::ChartFile(ChartManager & charts, DimDataManager & data, PLATFORM::MessageBoxes & boxes) :
    m_charts(charts), m_data(data), m_boxes(boxes)
{
}

// --- writing ---

void ChartFile::writeChartBlock(std::ostream & out, int index) {
    // The order below is the one readChartBlock expects: two flags, the chart stream, the palette
    // of a field chart, the chart record and the margins. Nothing in the file marks where a part
    // begins, so a part written out of turn shifts all that follow.
    ChartInfos & record = m_charts.GetChartInfos(index);
    ChartModel & chart = *record.GetChart();
    writeFlag(out, chart.view3D.view3D);
    writeFlag(out, chart.legend.visible);
    if (!ChartStream::WriteChartStream(chart, out, true, record.GetChartType()))
        throw ZBL::Exception("Cannot write the chart '" + record.GetName() + "'.", "[ChartFile::writeChartBlock]");
    // The reader looks for a palette block behind the stream of every field kind, and it tests the
    // kind with the same function.
    if (isFieldKind(ChartSeriesHelpers::GetChartKind(chart)))
        if (PLATFORM::PaletteSeries * series = firstPaletteSeries(chart))
            writePaletteBlock(paletteRecordOf(*series), out);
    record.Write(out);
    writeI32(out, chart.marginTop);
    writeI32(out, chart.marginLeft);
    writeI32(out, chart.marginRight);
    writeI32(out, chart.marginBottom);
}

// Fonts and options come from the program-wide settings and the pen styles from the chart manager,
// so the block is written once for the file and not for each chart.
void ChartFile::writeWindowBlock(std::ostream & out, const ChartFileWindowState & window) {
    writeI32(out, window.top);
    writeI32(out, window.left);
    writeI32(out, window.width);
    writeI32(out, window.height);
    single::KurvexGlobals & settings = *single::KurvexGlobals::instance();
    settings.chartFonts().Write(out);
    m_charts.GetPenStyles().Write(out);
    // The reader discards these options but still has to read them to reach the titles.
    settings.options().write(out);
}

// Titles and names stand behind the window block, apart from their charts; the reader knows the
// file's version by then and needs it for their form.
void ChartFile::writeTitleBlock(std::ostream & out, int index) {
    ChartInfos & record = m_charts.GetChartInfos(index);
    const ChartModel & chart = *record.GetChart();
    writeStrings(chart.title.text, out);
    writeFlag(out, chart.title.visible);
    writeAnsiString(record.GetName(), out);
}

// A negative value of only writes all charts, any other just the chart of that index, which is not
// checked here; SaveSingleChart does that beforehand. Throws when anything could not be written,
// so a returned string is complete.
std::string ChartFile::WriteBytes(const ZBL::Path & path, const ChartFileWindowState & window, int only) {
    std::ostringstream out;
    std::vector<int> charts;
    if (only >= 0)
        charts.push_back(only);
    else
        for (std::size_t i = 0; i < m_charts.GetChartCount(); ++i)
            charts.push_back(static_cast<int>(i));
    // Read back first and refused above MaxCharts.
    writeI32(out, static_cast<std::int32_t>(charts.size()));
    if (m_progress != nullptr)
        m_progress->SetText("Saving Chart Informations", true, 0);
    for (int i : charts)
        writeChartBlock(out, i);
    writeWindowBlock(out, window);
    for (int i : charts)
        writeTitleBlock(out, i);
    // A file with a single chart has that chart at index 0, whatever its index in the window.
    writeI32(out, only >= 0 ? 0 : m_charts.GetCurrentChartIndex());
    writeFlag(out, window.liveUpdate);
    {
        // the data sets' paths are made relative to the folder of the file
        // written, which the chart file path names while they are written
        ChartPathRestore restore(m_charts);
        m_charts.SetChartFilePath(path);
        m_data.Save(out, m_progress, m_sink, only >= 0 ? m_charts.GetChart(only) : nullptr);
    }
    // the path as written, UTF-8; readers skip it
    const std::string text = path.str();
    // The length leaves out the closing zero byte, and the reader skips length + 1 bytes: for
    // "a.cht" it is 5 and six bytes follow.
    writeI32(out, static_cast<std::int32_t>(text.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\0');
    // One test at the end is enough for the plain writes, since a failed stream stays failed and
    // ignores later output.
    if (!out)
        throw ZBL::Exception("Cannot write the chart file '" + path.str() + "'.", "[ChartFile::WriteBytes]");
    return out.str();
}

namespace {

void writeWhole(const ZBL::Path & path, const std::string & bytes) {
    ZBL::SafeFileWriter writer(path.str());
    // Each step runs only when the one before succeeded, so bytes that were not written in full
    // are never committed.
    if (!writer.open() || !writer.write(bytes) || !writer.commit())
        throw ZBL::Exception("Cannot write file '" + path.str() + "'.", "[ChartFile]");
}

} // namespace

// The order matters: the bytes are complete before the file is opened, and the manager takes the
// new path only once the file is written. An exception on the way leaves the former chart file
// path in place.
void ChartFile::SaveChartFile(const ZBL::Path & path, const ChartFileWindowState & window) {
    ProgressHide hide(m_progress);
    const std::string bytes = WriteBytes(path, window);
    writeWhole(path, bytes);
    m_charts.SetChartFilePath(path);
    rememberChartFolder(path);
}

// Writes one chart as a file of its own and, unlike SaveChartFile, leaves the chart file path as
// it was. A bad index returns false with nothing written; failures in writing throw.
bool ChartFile::SaveSingleChart(const ZBL::Path & path, int index, const ChartFileWindowState & window) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_charts.GetChartCount())
        return false;
    ProgressHide hide(m_progress);
    const std::string bytes = WriteBytes(path, window, index);
    writeWhole(path, bytes);
    rememberChartFolder(path);
    return true;
}

// --- reading ---

ChartFile::ReadResult ChartFile::LoadChartFile(const ZBL::Path & path, bool adding) {
    // Binary mode, since a text mode stream may convert line ends on some platforms and shift the
    // bytes.
    std::ifstream file(path.str(), std::ios::binary);
    // Returns before anything is removed, so a file that cannot be opened leaves the present
    // charts alone even when they were to be replaced.
    if (!file) {
        ReadResult result;
        result.error = "Cannot open file '" + path.str() + "'.";
        m_boxes.error("Error", result.error);
        return result;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadChartBytes(bytes, path, adding);
}

// Reads the bytes, collects whatever went wrong and reports it once after the tidying up. The
// state saved at the start serves the adding case; otherwise the former charts are removed before
// reading begins.
ChartFile::ReadResult ChartFile::LoadChartBytes(const std::string & bytes, const ZBL::Path & path, bool adding) {
    ReadResult result;
    ProgressHide hide(m_progress);
    single::KurvexGlobals & settings = *single::KurvexGlobals::instance();
    // what a failed add puts back
    const CChartFonts fonts = settings.chartFonts();
    const ChartPenStyles pens = m_charts.GetPenStyles();
    const std::vector<int> dataBefore = m_data.dataIds(0);
    const int currentBefore = m_charts.GetCurrentChartIndex();

    if (adding) {
        // The index the first added chart will get: with three charts present they are 0 to 2 and
        // the file's charts begin at 3. A failed add removes everything from this index on.
        result.firstChart = static_cast<int>(m_charts.GetChartCount());
        if (m_charts.HasCharts())
            m_charts.SetCurrentChart(m_charts.GetChart(result.firstChart - 1));
    } else {
        // Connections go before the charts they belong to, the same order as in the undoing of a
        // failed add below.
        m_data.ClearConnections();
        m_charts.RemoveAllCharts();
    }

    std::istringstream in(bytes);
    // read names the data folder by this path, as the stream itself carries no usable one at that
    // point.
    m_readPath = path;
    LoadFailure failure;
    bool failed = false;
    try {
        read(in, adding, result);
    }
    catch (const LoadFailure & f) {
        // LoadFailure is no std::exception, so this handler alone keeps its caption and its choice
        // of box.
        failure = f;
        failed = true;
    }
    catch (const std::exception & e) {
        // An early end of the file arrives here as ChartFileEnd and is reported as a corrupt file
        // with its reason.
        failure = LoadFailure{ "Error", std::string("Chart file corrupt\n") + e.what(), false };
        failed = true;
    }
    catch (...) {
        failure = LoadFailure{ "Error", "Chart file corrupt\n", false };
        failed = true;
    }
    if (!failed) {
        rememberChartFolder(path);
        reportFormerTexts(result.firstChart, path);
        return result;
    }

    if (adding) {
        // the window keeps what it showed before the add
        while (m_charts.GetChartCount() > static_cast<std::size_t>(result.firstChart)) {
            // Takes the last chart each time, which keeps the indexes of the earlier ones valid.
            // The callback runs first, while the chart still exists and is connected; its data
            // connection is cut next, and then it is removed.
            ChartModel * chart = m_charts.GetChart(static_cast<int>(m_charts.GetChartCount()) - 1);
            if (beforeRemoveChart)
                beforeRemoveChart(chart);
            m_data.DisconnectChart(chart);
            m_charts.RemoveChart(chart);
        }
        for (int id : m_data.dataIds(0))
            if (std::find(dataBefore.begin(), dataBefore.end(), id) == dataBefore.end())
                m_data.RemoveData(id);
        settings.chartFonts() = fonts;
        m_charts.GetPenStyles() = pens;
        m_charts.SetCurrentChart(m_charts.GetChart(currentBefore));
    }
    // Drops the first chart index and any window state read so far, so the caller gets nothing but
    // the error.
    result = ReadResult{};
    result.error = failure.text;
    if (failure.text.empty())
        return result;
    if (failure.warning)
        m_boxes.warning(failure.caption, failure.text);
    else
        m_boxes.error(failure.caption, failure.text);
    return result;
}

// Gathers the text fields whose document could not be taken over in full and names them in a
// single warning, after the load has succeeded.
void ChartFile::reportFormerTexts(int firstChart, const ZBL::Path & path) {
    // With 23 such texts, 20 are listed and the message ends with 3 more.
    const std::size_t MaxListed = 20;
    std::vector<std::string> lines;
    std::size_t more = 0;
    // Charts before firstChart were there already. The message counts from the first chart read,
    // so index 3 after an add to three charts is called Chart 1.
    for (int c = firstChart; c < static_cast<int>(m_charts.GetChartCount()); ++c) {
        ChartInfos & record = m_charts.GetChartInfos(c);
        for (std::size_t t = 0; t < record.GetTextFieldCount(); ++t) {
            const TRVTField & text = record.GetTextField(t);
            std::string state;
            switch (text.FormOfDocument()) {
            case TRVTField::DocumentForm::FormerTextRead:
                state = "its text was read without its formatting";
                break;
            case TRVTField::DocumentForm::FormerTextPartlyRead:
                state = "only part of its text was read (pictures, tables and other objects are left out)";
                break;
            case TRVTField::DocumentForm::Unreadable:
                state = "its text could not be read and is shown empty";
                break;
            default:
                // Goes on with the next text field, not just out of the switch; a document in any
                // other form needs no mention.
                continue;
            }
            if (lines.size() == MaxListed) {
                ++more;
                continue;
            }
            // named as the text object list names it
            lines.push_back("Chart " + std::to_string(c - firstChart + 1) + " \"" + record.GetName() + "\", text object " +
                            std::to_string(t + 1) + " (PosX: " + std::to_string(text.Left()) +
                            "  PosY: " + std::to_string(text.Top()) + "): " + state + ".");
        }
    }
    if (lines.empty())
        return;
    std::string message = "The chart file '" + path.str() +
                          "' holds texts in the form of an older text editor, which can be read only as plain text:\n";
    for (const std::string & line : lines)
        message += "\n" + line;
    if (more > 0)
        message += "\n... and " + std::to_string(more) + " more text objects.";
    message += "\n\nSaving the chart file keeps these texts as they are until they are edited.";
    m_boxes.warning("Warning", message);
}

// Follows WriteBytes part by part. The version tests say whether a part is in the file at all, so
// a wrong test would read the next part's bytes as this one. Exceptions may leave charts half
// loaded; LoadChartBytes deals with that.
void ChartFile::read(std::istream & in, bool adding, ReadResult & result) {
    const std::int32_t count = readI32(in);
    // Refused before the loop, so a damaged count creates no charts.
    if (count < 0 || count > MaxCharts)
        failWith("Error", "Chart file corrupt\nThe file names " + std::to_string(count) + " charts.");
    if (m_progress != nullptr)
        m_progress->SetText("Loading Chart Informations", true, 0);

    // Set anew by each chart block; the last chart's version governs everything behind the chart
    // blocks.
    std::uint16_t version = 0;
    for (int i = 0; i < count; ++i) {
        if (m_progress != nullptr)
            m_progress->SetPosition(100.0 * i / count);
        readChartBlock(in, i, version);
    }
    // a file without charts takes its version from nowhere: it is ours
    if (count == 0)
        version = Version;

    single::KurvexGlobals & settings = *single::KurvexGlobals::instance();
    if (version >= GeometryVersion) {
        result.window.top = readI32(in);
        result.window.left = readI32(in);
        result.window.width = readI32(in);
        result.window.height = readI32(in);
        result.geometryRead = true;
        // Changes the program-wide option itself, not the copy read from the file.
        settings.options().AllowResize = false;
    }
    if (version >= WindowFontsVersion) {
        settings.chartFonts().Read(in);
        checkStream(in);
        ChartFileBounds::Bound(settings.chartFonts());
    }
    if (version >= PenStylesVersion) {
        m_charts.GetPenStyles().Read(in);
        checkStream(in);
        ChartFileBounds::Bound(m_charts.GetPenStyles());
    }
    if (version >= OptionsVersion) {
        // the file's options do not change the settings
        OptionsStruct scratch;
        // Read for the sake of the position: the titles start right behind the options.
        scratch.read(in);
        checkStream(in);
    }

    // Titles stand in the order of the chart blocks. This relies on new charts being appended at
    // the end: in an add to three charts, the second title belongs to index 4.
    for (int i = 0; i < count; ++i)
        readTitleBlock(in, result.firstChart + i, version);

    // The value is passed over; the last chart becomes the current one further down.
    readI32(in);    // the chart current when written
    result.window.liveUpdate = version >= LiveUpdateVersion ? readFlag(in) : false;

    std::string error;
    bool loaded = false;
    {
        // the data sets' relative paths are taken relative to the folder of
        // the file read, which the chart file path names while they are read
        ChartPathRestore restore(m_charts);
        m_charts.SetChartFilePath(m_readPath);
        loaded = m_data.LoadData(in, m_progress, result.firstChart, adding, version, m_sink, error);
    }
    if (!loaded)
        failWith("Error", error);

    if (version >= PathVersion) {
        const std::int32_t length = readI32(in);
        if (length < 0 || length + 1 > bytesLeft(in))
            throw ChartFileEnd();
        in.seekg(length + 1, std::ios::cur);
    }

    // Selects the last chart, which after an add is the last one from the file.
    if (m_charts.HasCharts())
        m_charts.SetCurrentChart(m_charts.GetChart(static_cast<int>(m_charts.GetChartCount()) - 1));
    // Comes after the charts, their titles and the data sets have all been read.
    m_data.RefillAllCharts();
    result.version = version;
}

void ChartFile::readChartBlock(std::istream & in, int i, std::uint16_t & version) {
    // Remembered so that the older form with a single flag can be tried from the start of the
    // block.
    const std::istream::pos_type p = in.tellg();
    bool view3D = readFlag(in);
    bool legend = readFlag(in);
    const std::istream::pos_type q = in.tellg();

    // the chart stream's header: after two flags, or in the oldest files
    // after one that serves as both
    std::uint16_t headVersion = 0;
    {
        const std::int32_t head = readI32(in);
        // The lower 16 bits hold the magic number and the upper 16 the version, so an upper half
        // of 0x1300 means version 0x1300.
        if ((static_cast<std::uint32_t>(head) & 0xFFFF) == ChartStream::Magic) {
            headVersion = static_cast<std::uint16_t>(static_cast<std::uint32_t>(head) >> 16);
        } else {
            in.clear();
            in.seekg(p);
            legend = readFlag(in);
            view3D = legend;
            const std::int32_t old = readI32(in);
            if ((static_cast<std::uint32_t>(old) & 0xFFFF) != ChartStream::Magic)
                failWith("Error", "Thats not a Morvena chart file !");
            headVersion = static_cast<std::uint16_t>(static_cast<std::uint32_t>(old) >> 16);
            if (headVersion == TooOldVersion)
                failWith("Error", "Sorry, this Morvena chart file is too old!");
        }
    }
    // A header with the right magic number but version 0 is refused as well.
    if (headVersion == 0)
        failWith("Error", "Thats not a Morvena chart file !");
    version = headVersion;

    in.clear();
    in.seekg(q);
    // Asked for each chart block of such a file, before its chart is created.
    if (version <= LastBareChartVersion &&
        !m_boxes.yesNoDialog("Warning", "This is a very old chart file !\nReading this file can lead to errors .\n"
                                        "Do you want to continue ?"))
        failWith("", "");   // the user declined: no further box
    // A set addChart callback creates the chart in place of the manager. It has to return the new
    // chart's index, negative for failure, and read expects that chart at the end of the list.
    const int index = addChart ? addChart("", 1) : m_charts.AddChart("", 1);
    if (index < 0)
        throw std::logic_error("Cannot create new chart");
    ChartInfos & record = m_charts.GetChartInfos(index);
    ChartModel & chart = *record.GetChart();
    try {
        // the chart component of every version is stored in our own form
        version = ChartStream::ReadChartStream(record, in);
    }
    catch (const std::exception & e) {
        failWith("Error", std::string("Loading not successful\n") + e.what());
    }
    // The count includes the chart just added, so the fourth chart is named Chart4.
    record.SetComponentName("Chart" + std::to_string(m_charts.GetChartCount()));

    single::KurvexGlobals & settings = *single::KurvexGlobals::instance();
    // These fonts are stored with each chart but go into the program-wide settings, so those of
    // the last chart remain.
    if (version == ChartFontsVersion) {
        settings.chartFonts().Read(in);
        checkStream(in);
        ChartFileBounds::Bound(settings.chartFonts());
    }
    // The stream keeps the chart's lines as its line series only: their
    // records are those series again, so that the lines dialog lists them
    // and its Cancel puts back what was drawn.
    ChartLineSeries::RebuildConstructionLines(chart, record.GetLines());
    // Set after the chart stream was read, so the flags in front of it have the last word.
    chart.view3D.view3D = view3D;
    chart.legend.visible = legend;

    const SeriesEnums::TSeriesType kind = ChartSeriesHelpers::GetChartKind(chart);
    // Without a known kind it is unclear whether a palette follows, so reading cannot go on. The
    // caption tells a chart without series from one whose series are of no known kind.
    if (kind == SeriesEnums::stUnknown)
        failWith(ChartSeriesHelpers::GetDataSeriesCount(chart) > 0 ? "Unknown Series!" : "No series found!",
                 "Error while reading series of chart Nr. " + std::to_string(i + 1), true);
    if (isFieldKind(kind)) {
        PLATFORM::PaletteSeries * series = firstPaletteSeries(chart);
        if (series == nullptr)
            failWith("Error", "Error while creating TCustom3DPaletteSeries instance\n");
        ColorPalette palette;
        try {
            readPaletteBlock(palette, in);
        }
        catch (const ColorPaletteReadError &) {
            failWith("Error", "Error while loading color palette\n");
        }
        // the steps are spread evenly over the stored range
        const std::size_t n = palette.size();
        // The first step is taken to be as wide as the second, which puts the lower end one such
        // step below the first value. Entries at 10, 20, 25 and 40 give 0 to 40 and become 10, 20,
        // 30 and 40. This needs at least two entries.
        const double min = 2.0 * palette[0].upToValue - palette[1].upToValue;
        const double max = palette[n - 1].upToValue;
        for (std::size_t k = 0; k < n; ++k)
            palette[k].upToValue = min + static_cast<double>(k + 1) * (max - min) / static_cast<double>(n);
        series->palette = palette;
        chart.changed();
    }

    // From this version on the chart record reads its contents itself. Older files hold text
    // fields, main axis information and arrows as separate parts, each present from its own
    // version on.
    if (version >= ChartRecordVersion) {
        if (record.Read(in, version) == -1)
            failWith("Error", "Chart file corrupt\n" + record.LastReadError());
    } else {
        if (version >= OldTextFieldsVersion) {
            const std::int32_t fields = readI32(in);
            if (fields < 0 || fields > MaxOldTextFields)
                failWith("Error", "Error while loading textfield");
            for (std::int32_t f = 0; f < fields; ++f) {
                const std::int32_t size = readI32(in);
                // Tested before the string is allocated, so the size is bounded by the rest of the
                // file.
                if (size < 0 || size > bytesLeft(in))
                    failWith("Error", "Error while creating stream for textfield");
                std::string field(static_cast<std::size_t>(size), '\0');
                in.read(&field[0], size);
                // Each field gets a stream of its own: its reader cannot run into the next field,
                // and the file's position is right even when it stops early.
                std::istringstream fieldStream(field);
                TRVTField text(&chart);
                if (text.ReadFromStream(fieldStream, version) == -1)
                    failWith("Error", "Error while loading textfield");
                record.AddTextField(text);
            }
        }
        AxisMainInformation legacy;
        bool haveLegacy = false;
        // Only version 0x0250 has the short form; a version between it and 0x0260, such as 0x0255,
        // has no axis part at all.
        if (version == OldestAxisVersion) {
            if (legacy.ReadShortForm(in) == -1)
                throw ChartFileEnd();
            haveLegacy = true;
        } else if (version >= AxisMainVersion) {
            if (legacy.Read(in) == -1)
                throw ChartFileEnd();
            haveLegacy = true;
        }
        // Kinds 1 to 5 go to the axis entries 0 to 4. Any other kind is ignored, though its record
        // had to be read to reach the arrows.
        if (haveLegacy && legacy.axisKind >= 1 && legacy.axisKind <= 5)
            record.GetAxisInformation(static_cast<std::size_t>(legacy.axisKind - 1)).ApplyMainInformation(legacy);
        if (version >= ArrowsVersion) {
            const std::int32_t arrows = readI32(in);
            if (arrows < 0 || static_cast<std::uint32_t>(arrows) > ChartInfos::MaxArrows)
                failWith("Error", "Error while loading axis information.\n");
            for (std::int32_t a = 0; a < arrows; ++a) {
                TArrowLines arrow;
                arrow.Read(in);
                // Tested after each arrow, so a count larger than the file's contents ends at the
                // first missing one.
                checkStream(in);
                record.GetArrowLines().push_back(arrow);
            }
        }
    }
    // Stands behind the chart record as well as behind the older separate parts, so both branches
    // meet here.
    if (version >= MarginsVersion) {
        chart.marginTop = readI32(in);
        chart.marginLeft = readI32(in);
        chart.marginRight = readI32(in);
        chart.marginBottom = readI32(in);
    }
    // a damaged or hand-edited file may hold any number in a field: what
    // would draw without end or allocate without limit is kept in range
    ChartFileBounds::Bound(record);
}

void ChartFile::readTitleBlock(std::istream & in, int index, std::uint16_t version) {
    ChartInfos & record = m_charts.GetChartInfos(index);
    ChartModel & chart = *record.GetChart();
    readStrings(chart.title.text, in);
    checkStream(in);
    // Older files do not store the flag, and the title keeps the visibility it already has.
    if (version >= OptionsVersion)
        chart.title.visible = readFlag(in);
    if (version >= NameVersion) {
        record.SetName(readAnsiString(in));
    } else {
        // Older files store the name as a list of lines, of which the first is taken; an empty
        // list gives an empty name.
        std::vector<std::string> lines;
        readStrings(lines, in);
        record.SetName(lines.empty() ? std::string() : lines.front());
    }
    checkStream(in);
}
