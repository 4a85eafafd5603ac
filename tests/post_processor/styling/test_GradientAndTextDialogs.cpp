// The gradient dialog offscreen: directions chosen by clicking the
// previews, colours through a scripted colour dialog, the middle colour
// switched off, and Cancel restoring the gradient.

#include <deque>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/styling/TGradientForm.h"

#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

// A left-to-right gradient with three colours, hidden.
ChartGradientBase leftToRight() {
    // Direction 2 and visible=false both differ from what the dialog sets on opening (0 and true),
    // so a test can tell a restored or kept value from an untouched one.
    ChartGradientBase g;
    g.direction = 2;
    g.startColor = clRed;
    g.midColor = clLime;
    g.endColor = clBlue;
    g.visible = false;
    return g;
}

// The press lands in the middle of the widget, in its own coordinates, so it does not depend on
// where the widget sits in the form.
void click(QWidget * w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void doubleClick(QWidget * w) {
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

} // namespace

// --- gradient dialog ----------------------------------------------------------------------------

TEST(GradientForm, OpensOnTopToBottomAndCancelRestoresEverything) {
    ScriptedModalRunner runner;
    TGradientForm form(nullptr, runner);
    // One answer per expected colour dialog: the lambda pops an entry on each call, so every
    // further double-click added to the script needs its own entry here.
    std::deque<TColor> answers{clYellow};
    form.chooseColor = [&answers](TColor & c) { c = answers.front(); answers.pop_front(); return true; };
    ChartGradientBase g = leftToRight();

    // The script has to be queued before Execute, which runs it while the dialog is open. It
    // captures by reference, so it sees the live g and form.
    runner.script([&](ModalForm &) {
        // while open: visible, top to bottom, only the first preview framed
        EXPECT_TRUE(g.visible);
        EXPECT_EQ(g.direction, 0);
        EXPECT_EQ(form.TopBottomChart->frameShape(), QFrame::Box);
        // Index 0 is left out because the framed top-to-bottom preview is checked separately
        // above.
        for (std::size_t i = 1; i < 7; ++i)
            EXPECT_EQ(form.charts()[i]->frameShape(), QFrame::NoFrame) << i;
        EXPECT_TRUE(form.MidColorCheck->isChecked());
        EXPECT_TRUE(form.MidColorPanel->isEnabled());
        click(form.FromCenterChart);
        doubleClick(form.StartColorPanel);
        form.MidColorCheck->click();
        // Edits reach g while the dialog is still open, so Cancel has real changes to undo:
        // direction 2 became 0 on opening and 4 after the click.
        EXPECT_EQ(g.direction, 4);
        EXPECT_EQ(g.startColor, clYellow);
        EXPECT_EQ(g.midColor, clNone);
        click(form.btn_cancel);
    });
    EXPECT_FALSE(form.Execute(g));
    EXPECT_EQ(g.direction, 2);
    EXPECT_EQ(g.startColor, clRed);
    EXPECT_EQ(g.midColor, clLime);
    EXPECT_EQ(g.endColor, clBlue);
    EXPECT_FALSE(g.visible);
}

TEST(GradientForm, OkKeepsDirectionAndColoursAndRecoloursThePreviews) {
    ScriptedModalRunner runner;
    TGradientForm form(nullptr, runner);
    form.chooseColor = [](TColor & c) { c = clAqua; return true; };
    ChartGradientBase g = leftToRight();

    runner.script([&](ModalForm &) {
        click(form.RightLeftChart);
        EXPECT_EQ(form.RightLeftChart->frameShape(), QFrame::Box);
        EXPECT_EQ(form.TopBottomChart->frameShape(), QFrame::NoFrame);
        // A second choice must take the frame away from the first, and the last one clicked
        // decides the result: direction 6 after Execute.
        click(form.BottomLeftChart);
        EXPECT_EQ(form.RightLeftChart->frameShape(), QFrame::NoFrame);
        doubleClick(form.EndColorPanel);
        // A new end colour has to reach every preview, not just the selected one.
        for (GradientPreview * c : form.charts())
            EXPECT_EQ(c->gradient.endColor, clAqua);
        EXPECT_EQ(form.EndColorPanel->color, clAqua);
        click(form.BitBtn1);
    });
    EXPECT_TRUE(form.Execute(g));
    EXPECT_EQ(g.direction, 6);
    EXPECT_EQ(g.endColor, clAqua);
    EXPECT_EQ(g.startColor, clRed);
    // g came in hidden; accepting the dialog leaves it visible, whereas Cancel puts false back.
    EXPECT_TRUE(g.visible);
}

TEST(GradientForm, MidColourStaysNoneUntilChosenAndACancelledColourDialogChangesNothing) {
    ScriptedModalRunner runner;
    TGradientForm form(nullptr, runner);
    bool answer = false;
    // The colour is written even when the answer is false, so the form must go by the return value
    // and ignore c after a cancel.
    form.chooseColor = [&answer](TColor & c) { c = clPurple; return answer; };
    ChartGradientBase g = leftToRight();
    g.midColor = clNone;

    runner.script([&](ModalForm &) {
        EXPECT_FALSE(form.MidColorCheck->isChecked());
        EXPECT_FALSE(form.MidColorPanel->isEnabled());
        form.MidColorPanelDblClick();           // disabled: no dialog
        EXPECT_EQ(g.midColor, clNone);
        // Ticking the box only enables the panel; the colour stays clNone until one is picked.
        form.MidColorCheck->click();
        EXPECT_TRUE(form.MidColorPanel->isEnabled());
        EXPECT_EQ(g.midColor, clNone);
        doubleClick(form.MidColorPanel);        // colour dialog cancelled
        EXPECT_EQ(g.midColor, clNone);
        // The lambda holds answer by reference, so the next double-click is accepted.
        answer = true;
        doubleClick(form.MidColorPanel);
        EXPECT_EQ(g.midColor, clPurple);
        EXPECT_EQ(form.TopLeftChart->gradient.midColor, clPurple);
        click(form.BitBtn1);
    });
    EXPECT_TRUE(form.Execute(g));
    EXPECT_EQ(g.midColor, clPurple);
    // No preview was clicked, so the 0 set on opening replaces the original 2.
    EXPECT_EQ(g.direction, 0);
}

