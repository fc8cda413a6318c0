#include "core/session/Session.h"

#include "core/routines/System.h"
#include "core/security/AppDBSeguridad.h"
#include "core/security/Passwords.h"
#include "core/security/RightsRows.h"
#include "core/session/Auditoria.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"

namespace core {

void CompruebaMaquina(db::Connection& db)
{
    const db::Params machine{{"maquina", NomMaquina()}};
    if (!db.exists("select 1 from parametres_maquina where maquina = :maquina", machine))
        db.execute("insert into parametres_maquina (maquina) values (:maquina)", machine);
}

void adoptUser(db::Connection& db, int user)
{
    const db::Row row = db.selectRow("select * from s_usuaris where usrregistre = :id", {{"id", user}});
    FValors.Usuari = user;
    FValors.NomUsuari = row["usrnom"].toString().trimmed();
    FValors.NivellUsuari = row["usrnivell"].toInt();
    FValors.PerfilUsuari = row["pefregistre"].toInt();
    FValors.ClauUsuari = row["usrclau"].toString();
    FValors.Accessos = DescodificaClau(row["usraccessos"].toString(), FValors.NivellUsuari);
    FValors.Paleta = row["usrpaleta"].toString();
    FValors.MaxBotons = row["usrmaxboto"].toInt();
    FValors.Especial = row["usrespecial"].toInt();
    if (FValors.UsaSeguretat) {
        AppDBSeguridad1.Usuario = FValors.NomUsuari;
        AppDBSeguridad1.Perfil = QString::number(FValors.PerfilUsuari);
    }
}

void beginSession(db::Connection& db)
{
    FValors.FiltreModul = true;
    FValors.CampModul = "MODREGISTRE";
    FValors.Modul = 0;
    FValors.DataSessio = Clock::today();
    db.execute("execute procedure inicio_sesion(:usrregistre, :maquina)",
               {{"usrregistre", FValors.Usuari}, {"maquina", workstationName()}});

    rights::publishForms(db);
    AppDBSeguridad1.VersionSoftware = rights::FullLevel;
    AppDBSeguridad1.CargaPropiedades(db);
}

}  // namespace core
