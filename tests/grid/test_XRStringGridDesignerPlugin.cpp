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
