#ifndef TESTS_SUPPORT_EXCEPTIONCHECKS_H
#define TESTS_SUPPORT_EXCEPTIONCHECKS_H

// Checks of the ZBL::Exception a call throws.

#include <string>

#include <gtest/gtest.h>

#include "base/Exception.h"

namespace test_support {

/*! The text of the ZBL::Exception that \a f throws, or "<no exception>";
    its location goes to \a location when given. */
template <typename F>
std::string exceptionText(F f, std::string * location = nullptr) {
    try {
        f();
    }
    catch (const ZBL::Exception & ex) {
        if (location != nullptr)
            *location = ex.location();
        return ex.what();
    }
    return "<no exception>";
}

/*! Runs \a f and checks that it throws a ZBL::Exception with \a text at
    \a location. */
template <typename F>
void expectError(F f, const std::string & text, const std::string & location) {
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << text;
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(text, ex.what());
        EXPECT_EQ(location, ex.location());
    }
}

/*! The ZBL::Exception that \a f throws; a test failure (and an empty
    exception) when it throws none. */
template <typename F>
ZBL::Exception thrownBy(F f) {
    try {
        f();
    }
    catch (ZBL::Exception & ex) {
        return ex;
    }
    ADD_FAILURE() << "no ZBL::Exception thrown";
    return ZBL::Exception();
}

} // namespace test_support

#endif // TESTS_SUPPORT_EXCEPTIONCHECKS_H
