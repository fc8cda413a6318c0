#include "controls/labelled/Colours.h"
#include "controls/lookup/Navigator.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UFValors.h"
#include "platform/forms/Form.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

TBBNavigator::TBBNavigator(const QString& name, data::DataSet& set)
    : Navigator(name, set, Qt::Horizontal,
                {nePrimer, neAnterior, neProper, neUltim, neUltim, neInsertar, neEditar, neEsborrar, neEsborrar,
                 neRefrescar, neCercar, neImprimir, neFiltrar, neFiltrar, neSortir, neGravar, neCancelar}),
      m_mode(forms::heading({}, name + "Mode"))
{
    m_mode->setContentsMargins(forms::margin, 0, forms::margin, 0);
    box()->addWidget(m_mode);
    updateButtons();
}

void TBBNavigator::setEdicion(bool allowed)
{
    if (std::exchange(m_mayEdit, allowed) == allowed)
        return;
    // Typing in a field must not start the edit that the buttons refuse.
    if (allowed)
        dataSet()->autoEdit = m_autoEditBefore;
    else
        m_autoEditBefore = std::exchange(dataSet()->autoEdit, false);
    updateButtons();
}

void TBBNavigator::audit(const QString& FLOPD_Tabla, const QString& FLOPD_DataField)
{
    m_auditing = true;
    m_section = FLOPD_Tabla;
    m_numberField = FLOPD_DataField;
}

void TBBNavigator::setPopupMenuImprimir(QMenu* menu)
{
    button(neImprimir)->setMenu(menu);
    button(neImprimir)->setPopupMode(OnClickImprimir ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    updateButtons();
}

bool TBBNavigator::isRefused(TBBNavigateBtn which) const
{
    return !m_mayEdit && (which == neEditar || which == neEsborrar || which == neGravar);
}

bool TBBNavigator::isOffered(TBBNavigateBtn which) const
{
    return which == neSortir ? !isNewLook() : Navigator::isOffered(which);
}

bool TBBNavigator::isAllowed(TBBNavigateBtn which) const
{
    return !isRefused(which) && Navigator::isAllowed(which);
}

void TBBNavigator::stateShown()
{
    const bool editing = dataSet() && dataSet()->isEditing();
    m_mode->setText(editing ? dmMensajes.text("strNavEdicion") : tr("Consulta"));
    forms::setTextColour(m_mode, editing ? clLabelIn.darker(130) : forms::colours::mutedText);
}

void TBBNavigator::perform(TBBNavigateBtn which)
{
    if (isRefused(which))
        return;
    if (which == neFiltrar)
        return OnClickFiltrar ? OnClickFiltrar() : printWindow();
    if (which != neSortir)
        return Navigator::perform(which);
    if (OnClickSortir)
        OnClickSortir();
    if (ExitMessage.isEmpty() || Missatge(Msg::Question, ExitCaption, ExitMessage) == FirstButton)
        forms::windowOf(this)->close();
}

void TBBNavigator::insertRecord()
{
    if (OnBeforeInsert)
        OnBeforeInsert();
    Append_x_Insert ? dataSet()->append() : dataSet()->insert();
}

db::Value TBBNavigator::recordNumber() const
{
    return m_numberField.isEmpty() ? db::Value() : (*dataSet())[m_numberField];
}

void TBBNavigator::recordWritten(TBBNavigateBtn which, bool inserted, const db::Value& number)
{
    if (!m_auditing)
        return;
    const QString section = m_section.isEmpty() ? dataSet()->objectName() : m_section;
    const QString operation = which == neEsborrar ? "Eliminar" : inserted ? "Insertar" : "Editar";
    core::writeAuditRow(FValors.Usuari, section, operation, number.isNull() ? "0" : number.toString(),
                        section == "PACIENTES" ? number.toInt() : 0);
}

void TBBNavigator::printWindow()
{
    const QPixmap picture = forms::windowOf(this)->grab();
    QPrinter printer;
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (QPrintDialog(&printer, this).exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(tr("No se puede imprimir."));
    painter.drawPixmap(QRect({}, picture.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio)), picture);
}

TNavV::TNavV(const QString& name, data::DataSet& set)
    : TNavV(name, set,
            {nvAnterior, nvProper, nvInsertar, nvEditar, nvEsborrar, nvCercar, nvGravar, nvCancelar, nvEspecial, nvUp,
             nvDown})
{
    // The taller bar says where its two moves go; the shorter one says only "Subir" and "Bajar".
    for (const auto& [which, hint] : {std::pair{nvUp, "strNavArriba"}, std::pair{nvDown, "strNavAbajo"}}) {
        button(which)->setText(dmMensajes.text(hint));
        button(which)->setToolTip(dmMensajes.text(hint));
    }
}

TNavV::TNavV(const QString& name, data::DataSet& set, const TButtonSet& buttons)
    : Navigator(name, set, Qt::Vertical, buttons)
{
}

bool TNavV::isAllowed(TBBNavigateBtn which) const
{
    const auto* main = qobject_cast<const Navigator*>(associated());
    const bool waiting = main && main->dataSet() && main->dataSet()->isEditing() && !dataSet()->isEditing();
    return !waiting && Navigator::isAllowed(which);
}

void TNavV::recordWritten(TBBNavigateBtn, bool, const db::Value&)
{
    if (auto* main = qobject_cast<Navigator*>(associated()))
        main->BtnClick(neRefrescar);
}

TNavVc::TNavVc(const QString& name, data::DataSet& set)
    : TNavV(name, set, {nvInsertar, nvEditar, nvEsborrar, nvGravar, nvCancelar, nvEspecial, nvUp, nvDown})
{
}
