/*
 * Checks how a foil description is read from a list of text lines and how the foil is then
 * classified. Valid input covers keywords, functions and the constant and bidirectional states.
 * Faulty input must throw with an exact chain of messages, while an unknown function only gives a
 * warning.
 */
#include <gtest/gtest.h>

#include "base/Exception.h"

#include "materials/Foils.h"

#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

TEST(Foils, defaults) {
    MM::Foils f;
    EXPECT_TRUE(f.name.empty());
    EXPECT_EQ(0, f.sdValue);
    EXPECT_EQ(1, f.weightFactorPos);
    EXPECT_EQ(1, f.weightFactorNeg);
    EXPECT_EQ(-1, f.idPlus);
    EXPECT_EQ(-1, f.idMinus);
    EXPECT_EQ(0, f.scalingCNeg);
    EXPECT_TRUE(f.isConstant());
    EXPECT_FALSE(f.isBidirectional());
}

TEST(Foils, readAndClassify) {
    MM::Foils constant;
    constant.read({"NAME = EN: Foil A", "", "SD_VALUE = 100"});
    EXPECT_EQ("Foil A", constant.name.string("en", false));
    EXPECT_EQ(100, constant.sdValue);
    EXPECT_TRUE(constant.isConstant());
    EXPECT_FALSE(constant.isBidirectional());

    MM::Foils plus;
    // A FUNCTION line takes the next two lines as its x and y values. With one of the two
    // functions set, the foil is neither constant nor bidirectional.
    plus.read({"NAME = EN: Foil B |DE: Folie B", "ID_PLUS = 17", "SCALING_B_NEG = 0.5", "PRODUCER = ignored",
               "FUNCTION = sd+(rh)", "0 0.5 1", "20 10 2"});
    EXPECT_EQ(17, plus.idPlus);
    EXPECT_EQ(0.5, plus.scalingBNeg);
    EXPECT_EQ((std::vector<double>{20, 10, 2}), plus.functions[MM::Foils::F_SD_PLUS_RH].y());
    EXPECT_FALSE(plus.isConstant());
    EXPECT_FALSE(plus.isBidirectional());

    // the last three lines a FUNCTION line and its two value lines
    MM::Foils both;
    both.read({"COMMENT = EN: adaptive", "WEIGHT_FACTOR_NEG = 0.7", "FUNCTION = sd+(rh)", "0 1", "20 2",
               "FUNCTION = sd-(rh)", "0 1", "30 3"});
    EXPECT_EQ(0.7, both.weightFactorNeg);
    EXPECT_EQ("adaptive", both.comment.string("en", false));
    EXPECT_TRUE(both.isBidirectional());
}

TEST(Foils, readErrors) {
    // The outermost text, which comes last in each expected chain because chain() lists the oldest
    // first.
    const std::string wrap = "Error reading material identification section!";
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"FUNCTION = sd-(rh)", "0 1"}, {"Error reading data for function 'sd-(rh)'.", wrap}},
        {{"SD_VALUE = "}, {"Missing value for keyword 'SD_VALUE'!", wrap}},
        {{"SD_VALUE"}, {"Expected keyword, got 'SD_VALUE'!", wrap}},
        {{"SD_VALUE = abc"}, {"Could not convert 'abc' into value.", wrap}},
        {{"FUNCTION = sd+(rh)", "0 1", "2"},
         {"Number of x [2] and y [1] values differs!", "Error reading data for function 'sd+(rh)'.", wrap}},
    };
    for (const Case & c : cases) {
        MM::Foils f;
        try {
            f.read(c.lines);
            // Reached only if read() accepts the faulty lines; the first line names the case.
            ADD_FAILURE() << c.lines.front();
        }
        catch (ZBL::Exception & ex) {
            // Compares whole vectors, so a missing, extra or reordered message fails.
            EXPECT_EQ(c.messages, chain(ex));
            EXPECT_STREQ("[Foils::read]", ex.location());
        }
    }

    // an unknown function: one warning, its two lines are skipped
    MessageCapture messages;
    MM::Foils f;
    // "SD_VALUE = 3" and "x" are passed over as the value lines of the unknown function. Resuming
    // one line early would meet "x", which is no keyword and would throw; resuming one line late
    // would leave sdValue at 0.
    f.read({"FUNCTION = sd(rh)", "SD_VALUE = 3", "x", "SD_VALUE = 5"});
    EXPECT_EQ(1, messages.count("Unknown function type 'sd(rh)'."));
    EXPECT_EQ(5, f.sdValue);
}
