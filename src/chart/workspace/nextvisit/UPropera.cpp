/*
 * Offers and stores a visit's two follow-ups: the date of the next visit and the recall notice.
 * formShow fills the fields from the rows saved for the visit, or from the visit's own date and
 * professional when there are none. Picking a preset recalculates its date through follow, and
 * each save button moves a Sunday on before handing the fields to the chart function that writes
 * the row. The two halves share just the values given at construction, so one can be saved without
 * the other.
 */
#include "chart/workspace/nextvisit/UPropera.h"

#include "chart/workspace/nextvisit/NextVisit.h"
#include "controls/lookup/Find.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace forms;

namespace {

QDateEdit* dateEdit(const QString& name)
{
    auto* edit = named(name, new QDateEdit);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd/MM/yyyy");
    return edit;
}

// The order of the items carries meaning: the index goes to the date rules and comes back from
// `posicio` in formShow, so moving an entry would give saved rows another preset.
QComboBox* presets(const QString& name, const QStringList& items)
{
    auto* list = named(name, new QComboBox);
    list->addItems(items);
    return list;
}

/// A preset other than "Fecha Concreta" fixes the date.
void follow(QComboBox* preset, QDateEdit* date, QDate (*rule)(int, QDate, QDate))
{
    date->setEnabled(preset->currentIndex() == 0);
    // The field's present date goes in as `chosen`, so that a rule can keep it.
    date->setDate(rule(preset->currentIndex(), Clock::today(), date->date()));
}

}  // namespace

TFPropera::TFPropera(int visit, QDate visitDate, int patient, int professional, QWidget* parent)
    : Dialog("FPropera", tr("Próxima visita"), parent), m_visit(visit), m_visitDate(visitDate), m_patient(patient),
      m_professional(professional),
      m_nextProfessional(new TEditFind("EPRFREGISTRE", tr("Profesional"),
                                       {.O_SQLConsulta = "PROFESSIONALS_00",
                                        .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                                          "where prfregistre = :codi and prfregistre <> 0",
                                        .O_CodiVisible = false})),
      m_nextPreset(presets("CBPropera", {tr("Fecha Concreta"), tr("1 dia"), tr("1 semana"), tr("2 semanas"),
                                         tr("3 semanas"), tr("1 mes")})),
      m_nextDate(dateEdit("DTPropera")),
      m_saveNext(button("SBOk", tr("Asignar próxima visita"), "dialog-ok-apply", [this] { saveNextVisit(); })),
      m_recallPreset(presets("CBAvis", {tr("Fecha Concreta"), tr("1 semana"), tr("2 semanas"), tr("3 semanas"),
                                        tr("1 mes"), tr("2 meses"), tr("3 meses"), tr("6 meses"), tr("1 año")})),
      m_recallDate(dateEdit("DTAvis")), m_recallKind(named("CBTipusAvis", new QComboBox)),
      m_recallText(named("eAVITEXT", new QLineEdit)),
      m_saveRecall(button("SBOkAvis", tr("Generar aviso (recall)"), "appointment-new", [this] { saveRecall(); }))
{
    m_recallText->setMaxLength(250);
    m_recallText->setMinimumWidth(320);
    Column{
        Group{tr("Asignar dia para próxima visita"),
              Column{Row{m_nextPreset, m_nextDate, stretch(), m_saveNext}, m_nextProfessional}},
        Group{tr("Generar aviso"), Grid{{tr("Plazo"), Row{m_recallPreset, m_recallDate, stretch()}},
                                        {tr("Tipo aviso"), m_recallKind},
                                        {tr("Texto"), m_recallText},
                                        {QString(), Row{stretch(), m_saveRecall}}}},
        Buttons{rejectButton("SBSortir", tr("Terminar visita y salir"))},
    }
        .attachTo(this);
    // Each list needs its own rule because the same words have different indexes: "1 semana" is 2
    // here and 1 in the recall list. `activated` answers the user's choice and not
    // setCurrentIndex, so formShow can restore a preset without its date being recalculated.
    on(m_nextPreset, &QComboBox::activated, this, [this] { follow(m_nextPreset, m_nextDate, chart::nextVisitDate); });
    on(m_recallPreset, &QComboBox::activated, this,
       [this] { follow(m_recallPreset, m_recallDate, chart::recallDate); });
}

void TFPropera::formShow()
{
    db::Connection& db = DMArxius.FIBDades();
    // Data 0 stands for no kind; the query leaves out row 0, so the blank entry is not doubled.
    m_recallKind->addItem(QString(), 0);
    for (const db::Row& row :
         db.select("select tavregistre, tavnom from tipus_avis where tavregistre <> 0 order by tavnom"))
        m_recallKind->addItem(row["tavnom"].toString(), row["tavregistre"].toInt());

    const db::Row next = db.selectRow("select pvidata, posicio, prfregistre from properavis where visregistre = :visit",
                                      {{"visit", m_visit}});
    m_nextProfessional->setCode(next ? next["prfregistre"].toInt() : m_professional);
    m_nextDate->setDate(next ? next["pvidata"].toDate() : m_visitDate);
    // Restoring the preset does not run follow, so the saved date stays as stored and the next
    // line has to set the enabled state itself.
    m_nextPreset->setCurrentIndex(next ? next["posicio"].toInt() : 0);
    m_nextDate->setEnabled(m_nextPreset->currentIndex() == 0);

    const db::Row recall = db.selectRow(
        "select avidata, posicio, tavregistre, avitext from avisos where visregistre = :visit", {{"visit", m_visit}});
    m_recallDate->setDate(recall ? recall["avidata"].toDate() : m_visitDate);
    m_recallPreset->setCurrentIndex(recall ? recall["posicio"].toInt() : 0);
    m_recallDate->setEnabled(m_recallPreset->currentIndex() == 0);
    // findData gives -1 for a kind that is not in the list, and max turns that into the blank
    // entry at 0. The kinds must therefore be loaded before this.
    m_recallKind->setCurrentIndex(std::max(0, m_recallKind->findData(recall["tavregistre"].toInt())));
    m_recallText->setText(recall["avitext"].toString());
}

void TFPropera::saveNextVisit()
{
    // The date differs from skipSunday's result just when it is a Sunday. The message's result is
    // not used, so the date moves whatever the answer. The field is changed before the save
    // because the save reads it back; the preset's index stays, so a stored preset can go with a
    // date one day later than its rule gave.
    if (const QDate date = m_nextDate->date(); date != chart::skipSunday(date)) {
        MissatgeNum(23);
        m_nextDate->setDate(chart::skipSunday(date));
    }
    // The code is not shown: the professional is the row last found.
    const db::Row& chosen = m_nextProfessional->found();
    chart::saveNextVisit(DMArxius.FIBDades(), m_visit, m_patient,
                         chosen ? chosen["prfregistre"].toInt() : m_professional, m_nextDate->date(),
                         m_nextPreset->currentIndex());
    MissatgeNum(22, Numbered::Notice);
    // Nothing here enables the button again, so this window stores the next visit once.
    m_saveNext->setEnabled(false);
}

void TFPropera::saveRecall()
{
    if (const QDate date = m_recallDate->date(); date != chart::skipSunday(date)) {
        MissatgeNum(23);
        m_recallDate->setDate(chart::skipSunday(date));
    }
    // The notice takes the visit's professional, even when another was chosen above for the next
    // visit. The blank kind is passed as 0.
    chart::saveRecall(DMArxius.FIBDades(), m_visit, m_patient, m_professional, m_recallDate->date(),
                      m_recallPreset->currentIndex(), m_recallKind->currentData().toInt(), m_recallText->text());
    MissatgeNum(24, Numbered::Notice);
    m_saveRecall->setEnabled(false);
}
