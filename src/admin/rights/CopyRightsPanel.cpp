#include "admin/rights/CopyRightsPanel.h"

#include "core/messages/Missatges.h"
#include "core/security/RightsRows.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace forms;

namespace admin {

// The result for a profile must agree with the text that listTargets builds in SQL, which for
// profile 7 is PER7. A user is known by name alone.
QString RightsHolder::key() const
{
    return isProfile() ? rights::profileHolder(profile) : user;
}

CopyRightsPanel::CopyRightsPanel()
    : Panel("PCopia"), m_title(heading()), m_listTitle(label()), m_targets(named("Destinos", new QListWidget)),
      m_createProfile(named("CrearPerfil", new QCheckBox(tr("Crear nuevo perfil")))),
      m_profileName(named("NuevoPerfil", new QLineEdit))
{
    // Each click turns one row on or off and leaves the others, so several targets can be picked
    // without holding a key.
    m_targets->setSelectionMode(QAbstractItemView::MultiSelection);
    m_profileName->setMaxLength(20);
    m_profileName->setPlaceholderText(tr("Perfil"));
    m_profileName->setEnabled(false);
    Column{
        m_title,
        m_listTitle,
        grow(m_targets),
        Row{m_createProfile, grow(m_profileName)},
        Buttons{button("CopiaAceptar", tr("Aceptar"), "dialog-ok-apply", [this] { copy(); }),
                button("CopiaCancelar", tr("Cancelar"), "dialog-cancel", [this] { emit finished(); })},
    }
        .attachTo(this);

    // A new profile and existing targets exclude each other: ticking the box disables the list,
    // and copy then ignores what is selected in it.
    connect(m_createProfile, &QCheckBox::toggled, this, [this](bool creating) {
        m_targets->setEnabled(!creating);
        m_profileName->setEnabled(creating);
        m_profileName->setFocus();
    });
}

void CopyRightsPanel::open(const RightsHolder& source)
{
    m_source = source;
    m_title->setText(source.isProfile() ? tr("Copiar/Crear Perfil %1 a").arg(source.profileName)
                                        : tr("Copiar Usuario %1 a").arg(source.user));
    m_listTitle->setText(source.isProfile() ? tr("Seleccionar perfiles")
                                            : tr("Seleccionar usuarios Perfil %1").arg(source.profileName));
    // The panel is used again for each source. If the box was left ticked, clearing it runs the
    // toggled handler, which enables the list and disables the name field.
    m_createProfile->setChecked(false);
    m_createProfile->setVisible(source.isProfile());
    m_profileName->clear();
    m_profileName->setVisible(source.isProfile());
    listTargets();
    show();
    // Comes last because the toggled handler above may have sent the focus to the name field.
    m_targets->setFocus();
}

void CopyRightsPanel::listTargets()
{
    // Both queries leave out the source, so nothing is copied onto itself. Users are offered only
    // within the source's profile, since their rights lie on top of it, and usrregistre > 0 keeps
    // out the first user, who has number 0.
    const QString sql =
        m_source.isProfile()
            ? "select pefnom seleccio, 'PER' || pefregistre nouitem from s_usuaris_perfils "
              "where pefregistre <> :perfil order by pefnom"
            : "select trim(u.usrnom) || ' / ' || p.pefnom seleccio, trim(u.usrnom) nouitem from s_usuaris u "
              "join s_usuaris_perfils p on p.pefregistre = u.pefregistre "
              "where u.usrnom <> :usuari and u.usrregistre > 0 and u.pefregistre = :perfil order by u.usrnom";
    // Each row shows seleccio and carries nouitem, the holder's key, as its user data, so copy
    // never has to work out a key from the text on screen.
    m_targets->clear();
    for (const db::Row& row :
         DMArxius.FIBDades().select(sql, {{"perfil", m_source.profile}, {"usuari", m_source.user}}))
        (new QListWidgetItem(row["seleccio"].toString(), m_targets))->setData(Qt::UserRole, row["nouitem"].toString());
}

void CopyRightsPanel::copy()
{
    const bool creating = m_createProfile->isChecked();
    const QString newName = m_profileName->text().trimmed();
    if (creating && newName.isEmpty()) {
        MissatgeNum(15);
        return m_profileName->setFocus();
    }
    if (!creating && m_targets->selectedItems().isEmpty()) {
        Missatge(Msg::NotAllowed, {}, tr("Seleccione a quién copiar los permisos"));
        return;
    }
    // Asked before the transaction begins, so none is held open while the user decides.
    if (!PreguntaSiNo(
            m_source.isProfile()
                ? tr("Quieres copiar los datos del Perfil %1 a los perfiles seleccionados ?").arg(m_source.profileName)
                : tr("Quieres copiar los datos del usuario %1 a los usuarios seleccionados ?").arg(m_source.user)))
        return;

    db::Connection& db = DMArxius.FIBDades();
    // Covers the new profile and all the targets: an error on the way skips the commit, so no
    // profile is left without its rights and no target is done without the rest.
    db::Transaction transaction(db);
    if (creating) {
        // The insert returns the number given to the profile, which is needed to build its holder
        // key.
        const db::Row profile =
            db.call("insert into s_usuaris_perfils (pefnom) values (:name) returning pefregistre", {{"name", newName}});
        rights::copyRights(db, m_source.key(), rights::profileHolder(profile[0].toInt()));
    } else {
        for (const QListWidgetItem* target : m_targets->selectedItems())
            rights::copyRights(db, m_source.key(), target->data(Qt::UserRole).toString());
    }
    // Committed before finished is emitted, so whoever reads the rights again on that signal finds
    // the copied ones.
    transaction.commit();
    emit finished();
    Missatge(Msg::Information, {}, strmsg(2260));
}

}  // namespace admin
