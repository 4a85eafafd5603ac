#ifndef TESTS_CLIMATE_CLIMATETESTUTILS_H
#define TESTS_CLIMATE_CLIMATETESTUTILS_H

// The helpers of the climate tests: the shared test support under the names
// these tests use.

#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace climate_test {

/*! A fresh, empty folder for one test; removed again on destruction. */
using TempDir = test_support::TempFolder;

using test_support::readFile;
using test_support::writeFile;

/*! Collects all messages while it lives. */
using MessageCollector = test_support::MessageCapture;

} // namespace climate_test

#endif // TESTS_CLIMATE_CLIMATETESTUTILS_H
