#ifndef TESTS_RESULTCONV_CONVERTERTESTSUPPORT_H
#define TESTS_RESULTCONV_CONVERTERTESTSUPPORT_H

// Recording fakes of the converter's dialogs and progress window, and
// version-5 result files written by the result library for the tests.

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "resultconv/ConverterDialogs.h"
#include "resultconv/ProgressView.h"
#include "results/Morvena5OutputData.h"

namespace resultconv_test {

using MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry;
using MORVENA5_OUTPUT_FILE_FILTERS::MaterialDef;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry;

/// Records every message box and answers the save dialog as told.
class RecordingDialogs : public RESULTCONV::ConverterDialogs {
public:
    void messageBox(BoxType type, const std::string & text) override { boxes.emplace_back(type, text); }
    bool saveFileName(const SaveRequest & request, std::string & chosen) override {
        saveRequests.push_back(request);
        if (saveAnswer.empty())
            return false;
        chosen = saveAnswer;
        return true;
    }
    bool chooseFolder(const std::string & start, std::string & chosen) override {
        folderStarts.push_back(start);
        if (folderAnswer.empty())
            return false;
        chosen = folderAnswer;
        return true;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> r;
        for (const auto & b : boxes)
            r.push_back(b.second);
        return r;
    }

    std::vector<std::pair<BoxType, std::string> > boxes;
    std::vector<SaveRequest> saveRequests;
    std::vector<std::string> folderStarts;
    std::string saveAnswer;     ///< empty: the user cancels
    std::string folderAnswer;   ///< empty: the user cancels
};

/// Records the progress log and how the window was shown.
class RecordingProgress : public RESULTCONV::ProgressView {
public:
    bool isShown() const override { return shown; }
    void showNonModal() override { shown = true; ++nonModalShows; }
    void showModal() override { ++modalShows; shown = false; }
    void clear() override { lines.clear(); ++clears; }
    void addLine(const std::string & line) override { lines.push_back(line); }
    void processEvents() override { ++eventRounds; }

    bool shown = false;
    int nonModalShows = 0;
    int modalShows = 0;
    int clears = 0;
    int eventRounds = 0;
    std::vector<std::string> lines;
};

/// A field or flux output over a grid of \a columns x \a rows elements
/// (0.1 m wide, 0.2 m high, numbered row by row), listing \a nums, with
/// \a times output times; value of element e at time t: 100 t + e.
inline Morvena5OutputData makeRecord(int type, int columns, int rows, const std::vector<int> & nums,
                                     const std::vector<double> & times, const std::string & quantity = "Temperature",
                                     const std::string & timeUnit = "h") {
    Morvena5OutputData d;
    d.m_type = type;
    d.m_projectFile = "/tmp/test.qpj";
    d.m_quantity = quantity;
    d.m_spaceType = Morvena5OutputData::ST_SINGLE;
    d.m_timeType = Morvena5OutputData::TT_NONE;
    d.m_valueUnit = "C";
    d.m_timeUnit = timeUnit;
    d.m_materials.push_back(MaterialDef(1, ZBL::Color(200, 100, 50, 255), "Brick"));
    d.m_grid.xWidths.assign(static_cast<std::size_t>(columns), 0.1);
    d.m_grid.yWidths.assign(static_cast<std::size_t>(rows), 0.2);
    d.m_grid.zWidths = { 1 };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            ElementGeometry e;
            e.number = j * columns + i;
            e.x = 0.05 + 0.1 * i;
            e.y = 0.2 * rows - 0.1 - 0.2 * j;
            e.i = i;
            e.j = j;
            e.material = 1;
            d.m_elementGeometry.push_back(e);
        }
    }
    // vertical sides between neighbouring columns, then horizontal ones between rows
    for (int j = 0; j < rows; ++j) {
        for (int i = 1; i < columns; ++i) {
            SidesGeometry s;
            s.number = static_cast<int>(d.m_sidesGeometry.size());
            s.x = 0.1 * i;
            s.y = 0.2 * rows - 0.1 - 0.2 * j;
            s.i = i;
            s.j = j;
            s.vertical = true;
            d.m_sidesGeometry.push_back(s);
        }
    }
    for (int j = 1; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            SidesGeometry s;
            s.number = static_cast<int>(d.m_sidesGeometry.size());
            s.x = 0.05 + 0.1 * i;
            s.y = 0.2 * rows - 0.2 * j;
            s.i = i;
            s.j = j;
            s.vertical = false;
            d.m_sidesGeometry.push_back(s);
        }
    }
    if (d.m_sidesGeometry.empty()) {
        SidesGeometry s;
        s.vertical = true;
        d.m_sidesGeometry.push_back(s);
    }
    d.m_nums = nums;
    d.m_timePoints = times;
    for (std::size_t t = 0; t < times.size(); ++t) {
        std::vector<double> row;
        for (int e : nums)
            row.push_back(100.0 * static_cast<double>(t) + e);
        d.m_values.push_back(row);
    }
    return d;
}

/// Writes \a d as a result file (text or binary form).
inline void writeResult(Morvena5OutputData d, const std::string & path, bool binary) {
    d.m_binary = binary;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.precision(15);
    std::string err;
    if (!d.write(out, err))
        throw std::runtime_error("cannot write test result file '" + path + "': " + err);
}

} // namespace resultconv_test

#endif // TESTS_RESULTCONV_CONVERTERTESTSUPPORT_H
