/*
 * Edits two kinds of remarks for the professional of the current tab: those of the day Dia and the
 * general ones kept with the professional. Each has its own query and its own edit, save and
 * cancel buttons, and followState sets these from the states of both queries. Showing the dialog
 * or changing tab reloads both through CarregaObservacions. Dia must be set before the dialog is
 * shown.
 */
#include "agenda/notes/UCitacions_ObsPrf.h"

#include "controls/Controls.h"
#include "controls/labelled/RoundEdit.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"

#include <QTabBar>

using namespace forms;

TFCitacions_ObsPrf::TFCitacions_ObsPrf(const QList<int>& professionals, QWidget* parent)
    : Dialog("FCitacions_ObsPrf", tr("Observaciones de los profesionales"), parent),
      tObsHoy(DMArxius.FIBDades(),
              {.select = "select * from s_citacions_obs_prf where data = :dia and prfregistre = :prf",
               .table = "s_citacions_obs_prf",
               .key = "DATA,PRFREGISTRE"}),
      tObsGen(DMArxius.FIBDades(), {.select = "select prfregistre, prfobs_agenda from s_professionals "
                                              "where prfregistre = :prf",
                                    .table = "s_professionals",
                                    .key = "PRFREGISTRE"}),
      m_tabs(named("AdvTabSet1", new QTabBar)), m_professionals(professionals)
{
    for (data::Query* set : {&tObsHoy, &tObsGen})
        set->autoEdit = false;
    // Tabs are added in list order, so the index of a tab is also the index of its professional in
    // m_professionals.
    for (const int professional : professionals) {
        m_tabs->addTab(
            DMArxius.FIBDades()
                .selectValue("select prfnomcomplert from s_professionals where prfregistre = :p", {{"p", professional}})
                .toString());
    }
    auto* today = new TRoundDBMemo("mObsHoy", tObsHoy, "OBSERVACIONS", 6);
    auto* always = new TRoundDBMemo("mObsGen", tObsGen, "PRFOBS_AGENDA", 6);
    // Builds one pane and records its buttons with their query, so followState can treat both
    // panes alike. The query is captured by reference, which holds because both are members of the
    // dialog.
    const auto pane = [this](const QString& title, const QString& suffix, TRoundDBMemo* memo, data::Query& set,
                             Handler edit, Handler save) {
        QWidget* editing = button("sbEdit" + suffix, tr("Modificar datos"), "document-edit", std::move(edit));
        QWidget* saving = button("sbOk" + suffix, tr("Grabar cambios"), "document-save", std::move(save));
        QWidget* cancelling =
            button("sbCancel" + suffix, tr("Cancelar cambios"), "dialog-cancel", [&set] { set.cancel(); });
        m_whileBrowsing.emplace_back(editing, &set);
        m_whileEditing.emplace_back(saving, &set);
        m_whileEditing.emplace_back(cancelling, &set);
        set.stateChange.add(this, [this] { followState(); });
        return Group{title, Column{grow(memo), Row{editing, saving, cancelling, stretch()}}};
    };
    Column{
        m_tabs,
        grow(pane(
            tr("Observaciones de HOY"), "Hoy", today, tObsHoy,
            [this, today] {
                // A day without remarks has no row yet, so one is appended with its two key
                // fields, the tab's professional and the day. An existing row is edited.
                if (tObsHoy.isEmpty()) {
                    tObsHoy.append();
                    tObsHoy.set({{"PRFREGISTRE", m_professionals.value(m_tabs->currentIndex())}, {"DATA", Dia}});
                } else {
                    tObsHoy.edit();
                }
                today->setFocus();
            },
            [this] { saveDay(); })),
        grow(pane(
            tr("Observaciones generales "), "", always, tObsGen,
            [this, always] {
                tObsGen.edit();
                always->setFocus();
            },
            [this] { tObsGen.post(); })),
        Buttons{rejectButton("sbSortir", tr("Salir"))},
    }
        .attachTo(this);
    resize(620, 520);
    // Connected after the tabs exist, because adding the first tab already changes the current
    // index, and Dia is not set at that point.
    on(m_tabs, &QTabBar::currentChanged, this, [this] { CarregaObservacions(); });
}

void TFCitacions_ObsPrf::formShow()
{
    CarregaObservacions();
}

void TFCitacions_ObsPrf::CarregaObservacions()
{
    // Without tabs the index is -1 and value() gives 0 instead of failing.
    const int professional = m_professionals.value(m_tabs->currentIndex());
    tObsHoy.open({{"dia", Dia}, {"prf", professional}});
    tObsGen.open({{"prf", professional}});
    followState();
}

void TFCitacions_ObsPrf::followState()
{
    bool editing = false;
    for (const auto& [widget, set] : m_whileEditing) {
        widget->setEnabled(set->isEditing());
        editing = editing || set->isEditing();
    }
    // The day's remarks can be edited even when empty, since editing then appends the row. The
    // general ones are a field of the professional's row, so without that row there is nothing to
    // edit.
    for (const auto& [widget, set] : m_whileBrowsing)
        widget->setEnabled(!set->isEditing() && (set != &tObsGen || !set->isEmpty()));
    // Changing tab opens both queries again for another professional, so the tabs are locked while
    // either is being edited.
    m_tabs->setEnabled(!editing);
}

void TFCitacions_ObsPrf::saveDay()
{
    // The test for blank text reads the field, so what was typed must be collected first.
    tObsHoy.collectEdits();
    if (tObsHoy["OBSERVACIONS"].toString().trimmed().isEmpty()) {
        if (tObsHoy.state() == data::State::Insert)
            tObsHoy.cancel();
        else {
            // Blanking stored remarks removes the row: the pending edit is cancelled first, then
            // the row is deleted. A row that was still being inserted only needs the cancel.
            tObsHoy.cancel();
            tObsHoy.remove();
        }
    } else {
        tObsHoy.post();
    }
    // Sent after all three outcomes, including a blank new row that was dropped.
    emit observationsChanged();
}

bool TFCitacions_ObsPrf::formCloseQuery()
{
    if (!tObsHoy.isEditing() && !tObsGen.isEditing())
        return true;
    // One question covers both panes. Refusing keeps the dialog open with the edits intact.
    if (!PreguntaSiNo(tr("Cancelar los cambios?")))
        return false;
    tObsHoy.cancel();
    tObsGen.cancel();
    return true;
}
