// Enter in the entries of the chart window's styling and analysis dialogs,
// as the user reaches them in Kurvex: a result file opened from the command
// line and the command of the chart window's menu that opens the dialog.

#include <functional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/styling/TArrowLinesProperties.h"
#include "post_processor/styling/TSeries3D_StyleDlg.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ResultFileFixture.h"

namespace dialog_entries_from_kurvex {

/*! Counts the times a control is left (its focus goes). */
class LeaveCounter : public QObject {
public:
    explicit LeaveCounter(QWidget * w) : QObject(w) { w->installEventFilter(this); }
    int left = 0;

protected:
    bool eventFilter(QObject *, QEvent * event) override {
        if (event->type() == QEvent::FocusOut)
            ++left;
        return false;
    }
};

class DialogEntriesFromKurvex : public KurvexFormFixture {
protected:
    DialogEntriesFromKurvex() : KurvexFormFixture("kurvex_entries") {}

    /*! The value entries of \a form as the user sees them: one-line edits
        that take typing (not the edit of a spin box, a combo box or a
        table cell) and spin boxes. */
    static std::vector<QWidget *> entriesOf(QWidget & form) {
        std::vector<QWidget *> entries;
        for (QWidget * w : form.findChildren<QWidget *>()) {
            auto * edit = qobject_cast<QLineEdit *>(w);
            if (edit == nullptr && qobject_cast<QAbstractSpinBox *>(w) == nullptr)
                continue;
            if (edit != nullptr && edit->isReadOnly())
                continue;
            bool inner = false;
            for (QWidget * p = w->parentWidget(); p != nullptr && p != &form; p = p->parentWidget())
                inner |= qobject_cast<QAbstractSpinBox *>(p) != nullptr || qobject_cast<QComboBox *>(p) != nullptr
                         || qobject_cast<QAbstractItemView *>(p) != nullptr;
            if (!inner)
                entries.push_back(w);
        }
        return entries;
    }

    /*! The pages of the tab widgets of \a form that hold \a w made the
        current ones, so that the user sees it. */
    static void bringToFront(QWidget & form, QWidget * w) {
        for (QWidget * p = w; p != nullptr && p != &form; p = p->parentWidget())
            if (auto * tabs = qobject_cast<QTabWidget *>(p->parentWidget() != nullptr ? p->parentWidget()->parentWidget() : nullptr)) {
                const int index = tabs->indexOf(p);
                if (index >= 0)
                    tabs->setCurrentIndex(index);
            }
        QApplication::processEvents();
    }

    /*! Enter in every enabled entry of \a f, one after the other, with the
        user's caret in it: the entry is left (its value taken) and the
        dialog stays open. Returns the number of entries checked. */
    int enterInEveryEntry(PLATFORM::ModalForm & f) {
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        int checked = 0;
        // a default button that does not close the dialog ("Create" of the
        // colour palette) must not be pressed either
        std::string pressed;
        QObject watching;     // the connections end with this function
        for (QPushButton * button : f.findChildren<QPushButton *>())
            QObject::connect(button, &QPushButton::clicked, &watching, [&pressed, button]() {
                pressed = button->objectName().isEmpty() ? button->text().toStdString() : button->objectName().toStdString();
            });
        for (QWidget * w : entriesOf(f)) {
            bringToFront(f, w);
            if (!w->isEnabled() || !w->isVisible())
                continue;
            const std::string name = w->objectName().isEmpty() ? w->metaObject()->className()
                                                               : w->objectName().toStdString();
            SCOPED_TRACE(name);
            QPointer<QWidget> entry(w);
            auto * counter = new LeaveCounter(w);
            w->setFocus();
            QApplication::processEvents();
            QTest::keyClick(w, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(PLATFORM::mrNone, f.modalResult()) << "Enter closed the dialog";
            EXPECT_TRUE(f.isVisible()) << "Enter closed the dialog";
            EXPECT_EQ("", pressed) << "Enter pressed a button";
            pressed.clear();
            if (f.modalResult() != PLATFORM::mrNone || !f.isVisible())
                return checked + 1;
            if (entry.isNull())
                continue;
            EXPECT_GE(counter->left, 1) << "the entry was not left: its value is not taken";
            delete counter;
            ++checked;
        }
        return checked;
    }
};

} // namespace dialog_entries_from_kurvex

using namespace dialog_entries_from_kurvex;

// Every dialog of the chart window that works with its values while it is
// open (styling on the chart, live fits and evaluations, the data sheets'
// selection panels) takes Enter in any of its edits and spin boxes as the
// end of that entry and stays open: only a click on a button closes it.
TEST_F(DialogEntriesFromKurvex, EnterInEveryEntryOfADialogThatTakesItsValuesKeepsItOpen) {
    const std::string moisture = test_support::ResultFileFixture::writeMoistureSeries(folder.str());
    enum Kind { Series, Moisture, Profile, Field };
    struct Row {
        const char * dialog;
        Kind kind;
        const char * command;
        // scripts of dialogs on the way to the one checked, then the check (null: the command opens it)
        std::function<void(PLATFORM::ScriptedModalRunner &, const PLATFORM::ScriptedModalRunner::Script &)> via;
        // what the user does on the chart first (null: nothing)
        std::function<void(TChart2DForm &)> prepare = nullptr;
    };
    // the series list dialog of Data > Series Dialog..., and its button that opens the checked dialog
    const auto fromSeriesList = [](QPushButton * TSeriesListDialog::*button, bool fit) {
        return [button, fit](PLATFORM::ScriptedModalRunner & runner, const PLATFORM::ScriptedModalRunner::Script & check) {
            if (fit)
                runner.script([](PLATFORM::ModalForm & f) { dynamic_cast<TLinRegForm &>(f).OkButton->click(); });
            runner.script([&runner, button, fit, check](PLATFORM::ModalForm & f) {
                auto & list = dynamic_cast<TSeriesListDialog &>(f);
                list.SelectGrid->selectRow(fit ? list.SelectGrid->rowCount() - 1 : 1);
                runner.script(check);
                (list.*button)->click();
                list.CancelButton->click();
            });
        };
    };
    // the 3D series style dialog's palette "Create", which opens the colour palette dialog
    const auto fromSeriesStyle = [](PLATFORM::ScriptedModalRunner & runner, const PLATFORM::ScriptedModalRunner::Script & check) {
        runner.script([&runner, check](PLATFORM::ModalForm & f) {
            auto & style = dynamic_cast<TSeries3D_StyleDlg &>(f);
            runner.script(check);
            style.CreatePalBtn->click();
            f.closeWith(PLATFORM::mrCancel);
        });
    };
    // an arrow drawn with the mouse (the arrow tool, a drag over the chart)
    const auto drawArrow = [](TChart2DForm & window) {
        window.Command("tbtn_IncludeArrows")->trigger();
        settle();
        PLATFORM::ChartView & shown = view(window);
        const QPoint from(shown.width() / 4, shown.height() / 4), to(shown.width() / 2, shown.height() / 2);
        QTest::mousePress(&shown, Qt::LeftButton, {}, from);
        QTest::mouseMove(&shown, to);
        QTest::mouseRelease(&shown, Qt::LeftButton, {}, to);
        settle();
    };
    // the arrow list dialog with the drawn arrow picked in its list (its entries are enabled then)
    const auto arrowPicked = [](PLATFORM::ScriptedModalRunner & runner, const PLATFORM::ScriptedModalRunner::Script & check) {
        runner.script([check](PLATFORM::ModalForm & f) {
            auto & dialog = dynamic_cast<TArrowLinesProperties &>(f);
            dialog.ListBoxArrows->setCurrentRow(0);
            dialog.ListBoxArrowsClick();
            check(f);
        });
    };
    const Row rows[] = {
        // styling
        {"chart style", Series, "ChartMItem", nullptr},
        {"bottom axis", Series, "BottomMAItem", nullptr},
        {"left axis", Series, "Left1MAItem", nullptr},
        {"title", Series, "TitleMItem", nullptr},
        {"legend", Series, "act_LegendDialog", nullptr},
        {"chart frame", Series, "ChartFrameMItem", nullptr},
        {"included lines", Series, "InsertLinesItem", nullptr},
        {"chart overview", Series, "OverviewMCItem", nullptr},
        {"line series", Series, "act_SeriesStyle", fromSeriesList(&TSeriesListDialog::LineButton, false)},
        {"point style", Series, "act_SeriesStyle", fromSeriesList(&TSeriesListDialog::PointButton, false)},
        {"3D series style", Field, "act_Series3DStyle", nullptr},
        {"colour palette", Field, "act_Series3DStyle", fromSeriesStyle},
        {"arrow properties", Series, "act_ArrowListDialog", arrowPicked, drawArrow},
        // analysis
        {"linear fit", Moisture, "LinearAnalyze", nullptr},
        {"exponential fit", Moisture, "Expo42Analyze", nullptr},
        {"sorption fit", Moisture, "SorptionE2Analyze", nullptr},
        {"cosine wave", Moisture, "mni_CosineWave", nullptr},
        {"smoothing", Moisture, "act_smoothing", nullptr},
        {"calculator", Moisture, "CalculationsAnalyzeItem", nullptr},
        {"line length", Moisture, "act_LengthCalculation", nullptr},
        {"time area", Moisture, "mni_2SeriesTimeArea", nullptr},
        {"VTT mould model", Series, "act_mouldViitanen", nullptr},
        {"VTT wood degradation", Series, "act_woodDegradationViitanen", nullptr},
        {"WTA 6.8 wood damage", Series, "act_woodDamageWTA68", nullptr},
        {"isopleth mould model", Series, "act_isoplethMould", nullptr},
        {"front depth", Profile, "mni_Frontdepth", nullptr},
        // sheets
        {"time-series sheet", Series, "SpreadsheetDataItem", nullptr},
        {"approximation sheet", Moisture, "act_SeriesStyle", fromSeriesList(&TSeriesListDialog::SpreadButton, true)},
        {"profile sheet", Profile, "SpreadsheetDataItem", nullptr},
        {"field sheet", Field, "SpreadsheetDataItem", nullptr},
    };
    for (const Row & row : rows) {
        SCOPED_TRACE(row.dialog);
        if (row.kind == Profile || row.kind == Field)
            chooseColourMap();
        const std::string file = row.kind == Series     ? files.temperatureSeries
                                 : row.kind == Moisture ? moisture
                                 : row.kind == Profile  ? files.temperatureProfile
                                                        : files.temperatureField;
        TChart2DForm & window = openOnCommandLine(file);
        window.resize(900, 640);
        if (row.prepare)
            row.prepare(window);
        int checked = -1;
        const PLATFORM::ScriptedModalRunner::Script check = [this, &checked](PLATFORM::ModalForm & f) {
            checked = enterInEveryEntry(f);
            f.closeWith(PLATFORM::mrCancel);
        };
        if (row.via)
            row.via(runner, check);
        else
            runner.script(check);
        if (row.via && std::string(row.command) == "act_SeriesStyle"
            && std::string(row.dialog) == "approximation sheet")
            window.Command("LinearAnalyze")->trigger();
        window.Command(row.command)->trigger();
        EXPECT_GT(checked, 0) << "the dialog was not opened, or it has no entry";
        EXPECT_EQ(0u, runner.pendingScripts());
        // the end offers to save what a fit or a calculation made: not saved
        runner.closeWith(PLATFORM::mrCancel);
        closeProgram();
        runner.dropPendingScripts();
    }
}
