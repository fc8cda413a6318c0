#include "warehouse/query/FilterList.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"

using namespace forms;

namespace warehouse {

namespace {

/// The name of what each kind of row names.
QString nameOf(const QString& table)
{
    if (table == "M_SUBFAMILIES")
        return "(select sfmdescripcio from m_subfamilies where sfmregistre = f.registre)";
    if (table == "M_MAGATZEMS")
        return "(select magdescripcio from m_magatzems where magregistre = f.registre)";
    return "(select artdescripcio from m_articles where artregistre = f.registre)";
}

}  // namespace

FilterList::FilterList(const QString& name, const QString& caption, const QString& list, const QString& table,
                       const QString& lookup)
    : Panel(name), m_list(list), m_table(table), m_lookup(lookup),
      m_rows(DMArxius.FIBDades(),
             QString("select f.registre, %1 nom from m_filtres f "
                     "where f.usrregistre = :usuari and f.finestra = :llista and f.taula = :taula order by 2")
                 .arg(nameOf(table))),
      m_remove(button(name + "Quitar", tr("Quitar"), "list-remove", [this] { removeCurrent(); })),
      m_empty(button(name + "Buidar", tr("Quitar"), "edit-clear-all", [this] { empty(); }))
{
    m_rows.setReadOnly(true);
    auto* grid = new TDadesGrid(name + "Grid", &m_rows, {GridColumn("NOM", caption.trimmed(), 20).stretch()});
    grid->setReadOnly(true);
    grid->setOption(&GridOptions::titles, false);
    Column{Group{caption, Row{grow(grid), Column{button(name + "Afegir", tr("Añadir"), "list-add",
                                                        [this] {
                                                            const db::Value key = ObrirConsulta(m_lookup);
                                                            if (!key.isNull() && !key.toString().isEmpty())
                                                                add(key.toInt());
                                                        }),
                                                 m_remove, m_empty, stretch()}}}}
        .attachTo(this, 0);
}

void FilterList::open()
{
    m_rows.open({{"usuari", FValors.Usuari}, {"llista", m_list}, {"taula", m_table}});
    enable();
}

void FilterList::enable()
{
    m_remove->setEnabled(!m_rows.isEmpty());
    m_empty->setEnabled(!m_rows.isEmpty());
}

void FilterList::add(int key)
{
    m_rows.connection().execute(
        "update or insert into m_filtres (usrregistre, finestra, taula, registre) "
        "values (:usuari, :llista, :taula, :registre) "
        "matching (usrregistre, finestra, taula, registre)",
        {{"usuari", FValors.Usuari}, {"llista", m_list}, {"taula", m_table}, {"registre", key}});
    open();
    m_rows.locate("REGISTRE", key);
    OnChange();
}

void FilterList::removeCurrent()
{
    if (m_rows.isEmpty())
        return;
    m_rows.connection().execute(
        "delete from m_filtres where usrregistre = :usuari and finestra = :llista "
        "and taula = :taula and registre = :registre",
        {{"usuari", FValors.Usuari}, {"llista", m_list}, {"taula", m_table}, {"registre", m_rows["REGISTRE"]}});
    open();
    OnChange();
}

void FilterList::empty()
{
    if (m_rows.isEmpty() || !PreguntaSiNo(strmsg(1054)))
        return;
    m_rows.connection().execute(
        "delete from m_filtres where usrregistre = :usuari and finestra = :llista and taula = :taula",
        {{"usuari", FValors.Usuari}, {"llista", m_list}, {"taula", m_table}});
    open();
    OnChange();
}

}  // namespace warehouse
