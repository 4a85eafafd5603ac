#ifndef GRID_TXRSTRINGGRID_H
#define GRID_TXRSTRINGGRID_H

#include <cstdint>
#include <functional>
#include <vector>

#include <QColor>

#include "grid/XRGridModel.h"
#include "platform/gui/StringGrid.h"

class TXRStringGrid;

/*! The scroll events: the grid, the scroll bar's handle, the position and
    the scroll code. */
typedef std::function<void(TXRStringGrid & sender, std::intptr_t scrollBarHandle, int pos, int scrollCode)>
    XRScrollEvent;

/*! The string grid with per-cell colours, flags, fonts and alignment,
    selections of several ranges (Ctrl adds one), colouring of changed and
    inserted cells, optional hiding of the lines between cells and events for
    its scroll messages. Its state and logic live in an XRGridModel; this
    class connects it to the widget. */
class TXRStringGrid : public PLATFORM::StringGrid, private GridTexts {
    Q_OBJECT
    // The properties a form sets, as Qt Designer and the meta-object see them.
    // Their setters bear the names uic calls ("set" and the property's name)
    // for a form made in Designer.
    Q_PROPERTY(bool Lines READ GetLines WRITE setLines)
    Q_PROPERTY(QColor SelectionColor READ selectionQColor WRITE setSelectionColor)
    Q_PROPERTY(QColor ChangedColor READ changedQColor WRITE setChangedColor)
    Q_PROPERTY(QColor InsertedColor READ insertedQColor WRITE setInsertedColor)
    Q_PROPERTY(ExtOptionSet ExtOptions READ extOptionSet WRITE setExtOptions)
    Q_PROPERTY(TestOption TestOptions READ testOption WRITE setTestOptions)
public:
    /*! The extended options as a set of flags (bit n for XRGridOption n). */
    enum class ExtOption {
        xrgoMultiSelect = 1 << xrgoMultiSelect,
        xrgoBorderSelect = 1 << xrgoBorderSelect,
        xrgoChangedColoring = 1 << xrgoChangedColoring,
        xrgoInsertedColoring = 1 << xrgoInsertedColoring
    };
    Q_DECLARE_FLAGS(ExtOptionSet, ExtOption)
    Q_FLAG(ExtOptionSet)
    /*! One XRGridProperties value, as the TestOptions property names it. */
    enum class TestOption {
        selected = int(XRGridProperties::selected),
        changed = int(XRGridProperties::changed),
        inserted = int(XRGridProperties::inserted),
        control = int(XRGridProperties::control),
        end = int(XRGridProperties::end)
    };
    Q_ENUM(TestOption)

    explicit TXRStringGrid(QWidget * owner = nullptr);
    ~TXRStringGrid() override;

    XRGridModel & model() { return m_model; }
    const XRGridModel & model() const { return m_model; }

    XRScrollEvent OnScrollHori;
    XRScrollEvent OnScrollVert;

    void BeginUpdate() { m_model.BeginUpdate(); }
    void EndUpdate() { m_model.EndUpdate(); }
    /*! Ends the update lock whatever its depth and draws the grid. */
    void Repaint() override;

    void Clear() { m_model.Clear(); }
    void ClearStrings() { m_model.ClearStrings(); }
    void ClearColors() { m_model.ClearColors(); }
    void ClearFlags() { m_model.ClearFlags(); }
    bool IsEmpty() const { return m_model.IsEmpty(); }

    void SetProperty(unsigned int col, unsigned int row, const XRCell & value) { m_model.SetProperty(col, row, value); }
    XRCell & GetProperty(unsigned int col, unsigned int row) { return m_model.GetProperty(col, row); }
    void SetCellColor(unsigned int col, unsigned int row, PLATFORM::TColor c) { m_model.SetCellColor(col, row, c); }
    PLATFORM::TColor GetCellColor(unsigned int col, unsigned int row) const { return m_model.GetCellColor(col, row); }

    PLATFORM::TColor SelectionColor() const { return m_model.SelectionColor; }
    PLATFORM::TColor ChangedColor() const { return m_model.ChangedColor; }
    PLATFORM::TColor InsertedColor() const { return m_model.InsertedColor; }
    void SetSelectionColor(PLATFORM::TColor c) { m_model.SetSelectionColor(c); }
    void SetChangedColor(PLATFORM::TColor c) { m_model.SetChangedColor(c); }
    void SetInsertedColor(PLATFORM::TColor c) { m_model.SetInsertedColor(c); }
    bool GetLines() const { return m_model.ShowLines; }
    void SetLines(bool on);

    void SetRowCount(int count) override;
    void SetColCount(int count) override;
    void SetOptions(GridOptions options) override;
    std::uint8_t ExtOptions() const { return m_model.ExtOptions; }
    void SetExtOptions(std::uint8_t options);
    XRGridProperties TestOptions() const { return m_model.TestOptions; }
    void SetTestOptions(XRGridProperties p) { m_model.TestOptions = p; }

    // the properties' setters, as a form compiled by uic calls them
    void setLines(bool on) { SetLines(on); }
    void setSelectionColor(const QColor & c);
    void setChangedColor(const QColor & c);
    void setInsertedColor(const QColor & c);
    void setExtOptions(ExtOptionSet set) { SetExtOptions(static_cast<std::uint8_t>(set.toInt())); }
    void setTestOptions(TestOption o) { SetTestOptions(static_cast<XRGridProperties>(o)); }

    void SetSelections() { m_model.SetSelections(); }
    bool getSelections(std::vector<GridCoord> & out) const { return m_model.getSelections(out); }

    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override;
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void DblClick() override;
    void KeyDown(int & key, int shift) override;
    void KeyUp(int & key, int shift) override;
    void WndProc(PLATFORM::PostedMessage & message) override;
    void DoScrollVert(std::intptr_t scrollBarHandle, int pos, int scrollCode);
    void DoScrollHori(std::intptr_t scrollBarHandle, int pos, int scrollCode);

private:
    QColor selectionQColor() const;
    QColor changedQColor() const;
    QColor insertedQColor() const;
    ExtOptionSet extOptionSet() const { return ExtOptionSet(static_cast<int>(ExtOptions())); }
    TestOption testOption() const { return static_cast<TestOption>(TestOptions()); }

    std::string cellText(int col, int row) const override { return Cells(col, row); }
    void setCellText(int col, int row, const std::string & text) override { SetCells(col, row, text); }

    XRGridModel m_model;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TXRStringGrid::ExtOptionSet)

#endif // GRID_TXRSTRINGGRID_H
