/*
 * Prints a prescription from a kind's text that the user can edit first. The listing takes its
 * data from a query and not from the window, so print places the text in `receptes` for as long as
 * the listing runs.
 */
#include "chart/workspace/prescriptions/UImprimir_Receta.h"

#include "controls/lookup/Find.h"
#include "core/session/UDMArxius.h"
#include "listings/ULlistats.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QPlainTextEdit>

using namespace forms;

namespace {

/// The visit's row joined as the listing expects, for active professionals and specialities only.
const char* const Printed = R"(select r.texte, v.visdata, p.*, f.*, m.modnom
    from receptes r
    join visites v on v.visregistre = r.visregistre
    join s_pacients p on p.pacregistre = r.pacregistre
    join s_professionals f on f.prfregistre = v.prfregistre
    join moduls m on m.modregistre = f.modregistre
    where r.visregistre = %1 and f.prfregistre <> 0 and f.activo = 1 and m.activo = '1')";

}  // namespace

TFImprimir_Receta::TFImprimir_Receta(int visit, int patient, QWidget* parent)
    : Dialog("FImprimir_Receta", tr("Receta"), parent), m_visit(visit), m_patient(patient),
      m_kind(new TEditFind("eTipus", tr("Tipo receta"),
                           {.O_SQLConsulta = "RECEPTES",
                            .O_SQLSentencia = "select recnom, rectexte from tipus_recepta where reccodi = :code",
                            .WidthCodi = 8,
                            .O_Majuscules = true})),
      m_text(named("Memo", new QPlainTextEdit))
{
    // The text stays locked until a kind is found; the OnFound handler below unlocks it.
    m_text->setReadOnly(true);
    m_text->setTabChangesFocus(true);
    m_text->setPlaceholderText(tr("Escoja el tipo de receta"));
    m_text->setMinimumSize(520, 260);
    Column{
        m_kind,
        grow(m_text),
        Buttons{acceptButton("BImprimir", tr("Imprimir"), [this] { print(); }),
                rejectButton("BCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    // Finding another kind replaces the whole text, edits included.
    m_kind->OnFound.add(this, [this] {
        m_text->setPlainText(m_kind->found()["rectexte"].toString());
        m_text->setReadOnly(false);
        m_text->setFocus();
    });
}

// The row is written, printed from and removed again.
void TFImprimir_Receta::print()
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Params row{{"visit", m_visit}, {"patient", m_patient}, {"text", m_text->toPlainText()}};
    // A row left for this visit by an interrupted print would be joined into the listing as well,
    // so it goes first.
    db.execute("delete from receptes where visregistre = :visit", row);
    db.execute("insert into receptes (visregistre, pacregistre, texte) values (:visit, :patient, :text)", row);
    // Llistar must have read the row by the time it returns, since the row is then deleted. On
    // failure the row is removed too and the same exception goes on; accept is not reached, so the
    // window keeps the text.
    try {
        Llistar("1038", this, QString(Printed).arg(m_visit));
    } catch (...) {
        db.execute("delete from receptes where visregistre = :visit", row);
        throw;
    }
    db.execute("delete from receptes where visregistre = :visit", row);
    accept();
}
