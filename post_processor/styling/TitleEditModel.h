#ifndef POST_PROCESSOR_STYLING_TITLEEDITMODEL_H
#define POST_PROCESSOR_STYLING_TITLEEDITMODEL_H

#include <functional>
#include <string>

#include "platform/gui/ChartStyles.h"
#include "post_processor/chart_model/ChartTitleWrapper.h"

/*! What the title dialog does to a chart title, without widgets: every
    edit acts on the title at once and tells whether it changed anything;
    a snapshot taken at opening is written back on cancel. */
class TitleEditModel {
public:
    /*! Starts editing \a title: takes the snapshot and turns the frame and
        back colours that are the scroll-bar system colour into black and
        white. Nothing is changed yet. */
    void open(PLATFORM::ChartTitle & title);
    /*! Called after every edit of the title and after cancel, so that the
        chart shows the title as it is now (the dialog is live). */
    void setOnEdit(std::function<void()> onEdit) { m_onEdit = std::move(onEdit); }
    /*! Stops editing; later edits do nothing. */
    void close() { m_title = nullptr; }
    PLATFORM::ChartTitle * title() const { return m_title; }

    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    /*! True once the frame pen was made visible or found visible. */
    bool frameInitialised() const { return m_frameInitialised; }

    /*! The title's lines joined with line breaks, and back. */
    std::string text() const;
    void setText(const std::string & text);

    /*! Alignment rows: 0 "Left", 1 "Center", 2 "Right". */
    static int alignmentRow(int alignment);
    void setAlignmentRow(int row);

    /*! \a font replaces the title's font; changed when it differs. */
    void setFont(const PLATFORM::FontRecord & font);
    /*! The frame pen's colour and the back colour; changed when either differs. */
    void setColours(PLATFORM::TColor frame, PLATFORM::TColor back);

    /*! "Visible" of the frame. Switched on for the first time, the pen
        starts black, 1 wide and solid; on, a pen that is not solid is 1
        wide (0 when clear). */
    void setFrameVisible(bool visible);
    /*! A pen style; other styles than solid make the pen 1 wide (0 when clear). */
    void setFrameStyle(int style);
    void setFrameWidth(int width);

    /*! The top position, from the track (0 to 50) or typed (limited to
        0 to 100); returns the track position that shows it. */
    void setTopFromTrack(int position);
    int setTopTyped(int value);
    void setCustomPosition(bool on);

    /*! The transparency in percent, limited to 0 to 100. */
    void setTransparency(int percent);
    void setTransparent(bool on);

    /*! OK: the title is visible when it has text. */
    void accept();
    /*! Cancel: the snapshot goes back into the title; nothing changed. */
    void cancel();

    static const int TOP_TRACK_MAX = 50;

private:
    template <class T>
    void set(T & field, const T & value) {
        if (field != value) {
            field = value;
            m_changed = true;
            edited();
        }
    }
    void edited() const {
        if (m_onEdit && m_title != nullptr)
            m_onEdit();
    }

    PLATFORM::ChartTitle * m_title = nullptr;
    ChartTitleWrapper      m_snapshot;
    bool                   m_changed = false;
    bool                   m_frameInitialised = false;
    std::function<void()>  m_onEdit;
};

#endif // POST_PROCESSOR_STYLING_TITLEEDITMODEL_H
