#include "core/session/TemporaryFiles.h"

#include "platform/os/Paths.h"

#include <QFile>

namespace core {

void deleteTemporaryFiles(QStringList files)
{
    QFile list(os::nativePath("temporales.txt"));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        files += QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
        list.remove();
    }

    QStringList remaining;
    for (const QString& name : files) {
        const QString path = os::temporaryFile(name);
        if (QFile::exists(path) && !QFile::remove(path))
            remaining << path;
    }
    remaining.removeDuplicates();
    if (!remaining.isEmpty() && list.open(QIODevice::WriteOnly | QIODevice::Text))
        list.write(remaining.join('\n').toUtf8() + '\n');
}

}  // namespace core
