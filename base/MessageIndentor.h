#ifndef BASE_MESSAGEINDENTOR_H
#define BASE_MESSAGEINDENTOR_H

namespace ZBL {

/*! Indents all messages written during its lifetime by one more level
    (two blanks), so that nested steps show as a tree.
    The constructor raises the indentation of the handler current at that
    moment, the destructor lowers that of the handler current at its moment.
*/
class MessageIndentor {
public:
    MessageIndentor();
    ~MessageIndentor();
    MessageIndentor(const MessageIndentor &) = delete;
    MessageIndentor & operator=(const MessageIndentor &) = delete;
};

} // namespace ZBL

#endif // BASE_MESSAGEINDENTOR_H
