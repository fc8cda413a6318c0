#include "patients/episodes/UVisitesObs.h"

#include "core/routines/ClinicRules.h"
#include "core/session/UDMArxius.h"
#include "patients/texts/UPredefinidos.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/Rtf.h"

using namespace forms;

TFVisitesObs::TFVisitesObs(QWidget* parent)
    : Dialog("FVisitesObs", tr("Visitas sucesivas - Observaciones Médicas"), parent), m_db(DMArxius.FIBDades()),
      m_title(heading({}, "lbTitol")), m_remarks(named("reObservacions", new richtext::RichEdit)),
      m_close(rejectButton("sbSortir", tr("Salir y cerrar")))
{
    m_whileEditing = {
        button("sbPredefinidos", tr("Textos predefinidos"), "view-list-text",
               [this] { patients::insertPredefinedText(*m_remarks, true); }),
        acceptButton("sbAceptar", tr("Aceptar"), [this] { save(); }),
        rejectButton("sbCancelar", tr("Cancelar")),
    };
    Column{m_title, grow(m_remarks), Row{m_whileEditing[0], stretch(), m_whileEditing[1], m_whileEditing[2], m_close}}
        .attachTo(this);
    resize(680, 400);
}

int TFVisitesObs::Mostrar(int visit, bool editable)
{
    m_visit = visit;
    const db::Row row = m_db.selectRow(R"(
        select v.visdata, v.visobservacions, e.epinumero_txt, e.epimalaltia
        from visites v left join episodis e on e.epiregistre = v.epiregistre
        where v.visregistre = :visita)",
                                       {{"visita", visit}});
    QStringList title{row["visdata"].toString(), row["epinumero_txt"].toString(), row["epimalaltia"].toString()};
    title.removeAll("");
    m_title->setText(title.join("  ·  "));

    // The remarks are plain text, which lists quote; those that came formatted stay so.
    const QString remarks = row["visobservacions"].toString();
    m_remarks->setAcceptRichText(richtext::isRtf(remarks));
    m_remarks->setStored(remarks);
    m_remarks->moveCursor(QTextCursor::End);

    const bool editing = row && editable && DadesModificables(true, row["visdata"].toDate());
    m_remarks->setReadOnly(!editing);
    m_close->setEnabled(!editing);
    for (QWidget* widget : std::as_const(m_whileEditing))
        widget->setEnabled(editing);
    return run() ? 1 : 0;
}

void TFVisitesObs::save()
{
    m_db.execute("update visites set visobservacions = :text where visregistre = :visita",
                 {{"text", m_remarks->stored()}, {"visita", m_visit}});
    accept();
}
