/*
 * Reads and writes whole files, with each failure thrown as an Error that gives the path and the
 * system's reason, and makes titles fit for file names.
 */
#include "platform/base/Files.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QSaveFile>

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QCoreApplication::translate("Files", "No se puede leer %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    // A short write counts as a failure. Until commit succeeds the old file stays in place, and
    // the new contents are dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
        throw Error(QCoreApplication::translate("Files", "No se puede escribir %1: %2").arg(path, file.errorString()));
}

QString fileNameOf(const QString& title)
{
    QString name = title;
    for (QChar& character : name)
        if (character.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(character))
            character = u'-';
    // Dots and blanks may alternate at the end, so both go in one loop: "Informe. ." becomes
    // "Informe". A title of dots alone gives an empty name.
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u'.' || name[end - 1].isSpace()))
        --end;
    return name.left(end).trimmed();
}
