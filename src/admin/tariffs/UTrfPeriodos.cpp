/*
 * Shows the validity periods of one tariff and lets the user add, change or delete them. Mostrar
 * loads the tariff's name, the periods that can be copied and the rows of TPeriodes, then runs the
 * dialog. From there the bar's buttons and the dataset's events drive the work: inserting raises
 * m_copying, checkBeforeSaving vets the row before a post, and saved copies the prices after it.
 * Deleting passes through removeOnly first.
 */
#include "admin/tariffs/UTrfPeriodos.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"

using namespace forms;

TFTrfPeriodes::TFTrfPeriodes(QWidget* parent)
    : Dialog("FTrfPeriodes", tr("Tarifas - Períodos de validez"), parent),
      TPeriodes(DMArxius.FIBDades(), {.select = "select * from tarifes_periodes where trfregistre = :tarifa "
                                                "order by tpedatafi desc nulls first, tperegistre desc",
                                      .table = "tarifes_periodes",
                                      .key = "tperegistre"}),
      m_tariffName(new QLabel), m_source(new controls::Choice("cbCopiar", tr("Copiar período"))),
      m_bar(new TNavVc("NavVC1", TPeriodes))
{
    m_tariffName->setObjectName("lTarifa");
    QFont bold = m_tariffName->font();
    bold.setBold(true);
    m_tariffName->setFont(bold);
    auto* name = new TDBEditLabel("eConcepte", tr("Descripción"), TPeriodes, "TPECONCEPTE", {.Majuscules = true});
    Row{
        grow(Column{
            new controls::Labelled("lMutua", tr("Mutua o tarifa"), m_tariffName),
            m_source,
            Row{new TDBDtLabel("eInici", tr("Inicio período"), TPeriodes, "TPEDATAINI"),
                new TDBDtLabel("eFinal", tr("Final período"), TPeriodes, "TPEDATAFI")},
            name,
            stretch(),
        }),
        m_bar,
    }
        .attachTo(this);
    resize(560, 200);
    m_source->setEnabled(false);
    m_bar->EditControl = name;
    m_bar->DelMessage = tr("Quieres borrar el registro ?");
    m_bar->DelCaption = tr("Información");
    m_bar->OnBeforeBtnClick = [this](TBBNavigateBtn which) {
        if (which == nvEsborrar)
            return removeOnly();
        return true;
    };
    m_bar->OnAfterBtnClick = [this](TBBNavigateBtn which) {
        if (which == nvInsertar) {
            m_copying = true;
            // The period to copy can be chosen only while a new one is being entered; cancelling
            // or saving locks the choice again.
            m_source->setEnabled(true);
        } else if (which == nvCancelar) {
            m_copying = false;
            m_source->setEnabled(false);
        } else if (which == nvEsborrar && !TPeriodes.isEditing()) {
            accept();
        }
    };
    // The new key is the highest of the whole table plus one, not of the tariff: after 41 comes
    // 42. The row takes its tariff from m_tariff, which Mostrar must have set before anything is
    // inserted.
    TPeriodes.newRecord.add(this, [this] {
        TPeriodes.set(
            {{"TPEREGISTRE",
              TPeriodes.connection().selectValue("select max(tperegistre) from tarifes_periodes").toInt() + 1},
             {"TPEUSUARI", FValors.Usuari},
             {"TRFREGISTRE", m_tariff}});
    });
    TPeriodes.beforePost.add(this, [this] { checkBeforeSaving(); });
    TPeriodes.afterPost.add(this, [this] { saved(); });
}

bool TFTrfPeriodes::Mostrar(int tariff, int period)
{
    m_tariff = tariff;
    db::Connection& db = TPeriodes.connection();
    m_tariffName->setText(
        db.selectValue("select trfdescripcio from tarifes where trfregistre = :tarifa", {{"tarifa", tariff}})
            .toString());
    m_source->setOptions(controls::Choice::optionsFrom(
        db.select("select tperegistre, tpedescripcio from tarifes_periodes where trfregistre = :tarifa "
                  "order by tpedatafi desc nulls first",
                  {{"tarifa", tariff}})));
    m_source->setValue(period);
    TPeriodes.open({{"tarifa", tariff}});
    TPeriodes.locate("TPEREGISTRE", period);
    exec();
    return true;
}

/// Both dates, in order, and a name.
void TFTrfPeriodes::checkBeforeSaving()
{
    const QDate first = TPeriodes["TPEDATAINI"].toDate(), last = TPeriodes["TPEDATAFI"].toDate();
    // Equal dates pass, so a period may last a single day. An end before the start, or either date
    // missing, stops the post through Abort.
    if (!first.isValid() || !last.isValid() || last < first) {
        Missatge(Msg::Error, strmsgt(3), strmsg(2055));
        throw Abort();
    }
    if (TPeriodes["TPECONCEPTE"].toString().trimmed().isEmpty()) {
        Missatge(Msg::Error, strmsgt(3), strmsg(2255));
        throw Abort();
    }
}

/// A new period takes the prices of the one chosen to copy, and the dialog has done its work.
void TFTrfPeriodes::saved()
{
    // Reads and clears the mark in one step. Saving a change to an existing period returns here,
    // so its prices are not overwritten by a copy.
    if (!std::exchange(m_copying, false))
        return;
    m_source->setEnabled(false);
    const db::Value source = m_source->value();
    // The copy needs the key of the new row, so it runs after the post. With no period chosen, the
    // procedure gets 0 as its source.
    TPeriodes.connection().execute(
        "execute procedure copiar_tarifa_periodo(:tpe_o, :tpe_d)",
        {{"tpe_o", source.isNull() ? db::Value(0) : source}, {"tpe_d", TPeriodes["TPEREGISTRE"]}});
    accept();
}

/// A tariff keeps its only period, which is emptied instead.
bool TFTrfPeriodes::removeOnly()
{
    db::Connection& db = TPeriodes.connection();
    if (db.selectValue("select count(*) from tarifes_periodes where trfregistre = :tarifa", {{"tarifa", m_tariff}})
            .toInt() != 1)
        return true;
    if (PreguntaSiNo(strmsg(1187))) {
        // The update goes straight to the connection because checkBeforeSaving would refuse a post
        // without dates or name. The dataset does not take part in it, hence the refreshRow that
        // follows.
        db.execute("update tarifes_periodes set tpedataini = null, tpedatafi = null, tpeconcepte = '' "
                   "where tperegistre = :periode",
                   {{"periode", TPeriodes["TPEREGISTRE"]}});
        TPeriodes.refreshRow();
        accept();
    }
    // False whatever the answer, since the only period must not be deleted; after a "no" the row
    // is untouched and the dialog stays open.
    return false;
}
