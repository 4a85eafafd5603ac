#ifndef RESULTCONV_WINDOW_QTCONVERTERDIALOGS_H
#define RESULTCONV_WINDOW_QTCONVERTERDIALOGS_H

#include "resultconv/ConverterDialogs.h"

class QWidget;

namespace RESULTCONV {

/*! The converter's message boxes and file dialogs as Qt dialogs, modal over
    \a parent. */
class QtConverterDialogs : public ConverterDialogs {
public:
    explicit QtConverterDialogs(QWidget * parent) : m_parent(parent) {}

    void messageBox(BoxType type, const std::string & text) override;
    bool saveFileName(const SaveRequest & request, std::string & chosen) override;
    bool chooseFolder(const std::string & start, std::string & chosen) override;

private:
    QWidget * m_parent;
};

} // namespace RESULTCONV

#endif // RESULTCONV_WINDOW_QTCONVERTERDIALOGS_H
