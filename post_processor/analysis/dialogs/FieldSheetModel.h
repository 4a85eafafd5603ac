#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_FIELDSHEETMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_FIELDSHEETMODEL_H

#include "post_processor/analysis/dialogs/ProfileSheetModel.h"
#include "post_processor/data/Dim4DOutp.h"

/*! The sheet of a field: the profile sheet over the field's current time
    step, the time step that the sheet moves through, and the field's cuts.
    The field's current time step stays where the sheet left it. */
class FieldSheetModel : public ProfileSheetModel {
public:
    FieldSheetModel(kx_lib::DataManager & data, Dim4DOutp & field);

    Dim4DOutp & field() const { return m_field; }
    Dim3DOutp * profile() const override;
    DimOutp * data() const override { return &m_field; }
    /*! The current time value (general text). */
    std::string cornerText() const override;
    std::vector<int> headerParameters() const override;
    void cancel() override;

    // --- time ---
    int step() const { return m_step; }
    int lastStep() const { return int(m_field.timeCount()) - 1; }
    double time() const { return m_time; }
    /*! One step back (forward); false at the first (last) step. */
    bool back();
    bool forward();
    /*! The step typed in the step edit; false (nothing moved) for a text
        that is no integer, the current step or no step of the field. */
    bool stepFromText(const std::string & text);
    /*! The first step whose time is not below the typed time (the last
        when none); false for a text that is no number or the current time. */
    bool timeFromText(const std::string & text);
    /*! Makes the stored step the field's current one (rebuilding its
        profile); false when that failed. */
    bool showTimeStep();

    // --- cuts (new ids; -1 when failed) ---
    /*! A time-series cut of \a kind (6, 7, 8) with indices \a a and \a b. */
    int cut2D(int kind, unsigned int a, unsigned int b) const;
    /*! A profile cut of \a kind (3, 4, 5) at \a index. */
    int cut3D(int kind, unsigned int index) const;

protected:
    ProfileSelection dataSelection() const override;
    bool applyRange(Axis axis, const DimValue & from, const DimValue & to) override;
    void storeValue(unsigned int i, unsigned int j, const DimValue & v) override;

private:
    /*! Moves to \a step (stored in the field, then shown). */
    void moveTo(int step);

    Dim4DOutp &     m_field;
    Dim4DSelection  m_savedField;
    int             m_step = 0;
    double          m_time = 0.0;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_FIELDSHEETMODEL_H
