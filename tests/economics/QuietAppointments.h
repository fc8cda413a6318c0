#pragma once

#include <QString>

/// Today's pending appointments in dentistry, with their patients, under the general tariff, of patients with a
/// history number who owe nothing and have no treatment or voucher open, so that opening one at the front desk asks
/// nothing. Earliest first; `columns` are of the appointment `a` and its patient `p`.
inline QString quietAppointments(const QString& columns)
{
    return "select " + columns +
           " from s_citacions a join s_pacients p on p.pacregistre = a.pacregistre "
           "where a.citdata = current_date and a.citestat = '0' and a.citacumulada = '0' "
           "and a.modregistre = 1 and p.pac_historia_visible <> 0 and a.trfregistre = 0 and a.traregistre > 0 "
           "and coalesce(p.pacsaldo, 0) <= 0 "
           "and not exists (select 1 from visites_tractaments l where l.pacregistre = a.pacregistre "
           "and l.tancat = '0') "
           "and not exists (select 1 from tractaments_bonus b where b.pacregistre = a.pacregistre) "
           "and not exists (select 1 from visites v where v.citregistre = a.citregistre) "
           "order by a.cithora";
}
