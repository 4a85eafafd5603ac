// The conversion commands of the converter: single-file, automatic and
// joined TecPlot conversions and the generic text conversions.

#include "resultconv/ConverterModel.h"

#include <algorithm>
#include <filesystem>
#include <locale>
#include <sstream>

#include "resultconv/ConversionOptions.h"
#include "resultconv/ConverterDialogs.h"
#include "resultconv/ProgressView.h"
#include "resultconv/ResultWriters.h"

namespace RESULTCONV {

namespace fs = std::filesystem;

using MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry;

namespace {

// Shared by the refusals and by both writer failures in convertJoined, so the box reads the same
// whichever joined plot fails; the detail goes to the progress log.
const char * const JOIN_FAILED = "Error creating joined TecPlot file.";

/// The progress line and conversion of a TecPlot option; the automatic
/// conversion uses entries 0 to 3 for the data formats 0 to 3.
struct TecPlotStep {
    // Ends with an open quote; the caller appends the file name and the closing quote. Null for
    // the joined options.
    const char * line;
    // Null marks a joined option, which takes all selected files together after the run instead of
    // one file at a time.
    void (ConverterModel::*convert)(const std::string &);
};
// Indexed directly with the result of ConversionOptions::find() on the tecplot() list, so the
// order here must match that list. Option 6 picks the surface plot, while 4 and 5 are the empty
// entries that lead to convertJoined(). The first four entries must also stay in data format order
// for the automatic conversion.
const TecPlotStep TECPLOT_STEPS[] = {
    { "Creating XY plot for output file '", &ConverterModel::convertToXYPlot },
    { "Creating general plot file for output file '", &ConverterModel::convertToGeneralPlot },
    { "Creating 2D FE grid plot for output file '", &ConverterModel::convertToFEGridPlot },
    { "Creating 2D vector plot for output file '", &ConverterModel::convertTo2DVectorPlot },
    { nullptr, nullptr },
    { nullptr, nullptr },
    { "Creating surface plot file for output file '", &ConverterModel::convertToSurfacePlot }
};

/// The progress line and generic conversion of a generic option.
struct GenericStep {
    const char * line;
    // Passed on unchanged, with the variant, to convertGenericFile(), which selects the writer
    // from the pair.
    int format;
    int variant;
};
// Indexed with the result of ConversionOptions::find() on the generic() list, so both orders must
// agree. Options 1 and 2 share format 1 and differ only in the variant: 0 is the triplet file, 1
// the 3D plot.
const GenericStep GENERIC_STEPS[] = {
    { "Creating generic 2D / XY plot for output file '", 0, 0 },
    { "Creating generic 3D triplet format file for output file '", 1, 0 },
    { "Creating generic 3D plot file for output file '", 1, 1 },
    { "Creating generic 4D plot file for output file '", 2, 0 },
    { "Creating generic vector plot file for output file '", 3, 0 }
};

// The name without its folder, as used in progress lines: "/data/run1.out" gives "run1.out".
std::string nameOf(const std::string & path) {
    return fs::path(path).filename().string();
}

// Built from the unit stored in the record itself, so a time unit of "d" gives "Time [d]".
std::string timeLabel(const ConverterModel::Record & data) {
    return "Time [" + data.m_timeUnit + "]";
}

std::string valueLabel(const ConverterModel::Record & data) {
    return data.m_quantity + " [" + data.m_valueUnit + "]";
}

} // namespace

// --- frame of a run ----------------------------------------------------------

template <typename PerFile>
void ConverterModel::conversionRun(PerFile perFile) {
    // Shown without blocking so that the loop below can run; the commands make the window modal
    // only after their last line.
    if (!m_progress.isShown())
        m_progress.showNonModal();
    // Lines logged before this point are dropped, so a command must add the ones it wants to keep
    // during or after the run.
    m_progress.clear();
    // selectedFiles() returns a new vector, so the loop walks the selection as it was at the
    // start, even if events handled below change it.
    for (const std::string & path : selectedFiles()) {
        // Events are handled between files only; while one file is read and written the window
        // does not react.
        m_progress.processEvents();
        perFile(path, nameOf(path));
    }
}

// Both ways to fail have already shown an error box, so the callers simply return on false.
bool ConverterModel::createOutputFolder(const char * sub, const std::string & infoPrefix, const char * failure) {
    // The directory stays empty until a scan has found files. Without this test the path would
    // become "/TecPlot/", a folder at the root of the file system.
    if (m_outputDirectory.empty()) {
        message(ConverterDialogs::ERROR_BOX, failure);
        return false;
    }
    const std::string folder = m_outputDirectory + "/" + sub + "/";
    // Selects the overloads that report through the error code instead of throwing. The code
    // itself is not examined, because the directory test at the end decides.
    std::error_code ec;
    // Tested without the trailing slash, so a plain file called "TecPlot" counts as existing: no
    // creation is announced, and the directory test below then reports the failure.
    if (!fs::exists(m_outputDirectory + "/" + sub, ec)) {
        // The prefix ends with an open quote that is closed here, giving for example "...
        // directory '/data/TecPlot/'!".
        message(ConverterDialogs::INFORMATION_BOX, infoPrefix + folder + "'!");
        fs::create_directories(folder, ec);
    }
    // Covers a failed creation as well as a plain file standing in the folder's place.
    if (!fs::is_directory(folder, ec)) {
        message(ConverterDialogs::ERROR_BOX, failure);
        return false;
    }
    return true;
}

bool ConverterModel::createTecPlotDirectory() {
    return createOutputFolder("TecPlot", "Creating TecPlot output file directory '",
                              "Can't create TecPlot output file directory!");
}

bool ConverterModel::createGenericDirectory() {
    return createOutputFolder("Generic", "Creating output file directory '", "Can't create output file directory!");
}

// Only the last extension is exchanged: "/in/run.1.out" with "TecPlot" and ".dat" gives "<output
// directory>/TecPlot/run.1.dat". The subfolder has to exist already, which the
// create...Directory() methods see to before a run starts.
std::string ConverterModel::targetFile(const std::string & path, const char * sub, const char * extension) const {
    return m_outputDirectory + "/" + sub + "/" + fs::path(path).filename().replace_extension(extension).string();
}

// An exception from the reader and a plain false end in the same two log lines, so the caller
// needs only the result. Since no exception derived from std::exception gets out, one damaged file
// does not stop a run over several.
bool ConverterModel::readWholeFile(const std::string & path, Record & data) {
    std::string errmsg;
    // Starts false so that a throw in read(), which skips the assignment, still counts as a
    // failure.
    bool ok = false;
    try {
        ok = data.read(path, false, errmsg, true, nullptr, false);
    }
    catch (const std::exception & e) {
        errmsg = e.what();
    }
    if (!ok) {
        m_progress.addLine("Error reading output file '" + path + "':");
        m_progress.addLine(errmsg);
    }
    return ok;
}

// --- TecPlot -----------------------------------------------------------------

void ConverterModel::tecplotConvert() {
    // The option is looked up by its text and not by the item index, because the list offers a
    // choice of conversions that depends on the selected files; its positions need not be option
    // numbers.
    const int option = ConversionOptions::find(ConversionOptions::tecplot(), m_state.tecplotChoice.selectedText());
    if (option < 0) {
        message(ConverterDialogs::ERROR_BOX, "Invalid option string!");
        return;
    }
    // Done before the run, so that without a target folder the progress window is neither opened
    // nor cleared.
    if (!createTecPlotDirectory())
        return;
    const TecPlotStep & step = TECPLOT_STEPS[option];
    conversionRun([&](const std::string & path, const std::string & name) {
        // For a joined option the run only opens and clears the progress window; calling through
        // the null member pointer would be undefined.
        if (step.convert == nullptr)
            return;
        m_progress.addLine(step.line + name + "'");
        (this->*step.convert)(path);
    });
    // Placed after the run because the run clears the log first, and because a join needs all
    // files at once.
    if (step.convert == nullptr) {
        m_progress.addLine("Creating joined TecPlot file for selected output files.");
        convertJoined(option);
    }
    // Marks the end of the run, not its success: files that failed have their own lines above.
    m_progress.addLine("Done.");
    // The window may have been closed while events were handled during the run; it is then not
    // brought up again.
    if (m_progress.isShown())
        m_progress.showModal();
}

// Chooses the conversion per file from its data format, so one run over a mixed selection can
// produce different plot types. The drop-down choice is not consulted.
void ConverterModel::tecplotAutoConvert() {
    if (!createTecPlotDirectory())
        return;
    conversionRun([&](const std::string & path, const std::string & name) {
        // The header kept from the scan already holds the data format; the file itself is read in
        // full only by the conversion.
        const auto info = m_fileInfos.find(path);
        if (info == m_fileInfos.end())
            return;
        const unsigned int format = info->second.m_dataFormat;
        // Keeps the index within the first four table entries; entry 4 holds null pointers. Format
        // 2 gives the FE grid plot, format 4 is skipped with a line. The value is unsigned, so no
        // lower bound is needed.
        if (format > 3) {
            m_progress.addLine("(skipped) Couldn't determine best output format for '" + name + "'");
            return;
        }
        m_progress.addLine(TECPLOT_STEPS[format].line + name + "'");
        (this->*TECPLOT_STEPS[format].convert)(path);
    });
    m_progress.addLine("Done.");
    if (m_progress.isShown())
        m_progress.showModal();
}

void ConverterModel::geometryExport() {
    const int top = m_state.selectionTop;
    // The second test also covers an empty list: its one placeholder row is selected as row 0, but
    // no file name stands behind it.
    if (top < 0 || static_cast<std::size_t>(top) >= m_fileNames.size())
        return;
    // The geometry and boundary-zone files are not available: the file is
    // only read, so that a damaged file is reported.
    Record data;
    readWholeFile(m_fileNames[static_cast<std::size_t>(top)], data);
}

template <typename WriteCall>
void ConverterModel::convertTecPlotFile(const std::string & path, const char * errorBox, WriteCall write) {
    // Reads the file, derives the target name and both axis labels, and hands them to the write
    // call, which returns false and fills the message on failure. The record lives only for this
    // call, so a run holds one file's data at a time.
    Record data;
    if (!readWholeFile(path, data))
        return;
    std::string errmsg;
    if (!write(targetFile(path, "TecPlot", ".dat"), data, timeLabel(data), valueLabel(data), errmsg)) {
        // The writer's own message goes to the log, while the box shows only the fixed text of the
        // conversion.
        addProgressLines(errmsg);
        message(ConverterDialogs::ERROR_BOX, errorBox);
    }
}

void ConverterModel::convertToXYPlot(const std::string & path) {
    convertTecPlotFile(path, "Some problem here", [](const std::string & target, const Record & d,
                       const std::string & t, const std::string & v, std::string & e) {
        return write_1D_XY_tecplot_file(target, d.m_timePoints, d.m_values, t, v, e);
    });
}

void ConverterModel::convertToGeneralPlot(const std::string & path) {
    convertTecPlotFile(path, "Some error here...", [](const std::string & target, const Record & d,
                       const std::string & t, const std::string & v, std::string & e) {
        // Field and flux outputs keep their coordinates in different tables, elements or sides,
        // and m_nums selects the rows of whichever applies.
        if (d.m_type == Record::OT_FIELD)
            return write_1D_tecplot_field_file(target, d.m_elementGeometry, d.m_nums, d.m_timePoints, d.m_values,
                                               t, v, e);
        if (d.m_type == Record::OT_FLUX)
            return write_1D_tecplot_flux_file(target, d.m_sidesGeometry, d.m_nums, d.m_timePoints, d.m_values,
                                              t, v, e);
        return true;    // neither field nor flux output: nothing to write
    });
}

void ConverterModel::convertToFEGridPlot(const std::string & path) {
    const bool binary = m_state.binaryFiles;
    convertTecPlotFile(path, "Some error here", [this, binary, &path](const std::string & target, const Record & d,
                       const std::string & t, const std::string & v, std::string & e) {
        if (!write_2D_tecplot_field_file(target, d, t, v, binary, e))
            return false;
        // The writer puts 1e-100 where a record holds fewer values than the
        // file lists elements; a plot shows them as values, so the log says
        // which records were filled so.
        std::size_t shortRows = 0, first = 0;
        // Stops at the shorter of the two vectors, so m_timePoints[first] below is valid. Record 0
        // is not counted. With 5 elements and rows of 5, 5, 3 and 4 values, two rows are short and
        // first is 2; the increment runs only for short rows, so only the first one found sets it.
        for (std::size_t i = 1; i < d.m_values.size() && i < d.m_timePoints.size(); ++i) {
            if (d.m_values[i].size() < d.m_nums.size() && shortRows++ == 0)
                first = i;
        }
        if (shortRows > 0) {
            std::ostringstream at;
            // Keeps a decimal point and no digit grouping whatever the global locale is.
            at.imbue(std::locale::classic());
            at << d.m_timePoints[first];
            m_progress.addLine("Output file '" + nameOf(path) + "': " + std::to_string(shortRows) +
                               " time point(s) hold fewer values than its " + std::to_string(d.m_nums.size()) +
                               " elements (the first at " + at.str() + " " + d.m_timeUnit +
                               "); their missing values are written as 1e-100.");
        }
        return true;
    });
}

void ConverterModel::convertTo2DVectorPlot(const std::string & path) {
    const bool binary = m_state.binaryFiles;
    convertTecPlotFile(path, "Some error here", [binary](const std::string & target, const Record & d,
                       const std::string & t, const std::string & v, std::string & e) {
        return write_2D_vector_tecplot_file(target, d, t, v, binary, e);
    });
}

// A file with a single time point ends in the error box, since the writer spans its elements
// between consecutive time points and needs at least two.
void ConverterModel::convertToSurfacePlot(const std::string & path) {
    const bool binary = m_state.binaryFiles;
    convertTecPlotFile(path, "Some error here", [binary](const std::string & target, const Record & d,
                       const std::string & t, const std::string & v, std::string & e) {
        return write_1D_tecplot_surface_plot_file(target, d.m_elementGeometry, d.m_nums, d.m_timePoints,
                                                  d.m_values, t, v, binary, e);
    });
}

// Reads all selected files, asks for the target, then measures each file against the first one
// before anything is written. The caller must have created the TecPlot folder, which the suggested
// name points into.
void ConverterModel::convertJoined(int option) {
    const std::vector<std::string> files = selectedFiles();
    // The code below takes records[0] as the pattern, so at least one file is required.
    if (files.empty())
        return;
    // All files stay in memory together. Records, labels, columns and values share the index of
    // the file list, and the written columns follow that order.
    std::vector<Record> records(files.size());
    std::string errmsg;
    for (std::size_t f = 0; f < files.size(); ++f) {
        bool ok = false;
        try {
            ok = records[f].read(files[f], false, errmsg, true, nullptr, false);
        }
        catch (const std::exception & e) {
            errmsg = e.what();
        }
        // Unlike in a run of single conversions, one unreadable file ends the whole join.
        if (!ok) {
            addProgressLines(errmsg);
            return;
        }
    }
    if (option != 4 && option != 5)
        return;

    ConverterDialogs::SaveRequest request;
    request.folder = m_outputDirectory;
    request.fileName = m_outputDirectory + "/TecPlot/" + (option == 4 ? "joined_XY_plot.dat" : "joined_general_plot.dat");
    request.filter = "TecPlot files (*.dat)|*.dat|All files(*.*)|*.*";
    request.defaultSuffix = "dat";
    std::string target;
    // Without a chosen name the join ends here with no message.
    if (!m_dialogs.saveFileName(request, target))
        return;

    // The first selected file supplies the time points, the time label and, for the general plot,
    // the elements. The other files contribute only their values and labels.
    const Record & first = records[0];
    const std::size_t n = first.m_timePoints.size();
    // File stem, quantity and unit together tell the columns apart even when the files hold the
    // same quantity, as in "run1 : Pressure [Pa]".
    std::vector<std::string> labels;
    for (std::size_t f = 0; f < files.size(); ++f)
        labels.push_back(fs::path(files[f]).stem().string() + " : " + records[f].m_quantity + " [" +
                         records[f].m_valueUnit + "]");
    // every file must hold what the first file's time points (and, for the
    // general plot, its elements) ask of it
    auto refuse = [&](std::size_t f, const std::string & what) {
        // The text passed in must be a comparative that fits before "than", such as "fewer time
        // points (8 of 10)". Callers return right after this, so one unsuitable file cancels the
        // join.
        m_progress.addLine("Output file '" + nameOf(files[f]) + "' holds " + what +
                           " than the first selected file and can't be joined.");
        message(ConverterDialogs::ERROR_BOX, JOIN_FAILED);
    };

    if (option == 4) {
        std::vector<std::vector<double> > columns(records.size());
        for (std::size_t f = 0; f < records.size(); ++f) {
            const Record & r = records[f];
            // Stopping at the first empty row, rather than skipping it, keeps entry i of a column
            // at time point i. Row sizes 1, 1, 0, 1 give a column of 2, which is refused if the
            // first file has 4 time points.
            for (std::size_t i = 0; i < r.m_timePoints.size() && i < r.m_values.size() && !r.m_values[i].empty(); ++i)
                columns[f].push_back(r.m_values[i][0]);
            // Only too few entries are refused; a file with more time points than the first
            // passes.
            if (columns[f].size() < n)
                return refuse(f, "fewer time points (" + std::to_string(columns[f].size()) + " of " +
                              std::to_string(n) + ")");
        }
        // Drops any text the reads may have left, so that the log shows only what the writer
        // reports.
        errmsg.clear();
        if (!write_1D_joined_XY_tecplot_file(target, first.m_timePoints, columns, timeLabel(first), labels, errmsg)) {
            addProgressLines(errmsg);
            message(ConverterDialogs::ERROR_BOX, JOIN_FAILED);
        }
        return;
    }

    if (first.m_type == Record::OT_FLUX) {
        message(ConverterDialogs::INFORMATION_BOX, "Feature is not implemented yet!");
        return;
    }
    if (first.m_type != Record::OT_FIELD)
        return;
    const std::size_t k = first.m_nums.size();
    std::vector<ValueRows> values;
    for (std::size_t f = 0; f < records.size(); ++f) {
        const ValueRows & rows = records[f].m_values;
        // Rows and time points are both measured and the smaller count is reported: 10 rows with 8
        // time points against 10 gives "(8 of 10)".
        if (rows.size() < n || records[f].m_timePoints.size() < n)
            return refuse(f, "fewer time points (" + std::to_string(std::min(rows.size(), records[f].m_timePoints.size())) +
                          " of " + std::to_string(n) + ")");
        // The joined writer reads k values from each of the first n rows, so a shorter row has to
        // be caught here, where the file and the time point (counted from 1) can still be named.
        for (std::size_t i = 0; i < n; ++i)
            if (rows[i].size() < k)
                return refuse(f, "fewer values at time point " + std::to_string(i + 1) + " (" +
                              std::to_string(rows[i].size()) + " of " + std::to_string(k) + ")");
        values.push_back(rows);
    }
    if (!write_1D_joined_tecplot_file(target, first.m_elementGeometry, first.m_nums, first.m_timePoints, values,
                                      timeLabel(first), labels, errmsg)) {
        addProgressLines(errmsg);
        message(ConverterDialogs::ERROR_BOX, JOIN_FAILED);
    }
}

// --- generic text ------------------------------------------------------------

void ConverterModel::genericConvert() {
    // Looked up by text for the same reason as in tecplotConvert(): the position in the offered
    // list is not the option number.
    const int option = ConversionOptions::find(ConversionOptions::generic(), m_state.genericChoice.selectedText());
    if (option < 0) {
        message(ConverterDialogs::ERROR_BOX, "Invalid option string!");
        return;
    }
    if (!createGenericDirectory())
        return;
    const GenericStep & step = GENERIC_STEPS[option];
    conversionRun([&](const std::string & path, const std::string & name) {
        m_progress.addLine(step.line + name + "'");
        convertGenericFile(step.format, step.variant, path);
    });
    m_progress.addLine("Done.");
    if (m_progress.isShown())
        m_progress.showModal();
}

void ConverterModel::genericAutoConvert() {
    if (!createGenericDirectory())
        return;
    // which generic format suits each file is not settled: nothing is converted
    conversionRun([](const std::string &, const std::string &) {});
    m_progress.addLine("Done.");
    if (m_progress.isShown())
        m_progress.showModal();
}

// Format 0 passes the stored vectors straight to the writer, while format 1 first flattens them
// into one triple per value.
void ConverterModel::convertGenericFile(int format, int variant, const std::string & path) {
    Record data;
    if (!readWholeFile(path, data))
        return;
    const std::string target = targetFile(path, "Generic", ".txt");
    std::string errmsg;
    bool ok = true;
    if (format == 0)
        ok = write_XY_generic_file(target, data.m_timePoints, data.m_values, timeLabel(data), valueLabel(data), errmsg);
    else if (format == 1) {
        if (variant != 0)
            return;
        // the coordinate of value k is that of its own element nums[k]
        const ElementGeometry * a = nullptr;
        const ElementGeometry * b = nullptr;
        // Two elements with the same j lie along x, so j values 4 and 4 select x, and 4 and 5
        // select y. Without two usable elements x is taken, and the short circuit keeps the null
        // pointers from being followed.
        const bool alongX = !profileDirectionRows(data.m_elementGeometry, data.m_nums, a, b) || a->j == b->j;
        // Three parallel vectors with one entry per value: 3 time points of 4 values each give 12
        // entries, every time repeated 4 times.
        std::vector<double> times, coordinates, values;
        const std::size_t n = std::min(data.m_values.size(), data.m_timePoints.size());
        for (std::size_t t = 0; t < n; ++t) {
            const std::vector<double> & row = data.m_values[t];
            for (std::size_t k = 0; k < row.size(); ++k) {
                // A value beyond the end of m_nums gets -1, so a missing number and one outside
                // the table meet the same test. The sign is checked before the cast, which would
                // turn -1 into a huge index.
                const int e = k < data.m_nums.size() ? data.m_nums[k] : -1;
                if (e < 0 || static_cast<std::size_t>(e) >= data.m_elementGeometry.size()) {
                    m_progress.addLine("Value " + std::to_string(k + 1) + " of time point " + std::to_string(t + 1) +
                                       " in output file '" + path + "' has no element geometry; file skipped.");
                    // Leaves before the writer is called, so no file with only part of the triples
                    // is written.
                    return;
                }
                const ElementGeometry & g = data.m_elementGeometry[static_cast<std::size_t>(e)];
                times.push_back(data.m_timePoints[t]);
                coordinates.push_back(alongX ? g.x : g.y);
                values.push_back(row[k]);
            }
        }
        ok = write_3D_triplet_format_file(target, times, coordinates, values, timeLabel(data),
                                          alongX ? "X [m]" : "Y [m]", valueLabel(data), errmsg);
    }
    else {
        m_progress.addLine("Not implemented yet.");
        return;
    }
    if (!ok)
        message(ConverterDialogs::ERROR_BOX, "Something went wrong: " + errmsg);
}

} // namespace RESULTCONV
