/*
 * Edits a patient's address in separate parts and hands it back composed into one line. Mostrar
 * opens or starts the row in s_pacients_vies, and the dialog ends through assign, remove or
 * cancel, of which the first two make Mostrar return true. Both assign and closeEvent go through
 * requireStreet to refuse a blank VIA.
 */
#include "patients/record/UPacientsTVias.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "patients/record/PatientRules.h"

using namespace forms;

namespace {

// Key of the kind preselected for a patient without a stored address. If the session's language
// has no such kind, its abbreviation comes out empty.
constexpr int plainStreet = 14;

}  // namespace

TFPacientsTVias::TFPacientsTVias(QWidget* parent)
    : Dialog("FPacientsTVias", tr("Dirección paciente detallada"), parent),
      m_address(DMArxius.FIBDades(), {.select = "select * from s_pacients_vies where pacregistre = :pacient",
                                      .table = "s_pacients_vies",
                                      .key = "PACREGISTRE"})
{
    const db::Rows kinds = m_address.connection().select(
        "select tviregistre, tipus_via, sigla from s_tipus_vias where idioma = :idioma order by tipus_via",
        {{"idioma", FValors.Idioma}});
    for (const db::Row& kind : kinds)
        m_abbreviations[kind["tviregistre"].toInt()] = kind["sigla"].toString();
    m_kind = new controls::Choice("eTipus", tr("Tipo"), m_address, "TVIREGISTRE", controls::Choice::optionsFrom(kinds));
    // TIPUS stores the abbreviation beside the key in TVIREGISTRE, so the two have to change
    // together.
    m_kind->OnChange.add(this, [this] { m_address.set("TIPUS", m_abbreviations.value(m_kind->value().toInt())); });

    const auto part = [this](const QString& caption, const QString& field, int width) {
        return new TDBEditLabel('e' + field, caption, m_address, field, {.width = width, .Majuscules = true});
    };
    QWidget* cancel = button("sbCancelar", tr("Cancelar"), "dialog-cancel", [this] { reject(); });
    Column{
        Row{m_kind, new TDBEditLabel("eSigles", tr("Siglas"), m_address, "TIPUS", {.width = 3, .Editable = false}),
            stretch()},
        part(tr("Nombre"), "VIA", 0),
        Row{part(tr("Número"), "NUMERO", 7), part(tr("Bloque"), "BLOC", 5), part(tr("Escalera"), "ESCALA", 5),
            part(tr("Piso"), "PIS", 5), part(tr("Puerta"), "PORTA", 5)},
        space(),
        Row{button("sbEliminar", tr("Eliminar"), "edit-delete", [this] { remove(); }), stretch(),
            acceptButton("sbAssignar", tr("Asignar"), [this] { assign(); }), cancel},
    }
        .attachTo(this);
}

bool TFPacientsTVias::Mostrar(int patient, QString& address)
{
    m_address.open({{"pacient", patient}});
    m_address.edit();
    // Insert here means that the patient had no row yet, so the new one needs its key and a first
    // kind.
    if (m_address.state() == data::State::Insert)
        m_address.set(
            {{"PACREGISTRE", patient}, {"TVIREGISTRE", plainStreet}, {"TIPUS", m_abbreviations.value(plainStreet)}});
    if (!run())
        return false;
    address = m_composed;
    return true;
}

bool TFPacientsTVias::requireStreet()
{
    // Text still in a control has to reach the query before VIA is tested.
    m_address.collectEdits();
    if (m_address["VIA"].isBlank())
        Missatge(Msg::Error, strmsgt(2), strmsg(2243));
    return !m_address["VIA"].isBlank();
}

void TFPacientsTVias::closeEvent(QCloseEvent* event)
{
    // For a visible window this turns true only if requireStreet accepts, so a failure inside
    // guarded() also keeps the dialog open.
    bool mayClose = !isVisible();
    guarded([&] { mayClose = mayClose || requireStreet(); });
    if (mayClose)
        Dialog::closeEvent(event);
    else
        event->ignore();
}

void TFPacientsTVias::assign()
{
    if (!requireStreet())
        return;
    // Seven parts in a fixed order, blanks included: street MAYOR, number 12 and nothing else
    // gives "Calle", "MAYOR", "12" and four empty strings.
    QStringList parts{m_kind->Combo->currentText()};
    for (const char* field : {"VIA", "NUMERO", "BLOC", "ESCALA", "PIS", "PORTA"})
        parts << m_address[field].toString();
    m_address.post();
    m_composed = patients::composeAddress(parts);
    accept();
}

void TFPacientsTVias::remove()
{
    if (!PreguntaSiNo(strmsg(2222)))
        return;
    m_address.remove();
    // Deleting also ends in accept(), so Mostrar returns true and replaces the caller's string.
    accept();
}
