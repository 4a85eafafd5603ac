/*
 * Supplies a 5 x 3 test picture and a check that two pictures agree in size and colour.
 */
#ifndef TESTS_POST_PROCESSOR_CHART_WINDOW_PICTURESAMPLES_H
#define TESTS_POST_PROCESSOR_CHART_WINDOW_PICTURESAMPLES_H

// A small picture of distinct pixels and a pixel-wise comparison.

#include <QImage>

#include <gtest/gtest.h>

namespace test_support {

inline QImage smallPicture() {
    QImage picture(5, 3, QImage::Format_RGB32);
    // Red grows with x and green with y, so pixel (2, 1) is (80, 80, 200) and swapped or shifted
    // pixels show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    return picture;
}

inline void expectSamePixels(const QImage & expected, const QImage & actual) {
    // A size mismatch returns here, before pixels outside the actual picture are read.
    ASSERT_EQ(expected.size(), actual.size());
    // The mask drops the alpha byte, so only red, green and blue count.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            EXPECT_EQ(expected.pixel(x, y) & 0xFFFFFF, actual.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

} // namespace test_support

#endif // TESTS_POST_PROCESSOR_CHART_WINDOW_PICTURESAMPLES_H
