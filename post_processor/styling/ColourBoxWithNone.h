#ifndef POST_PROCESSOR_STYLING_COLOURBOXWITHNONE_H
#define POST_PROCESSOR_STYLING_COLOURBOXWITHNONE_H

#include <QComboBox>

#include "platform/TColor.h"

/*! A colour drop-down list: the 16 standard colours, the extended ones
    (money green, sky blue, cream, medium gray), the system colours, "none"
    (clNone), the custom colours chosen so far and "Custom..." (which runs
    the ColourChooser). colourChanged() follows the user's choices only. */
class ColourBoxWithNone : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBoxWithNone(QWidget * parent = nullptr);

    PLATFORM::TColor selectedColour() const;
    /*! Selects \a colour, adding it as a custom colour when it is not listed
        yet; raises no colourChanged(). */
    void setSelectedColour(PLATFORM::TColor colour);

signals:
    void colourChanged();

private:
    void addColour(const QString & name, PLATFORM::TColor colour, int at);
    void chosen(int row);

    int m_customRow = 0;   ///< the row of "Custom..."
    int m_lastRow = 0;
};

#endif // POST_PROCESSOR_STYLING_COLOURBOXWITHNONE_H
