/*
 * Checks a store that keeps records of doubles back to back in one buffer, using plain nested
 * vectors as the expected contents. The tests fill a store by appending, from nested vectors or
 * from a braced list, then modify it and compare again. After many of these steps expectContiguous
 * also checks the layout, which comparing values alone would not cover.
 */
#include <gtest/gtest.h>

#include <vector>

#include "results/ValueRecords.h"

using MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords;

namespace {

typedef std::vector<std::vector<double> > ValueRecordsRows;

/// Every record's values lie back to back, record r from start(r).
void expectContiguous(const ValueRecords & v) {
    // Running sum of the lengths so far: lengths 1, 3, 0, 2 give starts 0, 1, 4, 4 and a total of
    // 6, so an empty record shares its start with the next one.
    std::size_t next = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        EXPECT_EQ(v.start(r), next) << "record " << r;
        EXPECT_EQ(v[r].data(), v.data() + next) << "record " << r;
        next += v.length(r);
    }
    EXPECT_EQ(next, v.valueCount());
}

} // namespace

TEST(ValueRecordsStore, EqualRecordsNeedNoStartTable) {
    ValueRecords v;
    const double a[] = { 1, 2, 3 }, b[] = { 4, 5, 6 };
    v.append(a, a + 3);
    v.append(b, b + 3);
    EXPECT_TRUE(v.uniform());
    EXPECT_EQ(v.width(), 3u);
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v, (ValueRecordsRows{ { 1, 2, 3 }, { 4, 5, 6 } }));
    expectContiguous(v);
    v[1][2] = 7;
    EXPECT_EQ(v.back(), (std::vector<double>{ 4, 5, 7 })) << "values change in place";
}

TEST(ValueRecordsStore, RecordsOfOtherLengthsKeepTheirValues) {
    // a file still being written ends in a shorter record; hand-made records may differ anywhere
    const ValueRecordsRows cases[] = {
        { { 1, 2 }, { 3, 4 }, { 5 } },
        { { 1 }, { 2, 3, 4 }, {}, { 5, 6 } },
        { {}, {}, { 7 } },
        { { 1, 2, 3 } },
    };
    for (const ValueRecordsRows & rows : cases) {
        ValueRecords v(rows);
        EXPECT_EQ(v.size(), rows.size());
        EXPECT_EQ(v, rows);
        EXPECT_EQ(v.toVectors(), rows);
        expectContiguous(v);
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(v[r].size(), rows[r].size());
    }
}

TEST(ValueRecordsStore, RemovingAndReplacingRecords) {
    ValueRecords v = { { 1, 2 }, { 3, 4 }, { 5, 6 } };
    // The longer record must push the later values back: record 2 starts at 5 instead of 4.
    v.replaceRow(1, { 8, 9, 10 });
    EXPECT_FALSE(v.uniform());
    EXPECT_EQ(v, (ValueRecordsRows{ { 1, 2 }, { 8, 9, 10 }, { 5, 6 } }));
    expectContiguous(v);
    // An empty replacement keeps its place as a record, so the starts become 0, 0, 3.
    v.replaceRow(0, {});
    EXPECT_EQ(v, (ValueRecordsRows{ {}, { 8, 9, 10 }, { 5, 6 } }));
    expectContiguous(v);
    v.pop_back();
    EXPECT_EQ(v, (ValueRecordsRows{ {}, { 8, 9, 10 } }));
    EXPECT_EQ(v.valueCount(), 3u);
    // Growing the buffer may move it, so the source values must stay readable until they are
    // copied.
    v.push_back(v[1]);      // a view into the store itself
    EXPECT_EQ(v, (ValueRecordsRows{ {}, { 8, 9, 10 }, { 8, 9, 10 } }));

    ValueRecords u = { { 1 }, { 2 } };
    u.pop_back();
    EXPECT_EQ(u, (ValueRecordsRows{ { 1 } }));
    u.clear();
    EXPECT_TRUE(u.empty());
    u.push_back({ 4, 5 });
    EXPECT_TRUE(u.uniform());
    EXPECT_EQ(u.width(), 2u) << "a cleared store takes the width of its next record";
}

TEST(ValueRecordsStore, EqualityLooksAtRecordBoundaries) {
    const ValueRecords a = { { 1, 2 }, { 3 } };
    const ValueRecords b = { { 1 }, { 2, 3 } };
    // Both hold 1, 2, 3 in two records; only the lengths differ, 2 and 1 against 1 and 2.
    EXPECT_NE(a, b) << "the same values split into other records";
    ValueRecords c(a);
    EXPECT_EQ(c, a);
    c[0][0] = 0;
    EXPECT_EQ(a[0][0], 1) << "a copy owns its values";
    EXPECT_THROW(a[1].at(1), std::out_of_range);
}
