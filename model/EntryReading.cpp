#include "model/EntryReading.h"

#include <exception>

#include "base/FormatString.h"
#include "base/Message.h"
#include "model/KeywordList.h"

namespace MORVENA {

std::string invalidValueText(const std::string & value, const std::string & keyword) {
    return ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!").arg(value).arg(keyword).str();
}


ZBL::Exception invalidValueError(const std::string & value, const std::string & keyword, const char * functionId) {
    return ZBL::Exception(invalidValueText(value, keyword), functionId);
}


void splitKeywordLine(std::string_view line, std::string_view & keyword, std::string_view & value,
                      const char * functionId)
{
    if (!ZBL::split_keyword_value(line, keyword, value))
        throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(std::string(line)), functionId);
    if (value.empty())
        throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(std::string(keyword)),
                             functionId);
}


void splitKeywordLine(const std::string & line, std::string & keyword, std::string & value,
                      const char * functionId)
{
    std::string_view k, v;
    splitKeywordLine(std::string_view(line), k, v, functionId);
    keyword.assign(k);
    value.assign(v);
}


bool splitEntryLine(const std::string & line, std::string & keyword, std::string & value,
                    const char * functionId)
{
    const std::string trimmed = ZBL::trim_copy(line);
    if (trimmed.empty())
        return false;
    splitKeywordLine(trimmed, keyword, value, functionId);
    return true;
}


bool nextKeywordLine(std::istream & in, std::string & keyword, std::string & value, const char * functionId) {
    std::string line;
    return nextKeywordLine(in, keyword, value, functionId, line);
}


bool nextKeywordLine(std::istream & in, std::string & keyword, std::string & value, const char * functionId,
                     std::string & line)
{
    while (std::getline(in, line)) {
        if (ZBL::trim_copy(line).empty())
            continue;
        splitKeywordLine(line, keyword, value, functionId);
        return true;
    }
    line.clear();
    return false;
}


void warnEntryReadStopped(const std::string & entry, const std::string & line, const char * functionId) {
    ZBL::message(ZBL::FormatString("%1: reading stopped at the line '%2'; that line and the lines after it are "
                                   "not read, the entry is used as read.").arg(entry).arg(ZBL::trim_copy(line)),
                 ZBL::MSG_WARNING, functionId, -1);
}


bool nextLine(std::string_view text, std::size_t & pos, std::string_view & line) {
    if (pos >= text.size())
        return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos)
        end = text.size();
    line = text.substr(pos, end - pos);
    pos = (end < text.size()) ? end + 1 : end;
    return true;
}


bool nextKeywordLine(std::string_view text, std::size_t & pos, std::string_view & keyword,
                     std::string_view & value, const char * functionId)
{
    std::string_view line;
    while (nextLine(text, pos, line)) {
        if (ZBL::trim_view(line).empty())
            continue;
        splitKeywordLine(line, keyword, value, functionId);
        return true;
    }
    return false;
}


bool nextWord(const std::string & text, std::size_t & pos, std::string & word) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const std::size_t size = text.size();
    while (pos < size && space(text[pos]))
        ++pos;
    if (pos >= size)
        return false;
    const std::size_t start = pos;
    while (pos < size && !space(text[pos]))
        ++pos;
    word.assign(text, start, pos - start);
    return true;
}


void warnUnknownKeyword(const std::string & keyword, const char * functionId) {
    ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                 ZBL::MSG_WARNING, functionId, 3);
}


bool trySetParameter(ZBL::Parameter & para, const std::string & name, const std::string & text) {
    try {
        return para.set(name, text);
    }
    catch (std::exception &) {
        return false;   // unknown unit name
    }
}


void setParameter(ZBL::Parameter & para, const std::string & keyword, const std::string & value,
                  const char * functionId, UnknownUnit unknownUnit)
{
    // set a copy: a rejected text must not leave half a value behind
    ZBL::Parameter p;
    const bool ok = (unknownUnit == UnknownUnit::InvalidValue) ? trySetParameter(p, keyword, value)
                                                                : p.set(keyword, value);
    if (!ok)
        throw invalidValueError(value, keyword, functionId);
    para = p;
}


int readEnumeration(const char * enumType, const std::string & value, const std::string & errorText,
                    const char * functionId)
{
    try {
        return KeywordList::Enumeration(enumType, value);
    }
    catch (ZBL::Exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, functionId, -1);
        throw ZBL::Exception(errorText, functionId);
    }
}


int readEnumerationOf(const char * enumType, const std::string & word, const std::string & keyword,
                      const std::string & value, const char * functionId)
{
    try {
        return KeywordList::Enumeration(enumType, word);
    }
    catch (ZBL::Exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, functionId, -1);
        throw invalidValueError(value, keyword, functionId);
    }
}

} // namespace MORVENA
