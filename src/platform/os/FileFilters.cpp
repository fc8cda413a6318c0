#include "platform/os/FileFilters.h"

namespace os {

QStringList fileDialogFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        QStringList patterns;
        for (const QString& given : parts[at + 1].split(';')) {
            const QString pattern = given.trimmed();
            if (!pattern.isEmpty())
                patterns << (pattern == "*.*" ? QStringLiteral("*") : pattern);
        }
        const QString description = parts[at].trimmed();
        if (!patterns.isEmpty())
            filters << (description.isEmpty() ? QString() : description + ' ') + '(' + patterns.join(' ') + ')';
    }
    return filters;
}

}  // namespace os
