/*
 * Gives the build's version and packs versions into a short form.
 */
#include "platform/base/Version.h"

QString programVersion()
{
    return AMBRELA_VERSION;
}

QString compactVersion(const QString& version)
{
    const auto part = [&](int index) { return version.section(u'.', index, index); };
    const auto twoDigits = [&](int index) { return QString("%1").arg(part(index).toInt(), 2, 10, QChar(u'0')); };
    // The second and fourth parts take two digits: "5", "03", "1", "07". A missing one counts as
    // "00".
    return part(0) + twoDigits(1) + part(2) + twoDigits(3);
}
