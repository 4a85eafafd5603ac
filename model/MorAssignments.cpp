#include "model/MorAssignments.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/ReadRange.h"

namespace MORVENA {

void MorAssignments::read(const std::string & data) {
    const char * const FUNC_ID = "[MorAssignments::read]";
    try {
        std::vector<std::string> blocks;
        std::size_t pos = 0;
        std::string line;
        while (nextLine(data, pos, line)) {
            ZBL::strip_comment(line);
            std::string candidate = ZBL::trim_copy(line);
            ZBL::strip_brackets(candidate);
            if (candidate.empty())
                continue;
            if (candidate == "SELECTION") {
                blocks.push_back(std::string());
                continue;
            }
            if (blocks.empty())
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), FUNC_ID);
            blocks.back().append(line).append(1, '\n');
        }
        read_range(blocks.begin(), blocks.end(), *this);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading assigment data!", FUNC_ID);
    }
}


void MorAssignments::write(std::ostream & out) const {
    const char * const FUNC_ID = "MorAssignments::write";
    if (empty())
        return;
    try {
        writeSectionHeader(out, KeywordList::Keyword("MorProject::projectParts_t", 7));
        std::vector<MorSelection> sorted(begin(), end());
        std::stable_sort(sorted.begin(), sorted.end());
        for (const MorSelection & s : sorted)
            s.write(out, 2);
        writeSectionEnd(out);
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error writing assignments.", ZBL::MSG_ERROR, FUNC_ID, -1);
    }
}


void MorAssignments::writeXML(TiXmlElement * parent) const {
    if (empty())
        return;
    ZBL::appendXmlComment(parent, "List of all assignments of materials and conditions");
    TiXmlElement * e = new TiXmlElement("Assignments");
    parent->LinkEndChild(e);
    for (const MorSelection & s : *this)
        s.writeXML(e);
    ZBL::appendXmlSeparator(parent);
}

} // namespace MORVENA
