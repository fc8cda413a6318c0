#include "platform/db/Error.h"

#include <ibase.h>

namespace db {

namespace {

/// An exception raised in SQL arrives as its number, its name, its text and where it was raised.
bool isRaised(const QStringList& lines, const QList<qint64>& codes)
{
    return codes.value(0) == isc_except && lines.size() > 2;
}

}  // namespace

Error::Error(QStringList lines, int sqlCode, QList<qint64> codes)
    : ::Error(isRaised(lines, codes) ? lines[2] : lines.join(u'\n')), m_lines(std::move(lines)), m_sqlCode(sqlCode),
      m_codes(std::move(codes))
{
}

QString Error::exceptionName() const
{
    return isRaised(m_lines, m_codes) ? m_lines[1] : QString();
}

bool Error::isConflict() const
{
    return (m_codes.contains(isc_update_conflict) || m_codes.contains(isc_deadlock)) &&
           !m_codes.contains(isc_lock_timeout);
}

bool Error::isConnectionLost() const
{
    // A fetch whose server went away mid-reply reports the broken exchange as "request synchronization error".
    return std::ranges::any_of(m_codes, [](qint64 code) {
        return code == isc_network_error || code == isc_net_read_err || code == isc_net_write_err ||
               code == isc_att_shutdown || code == isc_shutdown || code == isc_lost_db_connection ||
               code == isc_bad_db_handle || code == isc_req_sync;
    });
}

}  // namespace db
