#include "admin/audit/AuditSelection.h"

#include "core/routines/Dates.h"
#include "platform/db/Connection.h"

namespace admin {

namespace {

QString condition(const AuditSelection& selection)
{
    QString text = QString("data >= '%1' and data < '%2' and nivell >= %3")
                       .arg(DataASQL(selection.from), DataASQL(selection.to.addDays(1)))
                       .arg(selection.onlyPatients ? 1 : 0);
    if (selection.user)
        text += QString(" and usrregistre = %1").arg(*selection.user);
    return text;
}

}  // namespace

QString AuditSelection::masterSql() const
{
    return "select * from s_auditoria where " + condition(*this) + " order by data, registre";
}

void AuditSelection::deleteRows(db::Connection& db) const
{
    db.execute("delete from s_auditoria where " + condition(*this));
}

}  // namespace admin
