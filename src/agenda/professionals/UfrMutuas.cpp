/*
 * Moves insurers between two lists by writing or deleting rows of s_professionals_mutuas. The two
 * queries complement each other: one reads the tariffs linked to the professional, the other the
 * tariffs above 0 that have no such link. Each change goes to the database at once and ends in
 * CarregaMutues, which reads both lists again and sets the buttons. The host must set Professional
 * before it calls CarregaMutues.
 */
#include "agenda/professionals/UfrMutuas.h"

#include "controls/Controls.h"
#include "core/session/UDMArxius.h"

using namespace forms;

TfrMutuas::TfrMutuas(QWidget* parent)
    : Frame("frMutuas", parent), m_db(DMArxius.FIBDades()),
      // Tariff 0 is the private patients', no insurer.
      m_linked(m_db, R"(select t.trfregistre, t.trfdescripcio from s_professionals_mutuas m
                        join tarifes t on t.trfregistre = m.trfregistre
                        where m.prfregistre = :prf order by t.trfdescripcio)"),
      m_available(m_db, R"(select t.trfregistre, t.trfdescripcio from tarifes t
                           where t.trfregistre > 0 and not exists (select 1 from s_professionals_mutuas m
                                             where m.prfregistre = :prf and m.trfregistre = t.trfregistre)
                           order by t.trfdescripcio)"),
      m_add(button("sbAnyadir", tr("Añadir mutua"), "go-previous", [this] { link(false); })),
      m_addAll(button("sbAnyadirTotes", tr("Añadir todas"), "go-first", [this] { link(true); })),
      m_remove(button("sbQuitar", tr("Quitar mutua"), "go-next", [this] { unlink(false); })),
      m_removeAll(button("sbQuitarTotes", tr("Quitar todas"), "go-last", [this] { unlink(true); }))
{
    auto* linked = new TDadesGrid("DBGColaboradores", &m_linked,
                                  {GridColumn("TRFDESCRIPCIO", tr("Mutuas colaboradoras"), 30).stretch()});
    auto* available = new TDadesGrid("DBGDisponibles", &m_available,
                                     {GridColumn("TRFDESCRIPCIO", tr("Mutuas disponibles"), 30).stretch()});
    // A double click moves the row to the other list, as the button for a single insurer does.
    linked->OnDblClick.add(this, [this] { unlink(false); });
    available->OnDblClick.add(this, [this] { link(false); });
    Row{grow(linked), Column{stretch(), m_add, m_addAll, space(), m_remove, m_removeAll, stretch()}, grow(available)}
        .attachTo(this, 0);
}

void TfrMutuas::CarregaMutues()
{
    // Both lists are reopened together, since a link that is added or removed changes the two of
    // them. A button is enabled only while the list it takes from has rows.
    m_linked.open({{"prf", Professional}});
    m_available.open({{"prf", Professional}});
    m_remove->setEnabled(!m_linked.isEmpty());
    m_removeAll->setEnabled(!m_linked.isEmpty());
    m_add->setEnabled(!m_available.isEmpty());
    m_addAll->setEnabled(!m_available.isEmpty());
}

// The test for an empty list is needed although the button is disabled then, because a double
// click on the grid also leads here.
void TfrMutuas::link(bool all)
{
    if (all) {
        // The delete clears the links that exist, so the insert cannot double them. One
        // transaction holds both, so the professional is not left without insurers between the two
        // steps.
        db::Transaction transaction(m_db);
        m_db.execute("delete from s_professionals_mutuas where prfregistre = :prf", {{"prf", Professional}});
        m_db.execute(
            "insert into s_professionals_mutuas (prfregistre, trfregistre) select :prf, trfregistre from tarifes where trfregistre > 0",
            {{"prf", Professional}});
        transaction.commit();
    } else if (!m_available.isEmpty()) {
        // If the pair has been stored since the list was read, the row is updated instead of
        // inserted a second time.
        m_db.execute("update or insert into s_professionals_mutuas (prfregistre, trfregistre) values (:prf, :tarifa)",
                     {{"prf", Professional}, {"tarifa", m_available["TRFREGISTRE"]}});
    }
    CarregaMutues();
}

// Removing all takes a single statement, so it needs no explicit transaction as adding all does.
void TfrMutuas::unlink(bool all)
{
    if (all)
        m_db.execute("delete from s_professionals_mutuas where prfregistre = :prf", {{"prf", Professional}});
    else if (!m_linked.isEmpty())
        m_db.execute("delete from s_professionals_mutuas where prfregistre = :prf and trfregistre = :tarifa",
                     {{"prf", Professional}, {"tarifa", m_linked["TRFREGISTRE"]}});
    CarregaMutues();
}
