/*
 * Shows a bar of buttons that move through a dataset and edit it, and keeps them in step with its
 * state. A click goes through BtnClick(), where one callback may refuse it and another follows it,
 * and perform() does the work between them. Changes of the dataset come back through
 * currentChanged to updateButtons(), which enables and hides the buttons and blocks an associated
 * widget during an edit. The buttons take no focus: the bar has it, and m_current says which
 * button the keys act on.
 */
#include "controls/lookup/Navigator.h"

#include "controls/labelled/Colours.h"
#include "controls/lookup/Find.h"
#include "core/messages/Missatges.h"
#include "platform/forms/Form.h"
#include "platform/forms/Widgets.h"

#include <QKeyEvent>
#include <QPainter>

namespace controls {

namespace {

struct ButtonLook {
    const char* name;
    const char* hint;
    const char* icon;
};

// Indexed by the button's enum value, so the rows must keep the order of TBBNavigateBtn.
constexpr ButtonLook looks[] = {
    {"Primer", "strNavPrimero", "go-first"},
    {"Anterior", "strNavAnterior", "go-previous"},
    {"Proper", "strNavSiguiente", "go-next"},
    {"Ultim", "strNavUltimo", "go-last"},
    {"Insertar", "strNavInsertar", "list-add"},
    {"Editar", "strNavEditar", "document-edit"},
    {"Esborrar", "strNavBorrar", "edit-delete"},
    {"Refrescar", "strNavActualizar", "view-refresh"},
    {"Cercar", "strNavBuscar", "edit-find"},
    {"Imprimir", "strNavImprimir", "document-print"},
    {"Filtrar", "strNavImprimirP", "document-print-frame"},
    {"Sortir", "strNavSalir", "application-exit"},
    {"Gravar", "strNavGrabar", "dialog-ok-apply"},
    {"Cancelar", "strNavCancelar", "dialog-cancel"},
    {"Especial", "strEspecial", "favorite"},
    {"Up", "strNavSubir", "go-up"},
    {"Down", "strNavBajar", "go-down"},
};

constexpr int gap = 10;

void call(const std::function<void()>& handler)
{
    // Calling an empty std::function would throw.
    if (handler)
        handler();
}

}  // namespace

Navigator::Navigator(const QString& name, data::DataSet& set, Qt::Orientation orientation, const TButtonSet& buttons)
{
    const bool horizontal = orientation == Qt::Horizontal;
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
    setProperty("cancels", true);  // saving hands the fields over anyway, and cancelling must not be held up by them
    setSizePolicy(horizontal ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                  horizontal ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    setLayout(new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom));
    box()->setContentsMargins(1, 1, 1, 1);
    box()->setSpacing(1);

    for (const TBBNavigateBtn which : buttons) {
        // A button named a second time stands for a gap: first, last, first, save puts a space
        // between last and save.
        if (m_buttons.contains(which)) {
            box()->addSpacing(gap);
            continue;
        }
        const ButtonLook& look = looks[which];
        QToolButton* one = forms::toolButton((horizontal ? "ne" : "nv") + QString(look.name),
                                             dmMensajes.text(look.hint), look.icon, [this, which] { BtnClick(which); });
        one->setFocusPolicy(Qt::NoFocus);
        one->setAutoRepeat(which == neAnterior || which == neProper);
        if (horizontal && (which == neGravar || which == neCancelar))
            one->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        box()->addWidget(one);
        m_buttons.insert(which, one);
        m_order << which;
    }
    // The stretch also marks the end of the buttons for addBotonAdicional().
    box()->addStretch();
    setDataSet(set);
}

void Navigator::setDataSet(data::DataSet& set)
{
    // Without this, the former dataset would go on updating the bar.
    if (m_set)
        m_set->disconnect(this);
    m_set = &set;
    forms::on(&set, &data::DataSet::currentChanged, this, [this] { updateButtons(); });
    updateButtons();
}

void Navigator::setButtonsActius(const TButtonSet& buttons)
{
    m_active = buttons;
    updateButtons();
}

void Navigator::setButtonsVisibles(const TButtonSet& buttons)
{
    m_visible = buttons;
    updateButtons();
}

void Navigator::setNavegadorAsociat(QWidget* other)
{
    m_associated = other;
    if (const auto* bar = qobject_cast<Navigator*>(other))
        forms::on(bar->dataSet(), &data::DataSet::currentChanged, this, [this] { updateButtons(); });
    updateButtons();
}

void Navigator::setNouEstil(bool newLook)
{
    m_newLook = newLook;
    for (QToolButton* one : m_buttons)
        one->setAutoRaise(newLook);
    updateButtons();
}

QToolButton* Navigator::addBotonAdicional(const QString& name, const QString& text, const QString& icon,
                                          std::function<void()> handler)
{
    QToolButton* extra = forms::toolButton(name, text, icon, std::move(handler));
    if (box()->direction() == QBoxLayout::LeftToRight)
        extra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    int position = 0;
    // Stops at the stretch, so an added button comes after those already there. The stretch must
    // exist, or the search would run past the last item.
    while (!box()->itemAt(position)->expandingDirections())
        ++position;
    box()->insertWidget(position, extra);
    return extra;
}

bool Navigator::isOffered(TBBNavigateBtn which) const
{
    switch (which) {
    case neCercar: return bool(OnClickCercar);
    // Without a handler the print button is still of use when it has a menu.
    case neImprimir: return OnClickImprimir || button(which)->menu();
    case nvEspecial: return bool(OnClickBotonAdicional);
    case nvUp: return bool(OnClickBotonSubir);
    case nvDown: return bool(OnClickBotonBajar);
    default: return true;
    }
}

bool Navigator::isAllowed(TBBNavigateBtn which) const
{
    if (!m_set || !m_set->isOpen())
        return false;
    // Tested before the active set, so an edit can be cancelled even where that set leaves the
    // button out.
    if (which == neCancelar)
        return m_set->isEditing();
    // While editing, only saving gets past this test; while browsing, everything but saving does.
    // Without an active set no button is ruled out by it.
    if ((m_active && !m_active->contains(which)) || m_set->isEditing() != (which == neGravar))
        return false;
    switch (which) {
    case nePrimer:
    case neAnterior:
    case nvUp: return m_set->row() > 0;
    case neProper:
    case neUltim:
    // The last row fetched need not be the last there is: on row 49 of 50 fetched, moving on is
    // allowed while more may come.
    case nvDown: return m_set->row() + 1 < m_set->fetchedCount() || !m_set->isAllFetched();
    case neInsertar: return m_set->canInsert();
    case neEditar: return m_set->canEdit() && !m_set->isEmpty();
    case neEsborrar: return m_set->canDelete() && !m_set->isEmpty();
    default: return true;
    }
}

void Navigator::updateButtons()
{
    for (const TBBNavigateBtn which : m_order) {
        button(which)->setEnabled(isAllowed(which));
        button(which)->setHidden(!isOffered(which) || (m_visible && !m_visible->contains(which)));
    }
    // Following the dataset's state, rather than the buttons, leaves nothing disabled after a failure.
    const bool editing = m_set && m_set->isEditing();
    // Qt sets WA_ForceDisabled on a widget that was disabled explicitly. One that others disabled
    // is left alone and, as the flag stays false, is not enabled after the edit either.
    if (m_associated && editing && !m_associated->testAttribute(Qt::WA_ForceDisabled)) {
        m_holdsAssociated = true;
        m_associated->setEnabled(false);
    } else if (m_associated && !editing && std::exchange(m_holdsAssociated, false)) {
        m_associated->setEnabled(true);
    }
    stateShown();
    update();
}

void Navigator::BtnClick(TBBNavigateBtn which)
{
    // A refusal also skips OnAfterBtnClick. With a closed dataset only the work is skipped, and
    // both callbacks still run.
    if (OnBeforeBtnClick && !OnBeforeBtnClick(which))
        return;
    if (m_set && m_set->isOpen())
        perform(which);
    if (OnAfterBtnClick)
        OnAfterBtnClick(which);
}

void Navigator::perform(TBBNavigateBtn which)
{
    switch (which) {
    case nePrimer: return m_set->first();
    case neAnterior: return m_set->prior();
    case neProper: return m_set->next();
    case neUltim: return m_set->last();
    case neInsertar:
        insertRecord();
        // A code that the new record starts with has got only its description, because
        // codeChanged() does no more during an edit. The full lookup also fills the assigned
        // fields.
        for (TDBFind* find : forms::windowOf(this)->findChildren<TDBFind*>())
            if (find->link().dataSet() == m_set)
                find->ConsultaCodi();
        return focusEditControl();
    case neEditar: m_set->edit(); return focusEditControl();
    case neEsborrar: return remove();
    case neRefrescar: return m_set->refresh();
    case neGravar: return save();
    case neCancelar: return m_set->cancel();
    case neCercar: return call(OnClickCercar);
    case neImprimir: return call(OnClickImprimir);
    case nvEspecial: return call(OnClickBotonAdicional);
    case nvUp: return call(OnClickBotonSubir);
    case nvDown: return call(OnClickBotonBajar);
    // Buttons without a case do nothing here; their effect comes from the callbacks in BtnClick().
    default: return;
    }
}

void Navigator::focusEditControl()
{
    if (EditControl)
        forms::reveal(EditControl);
}

void Navigator::remove()
{
    if (ConfirmDelete && Missatge(Msg::Question, DelCaption, DelMessage, {}, SecondButton) != FirstButton)
        return;
    // Read before the removal, after which the record is no longer the current one.
    const db::Value number = recordNumber();
    m_set->remove();
    recordWritten(neEsborrar, false, number);
}

void Navigator::save()
{
    if (!m_set->isEditing())
        return;
    // Read before post(), which ends the insert state.
    const bool inserting = m_set->state() == data::State::Insert;
    m_set->post();
    // Before the refresh, which may no longer list the record.
    const db::Value number = recordNumber();
    const auto written = [&] { recordWritten(neGravar, inserting, number); };
    try {
        if (RefreshOnPost)
            m_set->refresh();
    } catch (const Error&) {
        // The record is already stored when the refresh fails, so recordWritten() must still learn
        // of it before the error goes on.
        written();
        throw;
    }
    written();
}

void Navigator::showEvent(QShowEvent*)
{
    // The constructor updated the buttons before a caller could set the handlers that isOffered()
    // asks for.
    updateButtons();
}

void Navigator::moveCurrentButton(int direction)
{
    // Passes over hidden and disabled buttons. When none is left in that direction, the current
    // one stays.
    for (int index = m_current + direction; index >= 0 && index < m_order.size(); index += direction) {
        if (const QToolButton* one = button(m_order[index]); one->isVisible() && one->isEnabled()) {
            m_current = index;
            return update();
        }
    }
}

void Navigator::focusInEvent(QFocusEvent*)
{
    // During an edit the keys start on the save button.
    if (m_set && m_set->isEditing())
        m_current = int(m_order.indexOf(neGravar));
    // Looks backwards first, and forwards only if the current button is still disabled: from a
    // disabled 3, with 1 and 5 enabled, it settles on 1.
    for (const int direction : {-1, 1})
        if (!button(m_order[m_current])->isEnabled())
            moveCurrentButton(direction);
    update();
}

void Navigator::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: return moveCurrentButton(-1);
    case Qt::Key_Right:
    case Qt::Key_Down: return moveCurrentButton(1);
    case Qt::Key_Space:
    case Qt::Key_Return:
    // Qt ignores click() on a disabled button, so the keys can do no more than the mouse.
    case Qt::Key_Enter: return button(m_order[m_current])->click();
    default: return QWidget::keyPressEvent(event);
    }
}

void Navigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_newLook) {
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setStops({{0, clLabelOut}, {1, clNoEditar}});
        painter.fillRect(rect(), gradient);
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(clLabelIn);
        // Buttons paint over the bar, so the frame lies half a pixel outside: for a button at x =
        // 1 the line is centred on 0.5 and fills pixel 0, the bar's margin.
        painter.drawRoundedRect(QRectF(button(m_order[m_current])->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);
    }
}

}  // namespace controls
