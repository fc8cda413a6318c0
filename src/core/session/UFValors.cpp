#include "core/session/UFValors.h"

#include "core/messages/UConstOrvo.h"
#include "platform/db/Connection.h"

TFValors FValors;

namespace {

/// A setting that has no row keeps its value.
void loadGeneralSettings(TFValors& values, db::Connection& db)
{
    const QHash<QString, bool*> flags{
        {"ITEMSUPDATE", &values.ItemsUpdate},
        {"EDITAR_ACCEPTATS", &values.EditarAcceptats},
        {"FACTURAR_PLATERAP", &values.FacturarPlaTerap},
        {"ACONSEJAR_MAIL", &values.AconsellarMail},
        {"EMAIL_BIENVENIDA", &values.EmailBenvinguda},
        {"NO_MOV_CAJA_CERRADA", &values.NoMovCaixaTancada},
    };
    const QHash<QString, QString*> texts{
        {"ESPECIAL_CLIENT", &values.ClientEspecial},
        {"URLHELP", &values.UrlAjuda},
        {"RUTA_HID", &values.RutaHID},
    };
    values.CitaOnLine = false;
    for (const db::Row& row : db.select("select * from parametres_generals order by ordre")) {
        const QString acronym = row["acronim"].toString();
        const int number = row["valor_enter"].toInt();
        if (bool* flag = flags.value(acronym))
            *flag = row["valor_boolea"].toInt() == 1;
        else if (QString* text = texts.value(acronym))
            *text = row["valor_text"].toString();
        else if (acronym == "UNITAT_PER_LINIA")
            values.UnitatPerLinia = number;
        else if (acronym == "INICIARSINCROWEB")
            values.CitaOnLine = QList{1, 2, 3, 5}.contains(number);
    }
}

}  // namespace

void TFValors::CargaParametres(db::Connection& db)
{
    const db::Row row = db.selectRow("select * from parametres where terminal = 1");
    const auto isOn = [&](const QString& column) { return row[column].toString() == "1"; };
    NomClinica = row["nomclinica"].toString().left(70);
    TempsRefresc = row["t_refresco"].toInt() * 60000;
    TractamentDirecte = isOn("ttodirecto");
    ValidarNIF = isOn("validar_nif");
    GrisQuestionaris = isOn("gris_zezozudadaruz");
    UsaDiumenge = isOn("usa_domingo");
    MoureCitesBox = isOn("movercitasenbox");
    OrdreAgenda = row["moduls_ordre_agenda"].toInt();
    Moneda = row["moneda"].isNull() ? "€" : row["moneda"].toString().left(1);
    Decimals = row["decimales"].isNull() ? 2 : row["decimales"].toInt();
    MinCaractersClau = row["caracteres_clave"].toInt();
    Idioma = row["idioma"].toInt();
    Accidents = isOn("accidentes");
    CaducitatDades = row["lopd_caducidad_datos"].toInt();
    ProfessionalUrgencies = row["visitas_urgencias"].toInt() >= 3 ? row["visitas_urgencias_prof"].toInt() : 0;

    dmMensajes.UpdateStrings();
    loadGeneralSettings(*this, db);
    IdRegistre = db.selectValue("select id_registro from ut_orvo where master = 1").toString();
}

void TFValors::useSessionSwitches()
{
    CentrarFormularis = MissatgesNous = Auditar = ParametresLlistats = UsaSeguretat = true;
}
