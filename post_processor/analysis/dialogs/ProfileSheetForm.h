#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_PROFILESHEETFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_PROFILESHEETFORM_H

#include <map>
#include <memory>

#include "post_processor/analysis/dialogs/GridSheetForm.h"
#include "post_processor/analysis/dialogs/ProfileSheetModel.h"

class ChartWindowServices;
class DimDataManager;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace PLATFORM { class ChartSeries; }

/*! The common part of the sheets of profiles and fields: the header edits,
    the table of values over both coordinates, the group "Selection" with
    the working range of both coordinates (`XStartSpin`, `XStartEdit`,
    `XEndSpin`, `XEndEdit`, `XSetButton`, `XResetButton`, `MaxXStartLabel`,
    `MaxXEndLabel`, `XSetLabel`, and the same with Y) and the popup
    `Spread3DPopup` with copy, "&Set Selection", "Selection Mean" and
    "&Edit". */
class ProfileSheetForm : public GridSheetForm {
    Q_OBJECT
public:
    typedef ProfileSheetModel::Axis Axis;

    /*! The controls of the selection of one coordinate. */
    struct AxisPanel {
        QSpinBox *      startSpin = nullptr;
        QLineEdit *     startEdit = nullptr;
        QSpinBox *      endSpin = nullptr;
        QLineEdit *     endEdit = nullptr;
        QPushButton *   setButton = nullptr;
        QPushButton *   resetButton = nullptr;
        QLabel *        maxStartLabel = nullptr;
        QLabel *        maxEndLabel = nullptr;
        QLabel *        setLabel = nullptr;
    };

    void ShowSelection();
    void SpinChange(Axis axis, bool start);
    void EditExit(Axis axis, bool start);
    void SetButtonClick(Axis axis);
    void ResetButtonClick(Axis axis);
    void SetSelItemClick();
    void CopyTableItemClick();
    void CopySelItemClick();
    void SelectionMeanItemClick();
    void EditItemClick();
    void edt_ZTitleChange(int parameter);

    ProfileSheetModel * Model() const { return m_model.get(); }
    AxisPanel & Panel(Axis axis) { return m_panels[axis]; }

    std::map<int, QLineEdit *> HeaderEdits;    ///< by header parameter
    std::map<int, QLabel *> HeaderLabels;      ///< by header parameter
    QLabel *        XUnitLabel = nullptr;
    QLabel *        YUnitLabel = nullptr;
    QLabel *        Label10 = nullptr;
    QAction *       CopyTableItem = nullptr;
    QAction *       CopySelItem = nullptr;
    QAction *       SetSelItem = nullptr;
    QAction *       SelectionMeanItem = nullptr;

protected:
    /*! The names of the captions "X" and "Y" of the coordinates and of
        their unit captions. */
    struct CoordinateLabelNames {
        const char * x, * xUnit, * y, * yUnit;
    };

    ProfileSheetForm(QWidget * owner, const SheetSeams & seams, DimDataManager & data, const char * name,
                     const char * caption, bool geometryEdits, const CoordinateLabelNames & labels);
    /*! The layout of the coordinate captions (rows 0 and 1 taken). */
    QGridLayout * CaptionLayout() const { return m_captions; }

    /*! After the derived form's popup items: "Selection Mean", a separator
        and "&Edit". */
    void AddTailItems();
    /*! Fills header edits, grid, panel and unit captions. */
    void FillSheet();
    /*! The value cells (not the coordinates) again. */
    void RefillValues();
    /*! Whether user edits of values count (a series to write them to). */
    virtual bool ValuesEditable() const = 0;
    /*! A non-number in a value edit of \a axis: shown as an error (true)
        or the old value put back (false). */
    virtual bool ReportsBadNumber(Axis) const { return false; }
    bool Modified() const override;
    void CellEdited(int col, int row) override;
    PLATFORM::TColor CellColour(int col, int row, bool inGridSelection) const override;
    void MarkUnset(Axis axis);
    void MarkSet(Axis axis);
    void StartShowing();
    /*! A new cut \a id (nothing for -1) into a cut list: added when the
        list is shown, else the list is shown with it for \a window. */
    template <class List>
    static void ToCutList(List & list, int id, ChartWindowServices * window) {
        if (id < 0)
            return;
        if (list.isVisible())
            list.AddData(id);
        else
            list.ShowWithData(id, window);
    }
    /*! The texts of the header edits by the parameters the sheet writes. */
    std::map<int, std::string> HeaderTexts() const;

    DimDataManager &                    m_data;
    std::unique_ptr<ProfileSheetModel>  m_model;
    PLATFORM::ChartSeries *             m_series = nullptr;
    QGridLayout *                       m_layout = nullptr;
    QGridLayout *                       m_headerLayout = nullptr;
    QGridLayout *                       m_captions = nullptr;

private:
    void BuildPanel(QGridLayout * layout, int row, const char * prefix, Axis axis);
    void ShowValue(QLineEdit * edit, Axis axis, unsigned int index);

    AxisPanel m_panels[2];
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_PROFILESHEETFORM_H
