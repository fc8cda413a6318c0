#include "patients/store/UFImatgesCarpetes.h"

#include "controls/labelled/EditLabelO.h"
#include "controls/labelled/RoundEdit.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

TFImatgesCarpetes::TFImatgesCarpetes(QWidget* parent)
    : Dialog("FImatgesCarpetes", tr("Carpetas gestor documental"), parent),
      m_name(new TEditLabelO("eNom", tr("Nombre carpeta")))
{
    m_name->Edit->setMaxLength(130);
    m_name->setMinimumWidth(360);
    forms::Column{
        m_name,
        forms::Buttons{forms::acceptButton("SBOk", tr("Aceptar"),
                                           [this] {
                                               // A blank name keeps the dialog open.
                                               if (!m_name->text().trimmed().isEmpty())
                                                   accept();
                                           }),
                       forms::rejectButton("SBCancel", tr("Cancelar"))},
    }
        .attachTo(this);
}

bool TFImatgesCarpetes::Mostrar(QString& name, QWidget* parent)
{
    TFImatgesCarpetes dialog(parent);
    dialog.m_name->setText(name);
    const bool accepted = dialog.run();
    name = dialog.m_name->text().trimmed();
    return accepted;
}
