/*
 * Runs the rights editor: the user picks a profile or a user, changes states in the tree, and
 * stores or discards them. Choosing fills m_holder and calls reload(), which reads the rows,
 * paints them and rebuilds the view. Changes stay in m_tree, flagged by m_modified, until store()
 * writes them or reload() drops them. updateActions() derives what is enabled from the flag, the
 * copy panel's visibility, the holder and the current node, so it has to follow any change to
 * these. Several methods use m_holder or the current node unchecked and rely on that enabling.
 */
#include "admin/rights/USeguridad.h"

#include "admin/rights/RightsTreeView.h"
#include "core/messages/Missatges.h"
#include "core/security/AppDBSeguridad.h"
#include "core/security/Users.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>

using namespace forms;
using admin::Access;
using admin::RightsTreeView;

namespace {

QComboBox* chooser(const QString& name, const QString& placeholder)
{
    auto* list = named(name, new QComboBox);
    // The placeholder shows while the index is -1, the state in which the list that is not in use
    // is left.
    list->setPlaceholderText(placeholder);
    list->setMinimumWidth(170);
    return list;
}

}  // namespace

TFSeguridad::TFSeguridad()
    : Form("FSeguridad", tr("Editor de la seguridad")), m_db(DMArxius.FIBDades()),
      m_title(heading(tr("Control de Seguridad"), "Titol")), m_profiles(chooser("Perfiles", tr("Perfiles"))),
      m_users(chooser("Usuarios", tr("Usuarios"))), m_view(new RightsTreeView(m_tree)),
      m_copy(new admin::CopyRightsPanel)
{
    // The tool bars below take the actions, so these have to exist before the layout is built.
    createActions();
    Column{
        m_title,
        Row{m_profiles, m_users, stretch(), toolBar({m_copyProfile, m_copyUser, m_restore})},
        Row{toolBar(m_states + QList<QAction*>{nullptr} + m_folding), stretch(), toolBar({m_store, m_discard})},
        grow(Row{grow(m_view, 3), grow(m_copy, 2)}),
        note(tr("Elija un perfil o un usuario. Los cambios se aplican la próxima vez que el usuario entre.")),
    }
        .attachTo(this);
    // updateActions() takes a panel that is not hidden for a copy in progress, so it has to start
    // hidden.
    m_copy->hide();
    setContextMenu(m_view, m_states);
    resize(920, 580);

    // activated comes only from a choice made by hand, not from setCurrentIndex(). The lists can
    // therefore be refilled and reset in code without starting a reload.
    on(m_profiles, &QComboBox::activated, this, [this] { chooseProfile(); });
    on(m_users, &QComboBox::activated, this, [this] { chooseUser(); });
    on(m_view, &QTreeWidget::currentItemChanged, this, [this] { updateActions(); });
    // The profiles are read again because the copy may have added one, and hiding the panel first
    // lets updateActions() see that copying is over.
    on(m_copy, &admin::CopyRightsPanel::finished, this, [this] {
        m_copy->hide();
        CargaPerfiles();
        updateActions();
    });
}

void TFSeguridad::createActions()
{
    const QStringList names{"AOcultar", "ANoAcceder", "AConsultar", "AAccesoTotal"};
    // The order has to follow the values 0 to 3 of Access, because updateActions() finds each
    // action's state by counting through m_states.
    for (const Access access : {Access::Hidden, Access::Disabled, Access::ReadOnly, Access::Full}) {
        m_states << action(this, names[int(access)], RightsTreeView::captionOf(access), RightsTreeView::iconOf(access),
                           [this, access] { CambiaItems(access); });
    }
    m_folding = {action(this, "AExpandir", tr("Expandir"), "expand-all", [this] { m_view->expandAll(); }),
                 action(this, "AColapsar", tr("Colapsar"), "collapse-all", [this] { m_view->collapseToForms(); })};
    m_store = action(this, "AAceptar", tr("Aceptar"), "dialog-ok-apply", [this] { store(); });
    m_store->setToolTip(tr("Aceptar cambios"));
    m_discard = action(this, "ACancelar", tr("Cancelar"), "dialog-cancel", [this] { reload(); });
    m_discard->setToolTip(tr("Cancelar cambios"));
    m_copyProfile =
        action(this, "ACopiarPerfil", tr("Copiar/Crear perfil"), "resource-group-new", [this] { startCopy(); });
    m_copyUser = action(this, "ACopiarUsuario", tr("Copiar usuario"), "username-copy", [this] { startCopy(); });
    m_restore = action(this, "ARestaurar", tr("Restaurar perfil"), "edit-undo", [this] { restoreProfile(); });
    action(
        this, "Action1", {}, {}, [this] { rights::writePlainCopies(m_db); }, Qt::CTRL | Qt::Key_G);
}

void TFSeguridad::formShow()
{
    // The check precedes any reading, so nobody else gets as far as loading the profiles and
    // users.
    if (!core::requireAdministrator())
        throw Abort();
    CargaPerfiles();
    CargaUsuarios();
    updateActions();
}

void TFSeguridad::CargaPerfiles()
{
    m_profiles->clear();
    for (const db::Row& row : m_db.select("select pefnom, pefregistre from s_usuaris_perfils order by pefnom"))
        m_profiles->addItem(row["pefnom"].toString(), row["pefregistre"].toInt());
    // Refilling loses the selection, so it is looked up again by the profile's key. With a user or
    // nothing chosen, it stays at -1.
    m_profiles->setCurrentIndex(m_holder && m_holder->isProfile() ? m_profiles->findData(m_holder->profile) : -1);
}

void TFSeguridad::CargaUsuarios()
{
    for (const db::Row& row :
         m_db.select("select usrnom, pefregistre from s_usuaris where usrregistre >= 0 order by usrnom"))
        m_users->addItem(row["usrnom"].toString().trimmed(), row["pefregistre"].toInt());
}

void TFSeguridad::chooseProfile()
{
    // No user name is given here, and the holder then stands for the profile itself.
    m_holder = {m_profiles->currentData().toInt(), m_profiles->currentText()};
    m_users->setCurrentIndex(-1);
    m_title->setText(tr("Control de Seguridad del Perfil %1").arg(m_holder->profileName));
    reload();
}

void TFSeguridad::chooseUser()
{
    const QVariant profile = m_users->currentData();
    // If the user's profile is not in the list, findData() gives -1 and itemText() an empty name.
    m_holder = {profile.toInt(), m_profiles->itemText(m_profiles->findData(profile)), m_users->currentText()};
    m_profiles->setCurrentIndex(-1);
    m_title->setText(tr("Control de Seguridad del Usuario %1 (%2)").arg(m_holder->user, m_holder->profileName));
    reload();
}

void TFSeguridad::reload()
{
    m_tree.CargaDatos(rights::readRows(m_db), AppDBSeguridad1.VersionSoftware);
    // The profile is painted even for a user, since the user's entries are laid over it and
    // store() compares with it.
    m_tree.PintaPerfil(m_holder->profile);
    if (!m_holder->isProfile())
        m_tree.PintaUsuario(m_holder->user);
    // Cleared before rebuild(), which changes the current item and so can already trigger
    // updateActions().
    m_modified = false;
    m_view->rebuild();
    updateActions();
}

void TFSeguridad::CambiaItems(Access access)
{
    // currentNode() is not null here because the state actions are enabled only with a current
    // node that offers their state.
    m_tree.CambiaItems(m_view->currentNode()->item, access);
    m_modified = true;
    m_view->showStates();
    updateActions();
}

void TFSeguridad::store()
{
    // If this throws, m_modified stays set and the changes can still be stored or cancelled.
    m_tree.store(m_db);
    m_modified = false;
    updateActions();
}

void TFSeguridad::startCopy()
{
    m_copy->open(*m_holder);
    updateActions();
}

void TFSeguridad::restoreProfile()
{
    if (!PreguntaSiNo(tr("Quieres restaurar el perfil del usuario %1 ?").arg(m_holder->user)))
        return;
    // With the user's own rights gone, reload() paints what the profile gives.
    rights::deleteRights(m_db, m_holder->user);
    reload();
}

void TFSeguridad::updateActions()
{
    // Copying starts only from an idle editor and the states are locked while it lasts, so unsaved
    // changes and a copy never coincide.
    const bool copying = !m_copy->isHidden();
    const bool idle = !m_modified && !copying;
    const admin::RightsNode* node = m_view->currentNode();
    for (int access = 0; QAction * state : m_states) {
        state->setEnabled(node && !copying && node->offers(Access(access)));
        ++access;
    }
    for (QAction* folding : m_folding)
        folding->setEnabled(node && !copying);
    // The lists are locked while there are changes, since choosing another holder would reload the
    // tree and lose them.
    m_profiles->setEnabled(idle);
    m_users->setEnabled(idle);
    m_store->setEnabled(m_modified);
    m_discard->setEnabled(m_modified);
    m_copyProfile->setEnabled(idle && m_holder && m_holder->isProfile());
    m_copyUser->setEnabled(idle && m_holder && !m_holder->isProfile());
    m_restore->setEnabled(m_copyUser->isEnabled());
}
