#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/HeatPipeModel.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorElement.h"
#include "model/MorSide.h"

using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;

namespace {

const double PI = 3.141592653589793;

/*! An element as the calculation setup links it: neighbours across its
    left, right and top side (the previous row), null where none exists. */
struct FakeElement {
    int number = -1;
    double dx = 0, dy = 0, xCenter = 0, yCenter = 0;
    const FakeElement * left = nullptr;
    const FakeElement * right = nullptr;
    const FakeElement * top = nullptr;
    const FakeElement * leftNeighbour() const { return left; }
    const FakeElement * rightNeighbour() const { return right; }
    const FakeElement * topNeighbour() const { return top; }
};

/*! Elements of a grid; columns from the left, rows from the top, y measured
    upwards from the bottom edge. \a used[row][col] false leaves a cell empty. */
class Grid {
public:
    Grid(const std::vector<double> & widths, const std::vector<double> & heights,
         std::vector<std::vector<bool>> used = {})
        : cols(widths.size()), rows(heights.size())
    {
        if (used.empty())
            used.assign(rows, std::vector<bool>(cols, true));
        index.assign(rows, std::vector<int>(cols, -1));
        const double total = std::accumulate(heights.begin(), heights.end(), 0.0);
        double top = total;
        for (std::size_t r = 0; r < rows; ++r) {
            double x = 0;
            for (std::size_t c = 0; c < cols; ++c) {
                if (used[r][c]) {
                    FakeElement e;
                    e.number = static_cast<int>(elements.size());
                    e.dx = widths[c];
                    e.dy = heights[r];
                    e.xCenter = x + widths[c] / 2;
                    e.yCenter = top - heights[r] / 2;
                    index[r][c] = e.number;
                    elements.push_back(e);
                }
                x += widths[c];
            }
            top -= heights[r];
        }
        // links after the vector is complete
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < cols; ++c) {
                int i = index[r][c];
                if (i < 0)
                    continue;
                FakeElement & e = elements[static_cast<std::size_t>(i)];
                if (c > 0 && index[r][c - 1] >= 0)
                    e.left = &elements[static_cast<std::size_t>(index[r][c - 1])];
                if (c + 1 < cols && index[r][c + 1] >= 0)
                    e.right = &elements[static_cast<std::size_t>(index[r][c + 1])];
                if (r > 0 && index[r - 1][c] >= 0)
                    e.top = &elements[static_cast<std::size_t>(index[r - 1][c])];
            }
    }
    unsigned int at(std::size_t col, std::size_t row) const {
        return static_cast<unsigned int>(index[row][col]);
    }
    std::size_t cols, rows;
    std::vector<FakeElement> elements;
    std::vector<std::vector<int>> index;
};

MorBoundaryCond heatPipeCondition() {
    MorBoundaryCond c;
    c.type = MorBoundaryCond::HEATCOND;
    c.kind = MorBoundaryCond::HEATPIPE;
    c.name = "HP";
    c.para[MorBoundaryCond::HP_RADIUS].set("HP_RADIUS", 0.01, "m");
    c.para[MorBoundaryCond::HP_LENGTH].set("HP_LENGTH", 1, "m");
    c.para[MorBoundaryCond::HP_CAPACITY].set("HP_CAPACITY", 4180, "J/kgK");
    c.para[MorBoundaryCond::HP_TRANSFER].set("HP_TRANSFER", 1, "W/m2K");
    return c;
}

MorClimateCond climateValue(MorClimateCond::condition_t type, double value) {
    MorClimateCond c;
    c.type = type;
    c.currentValue = value;
    return c;
}

/*! A prepared heat pipe whose single element 0 has weight 1. */
struct Pipe {
    Pipe() : bc(heatPipeCondition()) {
        bc.prepareHeatPipe();
        bc.heatPipe.weights[0] = 1.0;
        massFlow = climateValue(MorClimateCond::MASSFLUXDENS, 1);
        supply = climateValue(MorClimateCond::TEMPER, 313.15);
        heatFlow = climateValue(MorClimateCond::HEATFLOW, 5);
        bc.climateConds[MorClimateCond::MASSFLUXDENS] = &massFlow;
    }
    void step(double Ta) { bc.calculateHeatPipe(std::vector<double>{Ta}); }
    MorBoundaryCond bc;
    MorClimateCond massFlow, supply, heatFlow;
};

} // namespace


TEST(HeatPipePreparation, PipeDataLimitsAndStartTemperatures) {
    MorBoundaryCond c = heatPipeCondition();
    EXPECT_DOUBLE_EQ(c.heatPipe.upperHysteresis, 1.0);     // default-constructed state
    c.prepareHeatPipe();
    const MorBoundaryCond::HeatPipeParams & hp = c.heatPipe;
    EXPECT_DOUBLE_EQ(hp.crossSection, 0.01 * (0.01 * 3.14));   // factor 3.14, not pi
    EXPECT_NEAR(hp.crossSection, 0.000314, 1e-15);
    EXPECT_DOUBLE_EQ(hp.supplyTemperature, 293.15);
    EXPECT_DOUBLE_EQ(hp.returnTemperature, 293.15);
    EXPECT_DOUBLE_EQ(hp.transferCoefficient, 1);
    EXPECT_DOUBLE_EQ(hp.fluidHeatCapacity, 4180);
    EXPECT_DOUBLE_EQ(hp.length, 1);
    EXPECT_FALSE(hp.upperLimitEnabled);
    EXPECT_FALSE(hp.lowerLimitEnabled);
    EXPECT_DOUBLE_EQ(hp.upperLimit, 0);
    EXPECT_DOUBLE_EQ(hp.upperHysteresis, 2.0);
    EXPECT_DOUBLE_EQ(hp.lowerHysteresis, 2.0);

    c.para[MorBoundaryCond::HP_TEMPER_UPPER_LIMIT].set("HP_TEMPER_UPPER_LIMIT", 50, "C");
    c.para[MorBoundaryCond::HP_TEMPER_LOWER_HYST].set("HP_TEMPER_LOWER_HYST", 3, "K");
    c.prepareHeatPipe();
    EXPECT_TRUE(c.heatPipe.upperLimitEnabled);
    EXPECT_DOUBLE_EQ(c.heatPipe.upperLimit, 323.15);
    EXPECT_DOUBLE_EQ(c.heatPipe.lowerHysteresis, 3);
}

TEST(HeatPipePreparation, OtherConditionsPassUnchanged) {
    MorBoundaryCond c = heatPipeCondition();
    c.kind = MorBoundaryCond::EXCHANGE;
    c.prepareHeatPipe();
    EXPECT_DOUBLE_EQ(c.heatPipe.crossSection, 0);
    EXPECT_DOUBLE_EQ(c.heatPipe.returnTemperature, -1000);

    Grid g({1, 1, 1}, {1, 1, 1});
    c.elementNumbers = {g.at(0, 1)};
    c.computeHeatPipeWeights(g.elements);
    EXPECT_TRUE(c.heatPipe.weights.empty());

    c.calculateModel(g.elements, std::vector<double>(9, 0.1), std::vector<double>(9, 300));   // no links needed
    EXPECT_DOUBLE_EQ(c.heatPipe.ambientTemperature, 0);
}


TEST(HeatPipeWeights, FourEqualSquaresAroundThePipeShareTheCircle) {
    Grid g({1, 1, 1}, {1, 1, 1});
    MorBoundaryCond c = heatPipeCondition();
    // the right element is listed twice (two overlapping assignments): it
    // keeps one weight and does not stretch the pipe's rectangle
    c.elementNumbers = {g.at(0, 1), g.at(2, 1), g.at(1, 0), g.at(1, 2), g.at(2, 1)};
    c.computeHeatPipeWeights(g.elements);
    ASSERT_EQ(c.heatPipe.weights.size(), 4u);
    for (const auto & w : c.heatPipe.weights)
        EXPECT_NEAR(w.second, 0.25, 1e-12) << w.first;
}

TEST(HeatPipeWeights, RectangularPipeCellOnAnAsymmetricGrid) {
    // the pipe cell is 0.2 m wide and 0.1 m high; a side face subtends
    // 2 atan(0.05/0.1), a top or bottom face 2 atan(0.1/0.05) at its centre
    const double side = std::atan(0.5) / PI;
    const double topBottom = std::atan(2.0) / PI;
    Grid g({0.1, 0.2, 0.3}, {0.4, 0.1, 0.25});

    // left, right and the element below the pipe: the one below has the
    // pipe cell as its upper neighbour, which fixes the pipe's width
    MorBoundaryCond c = heatPipeCondition();
    c.elementNumbers = {g.at(0, 1), g.at(2, 1), g.at(1, 2)};
    c.computeHeatPipeWeights(g.elements);
    ASSERT_EQ(c.heatPipe.weights.size(), 3u);
    EXPECT_NEAR(c.heatPipe.weights[g.elements[g.at(0, 1)].number], side, 1e-12);
    EXPECT_NEAR(c.heatPipe.weights[g.elements[g.at(2, 1)].number], side, 1e-12);
    EXPECT_NEAR(c.heatPipe.weights[g.elements[g.at(1, 2)].number], topBottom, 1e-12);

    // all four faces close the circle
    c.elementNumbers.push_back(g.at(1, 0));
    c.computeHeatPipeWeights(g.elements);
    ASSERT_EQ(c.heatPipe.weights.size(), 4u);
    double sum = 0;
    for (const auto & w : c.heatPipe.weights)
        sum += w.second;
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(c.heatPipe.weights[g.elements[g.at(1, 0)].number], topBottom, 1e-12);
}

TEST(HeatPipeWeights, FacesSplitIntoSeveralElements) {
    // pipe cell of 2 x 2 unit squares (columns 1-2, rows 1-2 of a 4 x 4
    // grid): each face is made of two elements, each subtending 45 degrees
    Grid g({1, 1, 1, 1}, {1, 1, 1, 1});
    MorBoundaryCond c = heatPipeCondition();
    c.elementNumbers = {g.at(0, 1), g.at(0, 2), g.at(3, 1), g.at(3, 2),
                        g.at(1, 0), g.at(2, 0), g.at(1, 3), g.at(2, 3)};
    c.computeHeatPipeWeights(g.elements);
    ASSERT_EQ(c.heatPipe.weights.size(), 8u);
    for (const auto & w : c.heatPipe.weights)
        EXPECT_NEAR(w.second, 0.125, 1e-12) << w.first;
}


TEST(HeatPipeWeights, DegenerateGroupsGiveFiniteWeights) {
    // A pipe cell at the construction's left edge leaves group C empty (the
    // rectangle's corner stays at 1e15): the cosine of the far faces rounds
    // to just above 1. Two stacked side faces without a top or bottom face
    // put the axis on the end of a face. Neither may give not-a-number.
    struct Case { const char * what; std::vector<MORVENA::HeatPipeElement> elements; };
    const std::vector<Case> cases = {
        {"pipe at the left edge", {{0, 0.1, 0.1, 0.05, 0.25, false, true, true},
                                   {1, 0.1, 0.1, 0.15, 0.35, false, true, false}}},
        {"stacked side faces only", {{0, 0.1, 0.1, 0.15, 0.05, true, false, false},
                                     {1, 0.1, 0.1, 0.15, 0.15, true, false, true}}},
    };
    for (const Case & cs : cases) {
        SCOPED_TRACE(cs.what);
        std::map<int, double> weights;
        MORVENA::computeHeatPipeAngleWeights(cs.elements, weights);
        ASSERT_EQ(weights.size(), cs.elements.size());
        for (const auto & w : weights) {
            EXPECT_TRUE(std::isfinite(w.second)) << w.first;
            EXPECT_GE(w.second, 0.0) << w.first;
            EXPECT_LE(w.second, 0.5) << w.first;
        }
    }
}


TEST(HeatPipeStep, SupplyMode) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::TEMPER] = &p.supply;
    p.step(293.15);
    const MorBoundaryCond::HeatPipeParams & hp = p.bc.heatPipe;
    const double C = 1 * 4180 * 0.000314;
    EXPECT_NEAR(C, 1.31252, 1e-12);
    EXPECT_NEAR(std::exp(-1 / C), 0.4667819, 1e-7);
    EXPECT_NEAR(hp.heatFlow, 13.99719, 1e-5);
    EXPECT_NEAR(hp.returnTemperature, 302.48564, 1e-5);
    EXPECT_DOUBLE_EQ(hp.supplyTemperature, 313.15);
    EXPECT_DOUBLE_EQ(hp.ambientTemperature, 293.15);
    // energy balance of the fluid: the heat given off is what it loses
    EXPECT_NEAR(hp.heatFlow, C * (hp.supplyTemperature - hp.returnTemperature), 1e-10);
    EXPECT_EQ(hp.supplyTempCond, &p.supply);
    EXPECT_EQ(hp.massFlowCond, &p.massFlow);
}

TEST(HeatPipeStep, HeatFlowMode) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::HEATFLOW] = &p.heatFlow;
    p.step(293.15);
    const MorBoundaryCond::HeatPipeParams & hp = p.bc.heatPipe;
    EXPECT_DOUBLE_EQ(hp.heatFlow, 5);
    EXPECT_NEAR(hp.supplyTemperature, 300.29429, 1e-5);
    EXPECT_NEAR(hp.returnTemperature, 296.48483, 1e-5);
    const double C = 1 * 4180 * 0.000314;
    EXPECT_NEAR(hp.heatFlow, C * (hp.supplyTemperature - hp.returnTemperature), 1e-10);
}

TEST(HeatPipeStep, SupplyModeWinsOverHeatFlow) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::TEMPER] = &p.supply;
    p.bc.climateConds[MorClimateCond::HEATFLOW] = &p.heatFlow;
    p.step(293.15);
    EXPECT_NEAR(p.bc.heatPipe.heatFlow, 13.99719, 1e-5);
}

TEST(HeatPipeStep, AmbientTemperatureIsTheWeightedMean) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::TEMPER] = &p.supply;
    p.bc.heatPipe.weights = {{0, 0.25}, {2, 0.75}};
    p.bc.calculateHeatPipe(std::vector<double>{290, 500, 300});
    EXPECT_DOUBLE_EQ(p.bc.heatPipe.ambientTemperature, 297.5);
    // a weight of an element outside the temperature vector is refused
    p.bc.heatPipe.weights[3] = 0.1;
    EXPECT_THROW(p.bc.calculateHeatPipe(std::vector<double>{290, 500, 300}), std::out_of_range);
}

TEST(HeatPipeStep, IdleCases) {
    // supply temperature equal to the ambient temperature
    Pipe a;
    a.bc.climateConds[MorClimateCond::TEMPER] = &a.supply;
    a.step(313.15);
    EXPECT_DOUBLE_EQ(a.bc.heatPipe.heatFlow, 0);
    EXPECT_DOUBLE_EQ(a.bc.heatPipe.supplyTemperature, 313.15);
    EXPECT_DOUBLE_EQ(a.bc.heatPipe.returnTemperature, 313.15);
    // no mass flow
    Pipe b;
    b.bc.climateConds[MorClimateCond::TEMPER] = &b.supply;
    b.massFlow.currentValue = 0;
    b.step(290);
    EXPECT_DOUBLE_EQ(b.bc.heatPipe.heatFlow, 0);
    EXPECT_DOUBLE_EQ(b.bc.heatPipe.supplyTemperature, 290);
    EXPECT_DOUBLE_EQ(b.bc.heatPipe.returnTemperature, 290);
    // heat-flow mode with a heat flow of 0
    Pipe c;
    c.bc.climateConds[MorClimateCond::HEATFLOW] = &c.heatFlow;
    c.heatFlow.currentValue = 0;
    c.step(290);
    EXPECT_DOUBLE_EQ(c.bc.heatPipe.heatFlow, 0);
    EXPECT_DOUBLE_EQ(c.bc.heatPipe.returnTemperature, 290);
}

TEST(HeatPipeStep, UpperLimitWithHysteresis) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::TEMPER] = &p.supply;
    p.supply.currentValue = 340;
    p.bc.para[MorBoundaryCond::HP_TEMPER_UPPER_LIMIT].set("HP_TEMPER_UPPER_LIMIT", 323.15, "K");
    p.bc.prepareHeatPipe();
    struct Step { double Ta; bool off; };
    const Step steps[] = {{324, true}, {322, true}, {321, false}, {323, false}, {323.2, true}};
    for (const Step & s : steps) {
        p.step(s.Ta);
        EXPECT_EQ(p.bc.heatPipe.offByUpperLimit, s.off) << s.Ta;
        EXPECT_EQ(p.bc.heatPipe.heatFlow == 0, s.off) << s.Ta;
    }
    // without mass flow the state is kept
    p.massFlow.currentValue = 0;
    p.step(300);
    EXPECT_TRUE(p.bc.heatPipe.offByUpperLimit);
}

TEST(HeatPipeStep, LowerLimitWithHysteresis) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::TEMPER] = &p.supply;
    p.bc.para[MorBoundaryCond::HP_TEMPER_LOWER_LIMIT].set("HP_TEMPER_LOWER_LIMIT", 5, "C");
    p.bc.para[MorBoundaryCond::HP_TEMPER_LOWER_HYST].set("HP_TEMPER_LOWER_HYST", 1, "K");
    p.bc.prepareHeatPipe();
    struct Step { double Ta; bool off; };
    const Step steps[] = {{278.0, true}, {278.5, true}, {279.2, false}, {278.2, false}, {278.1, true}};
    for (const Step & s : steps) {
        p.step(s.Ta);
        EXPECT_EQ(p.bc.heatPipe.offByLowerLimit, s.off) << s.Ta;
    }
}

TEST(HeatPipeStep, MissingClimateConditions) {
    Pipe p;
    p.bc.climateConds[MorClimateCond::MASSFLUXDENS] = nullptr;
    p.bc.climateConds[MorClimateCond::TEMPER] = &p.supply;
    try {
        p.step(293.15);
        ADD_FAILURE() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "Error in boundary condition 'HP' with type 'Heat conduction'.\n"
                                          "Climate condition of type 'Mass flux density' needs to be specified!");
    }
    Pipe q;     // mass flow, but neither supply temperature nor heat flow
    try {
        q.step(293.15);
        ADD_FAILURE() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "Error in boundary condition 'HP' with type 'Heat conduction'.\n"
                                          "Climate condition of type 'Heat flow' needs to be specified!");
    }
}

TEST(HeatPipeStep, FullChainThroughTheCalculationInterface) {
    // preparation, weights from the grid and the step as the solver calls them
    Grid g({1, 1, 1}, {1, 1, 1});
    MorBoundaryCond c = heatPipeCondition();
    std::vector<MorClimateCond> climate = {climateValue(MorClimateCond::MASSFLUXDENS, 1),
                                           climateValue(MorClimateCond::TEMPER, 313.15)};
    climate[0].name = "m";
    climate[1].name = "Ts";
    c.climateCondNames[MorClimateCond::MASSFLUXDENS] = "m";
    c.climateCondNames[MorClimateCond::TEMPER] = "Ts";
    c.assignClimateCond(climate);
    c.prepareHeatPipe();
    c.elementNumbers = {g.at(0, 1), g.at(2, 1), g.at(1, 0), g.at(1, 2)};
    c.computeHeatPipeWeights(g.elements);
    std::vector<double> T(9, 293.15);
    c.calculateModel(g.elements, std::vector<double>(9, 0.0), T);
    EXPECT_NEAR(c.heatPipe.ambientTemperature, 293.15, 1e-12);
    EXPECT_NEAR(c.heatPipe.heatFlow, 13.99719, 1e-5);
}


// ---------------------------------------------------------------------------
// The calculation's own element and side records
// ---------------------------------------------------------------------------

TEST(HeatPipeWeights, CalculationElementsLinkedBySides) {
    // 3 x 3 grid, column widths 0.1, 0.2, 0.3 m, row heights (from the top)
    // 0.4, 0.1, 0.25 m; the pipe cell is the centre (0.2 m by 0.1 m)
    const double widths[3] = {0.1, 0.2, 0.3};
    const double heights[3] = {0.4, 0.1, 0.25};
    std::vector<MORVENA::MorElement> elements(9);
    std::vector<MORVENA::MorSide> sides;
    sides.reserve(12);      // no reallocation: elements point into it
    double top = 0.75;
    for (int r = 0; r < 3; ++r) {
        double x = 0;
        for (int c = 0; c < 3; ++c) {
            MORVENA::MorElement & e = elements[static_cast<std::size_t>(r * 3 + c)];
            e.x = c;
            e.y = r;
            e.number = r * 3 + c;
            e.dx = widths[c];
            e.dy = heights[r];
            e.xCenter = x + widths[c] / 2;
            e.yCenter = top - heights[r] / 2;
            x += widths[c];
        }
        top -= heights[r];
    }
    auto link = [&](MORVENA::MorElement & first, MORVENA::MorElement & second, bool horizontal) {
        sides.emplace_back();
        MORVENA::MorSide & s = sides.back();
        s.horizontal = horizontal;
        s.element1 = &first;
        s.element2 = &second;
        if (horizontal) {
            first.bottomSide = &s;
            second.topSide = &s;
        }
        else {
            first.rightSide = &s;
            second.leftSide = &s;
        }
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            std::size_t i = static_cast<std::size_t>(r * 3 + c);
            if (c < 2)
                link(elements[i], elements[i + 1], false);
            if (r < 2)
                link(elements[i], elements[i + 3], true);
        }

    MorBoundaryCond bc = heatPipeCondition();
    bc.elementNumbers = {3, 5, 7};      // left, right and below the pipe cell
    bc.computeHeatPipeWeights(elements);
    ASSERT_EQ(bc.heatPipe.weights.size(), 3u);
    EXPECT_NEAR(bc.heatPipe.weights[3], std::atan(0.5) / PI, 1e-12);
    EXPECT_NEAR(bc.heatPipe.weights[5], std::atan(0.5) / PI, 1e-12);
    EXPECT_NEAR(bc.heatPipe.weights[7], std::atan(2.0) / PI, 1e-12);
}
