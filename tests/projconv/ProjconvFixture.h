#ifndef TESTS_PROJCONV_PROJCONVFIXTURE_H
#define TESTS_PROJCONV_PROJCONVFIXTURE_H

// Shared set-up of the converter tests: the library state as a conversion
// has it after its environment is loaded (message texts and unit table from
// the shipped data files), and small helpers for files and errors.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_messages.h"
#include "projconv/lib_units.h"
#include "projconv/mor_env.h"
#include "tests/support/TempFolder.h"

namespace projconv_test {

const std::string DATA_DIR = PROJCONV_DATA_DIR;
const std::string TEST_DATA = MORVENA_TEST_DATA;

/*! The error text that \a f leaves when it raises a converter error, or
    "<no error>". */
inline std::string errorOf(const std::function<void()> & f) {
    try {
        f();
    }
    catch (const projconv::ConvertError & ex) {
        EXPECT_STREQ("[ProjectConvertError]", ex.what());
        return projconv::library().errorText;
    }
    return "<no error>";
}

/*! An input file holding \a text, as the readers see an opened file. */
inline projconv::FilePtr textFile(const std::string & text, const std::string & path = "/in/part.txt") {
    projconv::FilePtr f(new projconv::InputFile);
    f->mode = "r";
    f->path = path;
    f->data = text;
    f->opened = true;
    return f;
}

/*! Loads the message texts and the unit table of the shipped data files,
    in English; frees the units afterwards. */
class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        projconv::resetConversionState();
        projconv::library().language = 0;
        useDataFolder(DATA_DIR);
    }
    void TearDown() override {
        projconv::HandleUnits("test", nullptr, 5);
        projconv::library().language = 0;
    }

    /*! Makes \a dir the converter folder and loads its texts and units. */
    void useDataFolder(const std::string & dir) {
        projconv::library().converterDirectory = dir;
        projconv::FilePtr enums = projconv::OpenEnumsFile(projconv::ENUMS_FILE);
        projconv::InitLibMessageStrings(nullptr, *enums);
        projconv::HandleUnits("test", nullptr, 2);
    }

    /*! Sets up the environment of a conversion of the folder \a dir (no
        project index) in \a pd. */
    static void openEnvironment(projconv::ProjectData & pd, const std::string & dir) {
        std::string a0 = "conv", a1 = dir;
        char * argv[] = { &a0[0], &a1[0] };
        projconv::FilePtr enums = projconv::OpenEnumsFile(projconv::ENUMS_FILE);
        pd.envire = projconv::InitEnvire(pd, 2, argv, *enums);
        pd.projectDirectory = dir;
    }

    test_support::TempFolder tmp{ "projconv" };
};

} // namespace projconv_test

#endif // TESTS_PROJCONV_PROJCONVFIXTURE_H
