#include "agenda/affected/Affected.h"

#include "platform/db/Connection.h"

namespace agenda::affected {

namespace {

const QString condition = "c.prfregistre = :prof and c.citdata between :inici and :fi and c.citacumulada <> '1' "
                          "and c.pacregistre > 0 and c.citestat = '0'";

db::Params paramsOf(const Period& period)
{
    return {{"prof", period.professional}, {"inici", period.from}, {"fi", period.to}};
}

}  // namespace

int countAffected(db::Connection& db, const Period& period)
{
    return db.selectValue("select count(*) from s_citacions c where " + condition, paramsOf(period)).toInt();
}

int markAffected(db::Connection& db, const Period& period, const QString& reason)
{
    db::Params params = paramsOf(period);
    params.set("text", reason.trimmed().left(30));
    // The condition is repeated in the update, so that an appointment that changed meanwhile is left alone.
    return db.execute("update s_citacions c set c.citmodificable = '1', c.citmodtext = :text where " + condition,
                      params);
}

QString listingMaster(const Period& period)
{
    // The values are the program's own, written as literals: the listing runs a statement, not parameters.
    return QString(R"(select c.*, p.*, f.prfnomcomplert, t.trfdescripcio, r.tranom
        from s_citacions c
        join s_pacients p on p.pacregistre = c.pacregistre
        left join s_professionals f on f.prfregistre = c.prfregistre
        left join tarifes t on t.trfregistre = p.trfregistre
        left join tractaments r on r.traregistre = c.traregistre
        where c.prfregistre = %1 and c.citdata between '%2' and '%3' and c.citacumulada <> '1'
          and c.pacregistre > 0 and c.citestat = '0'
        order by c.citdata, c.cithora)")
        .arg(period.professional)
        .arg(period.from.toString(Qt::ISODate), period.to.toString(Qt::ISODate));
}

}  // namespace agenda::affected
