// The reader of background pictures: every format Qt reads, and the
// one-bitmap metafiles the chart window writes; other metafiles and cut
// files are refused without reading past their end. Also built with
// AddressSanitizer (ctest -L asan).

#include <fstream>
#include <string>

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include "platform/gui/PictureEncoder.h"
#include "post_processor/chart_window/BackgroundPicture.h"
#include "tests/post_processor/chart_window/PictureSamples.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::expectSamePixels;
using test_support::smallPicture;

TEST(BackgroundPicture, OneBitmapMetafilesAreReadAndOthersRefused) {
    const QImage picture = smallPicture();
    for (const QByteArray & file : {PLATFORM::PictureEncoder::emf(picture), PLATFORM::PictureEncoder::wmf(picture)}) {
        expectSamePixels(picture, BackgroundPicture::FromMetafile(file));
        // every cut file is refused without reading past its end
        for (int n = 0; n < file.size(); n += 7)
            EXPECT_TRUE(BackgroundPicture::FromMetafile(file.left(n)).isNull()) << n;
    }
    // a metafile that draws something besides its bitmap: a line record
    // (EMR_LINETO, 16 bytes) before the end record
    QByteArray drawing = PLATFORM::PictureEncoder::emf(picture);
    const int eof = drawing.size() - 20;
    QByteArray line(16, '\0');
    line[0] = 54;
    line[4] = 16;
    drawing.insert(eof, line);
    drawing[48] = static_cast<char>(drawing.size() & 0xFF);
    drawing[49] = static_cast<char>((drawing.size() >> 8) & 0xFF);
    EXPECT_TRUE(BackgroundPicture::FromMetafile(drawing).isNull());
}

TEST(BackgroundPicture, FilesAreReadByTheirFormat) {
    test_support::TempFolder folder("background_picture");
    const QImage picture = smallPicture();
    const std::string png = folder.str() + "/p.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));
    std::string error;
    expectSamePixels(picture, BackgroundPicture::Load(png, error));
    const std::string emf = folder.str() + "/p.EMF";
    {
        const QByteArray bytes = PLATFORM::PictureEncoder::emf(picture);
        std::ofstream(emf, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    expectSamePixels(picture, BackgroundPicture::Load(emf, error));
    const std::string foreign = folder.str() + "/f.wmf";
    std::ofstream(foreign, std::ios::binary) << "not a metafile at all";
    EXPECT_TRUE(BackgroundPicture::Load(foreign, error).isNull());
    EXPECT_NE(std::string::npos, error.find(BackgroundPicture::UnsupportedMetafileText));
    EXPECT_TRUE(BackgroundPicture::Load(folder.str() + "/missing.jpg", error).isNull());
    EXPECT_FALSE(error.empty());
}

} // namespace
