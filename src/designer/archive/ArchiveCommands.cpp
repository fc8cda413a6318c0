#include "designer/archive/ArchiveCommands.h"

#include "core/messages/Missatges.h"
#include "designer/archive/Import.h"
#include "designer/archive/UDlgImportCues.h"
#include "platform/base/Error.h"
#include "platform/os/FileFilters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>

namespace designer::archive {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("designer", text);
}

QFileDialog* fileDialog(QWidget* parent, const QString& title)
{
    auto* dialog = new QFileDialog(parent, title, ".");
    dialog->setObjectName("FileDialog");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(os::fileDialogFilters(tr("Zezozudadaruz Ambrela|*.qzc|Todos los Archivos|*.*")));
    dialog->setDefaultSuffix("qzc");
    return dialog;
}

/// The number for an archive, asked as the import asks it; 0 when the user cancels. `overwrite` tells whether it is
/// taken and to be replaced.
int askNumber(QWidget* parent, db::Connection& db, bool& overwrite)
{
    QString typed = QString::number(proposedNumber(db));
    for (;;) {
        if (MissatgeEntrada(Msg::Question, tr("Numero para el cuestionario"), tr("Numero"), tr("Aceptar,Cancelar"),
                            FirstButton, typed, InputKind::Text) != FirstButton)
            return 0;
        bool whole = false;
        const qint64 number = typed.trimmed().toLongLong(&whole);
        if (whole && isQuestionnaireNumber(number)) {
            int candidate = int(number);
            while (numberTaken(db, candidate)) {
                int choice = candidate;
                TFDlgImportCues::Mostrar(choice, parent);
                if (choice == 0)
                    return 0;
                if (choice == -1) {
                    overwrite = true;
                    return candidate;
                }
                candidate = choice;
            }
            return candidate;
        }
        Missatge(Msg::Attention, {}, tr("El número de cuestionario debe ir de 1 a 999.999.999"));
    }
}

}  // namespace

int importQuestionnaire(QWidget* parent, db::Connection& db, const QString& path, int number)
{
    const auto busy = [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        work();
    };
    ArchiveContents contents;
    busy([&] { contents = readArchive(path); });
    bool overwrite = number != 0;
    if (number == 0)
        number = askNumber(parent, db, overwrite);
    if (number == 0)
        return 0;
    busy([&] { storeArchive(db, contents, number, overwrite); });
    return number;
}

int importChosenArchives(QWidget* parent, db::Connection& db)
{
    std::unique_ptr<QFileDialog> dialog(fileDialog(parent, tr("Importar Cuestionario")));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() != QDialog::Accepted)
        return 0;
    int last = 0;
    for (const QString& path : dialog->selectedFiles()) {
        try {
            last = importQuestionnaire(parent, db, path);
        } catch (const Error& error) {
            last = 0;
            Missatge(Msg::Error, {}, error.message());
        }
    }
    return last;
}

QString askExportPath(QWidget* parent)
{
    std::unique_ptr<QFileDialog> dialog(fileDialog(parent, tr("Exportar Cuestionario")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().front();
}

}  // namespace designer::archive
