#include "resultconv/window/QtConverterDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace RESULTCONV {

namespace {

QString toQt(const std::string & s) { return QString::fromUtf8(s.c_str()); }

/// "Text (*.a)|*.a|All (*.*)|*.*" as Qt's ";;"-separated name filters.
QString nameFilters(const std::string & filter) {
    const QStringList parts = toQt(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString name = parts[i];
        const int open = name.indexOf('(');
        if (open >= 0)
            name = name.left(open).trimmed();
        filters << name + " (" + patterns + ")";
    }
    return filters.join(";;");
}

} // namespace

void QtConverterDialogs::messageBox(BoxType type, const std::string & text) {
    const QMessageBox::Icon icon = type == ERROR_BOX ? QMessageBox::Critical
                                 : type == WARNING_BOX ? QMessageBox::Warning : QMessageBox::Information;
    const QString title = type == ERROR_BOX ? "Error" : type == WARNING_BOX ? "Warning" : "Information";
    QMessageBox box(icon, title, toQt(text), QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtConverterDialogs::saveFileName(const SaveRequest & request, std::string & chosen) {
    QFileDialog dialog(m_parent, QString(), toQt(request.folder), nameFilters(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(toQt(request.defaultSuffix));
    dialog.selectFile(toQt(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first().toUtf8().toStdString();
    return true;
}

bool QtConverterDialogs::chooseFolder(const std::string & start, std::string & chosen) {
    const QString folder = QFileDialog::getExistingDirectory(m_parent, QString(), toQt(start));
    if (folder.isEmpty())
        return false;
    chosen = folder.toUtf8().toStdString();
    return true;
}

} // namespace RESULTCONV
