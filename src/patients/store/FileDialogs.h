#pragma once

#include <QStringList>

class QWidget;

/// The store's file dialogs, Qt's own on every desktop, named "FileDialog".
namespace patients {

/// The files chosen, in the dialog's order; none when cancelled.
QStringList askOpenFiles(QWidget* parent, const QString& title, const QStringList& filters, bool several = true);
/// The file to write; empty when cancelled. Without an extension it gets that of the filter chosen.
QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested, const QStringList& filters);

}  // namespace patients
