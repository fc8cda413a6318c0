/*
 * Asks which of five processes to apply and hands back its number, without touching an appointment
 * itself. The constructor numbers the radio buttons, process() confirms the choice and stores it
 * in Resultat, and Mostrar() runs the dialog and returns that number.
 */
#include "agenda/quick/UProcesos.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "platform/forms/Components.h"

#include <QButtonGroup>
#include <QRadioButton>

using namespace forms;

TFProcesos::TFProcesos(QWidget* parent) : Dialog("FProcesos", tr("Procesos"), parent), m_choices(new QButtonGroup(this))
{
    std::vector<Item> choices;
    int index = 0;
    for (const QString& text : {tr("Procesar visita"), tr("NO presentado"), tr("Sala de espera"),
                                tr("Confirmar visita"), tr("Dejar pendiente")}) {
        auto* choice = named(QString("rbProceso%1").arg(index), new QRadioButton(text));
        // The id is the position in the list, so the captions have to keep the order of the
        // Process enum: "Sala de espera" comes third and gets 2, WaitingRoom.
        m_choices->addButton(choice, index++);
        choices.push_back(choice);
    }
    m_choices->button(Visit)->setChecked(true);
    Column{
        heading(tr("Procesado rápido")),
        Group{tr(" Seleccionar proceso "), Column(choices), "AdvOfficeRadioGroup1"},
        Buttons{acceptButton("dxButton4", tr("Procesar"), [this] { process(); }),
                rejectButton("dxButton3", tr("Cancelar"))},
    }
        .attachTo(this);
    // It has no title bar, so a border of its own sets it off from the list beneath.
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#FProcesos { border: 1px solid palette(dark); }");
    resize(320, 0);
}

void TFProcesos::process()
{
    const int chosen = m_choices->checkedId();
    // Answering no returns before accept(), so the dialog stays open with the choice intact.
    if (!PreguntaSiNo(tr("Quieres procesar como ") + m_choices->button(chosen)->text().toUpper() +
                      tr(" las visitas seleccionadas ?")))
        return;
    Resultat = chosen;
    accept();
}

int TFProcesos::Mostrar()
{
    Resultat = -1;
    return run() ? Resultat : -1;
}
