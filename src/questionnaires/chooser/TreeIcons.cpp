#include "questionnaires/chooser/TreeIcons.h"

#include <QHash>
#include <QStringList>

namespace questionnaires {

namespace {

/// Each icon is made once: an icon made anew from its drawing gives new names in Qt's pixmap cache to every pixmap
/// that it draws, and the cache keeps every name it was given, so that each tree shown added some.
QIcon iconNamed(const QString& name)
{
    static QHash<QString, QIcon> kept;
    QIcon& icon = kept[name];
    if (icon.isNull())
        icon = QIcon(QString(":/questionnaires/tree/%1.svg").arg(name));
    return icon;
}

}  // namespace

QIcon modelTreeIcon(int kind)
{
    static const QStringList names{"folder", "general", "clinical", "administrative"};
    return iconNamed(names.value(kind, "general"));
}

QIcon instanceTreeIcon(int kind)
{
    static const QStringList names{"general", "clinical", "administrative", "filled", "signed"};
    return iconNamed(names.value(kind, "filled"));
}

}  // namespace questionnaires
