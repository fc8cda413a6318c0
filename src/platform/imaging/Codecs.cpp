#include "platform/imaging/Codecs.h"

#include "platform/base/Plugins.h"

#include <QCoreApplication>

namespace imaging {

namespace {

const QString plugin = "ambrela-codecs";

}  // namespace

Codecs& codecs()
{
    return plugins::interfaceOf<Codecs>(
        plugin, QCoreApplication::translate("imaging", "No se han podido cargar los códecs de imagen y vídeo: %1"));
}

bool codecsLoaded()
{
    return plugins::loaded(plugin);
}

}  // namespace imaging
