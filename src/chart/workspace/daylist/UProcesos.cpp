#include "chart/workspace/daylist/UProcesos.h"

#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QRadioButton>

using namespace forms;

TFProcesos::TFProcesos(QWidget* parent)
    : Dialog("FProcesos", tr("Proceso rápido"), parent), m_actions(new QButtonGroup(this))
{
    std::vector<Item> choices;
    const QStringList captions{tr("Procesar visita"), tr("NO presentado"), tr("Sala de espera"), tr("Confirmar visita"),
                               tr("Dejar pendiente")};
    for (int action = 0; action < captions.size(); ++action) {
        auto* choice = named(QString("rbAccio%1").arg(action), new QRadioButton(captions[action]));
        m_actions->addButton(choice, action);
        choices.push_back(choice);
    }
    m_actions->button(0)->setChecked(true);
    Column{
        Group{tr("Acción sobre las citas seleccionadas"), Column(choices)},
        Buttons{acceptButton("BAceptar", tr("Aceptar")), rejectButton("BCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

int TFProcesos::Mostrar()
{
    return run() ? m_actions->checkedId() : -1;
}
