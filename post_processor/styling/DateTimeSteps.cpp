#include "post_processor/styling/DateTimeSteps.h"

#include "post_processor/chart_model/AxisSetup.h"

namespace {

const double Second = 1.0 / 86400.0;
const double Minute = 60 * Second;
const double Hour = 1.0 / 24;

// in the order of the step names of AxisSetup; "None" has no step
const double StepDays[DateTimeSteps::None] = {
    Second * 1e-6, Second * 1e-3, Second, 5 * Second, 10 * Second, 15 * Second, 30 * Second,
    Minute, 5 * Minute, 10 * Minute, 15 * Minute, 30 * Minute, Hour, 2 * Hour, 6 * Hour, 12 * Hour,
    1.0, 2.0, 3.0, 7.0, 15.0, 30.0, 61.0, 91.0, 122.0, 182.0, 365.0,
};

} // namespace

std::string DateTimeSteps::Name(int index) {
    return AxisSetup::DateTimeStepName(index);
}

double DateTimeSteps::Step(int index) {
    return index >= 0 && index < None ? StepDays[index] : 0.0;
}

int DateTimeSteps::IndexOfIncrement(double increment) {
    for (int i = 0; i < None; ++i)
        if (StepDays[i] == increment)
            return i;
    return None;
}

int DateTimeSteps::IndexOfName(const std::string & name) {
    return AxisSetup::DateTimeStepIndex(name);
}

int DateTimeSteps::FirstAtLeast(double increment) {
    for (int i = 0; i < None; ++i)
        if (StepDays[i] >= increment)
            return i;
    return None;
}

int DateTimeSteps::MinorCount(int index) {
    // from "OneMinute" (7) to "OneYear" (26): the minor ticks that fall on
    // whole sub-units (quarters of an hour, hours, days, weeks, months)
    static const int counts[] = { 0, 4, 4, 2, 2, 0, 1, 5, 5, 0, 1, 2, 6, 2, 0, 1, 2, 3, 5, 3 };
    return index >= 7 && index < None ? counts[index - 7] : -1;
}
