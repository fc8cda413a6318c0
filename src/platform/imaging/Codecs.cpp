#include "platform/imaging/Codecs.h"

#include "platform/base/Error.h"
#include "platform/base/Plugins.h"

#include <QCoreApplication>

namespace imaging {

namespace {

const QString plugin = "ambrela-codecs";

}  // namespace

Codecs& codecs()
{
    QString why;
    auto* found = qobject_cast<Codecs*>(plugins::instance(plugin, &why));
    if (!found)
        throw Error(QCoreApplication::translate("imaging", "No se han podido cargar los códecs de imagen y vídeo: %1")
                        .arg(why));
    return *found;
}

bool codecsLoaded()
{
    return plugins::loaded(plugin);
}

}  // namespace imaging
