#include "gui/conditions/InitialConditionTypes.h"

#include <sstream>

#include "gui/common/KeywordText.h"

namespace MORVENA {

typedef MorInitialCond I;

std::vector<MorInitialCond::condition_t> InitialConditionTypes::offered(bool saltAllowed) {
    std::vector<I::condition_t> types = { I::TEMPER, I::MSTMASS, I::MSTCONT, I::RELHUM, I::CAPPRESS, I::VOCMASS };
    if (saltAllowed)
        types.insert(types.end(), { I::SOLMASS, I::SOLCONT, I::SALTMASS });
    return types;
}

std::string InitialConditionTypes::text(int type) {
    return KeywordText::describe("MorInitialCond::condition_t", type);
}

const char * InitialConditionTypes::defaultUnit(int type) {
    static const char * const units[I::NUM_IC] = { "C", "m3/m3", "kg/m3", "%", "Pa", "Pa", "mg/m3",
                                                   "kg/m3", "m3/m3", "kg/m3" };
    if (type < 0 || type >= I::NUM_IC)
        return units[I::TEMPER];
    return units[type];
}

bool InitialConditionTypes::mayBeNegative(int type) {
    return type == I::TEMPER || type == I::CAPPRESS;
}

std::vector<std::string> InitialConditionTypes::speciesIds(const std::string & text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

} // namespace MORVENA
