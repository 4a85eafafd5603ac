#include "post_processor/analysis/dialogs/ApproSheetModel.h"

#include "platform/ValueText.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Regression.h"

ApproSheetModel::ApproSheetModel(ApproxiOutp & approximation)
    : SeriesSheetModel(approximation), m_approximation(approximation) {}

void ApproSheetModel::readWeighted(unsigned int i, DimValue out[4]) const {
    if (!m_approximation.approximationPoint(i, out[0], out[1], out[2], out[3]))
        throw Dim2DOutp::RangeError("Range exceed");
}

std::string ApproSheetModel::cell(int col, int row) const {
    static const char * const heads[] = {"", "X", "Y", "F(x)", "weight"};
    if (row == 0)
        return col == 0 ? std::to_string(m_approximation.size()) : col < 5 ? heads[col] : "";
    if (col == 0)
        return std::to_string(row);
    DimValue p[4];
    readWeighted(unsigned(row - 1), p);
    return col <= 4 ? SheetTexts::number(p[col - 1], col == 1) : std::string();
}

std::string ApproSheetModel::copyTable() const {
    const DimHeader & h = m_approximation.header();
    std::string text = m_approximation.name() + "\n" + m_approximation.sourceText() + "\n" + "NumValues = "
                       + std::to_string(m_approximation.size()) + "\n" + h.value(10) + "\t" + h.value(11) + "\n"
                       + kindText("Unknown Approximation") + "\n";
    for (unsigned int i = 0; i < m_approximation.size(); ++i) {
        DimValue p[4];
        readWeighted(i, p);
        text += SheetTexts::number(p[0], true) + "\t" + SheetTexts::number(p[1], false) + "\n"
                + SheetTexts::number(p[2], false) + "\n" + SheetTexts::number(p[3], false) + "\n";
    }
    return text;
}

std::string ApproSheetModel::kindText(const std::string & unknown) const {
    const DimHeader & h = m_approximation.header();
    const int kind = h.isSet(19) ? approximationModelNumber(h.value(19)) : 0;
    return kind > 0 ? approximationModelName(kind) : unknown;
}

std::vector<std::pair<std::string, std::string>> ApproSheetModel::parameterRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const TApproximationParamStruct & p : m_approximation.parameters())
        rows.emplace_back(p.name, PLATFORM::formatValue(p.value, true));
    return rows;
}

void ApproSheetModel::writeHeader(const std::vector<std::string> & texts) {
    for (int i = 1; i <= HEADER_COUNT && i <= int(texts.size()); ++i)
        m_approximation.header().setParameter(i, texts[std::size_t(i - 1)], false);
    m_approximation.setModified(true);
}
