#ifndef MATERIALS_MODELDATACONTAINER_H
#define MATERIALS_MODELDATACONTAINER_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "base/LinearSpline.h"

namespace MM {

/*! One model parameter block of a material function section: the text block
    that begins with the line "[MODEL]". It holds the model's TYPE, its
    parameters as named value texts (exactly as read, trimmed) and its
    tabulated functions as named splines. It checks nothing about the model;
    the function sections decide which types and parameters they accept.
*/
class ModelDataContainer {
public:
    ModelDataContainer() = default;

    /*! Empties type, parameters and functions. */
    void clear();

    /*! True when the block has no type, or neither parameters nor functions. */
    bool empty() const;

    /*! Reads the lines of a block held in one text (lines separated by '\n'),
        adding to the present content. Throws ZBL::Exception. */
    void read(const std::string & data);

    /*! Reads a block from a list of lines, adding to the present content;
        lines that contain "[MODEL]" are skipped. Throws ZBL::Exception. */
    void read(const std::vector<std::string> & data);

    /*! Writes the block: "[MODEL]" at indent blanks, then TYPE, the
        parameters and the functions two blanks further in. Writes nothing
        when empty() is true. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! The value text of a parameter, empty when the block has none. */
    std::string parameter(const std::string & name) const;

    /*! The binary form of a block holds nothing; kept for the binary form of
        the function sections, which stores only each block's key. */
    void readBinary(std::istream & in);
    void writeBinary(std::ostream & out) const;

    /*! The value of the keyword "TYPE"; empty until a block sets it. */
    std::string                              type;
    /*! Parameter keyword -> value text. */
    std::map<std::string, std::string>       parameters;
    /*! Function name -> tabulated function. */
    std::map<std::string, ZBL::LinearSpline> functions;

private:
    /*! Handles one keyword line; nextLine delivers the following lines for a
        FUNCTION block and returns false when there is none. */
    template <typename NextLine>
    void readLine(const std::string & line, NextLine nextLine);
};

} // namespace MM

#endif // MATERIALS_MODELDATACONTAINER_H
