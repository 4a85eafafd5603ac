// Pictures of the text editor of chart text objects over a window with a
// line chart of the shared result files (temperature and humidity of the
// brick wall) that carries a text object: the chart before, the editor on
// the text object while a word is made bold and red, text is pasted and a
// unit gets a superscript, its options and paste forms, the chart after, and a new
// text typed into the editor. Written as PNG files into the folder given
// on the command line; exits non-zero when a file cannot be read or a
// picture cannot be written.

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QCheckBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/RichTextView.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/PasteContentKinds.h"
#include "post_processor/styling/RichTextFieldEditor.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/TInsertSymbolForm.h"
#include "post_processor/styling/TPasteContentForm.h"
#include "post_processor/styling/TRichViewEditForm.h"
#include "post_processor/styling/TRichViewEditOptionsForm.h"
#include "post_processor/styling/TextStyleCollection.h"
#include "post_processor/styling/TextStyleFormats.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

void save(const QImage & image, const QString & file) {
    if (!image.save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

void select(TRichViewEditForm & form, int from, int to) {
    QTextCursor c = form.rchvedt_1->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    form.rchvedt_1->setTextCursor(c);
}

} // namespace

int textEditorPictures(const QString & folder) {
    try {
        test_support::ClimateResults results;
        Dim2DOutp & temperature = results.temperature;
        Dim2DOutp & humidity = results.humidity;

        ChartModel chart;
        test_support::addClimateLines(chart, temperature, humidity, "Brick wall");
        chart.adjustMaxMin();

        ChartView view;
        view.setModel(&chart);
        view.resize(760, 520);
        view.show();
        QTest::qWait(150);

        // the chart record with one framed text object near the top left of the plot
        ChartInfos record(&chart, "Brick wall", 1);
        TextStyleCollection styles;
        {
            TRVTField field(&chart);
            RichDocument document;
            QTextCursor cursor(&document.document());
            cursor.insertText("Surface temperature\nq = 12.5 W/m2", TextStyleFormats::ToFormat(styles.at(0)));
            field.StoreFrom(document);
            field.SetPosition(90, 60);
            field.SetSize(170, 0);
            field.frameVisible = true;
            field.frameColor = clNavy;
            field.SetBackgroundColor(0xE1FFFF);
            field.Render();
            field.SetSize(170, field.Picture().Height());
            record.AddTextField(field);
        }
        chart.addOverlay([&](ChartCanvas & canvas) {
            for (std::size_t i = 0; i < record.GetTextFieldCount(); ++i)
                record.GetTextField(i).Paint(canvas.surface());
        });
        chart.changed();
        view.replot();
        QApplication::processEvents();
        save(view.grab().toImage(), folder + "/text_editor_chart_before.png");

        ScriptedColourChooser colours;
        ColourChooser::install(&colours);
        RecordingClipboard clipboard;
        clipboard.setText("(mean) ");
        test_support::PictureRunner runner(folder, &view);
        runner.at = QPoint(60, 120);

        // the editor on the text object: "Surface" bold and red, "m2" with a raised 2,
        // the options shown and confirmed, " (mean)" pasted as text
        colours.confirmWith(clRed);
        runner.steps.push_back({ "text_editor", [&](ModalForm & f) {
            auto & editor = dynamic_cast<TRichViewEditForm &>(f);
            editor.SetClipboard(&clipboard);
            select(editor, 0, 7);
            editor.actBold->trigger();
            editor.actTextColor->trigger();
            QTextCursor line = editor.rchvedt_1->textCursor();
            line.movePosition(QTextCursor::End);
            line.movePosition(QTextCursor::StartOfLine);
            line.movePosition(QTextCursor::NextWord);
            editor.rchvedt_1->setTextCursor(line);
            editor.actPasteContents->trigger();   // " (mean)" after "q"
            const int end = editor.Document().document().characterCount() - 1;
            select(editor, end - 1, end);
            editor.actSuperscript->trigger();
            editor.ToolButtonOptions->click();
            select(editor, 0, 7);
            return int(mrOk);
        } });
        runner.steps.push_back({ "text_editor_paste_contents", [&](ModalForm & f) {
            auto & paste = dynamic_cast<TPasteContentForm &>(f);
            paste.FormatListBox->setCurrentRow(0);
            // what its OK button answers for the selected line
            paste.pasteKind = PasteContentKinds::KindOfLine(paste.FormatListBox->currentItem()->text().toStdString());
            return int(mrOk);
        } });
        runner.steps.push_back({ "text_editor_options", [&](ModalForm &) { return int(mrOk); } });
        RichTextFieldEditor editor(&view, runner, styles);
        if (!record.EditTextField(0, editor))
            throw std::runtime_error("the text object was not changed");

        view.replot();
        QApplication::processEvents();
        save(view.grab().toImage(), folder + "/text_editor_chart_after.png");

        // a new text typed into the editor, centred on the chart as the chart window places it
        runner.at = QPoint(200, 160);
        runner.steps.push_back({ "text_editor_new_text", [&](ModalForm & f) {
            auto & form = dynamic_cast<TRichViewEditForm &>(f);
            form.resize(420, form.height());
            QApplication::processEvents();
            form.rchvedt_1->setFocus();
            QTest::keyClicks(form.rchvedt_1, "Night frost below 0 C");
            form.actAlignCenter->trigger();
            select(form, 0, 11);
            form.actItalic->trigger();
            form.rvfscbb_1->setEditText("14");
            emit form.rvfscbb_1->lineEdit()->editingFinished();
            form.rchvedt_1->moveCursor(QTextCursor::End);
            return int(mrOk);
        } });
        TRVTField fresh(&chart);
        fresh.SetBackgroundColor(clWhite);
        fresh.frameVisible = true;
        if (!editor.EditField(fresh, true))
            throw std::runtime_error("the new text was not kept");
        fresh.SetPosition(chart.width / 2 - fresh.Width() / 2, chart.height / 2 - fresh.Height() / 2);
        record.AddTextField(fresh);
        view.replot();
        QApplication::processEvents();
        save(view.grab().toImage(), folder + "/text_editor_chart_new_text.png");
        // the tool bars with the table buttons shown by the options: every
        // table button and the insert-table button there and disabled, the
        // picture and symbol buttons enabled
        runner.steps.push_back({ "text_editor_table_buttons", [&](ModalForm & f) {
            auto & form = dynamic_cast<TRichViewEditForm &>(f);
            form.resize(1720, form.height());
            form.ToolButtonOptions->click();
            QApplication::processEvents();
            auto button = [&](QAction * a) {
                return qobject_cast<QToolButton *>(form.ToolBar2->widgetForAction(a));
            };
            if (form.TableButtons.size() != 13)
                throw std::runtime_error("the editor has " + std::to_string(form.TableButtons.size()) +
                                         " table buttons");
            for (QAction * a : form.TableButtons)
                if (button(a) == nullptr || !button(a)->isVisible() || button(a)->isEnabled())
                    throw std::runtime_error("the table button '" + a->text().toStdString() +
                                             "' is not shown disabled");
            if (!button(form.actInsertPicture)->isEnabled() || !button(form.actInsertSymbol)->isEnabled() ||
                button(form.actInsertTable)->isEnabled() || !button(form.actInsertTable)->isVisible())
                throw std::runtime_error("the insert buttons are not as they should be");
            form.actInsertSymbol->trigger();
            return int(mrCancel);
        } });
        runner.steps.push_back({ "", [&](ModalForm & f) {
            dynamic_cast<TRichViewEditOptionsForm &>(f).ShowTableButtonsCheck->setChecked(true);
            return int(mrOk);
        } });
        // the symbol table with the degree sign chosen
        runner.steps.push_back({ "text_editor_insert_symbol", [&](ModalForm & f) {
            auto & symbols = dynamic_cast<TInsertSymbolForm &>(f);
            const QList<QTableWidgetItem *> degree = symbols.SymbolGrid->findItems(QStringLiteral("\u00B0"),
                                                                                   Qt::MatchExactly);
            if (degree.isEmpty())
                throw std::runtime_error("the symbol table lacks the degree sign");
            symbols.SymbolGrid->setCurrentItem(degree.front());
            symbols.SymbolGrid->scrollToItem(degree.front());
            return int(mrCancel);
        } });
        editor.EditField(record.GetTextField(0), false);

        ColourChooser::install(nullptr);
        if (!runner.ok)
            return 1;
    } catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
