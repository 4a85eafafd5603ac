/*
 * Steps one chart through the time points of one data set and plays them as a film. Both opening
 * functions end in open(), which reads the count, picks the start index and shows it. Later moves
 * set m_index and m_time, raise m_pending and call applyTimeIndex(), which refills the chart and
 * lowers the flag. The data set is kept by id and the chart by pointer; both are looked up again
 * before a refill, with an exception when one is gone. cancel() just goes back to the opening
 * index, and the chart title is put back by close().
 */
#include "post_processor/chart_data/dialogs/TimePointFilm.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "base/Exception.h"
#include "platform/NumberText.h"
#include "platform/ValueText.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/PathConversions.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimHeader.h"

namespace {

// Indexed by PictureFormat, so the order has to stay Jpeg 0, Gif 1, Bitmap 2, Metafile 3.
// NoPicture is -1 and must not be used as an index here.
const char * const EXTENSIONS[] = { "jpg", "gif", "bmp", "emf" };

// NoPicture would fall through to JPEG as well; playForward() and tick() therefore test for it
// before they call savePicture().
PLATFORM::ChartPictureFormat chartFormat(int format) {
    switch (format) {
        case TimePointFilm::Gif:        return PLATFORM::ChartPictureFormat::GIF;
        case TimePointFilm::Bitmap:     return PLATFORM::ChartPictureFormat::BMP;
        case TimePointFilm::Metafile:   return PLATFORM::ChartPictureFormat::EMF;
        default:                        return PLATFORM::ChartPictureFormat::JPEG;
    }
}

/*! The part of \a title after its last white space (all of it without
    one): "Time [h]" gives "[h]". */
std::string unitOfTitle(const std::string & title) {
    // The search runs backwards, and base() of the reverse iterator is the place just after the
    // white space found. Without white space it is the beginning, hence the whole title; a title
    // that ends in a blank gives an empty unit. The unsigned char parameter keeps isspace()
    // defined for characters above 127.
    const auto blank = std::find_if(title.rbegin(), title.rend(),
                                    [](unsigned char c) { return std::isspace(c) != 0; });
    return std::string(blank.base(), title.end());
}

} // namespace

TimePointFilm::TimePointFilm(DimDataManager & data, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                             PLATFORM::FileDialogs & files)
    : m_data(data), m_window(window), m_boxes(boxes), m_files(files)
{
}

// --- opening and refreshing -----------------------------------------------------------

bool TimePointFilm::openForField(DimOutp & field, const OptionsStruct & options) {
    // None of the three zeros has an effect for a field: the cut kind is not stored, the return
    // index is not used, and open() replaces the start index in all three cases of BeginPoint.
    return open(field, false, 0, 0, 0, options);
}

bool TimePointFilm::openForProfile(DimOutp & profile, int cutKind, int startIndex, int returnIndex,
                                   const OptionsStruct & options) {
    return open(profile, true, cutKind, startIndex, returnIndex, options);
}

bool TimePointFilm::open(DimOutp & set, bool profile, int cutKind, int startIndex, int returnIndex,
                         const OptionsStruct & options) {
    // An exception from any step below turns into false. Members set up to then keep their new
    // values.
    try {
        if (profile ? dynamic_cast<Dim3DOutp *>(&set) == nullptr : dynamic_cast<Dim4DOutp *>(&set) == nullptr)
            return false;
        m_advanced = false;
        if (!profile)
            m_saveAsEnabled = false;
        m_saveAll = false;
        // Called for its side effect: it derives m_extension from the format, which is still empty
        // at the first opening.
        setPictureFormat(m_format);

        // A waiting time of 0 becomes 1 and one of 20000 becomes 10000, the same limits as in
        // changeDelay().
        m_delay = std::clamp(static_cast<int>(options.WaitingTime), 1, 10000);
        m_running = false;

        m_dataId = set.id();
        m_profile = profile;
        // Needs m_dataId and m_profile from the lines above, and has to run before the start index
        // is chosen, which needs m_count.
        readData();

        // BeginPoint 0 starts at the first time point and 1 at the last, index 11 of 12. With
        // another value a profile starts at the caller's index and a field at the time index it
        // stands at.
        int start = startIndex;
        if (options.BeginPoint == 0)
            start = 0;
        else if (options.BeginPoint == 1)
            start = m_count - 1;
        else if (!profile)
            start = static_cast<Dim4DOutp &>(set).timeIndex();
        // Cancel takes a profile to the caller's return index, which may differ from the point
        // shown first; a field goes back to its start.
        m_openingIndex = profile ? returnIndex : start;
        if (profile)
            m_cutKind = cutKind;

        ChartManager * charts = m_data.GetChartManager();
        m_chart = charts == nullptr ? nullptr : charts->GetCurrentChart();
        if (m_chart == nullptr)
            return false;
        // Taken before applyTimeIndex() writes the first time into the title. Later titles are
        // built from this text, and close() writes it back.
        if (!m_chart->title.text.empty())
            m_savedTitle = m_chart->title.text[0];
        m_hasLineSeries = profile
            && dynamic_cast<PLATFORM::LineSeries *>(ChartSeriesHelpers::GetDataSeries(*m_chart, 0)) != nullptr;

        // Without this flag applyTimeIndex() would return at once and the first time point would
        // not be drawn.
        m_pending = true;
        m_stopEnabled = false;
        m_index = start;
        updateStepButtons();
        // A step of 0 would let tick() find the same index possible again and again, so the film
        // would not end.
        m_step = std::max(1, static_cast<int>(options.StepSize));
        m_time = timeValueAt(m_index);

        applyTimeIndex();
        // applyTimeIndex() leaves the title of a field alone when setTimeIndex() returns false, so
        // it is written here in any case.
        if (!profile)
            updateChartTitle();
        // the opening time of a profile is that of the index Cancel returns to
        m_openingTime = m_time;
        if (profile) {
            // If the return index yields no time, the time of the start index stays as the opening
            // time and the dialog still opens.
            try {
                m_openingTime = timeValueAt(m_openingIndex);
            }
            catch (const std::exception &) {
            }
        }
        m_paused = false;
        m_forward = false;
        return true;
    }
    catch (const std::exception &) {
        return false;
    }
}

// For a profile the first coordinate takes the place of the time, so its title comes from the X
// entry of the header. The lookup comes first: when the data set is gone, no member has changed
// yet.
void TimePointFilm::readData() {
    DimOutp & set = data();
    m_timeTitle = set.header().value(m_profile ? DimHeader::X_TITLE : DimHeader::T_TITLE);
    m_unitText = unitOfTitle(m_timeTitle);
    m_count = timeCountOfData();
}

// The index stays the same, but the values behind it may be new, so m_pending is raised to force a
// refill. Count and unit are read before the buttons and the title that depend on them.
bool TimePointFilm::refreshFromData() {
    try {
        readData();
        updateStepButtons();
        m_time = timeValueAt(m_index);
        m_pending = true;
        applyTimeIndex();
        return true;
    }
    catch (const std::exception &) {
        return false;
    }
}

DimOutp & TimePointFilm::data() const {
    DimOutp * set = m_data.GetDataSet(m_dataId);
    if (set == nullptr)
        throw std::runtime_error("The data set of the time points is gone.");
    return *set;
}

// m_chart may point to a chart that no longer exists, so it is merely handed to the manager as a
// key and dereferenced by callers after the manager has confirmed it.
PLATFORM::ChartModel & TimePointFilm::liveChart() const {
    const ChartManager * charts = m_data.GetChartManager();
    if (m_chart == nullptr || charts == nullptr || !charts->ContainsChart(m_chart))
        throw std::runtime_error("The chart of the time points is gone.");
    return *m_chart;
}

// The casts are to references: if the id now leads to a set of the other kind, they throw
// std::bad_cast, which the std::exception handlers in this class take like a missing set.
int TimePointFilm::timeCountOfData() const {
    DimOutp & set = data();
    return static_cast<int>(m_profile ? dynamic_cast<Dim3DOutp &>(set).xCount()
                                      : dynamic_cast<Dim4DOutp &>(set).timeCount());
}

// There is no range check here. changeIndex() passes typed numbers straight on and takes an
// exception as the sign that the index has no time point.
double TimePointFilm::timeValueAt(int index) const {
    DimOutp & set = data();
    if (m_profile)
        return dynamic_cast<Dim3DOutp &>(set).xValueAsDouble(static_cast<std::uint32_t>(index));
    return dynamic_cast<Dim4DOutp &>(set).timeValue(static_cast<std::uint32_t>(index));
}

int TimePointFilm::findIndex(double time) const {
    DimOutp & set = data();
    if (m_profile)
        return static_cast<int>(FindXIndex(dynamic_cast<Dim3DOutp &>(set), time));
    return static_cast<int>(FindTimeIndex(dynamic_cast<Dim4DOutp &>(set), time));
}

// m_pending is lowered only after a complete refill. When the field refuses the index, or the
// chart has no record, it stays up and a later call, at the latest the one in close(), tries
// again.
void TimePointFilm::applyTimeIndex() {
    if (!m_pending)
        return;
    PLATFORM::ChartModel & chart = liveChart();
    DimOutp & set = data();
    if (!m_profile) {
        // The field itself has to stand at the new index first, because Refill3DSeries() is given
        // no index. A profile is not moved; its cut gets the index as an argument.
        if (!dynamic_cast<Dim4DOutp &>(set).setTimeIndex(m_index))
            return;
        m_data.Refill3DSeries(chart, m_dataId);
        updateChartTitle();
        updateStepButtons();
        m_pending = false;
        return;
    }
    m_data.RefillProfileCuts(chart, m_dataId, m_cutKind, m_index);
    updateChartTitle();
    ChartManager * charts = m_data.GetChartManager();
    const int record = charts->FindChart(&chart);
    if (record < 0)
        return;
    // The axes are fitted to the new cut, while false keeps the axis titles as they are.
    AxisSetup::SetLeftAxisFromData(set, charts->GetChartInfos(record), false);
    AxisSetup::SetBottomAxisFromData(set, charts->GetChartInfos(record), false);
    updateStepButtons();
    m_pending = false;
}

// Built from the saved title and not from the one shown, so that times do not pile up: "Pressure"
// at time 2 with the unit "[h]" gives "Pressure 2 [h]". Further title lines are left alone.
void TimePointFilm::updateChartTitle() {
    if (m_chart == nullptr || m_chart->title.text.empty())
        return;
    m_chart->title.text[0] = m_savedTitle + " " + PLATFORM::FloatToStr(m_time) + " " + m_unitText;
    m_chart->changed();
}

// Index 0 is tested first, so a set with a single time point takes that branch. moveBy() checks
// the range itself and does not depend on these flags.
void TimePointFilm::updateStepButtons() {
    if (m_index == 0) {
        m_backEnabled = false;
        m_forEnabled = true;
    }
    else if (m_index == m_count - 1) {
        m_backEnabled = true;
        m_forEnabled = false;
    }
    else {
        m_backEnabled = true;
        m_forEnabled = true;
    }
}

// --- user actions -------------------------------------------------------------------

void TimePointFilm::changeIndex(const std::string & text) {
    const int old = m_index;
    int value = 0;
    if (text.empty() || !PLATFORM::TryStrToInt(text, value))
        return;                                     // the form shows index() again
    // The time is read into a local variable first. If that throws, m_index and m_time still
    // belong together and the chart is not touched.
    double time = 0.0;
    try {
        time = timeValueAt(value);
    }
    catch (const std::exception & e) {
        PLATFORM::MessageBoxRequest box;
        box.type = PLATFORM::MsgDlgType::Error;
        box.caption = "Index Error";
        box.text = e.what();
        box.buttons = PLATFORM::mbOK;
        m_boxes.show(box);
        m_index = old;
        return;
    }
    m_index = value;
    m_time = time;
    // Typing the index already shown causes no refill.
    if (m_index != old) {
        m_pending = true;
        applyTimeIndex();
    }
}

void TimePointFilm::changeTime(const std::string & text) {
    double typed = 0.0;
    if (!PLATFORM::strToDouble(text, typed) || m_count <= 0)
        return;                                     // the form shows timeText() again
    m_index = findIndex(typed);
    // Read back from the index found, so the form shows the time of that point and not the number
    // typed.
    m_time = timeValueAt(m_index);
    m_pending = true;
    applyTimeIndex();
}

void TimePointFilm::readStepSize(const std::string & text) {
    double typed = 0.0;
    // Written as !(typed >= 1.0) so that NaN is refused too. The upper limit is the largest int,
    // which keeps the cast below in range: 2.9 becomes 2, 0.5 is refused.
    if (!PLATFORM::strToDouble(text, typed) || !(typed >= 1.0) || typed > 2147483647.0)
        return;                                     // the form shows stepText() again
    m_step = static_cast<int>(std::trunc(typed));
}

void TimePointFilm::moveBy(int delta) {
    // Added as long long because the step may be as large as 2147483647. A target outside the
    // range is refused, not clamped: index 8 of 10 points with a step of 5 stays at 8.
    const long long target = static_cast<long long>(m_index) + delta;
    if (target < 0 || target > m_count - 1)
        return;
    m_index = static_cast<int>(target);
    m_time = timeValueAt(m_index);
    m_pending = true;
    applyTimeIndex();
}

void TimePointFilm::stepBack(const std::string & stepText) {
    readStepSize(stepText);
    moveBy(-m_step);
}

void TimePointFilm::stepForward(const std::string & stepText) {
    readStepSize(stepText);
    moveBy(m_step);
}

void TimePointFilm::playForward(const std::string & stepText) {
    readStepSize(stepText);
    m_stopEnabled = true;
    m_forward = true;
    // tick() saves after it has moved, so the picture of the starting point has to be written
    // here. The folder question may switch m_saveAll off, hence the second test; the film then
    // runs without pictures.
    if (m_saveAll && m_format != NoPicture) {
        askForPictureFolder();
        if (m_saveAll)
            savePicture();
    }
    else
        m_basePath.clear();
    m_running = true;
}

void TimePointFilm::playBackward(const std::string & stepText) {
    readStepSize(stepText);
    m_stopEnabled = true;
    // Backwards no pictures are written, since tick() saves them only while m_forward is set.
    m_forward = false;
    m_running = true;
}

void TimePointFilm::stop() {
    m_running = false;
}

// Direction and step are not touched, so a second call resumes the film as it was.
void TimePointFilm::togglePause() {
    m_paused = !m_paused;
    m_running = !m_paused;
}

void TimePointFilm::changeDelay(const std::string & text) {
    int value = 0;
    if (PLATFORM::TryStrToInt(text, value))
        m_delay = std::clamp(value, 1, 10000);
}

// The film ends where the next full step would leave the range, which need not be the last point:
// at index 8 of 10 with a step of 3 the target 11 is refused and 8 stays shown.
void TimePointFilm::tick() {
    const int d = m_forward ? m_step : -m_step;
    const long long target = static_cast<long long>(m_index) + d;
    const bool possible = m_forward ? target <= m_count - 1 : target >= 0;
    m_pending = possible;
    if (!possible) {
        m_running = false;
        m_stopEnabled = false;
        return;
    }
    m_index = static_cast<int>(target);
    m_time = timeValueAt(m_index);
    applyTimeIndex();
    if (m_forward && m_saveAll && m_format != NoPicture)
        savePicture();
}

void TimePointFilm::toggleAdvanced() {
    m_advanced = !m_advanced;
}

// Merely arms the saving; the folder is asked for when playForward() starts.
void TimePointFilm::setSaveAll(bool checked) {
    m_saveAll = checked;
    m_saveAsEnabled = checked;
}

void TimePointFilm::setPictureFormat(int item) {
    // This range check is what makes the lookup in EXTENSIONS valid: 2 gives "bmp", 7 gives
    // NoPicture and an empty extension.
    m_format = item >= Jpeg && item <= Metafile ? item : NoPicture;
    m_extension = m_format == NoPicture ? std::string() : EXTENSIONS[m_format];
}

// --- pictures -----------------------------------------------------------------------

void TimePointFilm::askForPictureFolder() {
    const ZBL::Path name = ANSIToPath(data().name());
    PLATFORM::FileDialogOptions options;
    // The dialog proposes the name of the data set without its extension, in its own folder:
    // "runs/case1.dat" gives "case1" in "runs".
    try {
        m_basePath = name.filename().withoutExtension();
        options.initialDir = name.parentPath().str();
    }
    catch (const std::exception &) {
        options.initialDir = name.str();
    }
    options.defaultExt = m_extension;
    options.fileName = m_basePath.str();
    options.filter = "Graphic Files| *." + m_extension;
    options.overwritePrompt = false;
    const PLATFORM::FileDialogResult chosen = m_files.saveFile(options);
    if (!chosen.accepted || chosen.file().empty()) {
        m_saveAll = false;
        return;
    }
    // The name chosen in the save dialog becomes a folder, and its stem the start of the picture
    // names: "runs/film" leads to "runs/film/film0.jpg", "runs/film/film1.jpg" and so on.
    const ZBL::Path folder(chosen.file());
    try {
        m_basePath = folder / folder.filename().withoutExtension();
        // An existing folder is used as it is. A failure to make one is thrown into the handler
        // below, which switches saving off and leaves the film to go on.
        if (!folder.isDirectory() && !folder.makePath())
            throw ZBL::Exception("Cannot create the folder '" + folder.str() + "' for the pictures.",
                                 "[TimePointFilm::askForPictureFolder]");
    }
    catch (const std::exception & e) {
        m_saveAll = false;
        m_boxes.messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
}

std::string TimePointFilm::pictureName(int index) const {
    return m_basePath.str() + std::to_string(index) + "." + m_extension;
}

void TimePointFilm::savePicture() {
    // liveChart() is called inside the try block, so a chart that went away is handled like a
    // picture that cannot be written.
    try {
        m_window.SaveChartPicture(liveChart(), pictureName(m_index), chartFormat(m_format));
    }
    catch (const std::exception & e) {
        // reported once; the film goes on without pictures
        m_saveAll = false;
        m_boxes.messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
}

// --- closing ------------------------------------------------------------------------

void TimePointFilm::cancel() {
    // The stored pair is used without looking anything up, so these lines work even when the data
    // set is gone. m_pending is raised even if the index did not change.
    m_index = m_openingIndex;
    m_time = m_openingTime;
    m_pending = true;
    try {
        applyTimeIndex();
    }
    catch (const std::exception &) {
        // the chart or its data went away: there is nothing to go back to
    }
}

void TimePointFilm::close() {
    m_running = false;
    try {
        PLATFORM::ChartModel & chart = liveChart();
        if (!m_savedTitle.empty() && !chart.title.text.empty()) {
            chart.title.text[0] = m_savedTitle;
            chart.changed();
        }
        applyTimeIndex();
        // Records the cut kind and index as a pair of numbers, provided the chart had a line
        // series at opening. The series is fetched and cast again, as it may have been replaced
        // meanwhile.
        if (m_profile && m_hasLineSeries) {
            if (auto * line = dynamic_cast<PLATFORM::LineSeries *>(ChartSeriesHelpers::GetDataSeries(chart, 0)))
                line->yValueSource = ChartSeriesHelpers::IntPairToString(m_cutKind, m_index);
        }
    }
    catch (const std::exception &) {
        // the chart or its data went away: nothing is left to restore
    }
}

// --- texts --------------------------------------------------------------------------

std::string TimePointFilm::timeText() const {
    return PLATFORM::FloatToStr(m_time);
}

std::string TimePointFilm::stepText() const {
    return std::to_string(m_step);
}

std::string TimePointFilm::maxMinNumText() const {
    // Indexes count from 0, so 12 time points give "0 - 11".
    return "0 - " + std::to_string(m_count - 1);
}

// Gives an empty text, not an exception, when there are no time points or the data set is gone, so
// the form may ask at any time.
std::string TimePointFilm::maxMinTimeText() const {
    try {
        if (m_count > 0)
            return PLATFORM::FloatToStr(timeValueAt(0)) + " - " + PLATFORM::FloatToStr(timeValueAt(m_count - 1));
    }
    catch (const std::exception &) {
    }
    return std::string();
}
