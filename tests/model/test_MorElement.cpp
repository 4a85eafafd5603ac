// Calculation elements and sides: fresh records, neighbours across sides,
// member-wise copies.

#include <gtest/gtest.h>

#include "model/MorElement.h"
#include "model/MorSide.h"
#include "test_OutputSupport.h"

using MORVENA::MorElement;
using MORVENA::MorSide;

TEST(MorElementTest, FreshElementHasNothingSet) {
    MorElement e;
    // -1 marks an index as unset because 0 is a real column, row or number.
    EXPECT_EQ(-1, e.x);
    EXPECT_EQ(-1, e.y);
    EXPECT_EQ(-1, e.number);
    EXPECT_EQ(-1, e.radiationPartnerLeft);
    EXPECT_EQ(-1, e.radiationPartnerRight);
    EXPECT_EQ(-1, e.radiationPartnerTop);
    EXPECT_EQ(-1, e.radiationPartnerBottom);
    EXPECT_EQ(nullptr, e.leftSide);
    EXPECT_EQ(nullptr, e.rightSide);
    EXPECT_EQ(nullptr, e.topSide);
    EXPECT_EQ(nullptr, e.bottomSide);
    EXPECT_EQ(nullptr, e.material);
    EXPECT_EQ(-1.0, e.dx);
    EXPECT_EQ(-1.0, e.dy);
    EXPECT_EQ(-1.0, e.dz);
    EXPECT_EQ(-1.0, e.xCenter);
    EXPECT_EQ(-1.0, e.yCenter);
    EXPECT_EQ(-1.0, e.volume);
    EXPECT_TRUE(e.initialConds.empty());
    EXPECT_TRUE(e.fieldConds.empty());
    EXPECT_TRUE(e.boundaryConds.empty());
    // The neighbour functions have to cope with missing side links: on a fresh element they return
    // null and do not dereference.
    EXPECT_EQ(nullptr, e.leftNeighbour());
    EXPECT_EQ(nullptr, e.rightNeighbour());
    EXPECT_EQ(nullptr, e.topNeighbour());
}

TEST(MorElementTest, FreshSideHasNothingSet) {
    MorSide s;
    EXPECT_EQ(-1, s.x);
    EXPECT_EQ(-1, s.y);
    EXPECT_EQ(-1, s.number);
    // A flag has no third state, so a fresh side reads as not horizontal; the number -1 is what
    // tells that it is unset.
    EXPECT_FALSE(s.horizontal);
    EXPECT_EQ(nullptr, s.element1);
    EXPECT_EQ(nullptr, s.element2);
    EXPECT_EQ(-1.0, s.xCoord);
    EXPECT_EQ(-1.0, s.yCoord);
    EXPECT_EQ(-1.0, s.weight1);
    EXPECT_EQ(-1.0, s.weight2);
    EXPECT_EQ(-1.0, s.inverseDistance);
    EXPECT_EQ(-1.0, s.area);
    EXPECT_TRUE(s.boundaryConds.empty());
    EXPECT_TRUE(s.contactConds.empty());
}

TEST(MorElementTest, NeighboursAcrossSides) {
    // 2 columns, 2 rows: element (1,1) has neighbours left and above,
    // element (0,0) has none there (its left and top sides are boundary sides)
    outputs_test::Calculation calc({0.1, 0.2}, {0.3, 0.4});
    // The arguments are column, then row. Row 0 is the top one, so the neighbour above (1,1) is
    // (1,0).
    MorElement & e11 = calc.element(1, 1);
    EXPECT_EQ(&calc.element(0, 1), e11.leftNeighbour());
    EXPECT_EQ(&calc.element(1, 0), e11.topNeighbour());
    EXPECT_EQ(nullptr, e11.rightNeighbour());   // boundary side, nothing across

    MorElement & e00 = calc.element(0, 0);
    // The side itself exists here; what is missing is an element behind it. This keeps the
    // boundary case apart from the missing side link tested further down, since both give null.
    ASSERT_NE(nullptr, e00.leftSide);
    EXPECT_EQ(nullptr, e00.leftNeighbour());
    EXPECT_EQ(nullptr, e00.topNeighbour());
    EXPECT_EQ(&calc.element(1, 0), e00.rightNeighbour());

    // without a side link there is no neighbour either
    e00.rightSide = nullptr;
    EXPECT_EQ(nullptr, e00.rightNeighbour());
}

TEST(MorElementTest, CopiesShareWhatTheyPointTo) {
    outputs_test::Calculation calc({0.1, 0.2}, {0.3});
    // The copy takes over the pointers, not the objects behind them, so it is usable only while
    // calc lives.
    MorElement copy = calc.element(0, 0);
    EXPECT_EQ(calc.element(0, 0).rightSide, copy.rightSide);
    EXPECT_EQ(&calc.element(1, 0), copy.rightNeighbour());
    EXPECT_EQ(0, copy.x);
    // The first column is 0.1 wide and starts at 0, so its centre lies at 0.05.
    EXPECT_DOUBLE_EQ(0.05, copy.xCenter);

    MorSide sideCopy = *copy.rightSide;
    // For a side between two columns element1 is the left and element2 the right element.
    EXPECT_EQ(&calc.element(0, 0), sideCopy.element1);
    EXPECT_EQ(&calc.element(1, 0), sideCopy.element2);
}
