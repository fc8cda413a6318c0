#include "core/session/Auditoria.h"

#include "core/routines/System.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"

void GravaAuditoria(int user, const QString& section, const QString& operation, const QString& remark, int record)
{
    if (FValors.Auditar)
        core::writeAuditRow(user, section, operation, remark, record);
}

void core::writeAuditRow(int user, const QString& section, const QString& operation, const QString& remark, int record)
{
    DMArxius.FIBDades().execute(
        "execute procedure grava_auditoria(:usuari, :maquina, :seccio, :operacio, :observ, :nivell)",
        {{"usuari", user},
         {"maquina", core::workstationName()},
         {"seccio", section.left(30)},
         {"operacio", operation.left(30)},
         {"observ", remark.left(40)},
         {"nivell", record}});
}

void core::audit(const QString& section, const QString& operation, const QString& remark, int record)
{
    GravaAuditoria(FValors.Usuari, section, operation, remark, record);
}

QString core::workstationName()
{
    return QString(NomMaquina() + '(' + UsuariWindows() + ')').left(30);
}
