#include "model/MorAssignments.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string_view>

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
        // each block is read as soon as it is complete, through one reused
        // text; only content before the first block can fail the split, so
        // the errors come in the same order as from a split done first
        std::string block;
        bool inBlock = false;
        std::size_t pos = 0;
        std::string_view line;
        while (nextLine(data, pos, line)) {
            line = line.substr(0, line.find(';'));
            const std::string_view candidate = ZBL::bracketed_keyword(line);
            if (candidate.empty())
                continue;
            if (candidate == "SELECTION") {
                if (inBlock)
                    read_entry(block, *this);
                block.clear();
                inBlock = true;
                continue;
            }
            if (!inBlock)
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(std::string(line)),
                                     FUNC_ID);
            block.append(line).append(1, '\n');
        }
        if (inBlock)
            read_entry(block, *this);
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
        // the same order as a stable sort of the records themselves, without
        // copying them
        std::vector<const MorSelection *> sorted;
        sorted.reserve(size());
        for (const MorSelection & s : *this)
            sorted.push_back(&s);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const MorSelection * a, const MorSelection * b) { return *a < *b; });
        // one text for the whole list and one write
        std::string text;
        text.reserve(size() * 160);
        for (const MorSelection * s : sorted)
            s->appendText(text, 2);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
