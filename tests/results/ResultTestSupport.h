#ifndef TESTS_RESULTS_RESULTTESTSUPPORT_H
#define TESTS_RESULTS_RESULTTESTSUPPORT_H

// Helpers shared by the tests of the result-file library.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "results/Morvena5OutputData.h"
#include "tests/support/TempFolder.h"

namespace result_test {

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry;
using MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry;
using MORVENA5_OUTPUT_FILE_FILTERS::MaterialDef;

/// Builds binary file content byte by byte, little-endian.
class Bytes {
public:
    Bytes & raw(const std::string & s) { m_data += s; return *this; }
    Bytes & zeros(std::size_t n) { m_data.append(n, '\0'); return *this; }
    Bytes & u8(unsigned char v) { m_data += static_cast<char>(v); return *this; }
    Bytes & i32(std::int32_t v) {
        std::uint32_t u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            m_data += static_cast<char>((u >> (8 * k)) & 0xFF);
        return *this;
    }
    Bytes & f64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            m_data += static_cast<char>((u >> (8 * k)) & 0xFF);
        return *this;
    }
    /// The string primitive: count (length + 1), characters, zero byte.
    Bytes & str(const std::string & s) {
        i32(static_cast<std::int32_t>(s.size() + 1));
        m_data += s;
        m_data += '\0';
        return *this;
    }
    /// The counted text of version-6 files: count, characters, no terminator.
    Bytes & counted(const std::string & s) {
        i32(static_cast<std::int32_t>(s.size()));
        m_data += s;
        return *this;
    }
    /// Overwrites four bytes at \a pos with \a v, little-endian.
    Bytes & patchI32(std::size_t pos, std::int32_t v) {
        std::uint32_t u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            m_data[pos + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
        return *this;
    }
    std::size_t size() const { return m_data.size(); }
    const std::string & data() const { return m_data; }

private:
    std::string m_data;
};

/// The texts of an exception chain, oldest first.
inline std::vector<std::string> chainTexts(const ZBL::Exception & ex) {
    std::vector<std::string> texts;
    for (const ZBL::Exception::MsgInfo & m : ex.messages())
        texts.push_back(m.text);
    return texts;
}

/// The locations of an exception chain, oldest first.
inline std::vector<std::string> chainLocations(const ZBL::Exception & ex) {
    std::vector<std::string> locations;
    for (const ZBL::Exception::MsgInfo & m : ex.messages())
        locations.push_back(m.location);
    return locations;
}

/// A folder of its own below the temporary folder, removed at the end.
using TempDir = test_support::TempFolder;

using test_support::readFile;

/// A field output over a grid of 3 columns (0.1, 0.2, 0.3 m) and 2 rows
/// (0.4, 0.5 m), thickness 1 m; six elements numbered row by row, two
/// materials, a few sides; values of elements 0, 1, 2 (the top row) at
/// three times.
inline Morvena5OutputData makeFieldRecord() {
    Morvena5OutputData d;
    d.m_type = Morvena5OutputData::OT_FIELD;
    d.m_projectFile = "/home/user/projects/wall.qpj";
    d.m_quantity = "Temperature";
    d.m_spaceType = Morvena5OutputData::ST_SINGLE;
    d.m_timeType = Morvena5OutputData::TT_NONE;
    d.m_valueUnit = "C";
    d.m_timeUnit = "h";
    d.m_materials.push_back(MaterialDef(1, ZBL::Color(255, 128, 0, 255), "Brick"));
    d.m_materials.push_back(MaterialDef(2, ZBL::Color(10, 20, 30, 255), "Lime plaster"));
    d.m_grid.xWidths = { 0.1, 0.2, 0.3 };
    d.m_grid.yWidths = { 0.4, 0.5 };
    d.m_grid.zWidths = { 1 };
    const double xc[] = { 0.05, 0.2, 0.45 };
    const double yc[] = { 0.7, 0.25 };
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) {
            ElementGeometry e;
            e.number = j * 3 + i;
            e.x = xc[i];
            e.y = yc[j];
            e.i = i;
            e.j = j;
            e.material = (i == 0) ? 2 : 1;
            d.m_elementGeometry.push_back(e);
        }
    }
    // vertical sides between columns of the top row, one horizontal side
    for (int k = 0; k < 3; ++k) {
        SidesGeometry s;
        s.number = k;
        s.x = (k < 2) ? (k == 0 ? 0.1 : 0.3) : 0.05;
        s.y = (k < 2) ? 0.7 : 0.5;
        s.i = (k < 2) ? k + 1 : 0;
        s.j = (k < 2) ? 0 : 1;
        s.vertical = (k < 2);
        d.m_sidesGeometry.push_back(s);
    }
    d.m_nums = { 0, 1, 2 };
    d.m_timePoints = { 0, 1, 2.5 };
    d.m_values = { { 20, 21, 22 }, { 20.5, 21.25, -3.125e-5 }, { 1e10, 0, 7 } };
    return d;
}

/// Records the calls a reader makes on its notification.
class RecordingNotification : public MORVENA5_OUTPUT_FILE_FILTERS::ReadNotification {
public:
    void notify() override { ++notifyCount; }
    void notifyText(const std::string & text) override { texts.push_back(text); }
    void progress(double value) override {
        progressValues.push_back(value);
        if (abortAfter > 0 && progressValues.size() >= abortAfter)
            m_abort = true;
    }

    int notifyCount = 0;
    std::vector<std::string> texts;
    std::vector<double> progressValues;
    std::size_t abortAfter = 0;
};

} // namespace result_test

#endif // TESTS_RESULTS_RESULTTESTSUPPORT_H
