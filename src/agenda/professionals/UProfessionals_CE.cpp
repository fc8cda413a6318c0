/*
 * Edits one row of s_professionals_ce in a dialog: the kind of condition decides which lookups are
 * shown, and the amounts say how it is paid. Mostrar opens or appends the row, narrows two lookups
 * to the professional's specialities, and runs the dialog. While it is open, a change of the kind
 * or of either settlement choice leads to followKind, which shows the lookups and enables the
 * accept button. save posts the row, and formClose drops an edit that is still pending. All the
 * controls share the one query, m_condition.
 */
#include "agenda/professionals/UProfessionals_CE.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"

using namespace forms;
using controls::Choice;

namespace {

/// The keys that each kind of condition fills, by TIPO.
struct Keys {
    // A flag that is left out is false, so Keys{} stands for a kind that fills no lookup.
    bool tariffGroup, tariff, treatmentGroup, treatment;
};
// A kind may fill two keys: 4 takes a tariff and a treatment group, 6 a tariff and a treatment.
// The numbers must match the options of the TIPO choice in the constructor, because a kind with no
// entry here cannot be accepted.
const std::map<int, Keys> keysOf{{1, {true, false, false, false}}, {2, {false, true, false, false}},
                                 {3, {false, false, true, false}}, {4, {false, true, true, false}},
                                 {5, {false, false, false, true}}, {6, {false, true, false, true}}};

// What the lookups offer is narrowed to the professional's specialities.
const QString ownTreatments = R"(
    select t.traregistre, t.tracodi, t.tranom, g.grtnom, t.trapvp
    from tractaments t join grups_tractaments g on g.grtregistre = t.grtregistre
     where t.tracodi <> '0' and t.modregistre in (select modregistre from s_professionals_esp where prfregistre = :prf))";
// Like the query above, it needs :prf, which Mostrar supplies once the row is open. Group 0 is
// left out because 0 in the condition means that no group was chosen.
const QString ownGroups = R"(
    select g.grtregistre, g.grtnom, m.modnom from grups_tractaments g join moduls m on m.modregistre = g.modregistre
     where g.grtregistre > 0 and g.modregistre in (select modregistre from s_professionals_esp where prfregistre = :prf))";

}  // namespace

// The header declares m_condition ahead of the lookups, so the query exists by the time they bind
// to it. m_accept is also made before the body runs, which lets followKind use it from the first
// field change.
TFProfessionals_CE::TFProfessionals_CE(QWidget* parent)
    : Dialog("FProfessionals_CE", tr("PROFESIONALES - Condiciones económicas especiales"), parent),
      m_condition(
          DMArxius.FIBDades(),
          {.select = "select * from s_professionals_ce where id = :id", .table = "s_professionals_ce", .key = "ID"}),
      m_tariffGroup(new TDBFind("DBFind1", tr("Grupo tarifas"), m_condition, "TRGREGISTRE",
                                {.O_SQLConsulta = "TARIFESG",
                                 .O_SQLSentencia = "select trggrup from tarifes_grups where trgregistre = :codi",
                                 .O_CodiVisible = false})),
      m_tariff(new TDBFind(
          "DBFind3", tr("Tarifa"), m_condition, "TRFREGISTRE",
          {.O_SQLConsulta = "TARIFES",
           .O_SQLSentencia = "select trfdescripcio from tarifes where trfregistre = :codi and trfregistre > 0",
           .O_CodiVisible = false})),
      m_treatmentGroup(new TDBFind("DBFind2", tr("Grupo Ttos."), m_condition, "GRTREGISTRE",
                                   {.O_SQLConsulta = "GRUPS_TRACTAMENTS",
                                    .O_SQLSentencia = "select grtnom from grups_tractaments where grtregistre = :codi",
                                    .O_CodiVisible = false})),
      m_treatment(new TDBFind("ETractament", tr("Tratamiento"), m_condition, "TRAREGISTRE",
                              {.O_SQLConsulta = "TRACTAMENTSGENERALS_00",
                               .O_SQLSentencia = "select tranom, tracodi from tractaments where traregistre = :codi",
                               .O_SQLAssignacions = {{1, "TRACODI"}},
                               .O_CodiVisible = false})),
      m_accept(button("dxButton1", tr("Aceptar"), "dialog-ok-apply", [this] { save(); }))
{
    m_treatment->O_QueryEspecial = ownTreatments;
    m_treatmentGroup->O_QueryEspecial = ownGroups;
    auto* kind = new Choice("dbRP1", tr("Aplicar estas condiciones a"), m_condition, "TIPO",
                            {{1, tr("Grupo tarifas")},
                             {2, tr("Tarifa")},
                             {3, tr("Grupo tratamientos")},
                             {4, tr("Tarifa/Gpo. tratamientos")},
                             {5, tr("Tratamiento")},
                             {6, tr("Tarifa/Tratamiento")}});
    // Binds each amount to its field of m_condition, so the calls in the layout below give only a
    // name, a caption and a field.
    const auto amount = [this](const QString& name, const QString& caption, const QString& field) {
        return new TDBCalcLabel(name, caption, m_condition, field);
    };
    Column{
        kind,
        Grid{{m_tariffGroup, m_treatmentGroup}, {m_tariff, m_treatment}},
        Group{tr(" Liquidación "),
              Grid{{amount("DBCalcLabel1", tr("Importe FIJO"), "IMPORT_FIX"),
                    amount("DBCalcLabel3", tr("% sobre precio paciente"), "PERCENTATGE")},
                   {amount("DBCalcLabel2", tr("% sobre precio mutua"), "PERCENTATGE_MUTUA"),
                    amount("DBCalcLabel4", tr("% sobre coste material"), "PERCENTATGEMAT")},
                   {new Choice("DBRG1", tr(" Tipo liquidación "), m_condition, "TIPUS_LIQUIDACIO",
                               {{"1", tr("Independiente de los cobros")}, {"2", tr("En base a los cobros")}}),
                    new Choice("DBRG2", tr("Orden porcentajes"), m_condition, "ORDRE_PERCENTATGES",
                               {{"1", tr("1º Calculo liquidación / 2º Dto. material")},
                                {"2", tr("1º Dto. material / 2º Calculo liquidación")}})}}},
        stretch(),
        Buttons{m_accept, rejectButton("dxButton2", tr("Cancelar"))},
    }
        .attachTo(this);
    setMinimumWidth(760);

    // Mostrar puts the row into insert or edit itself, so the controls need not start an edit on
    // their own.
    m_condition.autoEdit = false;
    // Fills a new row with its owner and zeros, so Professional must be set before Mostrar is
    // called for a new condition. The kind and the two settlement choices are not filled here: the
    // user has to pick them before accepting.
    m_condition.newRecord.add(this, [this] {
        m_condition.set({{"PRFREGISTRE", Professional},
                         {"TRGREGISTRE", 0},
                         {"TRFREGISTRE", 0},
                         {"GRTREGISTRE", 0},
                         {"TRAREGISTRE", 0},
                         {"IMPORT_FIX", 0},
                         {"PERCENTATGE", 0},
                         {"PERCENTATGE_MUTUA", 0},
                         {"PERCENTATGEMAT", 0}});
    });
    // Only these three fields affect what followKind decides. The key fields are left out, so the
    // zeros that followKind writes into them do not call it again.
    m_condition.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "TIPO" || field.name == "TIPUS_LIQUIDACIO" || field.name == "ORDRE_PERCENTATGES")
            followKind();
    });
}

// The order matters: the row must be open and in insert or edit before its professional is read
// and before followKind looks at its state. The result is true however the dialog was closed, so
// it does not tell whether anything was stored.
bool TFProfessionals_CE::Mostrar(bool isNew, int id)
{
    // A new condition opens with key 0 and then appends its own row; an existing one opens by its
    // key and goes into edit.
    m_condition.open({{"id", isNew ? 0 : id}});
    if (isNew)
        m_condition.append();
    else
        m_condition.edit();
    // Taken from the row rather than from Professional, so an existing condition narrows the
    // lookups to its own professional.
    const db::Params professional{{"prf", m_condition["PRFREGISTRE"]}};
    m_treatment->params = professional;
    m_treatmentGroup->params = professional;
    // What a stored condition applies to is fixed: on editing, the keys and the kind are locked
    // and only the payment terms can change.
    for (TDBFind* key : {m_tariffGroup, m_tariff, m_treatmentGroup, m_treatment})
        key->setEditable(isNew);
    // Found by the name that the constructor gives the choice. The two must stay equal, as
    // findChild returns null when nothing matches.
    findChild<Choice*>("dbRP1")->setEditable(isNew);
    // Called directly because an existing row may open without any field change to trigger it.
    followKind();
    exec();
    return true;
}

/// Only the lookups that the kind fills are shown, and a kind left unfilled holds 0 for no key.
void TFProfessionals_CE::followKind()
{
    const auto found = keysOf.find(m_condition["TIPO"].toInt());
    // A kind that is unset or has no entry gets all flags false, which hides the four lookups.
    const Keys keys = found == keysOf.end() ? Keys{} : found->second;
    const std::pair<TDBFind*, bool> shown[] = {{m_tariffGroup, keys.tariffGroup},
                                               {m_tariff, keys.tariff},
                                               {m_treatmentGroup, keys.treatmentGroup},
                                               {m_treatment, keys.treatment}};
    for (const auto& [lookup, used] : shown) {
        lookup->setVisible(used);
        // Keys are cleared only in a new row, and only where they are not 0 already. For example,
        // with kind 4, tariff 12 and group 3, a switch to kind 2 hides the group and sets it to 0,
        // while tariff 12 stays.
        if (!used && m_condition.state() == data::State::Insert && m_condition[lookup->link().fieldName()].toInt() != 0)
            m_condition.set(lookup->link().fieldName(), 0);
    }
    // Accepting needs a kind from the map and both settlement choices, so save does not test them
    // again.
    m_accept->setEnabled(found != keysOf.end() && !m_condition["TIPUS_LIQUIDACIO"].isBlank() &&
                         !m_condition["ORDRE_PERCENTATGES"].isBlank());
}

void TFProfessionals_CE::save()
{
    // Comes first so that the check below and the post both work on the edits it gathers.
    m_condition.collectEdits();
    // A fixed amount of 30 with a percentage of 0 passes; 30 together with 50 is refused, and the
    // dialog stays open with the row still being edited.
    if (m_condition["IMPORT_FIX"].toDouble() != 0 && m_condition["PERCENTATGE"].toDouble() != 0) {
        Missatge(Msg::Error, tr("Error"), tr("Solo puedes indicar un importe fijo o un porcentaje"));
        return;
    }
    m_condition.post();
    accept();
}

void TFProfessionals_CE::formClose()
{
    // Leaving by Cancel finds the row still in insert or edit and discards it. The audit entry is
    // written whether or not there was anything to discard.
    if (m_condition.isEditing())
        m_condition.cancel();
    core::audit(windowTitle(), "SALE");
}
