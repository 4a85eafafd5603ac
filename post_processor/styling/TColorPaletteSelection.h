#ifndef POST_PROCESSOR_STYLING_TCOLORPALETTESELECTION_H
#define POST_PROCESSOR_STYLING_TCOLORPALETTESELECTION_H

#include <memory>
#include <string>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/ColorPalettenList.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! "Color Palette Selection": one of the named palettes of a palette list,
    with a preview of its colours. */
class TColorPaletteSelection : public PLATFORM::ModalForm, public PaletteChooser {
    Q_OBJECT
public:
    TColorPaletteSelection(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Shows the names of \a list with \a name selected (the first when it
        is not there); after OK \a palette gets the colours of the selected
        palette. Returns 1 (OK) when a palette was copied, 2 otherwise. */
    int Execute(const ColorPalettenList & list, ColorPalette & palette, const std::string & name);
    int Choose(const ColorPalettenList & list, ColorPalette & palette, const std::string & preselected) override {
        return Execute(list, palette, preselected);
    }

    void ListBoxColorPalClick();
    /*! Fills the preview with the colours of \a palette. */
    void DrawPalette(const ColorPalette & palette);
    /*! The cell size of the preview for \a entries colours: 20, or 10 when
        20-pixel cells do not suffice. */
    static int cellSize(int width, int height, std::size_t entries);

    QListWidget *   ListBoxColorPal;
    QLabel *        ImagePalette;
    QLabel *        Label1;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    std::string selectedName() const;

    PLATFORM::ModalRunner &                 m_runner;
    std::unique_ptr<ColorPalettenList>      m_list;
};

#endif // POST_PROCESSOR_STYLING_TCOLORPALETTESELECTION_H
