/*
 * Gives access to Firebird's client library, turns its failures into exceptions and builds its
 * parameter blocks.
 */
#include "platform/db/Client.h"

#include "platform/base/Text.h"
#include "platform/db/Engine.h"

#include <ibase.h>

namespace db::client {

Firebird::IMaster* master()
{
    // The comma makes the choice of the engine come before the first call into the library, and
    // the static makes both happen once.
    static Firebird::IMaster* const instance = (useInstallationEngine(), Firebird::fb_get_master_interface());
    return instance;
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}

void Status::checkException(Status* status)
{
    // A status that holds only warnings is let through.
    if (!status->isDirty() || !(status->getState() & STATE_ERRORS))
        return;
    const ISC_STATUS* vector = status->getErrors();

    QList<qint64> codes;
    // Entries take two places, a type and a value, except a counted string, which takes three:
    // type, length and pointer.
    for (const ISC_STATUS* item = vector; *item != isc_arg_end; item += *item == isc_arg_cstring ? 3 : 2)
        if (*item == isc_arg_gds)
            codes << item[1];

    QStringList lines;
    char line[2048];
    // fb_interpret moves `rest` on by one message at each call and returns 0 at the end.
    for (const ISC_STATUS* rest = vector; fb_interpret(line, sizeof line, &rest) > 0;)
        lines << decodeText(line);
    throw Error(lines, isc_sqlcode(vector), codes);
}

ParameterBlock::ParameterBlock(unsigned kind)
    : m_builder(master()->getUtilInterface()->getXpbBuilder(&m_status, kind, nullptr, 0))
{
}

ParameterBlock& ParameterBlock::add(unsigned char tag)
{
    m_builder->insertTag(&m_status, tag);
    return *this;
}

ParameterBlock& ParameterBlock::add(unsigned char tag, int number)
{
    m_builder->insertInt(&m_status, tag, number);
    return *this;
}

ParameterBlock& ParameterBlock::add(unsigned char tag, const QString& text)
{
    m_builder->insertString(&m_status, tag, text.toUtf8().constData());
    return *this;
}

}  // namespace db::client
