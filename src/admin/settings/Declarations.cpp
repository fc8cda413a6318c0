/*
 * Declares the settings pages as data: each function returns groups, a group has a title and rows,
 * and a row has one or more fields that tie a control to a settings column. Small helpers at the
 * top shorten the field declarations that recur. settingBounds() lists the ranges of the numeric
 * fields apart from the fields themselves, linked only by column name, so the two have to be
 * changed together. The last functions give the program languages and convert between a place in
 * that list and the stored code.
 */
#include "admin/settings/Declarations.h"

#include <QCoreApplication>
#include <QLabel>

namespace admin {

namespace {

// These are free functions without a class's tr(), so the context is named here. Texts filed under
// another context are not found, and translate() then returns the Spanish source text.
QString tr(const char* text)
{
    return QCoreApplication::translate("TFParametres", text);
}

controls::EditOptions width(int characters)
{
    // Only the width is set; the other options keep their defaults.
    return {.width = characters};
}

// An ordinary text field five characters wide, enough for 9999, the largest limit in
// settingBounds(). Nothing in this helper checks the content, so a new field of this kind also
// needs a row there.
CatalogueField whole(const QString& name, const QString& caption, const QString& field)
{
    return text(name, caption, field, {.width = 5});
}

/// A line of explanation across the group.
CatalogueField note(const QString& text)
{
    // The text is captured by copy because the function runs later, when the parameter is gone. It
    // ignores the data set, since a note shows no column, and returns a label without a parent,
    // which the caller has to place.
    return wide({{}, [=](data::DataSet&) {
                     auto* label = new QLabel(text);
                     label->setWordWrap(true);
                     return label;
                 }});
}

// Used for both professionals and patients in smsSettings(). Each number is the value that goes
// with its caption, so a new option needs a new number, and changing the existing ones would alter
// the meaning of settings already saved.
controls::Choice::Options howNamed()
{
    return {
        {0, tr("Sólo nombre")}, {1, tr("Nombre y apellidos")}, {2, tr("Apellidos, Nombre")}, {3, tr("Sólo apellidos")}};
}

controls::Choice::Options hours()
{
    controls::Choice::Options options;
    // Both ends are included, which gives fifteen options from 8 to 22. The value is the hour as a
    // number and the caption is the same number as text.
    for (int hour = 8; hour <= 22; ++hour)
        options.push_back({hour, QString::number(hour)});
    return options;
}

}  // namespace

std::vector<SettingsGroup> generalSettings()
{
    // The braces nest as group, row and field: two fields in one pair of braces share a line, as
    // the town and the postcode do, while a field wrapped in wide() stands alone in its row. The
    // list is built on every call, so its captions take the language in force at that moment.
    return {{tr(" Datos empresa registro "),
             {
                 {wide(text("eNomClinica", tr("Nombre clínica"), "NOMCLINICA"))},
                 {wide(text("eAdrecaClinica", tr("Dirección"), "ADRECA_CLINICA"))},
                 {text("ePoblacioClinica", tr("Población"), "POBLACIO_CLINICA"),
                  text("eCpClinica", tr("Código Postal"), "CP_CLINICA", width(8))},
                 {text("eProvinciaClinica", tr("Provincia"), "PROVINCIA_CLINICA"),
                  text("ePaisClinica", tr("Pais"), "PAIS_CLINICA")},
                 {text("eTelefonsClinica", tr("Teléfonos"), "TELEFONOS_CLINICA"),
                  text("eNifClinica", tr("N.I.F."), "NIF_CLINICA", width(14))},
                 {wide(text("eMailClinica", tr("e-mail"), "MAIL_CLINICA"))},
             }}};
}

// In the two lookups the column holds a key, and the sentence puts that key in place of its
// question mark to obtain the description to show. The check for FACTURAR_CHECK_VISIBLE passes its
// own pair of values, "0" and "1", because its caption speaks of hiding while the column speaks of
// being visible; without the pair, or with it swapped, the setting would turn round.
std::vector<SettingsGroup> billingSettings()
{
    return {
        {tr(" Generar movimientos contables automáticamente "),
         {{lookup("fBancMovAuto", tr("Banco"), "BANC_MOV_AUTO",
                  {.O_SQLConsulta = "BANCS", .O_SQLSentencia = "select descripcio from bancs where banregistre = ?"}),
           lookup("fConcMovAuto", tr("Conceptos"), "CONC_MOV_AUTO",
                  {.O_SQLConsulta = "CONCEPTES",
                   .O_SQLSentencia = "select condescripcio from conceptes where conregistre = ?"})},
          {wide(text("eTextoMovAuto", tr("Texto"), "TEXTO_MOV_AUTO"))}}},
        {tr(" Datos domiciliaciónes "), {{text("eSufijo", tr("Sufijo cuenta"), "SUFIJO_PRESENTADOR", width(4))}}},
        {tr(" Facturación mutuas IRPF. "),
         {{number("eMutuaIrpf", tr("% IRPF"), "MUTUA_IRPF_PORCENTAJE"),
           check("cMutuaIrpf", tr("Aplicar"), "MUTUA_FACTURAR_IRPF")}}},
        {tr(" % tipos de IVA en Tratamientos "),
         {{number("eIvaSReducido", tr("S. Reduc."), "POR_IVA_SREDUCIDO"),
           number("eIvaReducido", tr("Reducido"), "POR_IVA_REDUCIDO")},
          {number("eIva", tr("Normal"), "POR_IVA")}}},
        {tr(" Validaciones "),
         {{check("cTutorsTarifa", tr("Asignar tarifa tutor"), "TUTORES_TARIFAS"),
           check("cTutorsFacturar", tr("Facturar al tutor"), "TUTORES_FACTURAR")},
          {check("cTutorsSaldo", tr("Avisar saldo pendiente familiares"), "TUTORES_SALDO"),
           check("cValidarNif", tr("Validar NIF pacientes"), "VALIDAR_NIF")}}},
        {tr(" Facturación  "),
         {
             {wide(check("cTtoDirecto",
                         tr("Facturar directamente en la Gestión Integrada todos los tratamientos introducidos desde "
                            "la agenda"),
                         "TTODIRECTO"))},
             {wide(check("cFacturarSiempre",
                         tr("Facturar SIEMPRE independientemente de lo indicado en la ficha del paciente o en "
                            "facturación"),
                         "FACTURAR_SIEMPRE"))},
             {wide(check("cFacturarCheck",
                         tr("OCULTAR la opción de seleccionar si se quiere emitir factura en la gestión económina"),
                         "FACTURAR_CHECK_VISIBLE", "0", "1"))},
             {wide(check("cBloqueoTarifas",
                         tr("NO PERMITIR el cambio de tarifa/mutua a la hora de citar a un paciente"),
                         "BLOQUEO_TARIFAS"))},
             {wide(check("cNoEmitir0", tr("NO EMITIR facturas si todos los importes unitarios están a CERO"),
                         "FACTURAR_NO_EMITIR_IMP_0"))},
             {wide(check("cCierreCajas", tr("NO PERMITIR el cierre de la caja diaria si hay cajas anteriores ABIERTAS"),
                         "CIERRE_CAJAS"))},
             {wide(check("cCierreProcesado",
                         tr("NO PERMITIR el cierre de la caja diaria si hay visitas pendientes de procesar"),
                         "CIERRE_CAJAS_SI_TODO_PROCESADO"))},
         }},
        {tr(" Liquidaciones "),
         {{wide(check("cLiquidCeros", tr("Seleccionar por defecto \"Ocultar importes a cero\""),
                      "LIQUID_MOSTRAR_CEROS"))}}},
        {tr(" Presupuestos "),
         {{whole("ePptosCaducidad", tr("Días de caducidad"), "PPTOS_CADUCIDAD"),
           text("ePptosTexto", tr("Texto"), "PPTOS_TEXTO_CADUCIDAD")}}},
    };
}

// The currency options use fixed words as values and translate only the captions, so the saved
// value is the same in whatever language the program runs. The other choices here use numbers,
// which have to stay with their captions if the lines are reordered. The lookup of the default
// town selects four columns where the one for a bank selects a single one, and both take one key.
std::vector<SettingsGroup> miscellaneousSettings()
{
    return {
        {tr(" Configuración Regional e idioma "),
         {{whole("eDecimales", tr("Decimales"), "DECIMALES"), choice("cbMoneda", tr("Moneda"), "MONEDA_TXT",
                                                                     {{"Euros", tr("Euros")},
                                                                      {"Dolares", tr("Dolares")},
                                                                      {"Pesos", tr("Pesos")},
                                                                      {"Libras", tr("Libras")},
                                                                      {"Pesos Dom.", tr("Pesos Dom.")}})}}},
        {tr(" Agenda "),
         {{wide(check("cMoverCitas", tr("Permitir mover citas en la agenda aunque se esté visitando"),
                      "MOVERCITASENBOX"))},
          {check("cDomingo", tr("Utilizar domingos en la agenda"), "USA_DOMINGO"),
           check("cBloqueoMutuas", tr("Bloquear Tarifas/Mutuas por profesional"), "BLOQUEO_MUTUAS")},
          {wide(choice("rgOrdreModuls", tr("Especialidades"), "MODULS_ORDRE_AGENDA",
                       {{0, tr("Especialidades ordenadas alfabéticamente")}, {1, tr("Nº de orden")}}))},
          {whole("eRefresco", tr("Minutos para refresco de la agenda"), "T_REFRESCO"),
           whole("eSalaEspera", tr("Minutos en sala de espera"), "T_SALA_ESPERA")}}},
        {tr(" Impresión "),
         {{check("cCabFactura", tr("Imprimir cabecera en facturas"), "CABECERA_FACTURA"),
           check("cCabRecibo", tr("Imprimir cabecera en recibos"), "CABECERA_RECIBO")},
          {wide(check("cGris", tr("Imprimir marca gris en los zezozudadaruz cuando el dato esté vacío"),
                      "GRIS_ZEZOZUDADARUZ"))}}},
        {tr(" Pacientes "),
         {{wide(lookup("fPoblacioPac", tr("Población por defecto en pacientes"), "VALORES_POBLACION_PACIENTE",
                       {.O_SQLConsulta = "POBLACIONS_00",
                        .O_SQLSentencia = "select pobnom, pobprovincia, pobpais, pobcodipos from s_poblacions "
                                          "where pobregistre = ?"}))}}},
        {tr(" Gestión de Visitas / Gestión Económica "),
         {{check("cCerrarTto", tr("Cerrar tratamientos en visitas"), "VISITAS_CERRAR_TRATAMIENTO"),
           check("cCursoClinico", tr("Trabajar directamente en curso clínico"), "CURSO_CLINICO")},
          {check("cNoNuevaCita", tr("NO solicitar nueva cita al cerrar la visita"), "NO_SOLICITAR_NUEVA_VISITA"),
           check("cOcultarVacios", tr("Ocultar textos vacíos en los episodios del curso clínico"),
                 "EPISODIOS_OCULTAR_TEXTOS_VACIOS")},
          {note(tr("En la gestión de la Visita, se permitira acceder a las urgencias en sala de espera a los "
                   "profesionales siguientes"))},
          {wide(choice("rgUrgencias", tr("Urgencias en sala de espera"), "VISITAS_URGENCIAS",
                       {{0, tr("Únicamente al profesional de la cita")},
                        {1, tr("A cualquier profesional de la especialidad")},
                        {2, tr("A cualquier profesional del centro")},
                        {3, tr("Un profesional")}}))},
          {wide(lookup("fUrgenciasPrf", tr("Profesional"), "VISITAS_URGENCIAS_PROF",
                       {.O_SQLConsulta = "PROFESSIONALS_00",
                        .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                          "where prfregistre = ?"}))}}},
    };
}

// The opening note tells the user that 0 means no limit. settingBounds() admits 0 for
// LOPD_BLOQUEO, LOPD_CADUCIDAD_DATOS and LOPD_CADUCIDAD, so a change to those ranges has to leave
// it in for the note to hold.
std::vector<SettingsGroup> dataProtectionSettings()
{
    // The spaces around the note's text are part of the key by which its translation is found.
    // They are therefore trimmed from the result and not from the literal.
    return {
        {tr(" Valores predeterminados"),
         {{note(tr(" Si se indica un valor 0 en las siguientes opciones, no existe limitación ").trimmed())},
          {whole("eCaracteresClave", tr("Caracteres mínimos clave de acceso"), "CARACTERES_CLAVE"),
           whole("eLopdBloqueo", tr("Bloquear el acceso al programa tras intentos fallidos"), "LOPD_BLOQUEO")},
          {whole("eLopdDatos", tr("No permitir modificar visitas pasados (días)"), "LOPD_CADUCIDAD_DATOS"),
           whole("eLopdCaducidad", tr("Las claves de acceso cadúcan a los (meses)"), "LOPD_CADUCIDAD")}}},
        {tr(" Control de acceso a INFORMES "),
         {{check("cInfAdm", tr("NO permitir ver informes administrativos en Gestión de visitas"),
                 "LOPD_VER_INFADM_EN_GV"),
           check("cInfMed", tr("NO permitir ver informes médicos en Gestión Integrada"), "LOPD_VER_INFMED_EN_GI")}}},
        {tr(" Control de acceso a ZEZOZUDADARUZ "),
         {{check("cCueMed", tr("NO permitir ver zezozudadaruz médicos en Gestión Integrada"), "LOPD_VER_CUEMED_EN_GI"),
           check("cCueAdm", tr("NO permitir ver zezozudadaruz administrativos en Gestión de visitas"),
                 "LOPD_VER_CUEADM_EN_GV")}}},
    };
}

std::vector<SettingsGroup> smsSettings()
{
    // The first and last sending hours draw on the same hours() list, and the two name formats on
    // the same howNamed() list. Each call builds a separate list, so one field's options can be
    // changed without touching the other's.
    return {
        {tr(" Activar sistema de avisos por SMS "),
         {{check("cSmsActiu", tr("Activar sistema de avisos por SMS"), "SMS_ACTIU"),
           choice("rgSmsEnvios", tr(" Núm. de avisos "), "SMS_NENVIOS", {{0, tr("Un aviso")}, {1, tr("Dos avisos")}})},
          {whole("eSms1", tr("Primer envío (días antes)"), "SMS_1ER_AVIS"),
           whole("eSms2", tr("Segundo envío (días antes)"), "SMS_2_AVIS")},
          {choice("cbHoraInici", tr("Hora inicio envío"), "SMS_HORA_INICI", hours()),
           choice("cbHoraFi", tr("Hora final envío "), "SMS_HORA_FI", hours())},
          {choice("rgNomPrf", tr(" Datos a mostrar del Profesional "), "SMS_MOSTRANOMCOGNOM_PRF", howNamed()),
           choice("rgNomPac", tr(" Datos a mostrar del Paciente "), "SMS_MOSTRANOMCOGNOM", howNamed())}}}};
}

// The ten fields made with whole() have one row each, found by column name; a column renamed in
// one place only would lose its range. The captions repeat those of the fields, so that the user
// can recognise the field meant. As an example, T_REFRESCO has the range 3 to 60.
const std::vector<Bounded>& settingBounds()
{
    // Built once, on the first call, and kept until the program ends, so the reference returned
    // stays valid. The captions are translated at that moment, which means that the translator has
    // to be installed before anyone calls this.
    static const std::vector<Bounded> bounds{
        {"PPTOS_CADUCIDAD", tr("Días de caducidad"), 0, 3},
        {"DECIMALES", tr("Decimales"), 0, 3},
        {"T_REFRESCO", tr("Minutos para refresco de la agenda"), 3, 60},
        {"T_SALA_ESPERA", tr("Minutos en sala de espera"), 0, 9999},
        {"CARACTERES_CLAVE", tr("Caracteres mínimos clave de acceso"), 6, 60},
        {"LOPD_BLOQUEO", tr("Bloquear el acceso al programa tras intentos fallidos"), 0, 5},
        {"LOPD_CADUCIDAD_DATOS", tr("No permitir modificar visitas pasados (días)"), 0, 365},
        {"LOPD_CADUCIDAD", tr("Las claves de acceso cadúcan a los (meses)"), 0, 12},
        {"SMS_1ER_AVIS", tr("Primer envío (días antes)"), 0, 60},
        {"SMS_2_AVIS", tr("Segundo envío (días antes)"), 0, 60},
    };
    return bounds;
}

// The place in this list is what languageCode() turns into the stored code. New languages belong
// at the end, because inserting one earlier would shift those after it and make saved codes point
// to other languages. The names are not translated.
QStringList programLanguages()
{
    return {"Castellano", "Catala",  "Mexico", "Portuguese", "Rep. Dominicana", "English",
            "French",     "Italian", "German", "Norsk",      "Russian"};
}

// Only the first two places differ from their codes: "Castellano" is at 0 and has code 1, "Catala"
// is at 1 and has code 0. From 2 on the place is the code, so "Mexico" is 2 in both, and -1 for no
// selection also passes through unchanged.
int languageCode(int position)
{
    return position == 0 ? 1 : position == 1 ? 0 : position;
}

int languagePosition(int code)
{
    // Swapping 0 and 1 undoes itself, so the same function serves both ways: code 1 gives place 0,
    // which gives code 1 again. If languageCode() ever gets a mapping that is not its own inverse,
    // this needs one of its own.
    return languageCode(code);
}

}  // namespace admin
