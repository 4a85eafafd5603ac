#ifndef TESTS_SUPPORT_GUITESTAPPLICATION_H
#define TESTS_SUPPORT_GUITESTAPPLICATION_H

// One application object for the GUI tests of an executable: include this
// header in exactly one source file of the test. The tests run offscreen
// (QT_QPA_PLATFORM=offscreen, set by CTest and here as a fallback).

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/gui/GuiApplication.h"

namespace test_support {

class GuiTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "morvena_gui_test";
        static char * argv[] = { name, nullptr };
        application = new PLATFORM::GuiApplication(argc, argv);
        application->setApplicationName("Morvena test");
    }
    void TearDown() override {
        delete application;
        application = nullptr;
    }

    static inline PLATFORM::GuiApplication * application = nullptr;
};

inline ::testing::Environment * const guiTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

} // namespace test_support

#endif // TESTS_SUPPORT_GUITESTAPPLICATION_H
