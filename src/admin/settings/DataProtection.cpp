/*
 * Manages administrators, blocked users, password resets and the view of the audit log.
 * Administrator changes and resets reach the database as soon as they are confirmed, whereas
 * blocking is kept as a difference: m_blocked holds what is stored and m_changes what this edit
 * would alter. load() fills the first and empties the second, showBlocked() displays the two
 * combined, and apply() writes the differences and loads again. cancelEdit() therefore undoes
 * pending blocks and unblocks, but not a change of administrator.
 */
#include "admin/settings/DataProtection.h"

#include "admin/audit/ULOPDRegistro.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/security/Passwords.h"
#include "core/security/Users.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QListWidget>
#include <QRadioButton>

using namespace forms;

namespace admin {

DataProtection::DataProtection(data::Query& settings)
    : Panel("pnRGPD"), m_settings(settings),
      m_administrators(
          DMArxius.FIBDades(),
          "select usrnom, usrregistre from s_usuaris where usrgrup = 1 and usrregistre >= 0 order by usrnom"),
      m_audit(
          DMArxius.FIBDades(),
          "select a.*, b.usrnom, c.pachistorian from s_auditoria a join s_usuaris b on a.usrregistre = b.usrregistre "
          "join s_pacients c on a.nivell = c.pacregistre where a.data >= :fecha order by b.usrnom, a.data"),
      m_blockedList(new QListWidget), m_today(new QRadioButton(tr("Registros de hoy")))
{
    m_blockedList->setObjectName("lbBloquejats");
    m_today->setObjectName("rbAvui");
    m_today->setChecked(true);
    auto* all = new QRadioButton(tr("Mostrar todos "));
    all->setObjectName("rbTots");
    // The layout below picks these buttons by position: 0 and 1 go under the administrators, 2 and
    // 3 under the blocked users. A new button has to keep those places.
    m_whileEditing = {
        button("sbAfegirAdmin", tr("Añadir usuario Administrador"), "list-add-user", [this] { addAdministrator(); }),
        button("sbTreureAdmin", tr("Quitar usuario Administrador"), "list-remove-user",
               [this] { removeAdministrator(); }),
        button("sbAfegirBloqueigUsuari", tr("Añadir usuario bloqueado"), "list-add", [this] { addBlocked(); }),
        button("sbTreureBloqueigUsuari", tr("Quitar usuario Bloqueado"), "list-remove", [this] { removeBlocked(); })};
    // The grid shares m_administrators with the commands, so the record current in the query is
    // the one that removeAdministrator() takes.
    auto* administrators = new TDadesGrid("DGAdministradors", &m_administrators,
                                          {GridColumn("USRNOM", tr("Administradores"), 16).stretch()});
    auto* audit = new TDadesGrid("DGAuditoria", &m_audit,
                                 {GridColumn("DATA", tr("Fecha / hora"), 19),
                                  {"MAQUINA", tr("Ordenador"), 18},
                                  {"USRNOM", tr("Usuario"), 13},
                                  {"SECCIO", tr("Sección"), 14},
                                  {"OPERACIO", tr("Operación"), 12},
                                  GridColumn("RESULTAT", tr("Observaciones"), 16).stretch(),
                                  {"PACHISTORIAN", tr("Historia"), 8}});
    Column{
        Row{
            Group{tr("Administradores"), Column{grow(administrators), m_whileEditing[0], m_whileEditing[1]}},
            Group{tr("Usuarios bloqueados"), Column{grow(m_blockedList), m_whileEditing[2], m_whileEditing[3]}},
            Column{button("sbReiniciar", tr("Reiniciar clave de usuario"), "view-refresh", [this] { resetPassword(); }),
                   stretch()},
        },
        grow(Group{tr("Registro de auditoría"), Column{Row{m_today, all, stretch(),
                                                           button("sbListados", tr("Listados"), "document-print",
                                                                  [this] { Llistar("AUDITORIES", this); }),
                                                           button("sbExportarRegistre", tr("Exportar Registro"),
                                                                  "document-export", [this] { exportOrDelete(true); }),
                                                           button("sbEliminarRegistre", tr("Eliminar Registro"),
                                                                  "edit-delete", [this] { exportOrDelete(false); })},
                                                       grow(audit)}}),
    }
        .attachTo(this, 0);
    // Either button reopens the log, and openAudit() reads m_today to know which of them is
    // checked.
    for (QRadioButton* choice : {m_today, all})
        on(choice, &QRadioButton::clicked, this, [this] { openAudit(); });
}

void DataProtection::load()
{
    // Changes not applied yet are dropped along with the old list, so this is not for use in the
    // middle of an edit.
    m_blocked.clear();
    m_changes.clear();
    db::Connection& db = DMArxius.FIBDades();
    for (const db::Row& row : db.select("select u.usrregistre, u.usrnom from s_usuaris_p p "
                                        "join s_usuaris u on u.usrregistre = p.usrregistre where u.usrregistre >= 0")) {
        // A row in s_usuaris_p only makes the user a candidate; the stored state decides whether
        // there is a block.
        const auto state = core::storedUserState(db, row["USRREGISTRE"].toInt());
        if (state && state->blocked)
            m_blocked[row["USRREGISTRE"].toInt()] = row["USRNOM"].toString().trimmed();
    }
    showBlocked();
}

// Shows the stored blocks, minus the pending unblocks, plus the pending blocks. With 4 and 7
// stored and the changes 7 to false and 9 to true, the list shows the names of 4 and 9.
void DataProtection::showBlocked()
{
    QStringList names;
    for (const auto& [user, name] : m_blocked) {
        const auto change = m_changes.find(user);
        if (change == m_changes.end() || change->second)
            names << name;
    }
    // The names of newly blocked users are fetched here because m_blocked has names only for the
    // stored blocks.
    for (const auto& [user, blocked] : m_changes) {
        if (blocked && !m_blocked.contains(user))
            names << DMArxius.FIBDades()
                         .selectValue("select usrnom from s_usuaris where usrregistre = :id", {{"id", user}})
                         .toString()
                         .trimmed();
    }
    names.sort();
    m_blockedList->clear();
    m_blockedList->addItems(names);
    // The first row is selected so that removeBlocked() has a current item to work on; an empty
    // list has none.
    if (!names.isEmpty())
        m_blockedList->setCurrentRow(0);
}

void DataProtection::enter()
{
    // The administrators are read again each time, as they may have changed since the tab was last
    // in view.
    m_administrators.reopen();
    openAudit();
}

void DataProtection::openAudit()
{
    // An empty time next to a valid date means midnight, so today's entries count from 00:00. For
    // the whole log the same query runs with 1990 as its lower limit.
    m_audit.open({{"fecha", m_today->isChecked() ? QDateTime(Clock::today(), {}) : QDateTime({1990, 1, 1}, {})}});
}

void DataProtection::exportOrDelete(bool exporting)
{
    // A dialog that returns false ends it here, with neither an audit entry nor a new reading.
    if (!TFLOPDRegistro(this).Mostrar(exporting))
        return;
    core::audit(tr("Registro auditoria"), exporting ? "EXPORTAR" : "ELIMINAR");
    // The grid still holds the rows from before the dialog, so the log is read again.
    openAudit();
}

void DataProtection::setEditing(bool editing)
{
    // Only the four commands in m_whileEditing follow the edit mode. The password reset and the
    // audit buttons are not in the list and stay as they are.
    for (QPushButton* command : std::as_const(m_whileEditing))
        command->setEnabled(editing);
}

void DataProtection::addAdministrator()
{
    // An empty value means that nobody was chosen.
    const db::Value user = ObrirConsulta("USUARIS_00");
    if (user.toString().isEmpty())
        return;
    // Written at once, outside m_changes, so cancelling the edit does not take it back.
    DMArxius.FIBDades().execute("update s_usuaris set usrgrup = 1 where usrregistre = :id", {{"id", user}});
    m_administrators.refresh();
}

/// The clinic always keeps an administrator.
void DataProtection::removeAdministrator()
{
    if (m_administrators.isEmpty())
        return;
    // With a single row left the removal is refused before the question is asked.
    if (m_administrators.recordCount() == 1) {
        Missatge(Msg::NotAllowed, {}, tr("No se puede quitar el último administrador"));
        return;
    }
    if (!PreguntaSiNo(strmsg(1187)))
        return;
    DMArxius.FIBDades().execute("update s_usuaris set usrgrup = 0 where usrregistre = :id",
                                {{"id", m_administrators["USRREGISTRE"]}});
    m_administrators.refresh();
}

namespace {

// The list widget holds only names, so the key has to be found again from the text. Stored blocks
// are searched first, then pending ones, whose names are trimmed as showBlocked() trims them.
// Without a match the result is -1.
int keyOf(const std::map<int, QString>& blocked, const std::map<int, bool>& changes, const QString& name)
{
    for (const auto& [user, held] : blocked) {
        if (held == name)
            return user;
    }
    for (const auto& [user, change] : changes) {
        if (change && DMArxius.FIBDades()
                              .selectValue("select usrnom from s_usuaris where usrregistre = :id", {{"id", user}})
                              .toString()
                              .trimmed() == name)
            return user;
    }
    return -1;
}

}  // namespace

// m_changes keeps only differences from the stored state. If 7 is stored as blocked, adding it
// merely cancels a pending unblock; if it is not, the change 7 to true is noted. Adding the same
// user twice has no further effect.
void DataProtection::addBlocked()
{
    const db::Value user = ObrirConsulta("USUARIS_00");
    if (user.toString().isEmpty())
        return;
    const int key = user.toInt();
    if (m_blocked.contains(key))
        m_changes.erase(key);
    else
        m_changes[key] = true;
    showBlocked();
}

// The mirror of addBlocked(): a stored block gets the change false, while a block added in this
// edit is simply forgotten, so that apply() has nothing to write for it.
void DataProtection::removeBlocked()
{
    if (!m_blockedList->currentItem() || !PreguntaSiNo(tr("Quieres eliminar este bloqueo ?")))
        return;
    const int key = keyOf(m_blocked, m_changes, m_blockedList->currentItem()->text());
    if (m_blocked.contains(key))
        m_changes[key] = false;
    else
        m_changes.erase(key);
    showBlocked();
}

void DataProtection::apply()
{
    db::Connection& db = DMArxius.FIBDades();
    // The changes are cleared only by load() after the loop. If a write throws, all of them remain
    // pending, including those already written.
    for (const auto& [user, blocked] : m_changes) {
        core::setUserBlocked(db, user, blocked);
        core::audit("RGPD USUARIOS", blocked ? "BLOQUEA" : "DESBLOQUEA",
                    db.selectValue("select usrnom from s_usuaris where usrregistre = :id", {{"id", user}}).toString());
    }
    load();
}

void DataProtection::cancelEdit()
{
    // The stored blocks in m_blocked were never altered, so emptying the changes and redrawing is
    // enough, without reading the database.
    m_changes.clear();
    showBlocked();
}

void DataProtection::resetPassword()
{
    const db::Value user = ObrirConsulta("USUARIS_00");
    if (user.toString().isEmpty())
        return;
    db::Connection& db = DMArxius.FIBDades();
    const int key = user.toInt();
    // The stored state counts here, not a block still pending in m_changes. The reset deletes the
    // user's row in s_usuaris_p, and load() looks for blocks only among users who have one, so a
    // blocked user would drop out of that list.
    if (const auto state = core::storedUserState(db, key); state && state->blocked) {
        Missatge(Msg::Attention, {}, tr("Sólo se pueden reiniciar passwords de usuarios NO bloqueados"));
        return;
    }
    const QString name =
        db.selectValue("select usrnom from s_usuaris where usrregistre = :id", {{"id", key}}).toString().trimmed();
    if (!PreguntaSiNo(tr("Quieres reiniciar el password del usuario") + ' ' + name + " ?"))
        return;
    // The clear text is kept in this method for the message at the end; the update writes only its
    // hash to the user's row.
    const QString password = core::temporaryPassword();
    {
        // The deletion and the new password go together: if either fails, the user keeps the old
        // password and the old row. The inner block ends the transaction before the message opens,
        // so nothing stays locked while it is on screen.
        db::Transaction transaction(db);
        db.execute("delete from s_usuaris_p where usrregistre = :id", {{"id", key}});
        db.execute("update s_usuaris set usrclau = :clau, usrcorreu = 3 where usrregistre = :id",
                   {{"clau", core::hashPassword(password)}, {"id", key}});
        transaction.commit();
    }
    // Shown only after the commit, so a provisional password that was not stored is never
    // announced.
    Missatge(Msg::Information, {},
             MessageText::markup(tr("La clave de <b>%1</b> se ha reiniciado. Su clave provisional es <b>%2</b>."),
                                 {name, password}));
}

}  // namespace admin
