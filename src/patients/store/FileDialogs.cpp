#include "patients/store/FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace patients {

QStringList askOpenFiles(QWidget* parent, const QString& title, const QStringList& filters, bool several)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName("FileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested, const QStringList& filters)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName("FileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    const auto suffixOf = [](const QString& filter) {
        return QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1);
    };
    dialog.setDefaultSuffix(suffixOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

}  // namespace patients
