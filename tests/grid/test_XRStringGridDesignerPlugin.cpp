// The grid's Qt Designer plug-in, loaded as Designer loads it: its widget-box
// entry, its palette picture, its version, and a grid created through it.

#include <memory>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QJsonObject>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include "grid/TXRStringGrid.h"
#include "ui_XRStringGridForm.h"

TEST(XRGridsDesignerPlugin, LoadsAndCreatesAGridWithThePackagesEntry) {
    QPluginLoader loader(QStringLiteral(MORVENA_XRGRIDS_DESIGNER_PLUGIN));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();

    const QJsonObject meta = loader.metaData().value("MetaData").toObject();
    EXPECT_EQ("1.0.1.0", meta.value("Version").toString().toStdString());

    auto * plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ("TXRStringGrid", plugin->name().toStdString());
    EXPECT_EQ(QString::fromUtf8("Zus\xC3\xA4tzlich"), plugin->group());
    EXPECT_EQ("XRStringGrid", plugin->toolTip().toStdString());
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_EQ("grid/TXRStringGrid.h", plugin->includeFile().toStdString());

    // the palette picture: 84 x 64 pixels, a grid with grey fixed cells,
    // white cells, a blue selection and grid lines
    const QIcon icon = plugin->icon();
    ASSERT_EQ(1, icon.availableSizes().size());
    EXPECT_EQ(QSize(84, 64), icon.availableSizes().front());
    const QImage picture = icon.pixmap(QSize(84, 64)).toImage();
    EXPECT_EQ(QColor(192, 192, 192), picture.pixelColor(10, 8));     // fixed cell
    EXPECT_EQ(QColor(Qt::white), picture.pixelColor(31, 56));        // plain cell
    EXPECT_EQ(QColor(0, 0, 255), picture.pixelColor(31, 24));        // selected cell
    EXPECT_EQ(QColor(128, 128, 128), picture.pixelColor(41, 40));    // line between columns

    QWidget parent;
    QWidget * widget = plugin->createWidget(&parent);
    ASSERT_NE(nullptr, widget);
    EXPECT_EQ(&parent, widget->parentWidget());
    EXPECT_STREQ("TXRStringGrid", widget->metaObject()->className());
    auto * grid = dynamic_cast<TXRStringGrid *>(widget);
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(5, grid->RowCount());
    EXPECT_EQ(5, grid->ColCount());
    EXPECT_TRUE(grid->IsEmpty());
}

// Every property a form sets, as Designer sets it: through the meta-object of
// a grid the plug-in created; the grid holds the value, and the property reads
// it back.
TEST(XRGridsDesignerPlugin, TheGridsPropertiesAreSetThroughTheMetaObject) {
    QPluginLoader loader(QStringLiteral(MORVENA_XRGRIDS_DESIGNER_PLUGIN));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    auto * plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
    ASSERT_NE(nullptr, plugin);
    QWidget parent;
    auto * grid = dynamic_cast<TXRStringGrid *>(plugin->createWidget(&parent));
    ASSERT_NE(nullptr, grid);
    const QMetaObject * meta = grid->metaObject();
    for (const char * name : { "Lines", "ChangedColor", "InsertedColor", "SelectionColor", "ExtOptions", "TestOptions" }) {
        const int index = meta->indexOfProperty(name);
        ASSERT_GE(index, meta->propertyOffset()) << name << " is a property of the grid itself";
        EXPECT_TRUE(meta->property(index).isWritable()) << name;
        EXPECT_TRUE(meta->property(index).isDesignable()) << name;
    }

    // the values after construction, read through the properties
    EXPECT_EQ(true, grid->property("Lines").toBool());
    EXPECT_EQ(QColor(0, 0, 255), grid->property("SelectionColor").value<QColor>());
    EXPECT_EQ(QColor(245, 245, 220), grid->property("ChangedColor").value<QColor>());
    EXPECT_EQ(QColor(0, 255, 255), grid->property("InsertedColor").value<QColor>());
    EXPECT_EQ(int(TXRStringGrid::ExtOption::xrgoMultiSelect), grid->property("ExtOptions").value<TXRStringGrid::ExtOptionSet>().toInt());
    EXPECT_EQ(QVariant::fromValue(TXRStringGrid::TestOption::selected), grid->property("TestOptions"));

    // set through the meta-object, held by the grid
    EXPECT_TRUE(grid->setProperty("Lines", false));
    EXPECT_FALSE(grid->GetLines());
    EXPECT_TRUE(grid->setProperty("SelectionColor", QColor(1, 2, 3)));
    EXPECT_EQ(0x030201u, grid->SelectionColor());
    EXPECT_TRUE(grid->setProperty("ChangedColor", QColor(10, 20, 30)));
    EXPECT_EQ(0x1E140Au, grid->ChangedColor());
    EXPECT_TRUE(grid->setProperty("InsertedColor", QColor(Qt::red)));
    EXPECT_EQ(0x0000FFu, grid->InsertedColor());
    const TXRStringGrid::ExtOptionSet options =
        TXRStringGrid::ExtOption::xrgoBorderSelect | TXRStringGrid::ExtOption::xrgoChangedColoring;
    EXPECT_TRUE(grid->setProperty("ExtOptions", QVariant::fromValue(options)));
    EXPECT_EQ(xrOption(xrgoBorderSelect) | xrOption(xrgoChangedColoring), grid->ExtOptions());
    EXPECT_TRUE(grid->setProperty("TestOptions", QVariant::fromValue(TXRStringGrid::TestOption::inserted)));
    EXPECT_EQ(XRGridProperties::inserted, grid->TestOptions());
    // as a form file names them: the flags and the value by their names
    EXPECT_TRUE(grid->setProperty("ExtOptions", "xrgoMultiSelect|xrgoInsertedColoring"));
    EXPECT_EQ(xrOption(xrgoMultiSelect) | xrOption(xrgoInsertedColoring), grid->ExtOptions());
    EXPECT_TRUE(grid->setProperty("TestOptions", "control"));
    EXPECT_EQ(XRGridProperties::control, grid->TestOptions());

    // read back
    EXPECT_EQ(false, grid->property("Lines").toBool());
    EXPECT_EQ(QColor(1, 2, 3), grid->property("SelectionColor").value<QColor>());
    EXPECT_EQ(QColor(10, 20, 30), grid->property("ChangedColor").value<QColor>());
    EXPECT_EQ(QColor(Qt::red), grid->property("InsertedColor").value<QColor>());
    EXPECT_EQ(int(xrOption(xrgoMultiSelect) | xrOption(xrgoInsertedColoring)), grid->property("ExtOptions").value<TXRStringGrid::ExtOptionSet>().toInt());
    EXPECT_EQ(QVariant::fromValue(TXRStringGrid::TestOption::control), grid->property("TestOptions"));
}

// A form saved by Designer and compiled by uic: uic sets each property by its
// setter ("set" and the property's name), with the values written as Designer
// writes them (colours, the flags and the value by their qualified names).
TEST(XRGridsDesignerPlugin, AFormMadeInDesignerSetsEveryPropertyOfTheGrid) {
    QWidget form;
    Ui::XRStringGridForm ui;
    ui.setupUi(&form);
    TXRStringGrid * grid = ui.grid;
    EXPECT_FALSE(grid->GetLines());
    EXPECT_EQ(0x030201u, grid->SelectionColor());
    EXPECT_EQ(0x1E140Au, grid->ChangedColor());
    EXPECT_EQ(0x0000FFu, grid->InsertedColor());
    EXPECT_EQ(xrOption(xrgoBorderSelect) | xrOption(xrgoChangedColoring), grid->ExtOptions());
    EXPECT_EQ(XRGridProperties::control, grid->TestOptions());
}
