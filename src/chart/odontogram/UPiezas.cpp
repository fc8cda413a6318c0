/*
 * Offers a dialog whose buttons change the state of one tooth or of the whole mouth at a given
 * date. Mostrar() sets the tooth, patient and date and then runs the dialog; the buttons read them
 * when pressed. Each change goes through apply(), which writes it and closes with acceptance, so
 * there is no separate confirmation.
 */
#include "chart/odontogram/UPiezas.h"

#include "chart/odontogram/ToothArt.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/teeth/Teeth.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;
using namespace chart;

TFPiezas::TFPiezas(QWidget* parent) : Dialog("FPiezas", tr("Control piezas"), parent), m_title(heading({}, "lPieza"))
{
    auto stateButton = [this](const QString& name, const QString& text, const QString& hint, const QString& icon,
                              int state) {
        // The state is captured by value because the parameter is gone by the time the button is
        // pressed.
        QPushButton* b = button(name, text, icon, [this, state] { setState(state); });
        b->setToolTip(hint);
        return b;
    };
    QPushButton* previous = button("sbAnterior", tr("Estado anterior"), "edit-undo", [this] {
        // Undoes only what was set at m_date: with that row deleted, the tooth's newest other
        // state governs, or definitive if there is none.
        apply([this] { restoreToothState(DMArxius.FIBDades(), m_patient, m_tooth, m_date); });
    });
    previous->setToolTip(tr("Deja la pieza en su estado anterior"));
    Column{
        m_title,
        Group{tr("Pieza"),
              Row{stateButton("sbAusente", tr("Ausente"), tr("Pieza ausente"), "list-remove", pictures::Absent),
                  stateButton("sbProvisional", tr("Provisional"), tr("Pieza provisional"), "view-time-schedule",
                              pictures::Deciduous),
                  stateButton("sbDefinitiva", tr("Definitiva"), tr("Pieza definitiva"), "dialog-ok",
                              pictures::Definitive),
                  previous}},
        Group{tr("Odontograma"),
              Column{Row{button("sbInfantil", tr("Generar odontograma infantil"), "im-user",
                                [this] {
                                    apply([this] { setMouth(DMArxius.FIBDades(), m_patient, m_date, Mouth::Child); });
                                }),
                         button("sbAdulto", tr("Generar odontograma adulto"), "user-identity",
                                [this] {
                                    apply([this] { setMouth(DMArxius.FIBDades(), m_patient, m_date, Mouth::Adult); });
                                })},
                     Row{label(tr("Dejar todo el odontograma en el estado anterior")), stretch(),
                         button("sbTodoAnterior", {}, "edit-undo",
                                [this] { apply([this] { restoreMouth(DMArxius.FIBDades(), m_patient, m_date); }); })}}},
        Buttons{rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

bool TFPiezas::Mostrar(int tooth, int patient, QDate date)
{
    // Set before run(), since the button handlers use these members.
    m_tooth = tooth;
    m_patient = patient;
    m_date = date;
    m_title->setText(tr("PIEZA ") + QString::number(tooth));
    return run();
}

void TFPiezas::apply(const std::function<void()>& change)
{
    // If the change throws, accept() is not reached and the dialog is not closed as accepted.
    change();
    accept();
}

void TFPiezas::setState(int state)
{
    // Molars behind the milk teeth have none before them.
    if (state == pictures::Deciduous && permanentTooth(m_tooth) % 10 > 5)
        return;
    apply([this, state] { setToothState(DMArxius.FIBDades(), m_patient, m_tooth, m_date, state); });
}
