/*
 * Manages the clinic's link with the web portal in two halves of one page: a registration request
 * while no centre identifier is stored, and two lists once the portal reports the centre ready.
 * showState picks the half and calls Mostrar, which fills the memory tables from the database.
 * Edits stay in those tables until Guardar sends the changed enrolments to the portal and writes
 * the outcome to the database. The centre identifier ties the steps together: requestActivation
 * stores it, showState and Guardar read it. Activar and Desactivar switch editing, and m_editing
 * and m_reverting tell userChanged which changes to look at.
 */
#include "agenda/online/UfrSincroWEB.h"

#include "agenda/online/Portal.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/security/Users.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QLabel>

using namespace forms;

namespace {

db::Connection& database()
{
    return DMArxius.FIBDades();
}

/// The installation's identifier; a new clinic's "0" is none.
QString installation()
{
    const QString id = database().selectValue("select id_registro from ut_orvo where master = 1").toString().trimmed();
    return id == "0" ? QString() : id;
}

// The centre's identifier on the portal, kept in the setting that requestActivation writes. Empty
// counts as not registered, which is how showState chooses what to display.
QString centre()
{
    return core::generalSetting(database(), "REP2_ORVO_ID");
}

void plainMessage(const QString& text)
{
    Missatge(Msg::Information, {}, text);
}

}  // namespace

// USR_SINCROWEB_OLD keeps the flag as last loaded or accepted, and Guardar finds the changed users
// by comparing the two. Both tables are declared before the grids and so are built first, as the
// grids take their addresses.
TfrSincroWEB::TfrSincroWEB()
    : Frame("frSincroWEB"), TUsuaris({{"USRREGISTRE", db::Kind::Integer},
                                      {"USRNOM", db::Kind::Text, 100},
                                      {"USR_NOMCOMPLERT", db::Kind::Text, 200},
                                      {"USR_MAIL", db::Kind::Text, 100},
                                      {"USR_SINCROWEB", db::Kind::Integer},
                                      {"USR_SINCROWEB_OLD", db::Kind::Integer},
                                      {"USR_COGNOM1", db::Kind::Text, 40},
                                      {"USR_COGNOM2", db::Kind::Text, 40},
                                      {"ID", db::Kind::Integer},
                                      {"ID_ONLINE", db::Kind::Integer}}),
      TProfessionals({{"PRFREGISTRE", db::Kind::Integer},
                      {"PRFNOMCOMPLERT", db::Kind::Text, 102},
                      {"ESPECIALITAT", db::Kind::Text, 30},
                      {"SINCRO_WEB", db::Kind::Integer},
                      {"CITA_ONLINE", db::Kind::Integer},
                      {"IDAGENDA", db::Kind::Text, 60}}),
      m_notActiveLabel(label({}, "lNoActiu")),
      m_noConnection(label(tr("No hay conexión a internet, el servidor esta apagado o el centro ha sido desactivado "
                              "temporalmente"),
                           "lNoConexio")),
      m_centre(heading(tr("Identificador centro - "), "lIdentificador")),
      m_activate(button("sbActivar", tr("Solicitar activación del centro"), "globe", [this] { requestActivation(); })),
      m_users(new TDadesGrid("DBGUsuaris", &TUsuaris,
                             {GridColumn("USRNOM", tr("Usuario"), 12).readOnly(),
                              GridColumn("USR_NOMCOMPLERT", tr("Nombre"), 24).readOnly().stretch(),
                              GridColumn("USR_MAIL", tr("Email"), 24),
                              GridColumn("USR_SINCROWEB", tr("Activar"), 6).check()},
                             {.editable = true, .postOnExit = true})),
      m_professionals(new TDadesGrid("DBGProfessionals", &TProfessionals,
                                     {GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 24).readOnly().stretch(),
                                      GridColumn("ESPECIALITAT", tr("Especialidad"), 14).readOnly(),
                                      GridColumn("IDAGENDA", tr("ID Agenda"), 14).readOnly(),
                                      GridColumn("SINCRO_WEB", tr("Web"), 4).check(),
                                      GridColumn("CITA_ONLINE", tr("OnLine"), 5).check()},
                                     {.editable = true, .postOnExit = true}))
{
    m_noConnection->setWordWrap(true);
    setTextColour(m_noConnection, QColor(0xC0, 0x20, 0x20));
    QLabel* information = note(tr("Al solicitar la activación, recibirá un correo en la cuenta de correo del centro "
                                  "indicándole el inicio y el final del proceso de activación."));
    information->setWordWrap(true);
    m_notActive = Column{m_notActiveLabel, Row{m_activate, stretch()}, information, stretch()}.toWidget();
    QLabel* emails = note(tr("Los usuarios del portal necesitan una dirección de correo válida, a la que se envía un "
                             "mensaje de verificación."));
    emails->setWordWrap(true);
    m_active =
        Column{
            grow(Row{grow(Group{tr("Usuarios con acceso al portal "), Column{grow(m_users)}, "gbUsuaris"}),
                     grow(Group{tr("Profesionales con agenda publicada en la web"), Column{grow(m_professionals)}})}),
            emails}
            .toWidget();
    Column{m_centre, m_noConnection, grow(m_notActive), grow(m_active)}.attachTo(this, 0);
    m_noConnection->hide();
    m_centre->hide();
    m_active->hide();
    // The page starts read only, with the registration half visible, until showState and Activar
    // are called.
    Desactivar();
    TUsuaris.fieldChange.add(this, [this](const data::Field& field) { userChanged(field.name); });
}

QString TfrSincroWEB::portal() const
{
    return core::generalSetting(database(), "REP2_DOMINI");
}

// Three outcomes: without an identifier, the registration half; with one and a ready portal, the
// lists; with one and no ready portal, just the identifier and the connection warning.
void TfrSincroWEB::showState()
{
    const QString id = centre();
    m_notActiveLabel->setText(tr("Este centro no esta activado en el portal ") + portal());
    m_noConnection->hide();
    m_centre->setVisible(!id.isEmpty());
    if (!id.isEmpty()) {
        m_centre->setText(tr("Identificador Centro - ") + id);
        m_notActiveLabel->hide();
        // StatusRep asks the portal, so its answer is taken once and decides both the lists and
        // the warning, which are never shown together.
        const bool ready = StatusRep(id);
        m_active->setVisible(ready);
        m_notActive->setVisible(false);
        m_noConnection->setVisible(!ready);
    } else {
        m_notActiveLabel->show();
        m_activate->show();
        m_notActive->show();
        m_active->hide();
    }
    Mostrar();
}

void TfrSincroWEB::Mostrar()
{
    db::Connection& db = database();
    // The flag is read twice, once as the working value and once as the old one, so that a row
    // starts out unchanged. The coalesce makes a null flag 0 in both, and a user never enrolled
    // does not look like a change.
    TUsuaris.load(db.select(R"(
        select usrregistre, usrnom, usr_nomcomplert, usr_mail, coalesce(usr_sincroweb, 0) usr_sincroweb,
               coalesce(usr_sincroweb, 0) usr_sincroweb_old, usr_cognom1, usr_cognom2, id, id_online
        from s_usuaris
        where usrregistre >= 0 and coalesce(usractiu, '0') = '1'
        order by usrnom desc)"));
    db::Rows professionals = db.select(R"(
        select p.prfregistre, p.prfnomcomplert, m.modnom especialitat, coalesce(p.sincro_web, 0) sincro_web,
               coalesce(p.cita_online, 0) cita_online, p.idagenda
        from s_professionals p
        left join moduls m on m.modregistre = p.modregistre
        where p.prfregistre >= 0 and p.activo = 1
        order by p.prfnomcomplert desc)");
    TProfessionals.load(professionals);
    // One without an identifier gets one now, which "Guardar" stores; a stored one never changes.
    for (int row = 0; row < TProfessionals.recordCount(); ++row) {
        TProfessionals.moveTo(row);
        if (TProfessionals["IDAGENDA"].toString().trimmed().isEmpty()) {
            TProfessionals.edit();
            TProfessionals.set("IDAGENDA", agenda::portal::newAgendaId());
            TProfessionals.post();
        }
    }
    // The loop above leaves the cursor on the last row; this brings it back to the top.
    if (!TProfessionals.isEmpty())
        TProfessionals.first();
}

void TfrSincroWEB::Activar()
{
    // Besides unlocking the grids, this lets userChanged act; while it is false, changes to the
    // flag go unchecked.
    m_editing = true;
    m_users->setReadOnly(false);
    m_professionals->setReadOnly(false);
}

void TfrSincroWEB::Desactivar()
{
    m_editing = false;
    m_users->setReadOnly(true);
    m_professionals->setReadOnly(true);
}

// Refuses to switch a user on without an address: ticking the box with an empty USR_MAIL puts the
// flag back to 0, shows the message and moves the focus to the address column. Unticking passes,
// whatever the address.
void TfrSincroWEB::userChanged(const QString& field)
{
    if (field != "USR_SINCROWEB" || m_reverting || !m_editing)
        return;
    if (TUsuaris["USR_SINCROWEB"].toInt() == 1 && TUsuaris["USR_MAIL"].toString().trimmed().isEmpty()) {
        // The set below changes the same field this handler listens to; the flag makes a nested
        // call return at once.
        m_reverting = true;
        TUsuaris.set("USR_SINCROWEB", 0);
        m_reverting = false;
        plainMessage(tr("Es necesario indicar una dirección de correo válida"));
        m_users->setCurrentColumn(m_users->columnOf("USR_MAIL"));
        m_users->setFocus();
    }
}

void TfrSincroWEB::Guardar()
{
    db::Connection& db = database();
    // Anyone else leaves here silently, before any pending edit is posted.
    if (!core::isAdministrator(db, FValors.Usuari))
        return;
    // A row still being edited is posted first, so the loops below see its latest values.
    if (TUsuaris.isEditing())
        TUsuaris.post();
    if (TProfessionals.isEditing())
        TProfessionals.post();
    // The portal first, outside any transaction; then what it accepted, all at once.
    QList<std::pair<int, std::pair<QString, int>>> accepted;
    const QString address = portal();
    const QString id = centre();
    for (int row = 0; row < TUsuaris.recordCount(); ++row) {
        TUsuaris.moveTo(row);
        const QString email = TUsuaris["USR_MAIL"].toString().trimmed();
        const int active = TUsuaris["USR_SINCROWEB"].toInt();
        // Only a changed flag with an address is sent. Old 0 and new 1 goes to the portal as an
        // enrolment with active 1; old 1 and new 1 is skipped.
        if (email.isEmpty() || active == TUsuaris["USR_SINCROWEB_OLD"].toInt())
            continue;
        QString refusal;
        // The try stands inside the loop, so a network failure for one user does not keep the
        // following ones from being sent.
        try {
            const std::optional<QString> refused =
                agenda::portal::enrol(address, {.centre = id,
                                                .user = TUsuaris["USRNOM"].toString(),
                                                .key = TUsuaris["USRREGISTRE"].toInt(),
                                                .surname = TUsuaris["USR_COGNOM1"].toString(),
                                                .secondSurname = TUsuaris["USR_COGNOM2"].toString(),
                                                .email = email,
                                                .active = active,
                                                .onlineId = TUsuaris["ID_ONLINE"].toInt()});
            // An empty optional means the portal accepted; otherwise it holds the portal's answer,
            // which becomes part of the message.
            if (!refused) {
                accepted.append({TUsuaris["USRREGISTRE"].toInt(), {TUsuaris["USR_MAIL"].toString(), active}});
                continue;
            }
            refusal = tr("Error al subir el usuario al replicador web:") + ' ' + email + " - Respuesta: " + *refused;
        } catch (const net::NetworkError& error) {
            refusal = tr("Error al subir el usuario al replicador web:") + ' ' + email + " - Error: " + error.message();
        }
        // Reached only when the portal refused or the call failed. The flag returns to its old
        // value, so the list no longer shows a change that did not happen, and m_reverting keeps
        // userChanged from reacting.
        TUsuaris.edit();
        m_reverting = true;
        TUsuaris.set("USR_SINCROWEB", TUsuaris["USR_SINCROWEB_OLD"]);
        m_reverting = false;
        TUsuaris.post();
        plainMessage(refusal);
    }
    db::Transaction transaction(db);
    for (const auto& [user, change] : accepted) {
        db.execute("update s_usuaris set usr_mail = :mail, usr_sincroweb = :actiu where usrregistre = :usuari",
                   {{"mail", change.first}, {"actiu", change.second}, {"usuari", user}});
    }
    // Every professional is written, changed or not, since no old values are kept for them.
    for (int row = 0; row < TProfessionals.recordCount(); ++row) {
        const data::Record professional = TProfessionals.at(row);
        // The stored IDAGENDA wins: with 'A1' in the database :agenda is ignored, and only a null
        // or blank column takes the value from the list. Another station that saved its own new
        // identifier first is therefore not overwritten.
        db.execute("update s_professionals set sincro_web = :web, idagenda = coalesce(nullif(trim(idagenda), ''), "
                   ":agenda), cita_online = :online where prfregistre = :prof",
                   {{"web", professional["SINCRO_WEB"].toInt()},
                    {"agenda", professional["IDAGENDA"]},
                    {"online", professional["CITA_ONLINE"].toInt()},
                    {"prof", professional["PRFREGISTRE"]}});
    }
    transaction.commit();
    for (int row = 0; row < TUsuaris.recordCount(); ++row) {
        TUsuaris.moveTo(row);
        if (std::ranges::any_of(accepted,
                                [&](const auto& one) { return one.first == TUsuaris["USRREGISTRE"].toInt(); })) {
            TUsuaris.edit();
            // An accepted flag becomes the old value: a user enrolled from 0 to 1 now has 1 in
            // both, and the next Guardar does not send them again.
            TUsuaris.set("USR_SINCROWEB_OLD", TUsuaris["USR_SINCROWEB"]);
            TUsuaris.post();
        }
    }
}

bool TfrSincroWEB::StatusRep(const QString& id) const
{
    return agenda::portal::isCentreReady(portal(), id);
}

// Runs through its checks in order and leaves at the first that fails: administrator,
// confirmation, installation identifier, clinic data. Only then is the portal called, and only an
// "ok" answer changes the database.
void TfrSincroWEB::requestActivation()
{
    db::Connection& db = database();
    if (!core::isAdministrator(db, FValors.Usuari) ||
        !PreguntaDefecteNo(tr("Quieres iniciar el proceso de activación ?")))
        return;
    const QString id = installation();
    if (id.isEmpty()) {
        Missatge(Msg::Attention, tr("Aviso"), tr("Faltan datos del centro"));
        return;
    }
    const db::Row clinic = db.selectRow("select * from parametres where terminal = 1");
    // TERMINAL is part of the condition above, so a null here can only mean that no row came back.
    if (clinic["TERMINAL"].isNull())
        return;
    agenda::portal::Registration reply;
    try {
        reply = agenda::portal::registerClinic(portal(), {.installation = id,
                                                          .name = clinic["NOMCLINICA"].toString().trimmed(),
                                                          .phone = clinic["TELEFONOS_CLINICA"].toString().trimmed(),
                                                          .email = clinic["MAIL_CLINICA"].toString().trimmed(),
                                                          .country = clinic["PAIS_CLINICA"].toString().trimmed(),
                                                          .town = clinic["POBLACIO_CLINICA"].toString().trimmed(),
                                                          .address = clinic["ADRECA_CLINICA"].toString().trimmed(),
                                                          .zip = clinic["CP_CLINICA"].toString().trimmed(),
                                                          .nif = clinic["NIF_CLINICA"].toString().trimmed()});
    } catch (const net::NetworkError& error) {
        plainMessage("Error: " + error.message());
        return;
    }
    // Once the identifier is stored, later calls of showState take the registered branch, where
    // StatusRep decides between the lists and the warning.
    if (reply.message == "ok") {
        db.execute("update parametres_generals set valor_text = :id where acronim = 'REP2_ORVO_ID'",
                   {{"id", reply.centre}});
        m_notActiveLabel->hide();
        m_centre->setText(tr("Proceso de activación iniciado"));
        m_centre->show();
        m_activate->hide();
        Missatge(Msg::Attention, tr("Aviso"),
                 tr("Al solicitar la activación, recibirá un correo en la cuenta") + "  " +
                     clinic["MAIL_CLINICA"].toString().trimmed() + "  " +
                     tr("Indicandole el inicio y el final del proceso de activación."));
        return;
    }
    // Known codes get a text of their own; anything else is shown to the user as the portal sent
    // it. This path stores nothing, and the button stays visible for another request.
    const QString said = reply.message == "falten_dades"   ? tr("Faltan datos del centro")
                         : reply.message == "existeix"     ? tr("Este centro ya existe")
                         : reply.message == "error_mavrin" ? tr("El portal orvo no responde, contacte con soporte")
                                                           : tr("El portal ha respondido: %1").arg(reply.message);
    Missatge(Msg::Attention, tr("Aviso"), said);
}
