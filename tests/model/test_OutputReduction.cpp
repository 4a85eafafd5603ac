// Record writers of the result files: space reductions, text layout, binary
// records and failures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "model/OutputReduction.h"

using MORVENA::MorElement;
using MORVENA::MorOutputFormat;
using MORVENA::MorSide;

namespace {

/*! A format of the given type and space type, times in hours. */
MorOutputFormat format(int type, int spaceType, bool binary = false, const char * timeUnit = "h") {
    // The name 'f' is what AFailingStreamStopsTheRun expects to find in its message.
    MorOutputFormat f("f", type, 0, spaceType, MorOutputFormat::TT_NONE);
    // The writers get times in seconds and convert them to this unit, so 7200 becomes 2 with "h".
    f.timeUnit = ZBL::Unit(timeUnit);
    f.binary = binary;
    return f;
}

// Owns the elements and the pointer list that the writers walk through. The pointers lead into
// records, so records must not grow after construction, and a copy would hold a list that still
// points into its source.
struct Elements {
    std::vector<MorElement> records;
    std::vector<MorElement *> list;
    /*! Elements numbered 0.. with the given volumes; the list holds them all. */
    explicit Elements(const std::vector<double> & volumes) : records(volumes.size()) {
        // records has its final size before this loop, so the addresses taken here stay valid.
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            records[i].number = static_cast<int>(i);
            records[i].volume = volumes[i];
            list.push_back(&records[i]);
        }
    }
};

// The ownership rule of Elements holds here too. horizontal needs at least as many entries as
// areas, since it is indexed without a check.
struct Sides {
    std::vector<MorSide> records;
    std::vector<MorSide *> list;
    /*! Sides numbered 0.. with the given areas and orientations. */
    Sides(const std::vector<double> & areas, const std::vector<bool> & horizontal) : records(areas.size()) {
        for (std::size_t i = 0; i < areas.size(); ++i) {
            records[i].number = static_cast<int>(i);
            records[i].area = areas[i];
            records[i].horizontal = horizontal[i];
            list.push_back(&records[i]);
        }
    }
};

// The comparison guards the unsigned subtraction: text longer than width comes back unchanged,
// where the difference would wrap to a huge count. pad("2", 12) gives the digit and 11 blanks.
std::string pad(const std::string & s, std::size_t width) {
    return s + std::string(s.size() < width ? width - s.size() : 0, ' ');
}

// memcpy is used because the bytes of a string need not be aligned for double. A remainder of
// fewer than 8 bytes is dropped by the division.
std::vector<double> doublesOf(const std::string & bytes) {
    std::vector<double> v(bytes.size() / 8);
    std::memcpy(v.data(), bytes.data(), v.size() * 8);
    return v;
}

struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

} // namespace

TEST(OutputReductionTest, FieldReductions) {
    // Volumes are the weights: the integral is 1*10 + 3*20 = 70 and the mean 70 / 4 = 17.5.
    Elements e({1, 3});
    const std::vector<double> values = {10, 20};
    EXPECT_DOUBLE_EQ(17.5, MORVENA::elementMean(values, e.list.begin(), e.list.end()));
    EXPECT_DOUBLE_EQ(70, MORVENA::elementIntegral(values, e.list.begin(), e.list.end()));
    EXPECT_EQ(0, MORVENA::elementMean(values, e.list.end(), e.list.end()));

    // A total volume of 0 would make the mean 0/0, so 0 is expected in place of NaN.
    Elements none({0, 0});
    EXPECT_EQ(0, MORVENA::elementMean(values, none.list.begin(), none.list.end()));

    // values are taken at the element numbers, not at list positions
    e.records[0].number = 1;
    // Volume 1 now takes values[1] and volume 3 takes values[0]: (1*20 + 3*10) / 4 = 12.5. A
    // lookup by position would still give 17.5.
    e.records[1].number = 0;
    EXPECT_DOUBLE_EQ(12.5, MORVENA::elementMean(values, e.list.begin(), e.list.end()));
}

TEST(OutputReductionTest, FluxReductionsUseSignedFlows) {
    // Flows are totals of a side and are summed without an area weight: 3 + 5 = 8. Only the mean
    // divides, by the summed area 2.
    Sides vertical({1, 1}, {false, false});
    const std::vector<double> flows = {3, 5};
    EXPECT_DOUBLE_EQ(4, MORVENA::sideMean(flows, vertical.list.begin(), vertical.list.end(), false));
    EXPECT_DOUBLE_EQ(8, MORVENA::sideIntegral(flows, vertical.list.begin(), vertical.list.end(), false));

    // The horizontal side counts with the opposite sign: -3 + 5 = 2, and 2 / (1 + 3) = 0.5 for the
    // mean.
    Sides mixed({1, 3}, {true, false});
    EXPECT_DOUBLE_EQ(0.5, MORVENA::sideMean(flows, mixed.list.begin(), mixed.list.end(), false));
    EXPECT_DOUBLE_EQ(2, MORVENA::sideIntegral(flows, mixed.list.begin(), mixed.list.end(), false));

    Sides noArea({0, 0}, {false, false});
    EXPECT_EQ(0, MORVENA::sideMean(flows, noArea.list.begin(), noArea.list.end(), false));

    // by position: the values belong to the list entries in order
    vertical.records[0].number = 7;
    // Numbers 7 and 9 lie outside the two flows. With the last argument true they are ignored and
    // the sum is 8 again; with false they serve as indices and must lead to an exception, not to a
    // read past the end.
    vertical.records[1].number = 9;
    EXPECT_DOUBLE_EQ(8, MORVENA::sideIntegral(flows, vertical.list.begin(), vertical.list.end(), true));
    EXPECT_THROW(MORVENA::sideIntegral(flows, vertical.list.begin(), vertical.list.end(), false), ZBL::Exception);
}

TEST(OutputReductionTest, TextLinesOfFieldRecords) {
    Elements e({1, 3});
    const std::vector<double> values = {10, 20};
    const std::string time = pad("2", 12) + " \t";
    struct Case { int space; std::string line; };
    // Reduced values stand alone without padding. Single values fill 15 places each and are
    // followed by a blank, the last one included, hence the blank before the newline. NUM_ST is
    // expected to give the same line as ST_SINGLE.
    const Case cases[] = {
        {MorOutputFormat::ST_MEAN, time + "17.5\n"},
        {MorOutputFormat::ST_INTEGRAL, time + "70\n"},
        {MorOutputFormat::ST_SINGLE, time + pad("10", 15) + " " + pad("20", 15) + " \n"},
        {MorOutputFormat::NUM_ST, time + pad("10", 15) + " " + pad("20", 15) + " \n"},
    };
    for (const Case & c : cases) {
        std::ostringstream out;
        MORVENA::writeFieldRecord(out, format(MorOutputFormat::FIELD, c.space), 7200, values, e.list.begin(),
                                  e.list.end());
        EXPECT_EQ(c.line, out.str()) << c.space;
    }
}

TEST(OutputReductionTest, EmptyListsGiveTheTimeOnlyOrZero) {
    std::vector<MorElement *> none;
    const std::vector<double> values;
    std::ostringstream single, mean;
    MORVENA::writeFieldRecord(single, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE), 3600, values,
                              none.begin(), none.end());
    MORVENA::writeFieldRecord(mean, format(MorOutputFormat::FIELD, MorOutputFormat::ST_MEAN), 3600, values,
                              none.begin(), none.end());
    EXPECT_EQ(pad("1", 12) + " \t\n", single.str());
    EXPECT_EQ(pad("1", 12) + " \t0\n", mean.str());
}

TEST(OutputReductionTest, ValuesFollowTheStreamsNumberFormatInAnyLocale) {
    Elements e({1, 3});
    std::ostringstream out;
    // The locale takes ownership of the facet, so nothing is deleted here. In spite of its decimal
    // comma, the time and the values must show a point.
    out.imbue(std::locale(std::locale::classic(), new CommaPunct));
    // Precision and fixed notation reach the values, where 10 becomes 10.000, but not the time:
    // 5400 s is written as 1.5, not 1.500.
    out.precision(3);
    out.setf(std::ios::fixed, std::ios::floatfield);
    const std::vector<double> values = {10, std::nan("")};
    MORVENA::writeFieldRecord(out, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE), 5400, values,
                              e.list.begin(), e.list.end());
    EXPECT_EQ(pad("1.5", 12) + " \t" + pad("10.000", 15) + " " + pad("1.#QNAN", 15) + " \n", out.str());
}

// A SINGLE record is composed in blocks apart from the stream: it must be
// what the stream itself writes value by value (left-aligned in 15 places
// with the stream's fill, its notation and precision, classic locale), also
// for records longer than a block, for numbers longer than the column and for
// flags the block composition cannot follow (then the stream writes them).
TEST(OutputReductionTest, LongSingleRecordsAsTheStreamWritesThem) {
    std::vector<double> values;
    // The remainder runs from 0 to 2002, so the factor lies between -1000.5 and 1001.5 and is
    // never 0. With exponents from -30 to 29 the default notation has to switch between plain
    // digits and powers of ten.
    for (int i = 0; i < 1500; ++i)
        values.push_back(std::ldexp(static_cast<double>(i * 7919 % 2003) - 1000.5, i % 60 - 30));
    // Corner values: both zeros, NaN, both infinities and numbers near the ends of the double
    // range. In fixed notation 1e300 needs more than 300 digits, so the column width does not
    // bound the length of a record.
    values.insert(values.end(), { 0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -123456789.125, 5e-324 });
    std::vector<double> volumes(values.size(), 1.0);
    Elements e(volumes);
    struct Case { std::ios_base::fmtflags flags; int precision; char fill; };
    const Case cases[] = {
        { std::ios_base::fmtflags(), 6, ' ' },
        { std::ios_base::fmtflags(), 12, ' ' },
        { std::ios_base::fixed, 3, ' ' },
        { std::ios_base::scientific, 8, '*' },
        { std::ios_base::showpos, 6, ' ' },                            // written by the stream
        { std::ios_base::scientific | std::ios_base::uppercase, 4, ' ' },
    };
    for (const Case & c : cases) {
        std::ostringstream expected, written;
        // Both streams get the same settings, so a difference between the texts comes from the
        // writer.
        for (std::ostringstream * s : { &expected, &written }) {
            s->imbue(std::locale::classic());
            s->setf(c.flags);
            s->precision(c.precision);
            s->fill(c.fill);
        }
        // std::left stays in force, while setw holds for one output only and is repeated for each
        // value. The time is padded with the fill of the case as well, so '*' also appears in its
        // column.
        expected << std::left << std::setw(12) << "2" << " \t";
        for (double v : values) {
            expected << std::setw(15);
            // The stream has its own spelling of NaN, so the text used in records is inserted by
            // hand. Infinities are left to the stream.
            if (std::isnan(v))
                expected << "1.#QNAN";
            else
                expected << v;
            expected << ' ';
        }
        expected << '\n';
        MORVENA::writeFieldRecord(written, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE), 7200, values,
                                  e.list.begin(), e.list.end());
        EXPECT_EQ(written.str(), expected.str()) << "flags " << c.flags << " precision " << c.precision;

        // flux records: the same columns, here of flow / area with area 1
        Sides sides(volumes, std::vector<bool>(values.size(), false));
        // The sides are vertical because horizontal ones would negate the flows, and the expected
        // field line could not be reused.
        std::ostringstream flux;
        flux.imbue(std::locale::classic());
        flux.setf(c.flags);
        flux.precision(c.precision);
        flux.fill(c.fill);
        MORVENA::writeFluxRecord(flux, format(MorOutputFormat::FLUX, MorOutputFormat::ST_SINGLE), 7200, values,
                                 sides.list.begin(), sides.list.end(), false);
        EXPECT_EQ(flux.str(), expected.str()) << "flags " << c.flags << " precision " << c.precision;
    }
}

TEST(OutputReductionTest, FluxRecordLines) {
    // 4 / 2 = 2, written as -2 while the side is horizontal and as 2 once it is turned vertical
    // below.
    Sides one({2}, {true});
    const std::vector<double> flow = {4};
    const std::string time = pad("0", 12) + " \t";
    std::ostringstream horizontal;
    MORVENA::writeFluxRecord(horizontal, format(MorOutputFormat::FLUX, MorOutputFormat::ST_SINGLE), 0, flow,
                             one.list.begin(), one.list.end(), false);
    EXPECT_EQ(time + pad("-2", 15) + " \n", horizontal.str());

    one.records[0].horizontal = false;
    std::ostringstream vertical;
    MORVENA::writeFluxRecord(vertical, format(MorOutputFormat::FLUX, MorOutputFormat::ST_SINGLE), 0, flow,
                             one.list.begin(), one.list.end(), false);
    EXPECT_EQ(time + pad("2", 15) + " \n", vertical.str());

    // a side without area (on the axis of a rotationally symmetric
    // construction) writes 0, not an infinite value
    Sides axis({0, 2}, {false, false});
    std::ostringstream zero;
    MORVENA::writeFluxRecord(zero, format(MorOutputFormat::FLUX, MorOutputFormat::ST_SINGLE), 0, {4, 4},
                             axis.list.begin(), axis.list.end(), false);
    EXPECT_EQ(time + pad("0", 15) + " " + pad("2", 15) + " \n", zero.str());

    Sides two({1, 1}, {false, false});
    // The mean is (3 + 5) / (1 + 1) = 4, the integral the plain sum 8.
    std::ostringstream mean, integral;
    MORVENA::writeFluxRecord(mean, format(MorOutputFormat::FLUX, MorOutputFormat::ST_MEAN), 0, {3, 5},
                             two.list.begin(), two.list.end(), false);
    MORVENA::writeFluxRecord(integral, format(MorOutputFormat::FLUX, MorOutputFormat::ST_INTEGRAL), 0, {3, 5},
                             two.list.begin(), two.list.end(), false);
    EXPECT_EQ(time + "4\n", mean.str());
    EXPECT_EQ(time + "8\n", integral.str());
}

TEST(OutputReductionTest, BinaryRecords) {
    Elements two({1, 1});
    std::ostringstream out;
    MORVENA::writeFieldRecord(out, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE, true), 7200,
                              {1.5, -2.25}, two.list.begin(), two.list.end());
    // The converted time and two values, 8 bytes each, without separators or line end. The length
    // is checked first because doublesOf would hide an incomplete last double.
    ASSERT_EQ(24u, out.str().size());
    EXPECT_EQ(std::vector<double>({2, 1.5, -2.25}), doublesOf(out.str()));

    // one element: a text line, also with BINARY
    Elements one({1});
    std::ostringstream text;
    MORVENA::writeFieldRecord(text, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE, true), 7200,
                              {1.5}, one.list.begin(), one.list.end());
    EXPECT_EQ(pad("2", 12) + " \t" + pad("1.5", 15) + " \n", text.str());

    // binary flux records hold the single values
    Sides sides({2, 4}, {true, false});
    // With "s" as unit the time stays 60. The values are flow / area with the sign rule of the
    // text records: -4 / 2 = -2 and 4 / 4 = 1.
    std::ostringstream flux;
    MORVENA::writeFluxRecord(flux, format(MorOutputFormat::FLUX, MorOutputFormat::ST_SINGLE, true, "s"), 60,
                             {4, 4}, sides.list.begin(), sides.list.end(), false);
    EXPECT_EQ(std::vector<double>({60, -2, 1}), doublesOf(flux.str()));

    // MEAN with BINARY is text
    std::ostringstream mean;
    MORVENA::writeFieldRecord(mean, format(MorOutputFormat::FIELD, MorOutputFormat::ST_MEAN, true), 7200,
                              {1, 3}, two.list.begin(), two.list.end());
    EXPECT_EQ(pad("2", 12) + " \t2\n", mean.str());
}

TEST(OutputReductionTest, CountRecords) {
    Elements e({1, 3});
    // Counts are weighted by volume like field values: (1*2 + 3*5) / 4 = 4.25, so the reduction
    // must not be done in integers.
    const std::vector<std::uint32_t> counts = {2, 5};
    std::ostringstream single, mean, binary;
    MORVENA::writeCountRecord(single, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE), 3600, counts,
                              e.list.begin(), e.list.end());
    EXPECT_EQ(pad("1", 12) + " \t" + pad("2", 15) + " " + pad("5", 15) + " \n", single.str());
    MORVENA::writeCountRecord(mean, format(MorOutputFormat::FIELD, MorOutputFormat::ST_MEAN), 3600, counts,
                              e.list.begin(), e.list.end());
    EXPECT_EQ(pad("1", 12) + " \t4.25\n", mean.str());
    MORVENA::writeCountRecord(binary, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE, true), 3600,
                              counts, e.list.begin(), e.list.end());
    EXPECT_EQ(std::vector<double>({1, 2, 5}), doublesOf(binary.str()));

    // the solver's freeze-thaw records
    struct FreezeThaw { bool frozen = false; int cycles = 0; };
    // The cycles of each entry are what is summed: 1*7 + 3*1 = 10. The entry type is local to this
    // test, so the writer has to work with any type that offers the members it uses.
    std::vector<FreezeThaw> records(2);
    records[0].cycles = 7;
    records[1].cycles = 1;
    std::ostringstream fromRecords;
    MORVENA::writeCountRecord(fromRecords, format(MorOutputFormat::FIELD, MorOutputFormat::ST_INTEGRAL), 3600,
                              records, e.list.begin(), e.list.end());
    EXPECT_EQ(pad("1", 12) + " \t10\n", fromRecords.str());
}

TEST(OutputReductionTest, FailuresWriteNothing) {
    Elements e({1, 1});
    // a time unit that is no time: nothing written
    for (bool binary : {false, true}) {
        // The time has to be converted before the first output in both modes, otherwise the stream
        // would keep part of a record.
        std::ostringstream out;
        EXPECT_THROW(MORVENA::writeFieldRecord(out, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE,
                                                           binary, "m"), 7200, {1, 2}, e.list.begin(),
                                               e.list.end()), ZBL::Exception);
        EXPECT_EQ("", out.str());
    }
    EXPECT_THROW(MORVENA::outputTimeText(1, "m"), ZBL::Exception);
    EXPECT_EQ("2", MORVENA::outputTimeText(7200, "h"));
    EXPECT_EQ("1.5", MORVENA::outputTimeText(129600, "d"));

    // too few values: refused before anything is written
    for (bool binary : {false, true}) {
        // Element number 1 has no value here. The check must cover the whole list up front, since
        // finding the gap while writing would leave the time and the first value behind.
        std::ostringstream out;
        EXPECT_THROW(MORVENA::writeFieldRecord(out, format(MorOutputFormat::FIELD, MorOutputFormat::ST_SINGLE,
                                                           binary), 0, {1}, e.list.begin(), e.list.end()),
                     ZBL::Exception);
        EXPECT_EQ("", out.str());
    }
}

TEST(OutputReductionTest, AFailingStreamStopsTheRun) {
    Elements e({1, 1});
    std::ostringstream out;
    // The stream is broken before the call, and the writer has to turn that state into an
    // exception, because a silent return would let a run go on without its results.
    out.setstate(std::ios::badbit);
    try {
        MORVENA::writeFieldRecord(out, format(MorOutputFormat::FIELD, MorOutputFormat::ST_MEAN), 0, {1, 2},
                                  e.list.begin(), e.list.end());
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Error writing record to the result file of output format 'f'!", ex.what());
    }
}
