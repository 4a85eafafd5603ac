#include "platform/gui/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <utility>
#include <vector>

namespace PLATFORM {

namespace {

/*! Puts \a text as a line of its own above the controls of Qt's own file
    dialog (its grid layout moves one row down). */
void addDescription(QFileDialog & dialog, const std::string & text) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto * grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (grid == nullptr)
        return;
    struct Placed {
        QLayoutItem * item;
        int row, column, rows, columns;
    };
    std::vector<Placed> placed;
    const int columns = std::max(1, grid->columnCount());
    while (grid->count() > 0) {
        Placed p{ nullptr, 0, 0, 1, 1 };
        grid->getItemPosition(0, &p.row, &p.column, &p.rows, &p.columns);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    auto * label = new QLabel(QString::fromStdString(text), &dialog);
    label->setObjectName("descriptionLabel");
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, columns);
    for (const Placed & p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns);
}

} // namespace

FileDialogResult QtFileDialogs::openFile(const FileDialogOptions & options) { return run(Kind::OpenFile, options); }
FileDialogResult QtFileDialogs::openFiles(const FileDialogOptions & options) { return run(Kind::OpenFiles, options); }
FileDialogResult QtFileDialogs::saveFile(const FileDialogOptions & options) { return run(Kind::SaveFile, options); }
FileDialogResult QtFileDialogs::browseForFolder(const FileDialogOptions & options) {
    return run(Kind::BrowseForFolder, options);
}

FileDialogResult QtFileDialogs::run(Kind kind, const FileDialogOptions & options) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(options.title),
                       QString::fromStdString(options.initialDir));
    switch (kind) {
        case Kind::OpenFile: dialog.setFileMode(QFileDialog::ExistingFile); break;
        case Kind::OpenFiles: dialog.setFileMode(QFileDialog::ExistingFiles); break;
        case Kind::SaveFile:
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            if (!options.overwritePrompt)
                dialog.setOption(QFileDialog::DontConfirmOverwrite);
            break;
        case Kind::BrowseForFolder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    const QStringList filters = QString::fromStdString(qtFileFilter(options.filter)).split(";;", Qt::SkipEmptyParts);
    if (kind != Kind::BrowseForFolder && !filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = options.filterIndex >= 1 && options.filterIndex <= filters.size() ? options.filterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(options.defaultExt));
    if (!options.fileName.empty()) {
        // A proposed name with a folder of its own is a path of the program,
        // relative to its working folder as every path it opens: Qt would
        // take it relative to the dialog's folder, which is mostly that very
        // folder, and propose a file in a folder of the same name inside it
        // (a save then fails with "Cannot open file"). The dialog opens in
        // the name's folder with the bare name; a folder that does not exist
        // leaves the dialog's own. A bare file name, or a mask, stays in the
        // dialog's folder.
        QString name = QString::fromStdString(options.fileName);
        if (name.contains(QLatin1Char('/'))) {
            const QFileInfo file(name);
            if (file.absoluteDir().exists())
                dialog.setDirectory(file.absoluteDir());
            name = file.fileName();
        }
        dialog.selectFile(name);
    }
    const std::pair<QFileDialog::DialogLabel, const std::string *> labels[] = {
        {QFileDialog::Accept, &options.acceptLabel},     {QFileDialog::Reject, &options.rejectLabel},
        {QFileDialog::FileType, &options.fileTypeLabel}, {QFileDialog::FileName, &options.fileNameLabel},
        {QFileDialog::LookIn, &options.lookInLabel}};
    for (const auto & label : labels)
        if (!label.second->empty()) {
            // the texts of the controls are those of Qt's own dialog
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setLabelText(label.first, QString::fromStdString(*label.second));
        }

    if (!options.description.empty())
        addDescription(dialog, options.description);

    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.accepted = true;
    for (const QString & file : dialog.selectedFiles())
        result.files.push_back(file.toStdString());
    const int index = filters.indexOf(dialog.selectedNameFilter());
    result.filterIndex = index >= 0 ? index + 1 : 1;
    return result;
}

} // namespace PLATFORM
