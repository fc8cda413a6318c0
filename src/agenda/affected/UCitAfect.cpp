/*
 * Lets the user choose a professional and two dates and then counts, lists or marks the
 * appointments that fall under them. Each action first confirms that the professional was found
 * and then passes the same period to the shared functions. A change of professional or date puts
 * the count back to zero, which disables marking until a new count finds something. Marking opens
 * a second dialog that asks for the reason and writes it, after which the first form counts again.
 */
#include "agenda/affected/UCitAfect.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

#include <QDateEdit>
#include <QFontInfo>
#include <QLabel>

using namespace forms;
using namespace agenda::affected;

namespace {

QDateEdit* dateEdit(const QString& name)
{
    auto* edit = named(name, new QDateEdit(Clock::today()));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd/MM/yyyy");
    return edit;
}

}  // namespace

TFCitAfect::TFCitAfect()
    : Form("FCitAfect", tr("Citaciones afectadas por periodos")),
      m_professional(new TEditFind("eProfesional", tr("Profesional"),
                                   {.O_SQLConsulta = "PROFESSIONALS_ACTIUS",
                                    .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                                      "where prfcodi = :codi and prfregistre > 0",
                                    .WidthCodi = 5})),
      m_start(dateEdit("dtInici")), m_end(dateEdit("dtFinal")), m_count(label("0", "lTotal")),
      m_show(button("sbVer", tr("Ver citas afectadas"), "view-list-details", [this] { show(); })),
      m_print(button("sbListar", tr("Listar citas afectadas"), "document-print", [this] { print(); })),
      m_mark(button("sbAnyadir", tr("Añadir a citas pendientes"), "view-task-add", [this] { mark(); }))
{
    QFont bold = m_count->font();
    bold.setBold(true);
    // QFontInfo gives the pixel size in use even when the font was set in points, where
    // QFont::pixelSize() returns -1. The label becomes half as large again: 14 pixels turn into
    // 21.
    bold.setPixelSize(QFontInfo(bold).pixelSize() * 3 / 2);
    m_count->setFont(bold);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setFrameShape(QFrame::StyledPanel);
    m_count->setMinimumWidth(120);
    Column{
        m_professional,
        Row{Grid{{tr("Inicio periodo"), m_start}, {tr("Final periodo"), m_end}}, stretch(),
            Group{tr("Citas afectadas"), Column{m_count}}},
        Row{m_show, m_print, m_mark, stretch(), button("sbSalir", tr("Salir"), "window-close", [this] { close(); })},
        stretch(),
    }
        .attachTo(this);
    resize(720, 200);
    m_professional->OnChange.add(this, [this] { professionalChanged(); });
    on(m_start, &QDateEdit::dateChanged, this, [this] { startChanged(); });
    on(m_end, &QDateEdit::dateChanged, this, [this] { endChanged(); });
    // No signal has fired yet, so this first call brings the buttons and the count into line with
    // the field as it starts.
    professionalChanged();
}

void TFCitAfect::formClose()
{
    core::auditExit(*this);
}

// Two result columns are required because period() reads the professional's key from index 1,
// after the name at index 0. Reordering the columns of O_SQLSentencia would therefore change the
// key that gets counted, listed and marked.
bool TFCitAfect::hasProfessional()
{
    m_professional->finishTyping();
    return !m_professional->code().isEmpty() && m_professional->found() && m_professional->Resultats.size() >= 2;
}

Period TFCitAfect::period() const
{
    return {.professional = m_professional->Resultats.value(1).toInt(), .from = m_start->date(), .to = m_end->date()};
}

void TFCitAfect::setCount(int count)
{
    m_counted = count;
    m_count->setText(QLocale(QLocale::Spanish).toString(count));
    // Marking asks for more than the other two buttons do: a professional that was found, not just
    // a typed code, and a count above zero.
    const bool chosen = !m_professional->code().isEmpty() && m_professional->found();
    m_mark->setEnabled(chosen && count > 0);
}

void TFCitAfect::professionalChanged()
{
    const bool chosen = !m_professional->code().isEmpty();
    m_show->setEnabled(chosen);
    m_print->setEnabled(chosen);
    setCount(0);
}

void TFCitAfect::startChanged()
{
    setCount(0);
}

void TFCitAfect::endChanged()
{
    if (m_end->date() < m_start->date()) {
        m_end->setDate(m_start->date());
        return;  // the date set again comes back here
    }
    setCount(0);
}

void TFCitAfect::show()
{
    if (!hasProfessional()) {
        MissatgeNum(81);
        return;
    }
    setCount(countAffected(DMArxius.FIBDades(), period()));
}

void TFCitAfect::print()
{
    if (!hasProfessional()) {
        MissatgeNum(81);
        return;
    }
    Llistar("1150", this, listingMaster(period()));
}

void TFCitAfect::mark()
{
    if (!hasProfessional()) {
        MissatgeNum(81);
        return;
    }
    // Counted afresh, since appointments may have been booked or cancelled after the number on
    // display was obtained.
    if (countAffected(DMArxius.FIBDades(), period()) == 0) {
        MissatgeNum(143);
        return;
    }
    TFIdentCit dialog(this);
    dialog.Professional = period().professional;
    dialog.DataInici = m_start->date();
    dialog.DataFinal = m_end->date();
    dialog.exec();
    // Runs after a cancel too. Marked appointments stay in the count, because the marking changes
    // neither their state nor any other column of the condition.
    show();
}

TFIdentCit::TFIdentCit(QWidget* parent)
    : Dialog("FIdentCit", tr("Identificativo para las citas afectadas"), parent),
      m_text(new TEditLabelO("eIdentificativo", tr("Identificativo"), {.Majuscules = true, .MaxLength = 30}))
{
    QLabel* explanation =
        label(tr("El texto que introduzca le permitirá reconocer con facilidad, el motivo por el cual "
                 "desea asignar nuevo dia a las citaciones afectadas "),
              "lExplicacio");
    explanation->setWordWrap(true);
    Column{
        explanation,
        m_text,
        Buttons{acceptButton("sbAceptar", tr("Aceptar")), rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    // The explanation wraps: it keeps the height that its lines need at the dialog's width.
    resize(460, 0);
    explanation->setMinimumHeight(explanation->heightForWidth(460 - 2 * layout()->contentsMargins().left()));
}

void TFIdentCit::formShow()
{
    m_text->setFocus();
}

// A blank text leaves the dialog open, as Dialog::accept() is not reached. The period comes from
// the public fields, which the caller must fill before exec().
void TFIdentCit::accept()
{
    const QString text = m_text->text().trimmed();
    if (text.isEmpty()) {
        MissatgeNum(43);
        return;
    }
    markAffected(DMArxius.FIBDades(), {.professional = Professional, .from = DataInici, .to = DataFinal}, text);
    MissatgeNum(9);
    Dialog::accept();
}
