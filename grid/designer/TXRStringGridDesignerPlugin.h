#ifndef GRID_DESIGNER_TXRSTRINGGRIDDESIGNERPLUGIN_H
#define GRID_DESIGNER_TXRSTRINGGRIDDESIGNERPLUGIN_H

#include <QImage>
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

/*! The string grid TXRStringGrid in Qt Designer's widget box: the group
    "Zusätzlich", the description "XRStringGrid", the palette picture as
    icon; the widgets it creates are real grids. The plug-in's metadata
    carries the package's version (XRGridsDesigner.json). */
class TXRStringGridDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid FILE "XRGridsDesigner.json")
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit TXRStringGridDesignerPlugin(QObject * parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget * createWidget(QWidget * parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface * core) override;

    /*! The palette picture: a small string grid with a fixed row and column,
        a selected, a changed and an inserted cell; 84 x 64 pixels, 24 bits
        per pixel. */
    static QImage palettePicture();

private:
    bool m_initialized = false;
};

#endif // GRID_DESIGNER_TXRSTRINGGRIDDESIGNERPLUGIN_H
