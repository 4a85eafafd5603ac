#ifndef POST_PROCESSOR_CHART_MODEL_TAXISTITLEWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_TAXISTITLEWRAPPER_H

#include <string>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/TClientDocument.h"

/*! The title part of an axis record: caption and angle of one axis title,
    held as a document whose changes refresh the axis record's dialog. */
class TAxisTitleWrapper : public TClientDocument<QDialog> {
public:
    /*! Angle and caption of \a axis (0 and "" for none). */
    TAxisTitleWrapper(FormDocument * owner, PLATFORM::ChartAxis * axis);
    /*! Axis, angle and caption of \a other, with \a owner as the owner. */
    TAxisTitleWrapper(const TAxisTitleWrapper & other, FormDocument * owner);
    /*! Takes axis, angle and caption; the owner stays. */
    TAxisTitleWrapper & operator=(const TAxisTitleWrapper & other);

    /*! When \a text differs: caption := text and Apply(). */
    void SetCaption(const std::string & text);
    /*! Angle 90, 180, 270 for 1, 2, 3, else 0; then Apply(). */
    void SetAngleIndex(int index);
    /*! 1 for 90, 2 for 180, 3 for 270, 4 for 360, else 0. */
    int GetAngleIndex() const;
    /*! Copies angle and caption of \a other when either differs, and applies. */
    void TakeFrom(const TAxisTitleWrapper & other);
    /*! Reads angle and caption from the axis again. */
    void RefreshFromTitle();
    /*! Writes angle and caption into the axis (when held), then refreshes the view. */
    void Apply();

    PLATFORM::ChartAxis * Axis() const { return m_axis; }
    int Angle() const { return m_angle; }
    const std::string & Caption() const { return m_caption; }

private:
    PLATFORM::ChartAxis *   m_axis;
    int                     m_angle = 0;
    std::string             m_caption;
};

#endif // POST_PROCESSOR_CHART_MODEL_TAXISTITLEWRAPPER_H
