#include "platform/base/Version.h"

QString programVersion()
{
    return AMBRELA_VERSION;
}
