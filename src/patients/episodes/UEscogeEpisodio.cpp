#include "patients/episodes/UEscogeEpisodio.h"

#include "controls/grid/DadesGrid.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/Rtf.h"

using namespace forms;

TFEscogeEpisodio::TFEscogeEpisodio(QWidget* parent)
    : Dialog("FEscogeEpisodio", tr("Seleccionar Episodio"), parent),
      m_episodes(DMArxius.FIBDades(), core::storedBlock(DMArxius.FIBDades(), "EPISODIS_SELECCIONA")),
      m_withVisits(named("chVisites", new QCheckBox(tr("Mostrar visitas del episodio")))),
      m_onlyOpen(named("chEnCurs", new QCheckBox(tr("Mostrar solo episodios en curso"))))
{
    const auto doctorOrRemarks = [](const data::Record& row) {
        return row["TIPUS"].toInt() == 0 ? richtext::toPlainText(row["OBSERVACIONS"].toString()).simplified()
                                         : row["PRFNOMCOMPLERT"].toString();
    };
    const auto state = [closed = icon("object-locked")](const data::Record& row) {
        return row["EPIESTAT"].toInt() > 0 ? closed : QIcon();
    };
    auto* grid =
        new TDadesGrid("gEpisodis", &m_episodes,
                       {
                           {"EPINUMERO_TXT", tr("Episodio"), 9},
                           {"EPIDATA", tr("Inicio/Fecha"), 10},
                           GridColumn("PRFNOMCOMPLERT", tr("Doctor/Observaciones"), 24).stretch().text(doctorOrRemarks),
                           GridColumn("MOTIU", tr("Motivo visita"), 30).stretch(),
                           {"MODNOM", tr("Especialidad"), 14},
                           {"EPIDATA_FI", tr("Alta"), 10},
                           GridColumn("EPIESTAT", tr("Est.")).icon(state),
                       });
    grid->OnApplyCellAttribute = [](const data::Record& row, const GridColumn&, CellStyle& style) {
        if (row["TIPUS"].toInt() == 0)
            style.text = colours::mutedText;
    };
    m_onlyOpen->setChecked(true);
    Column{grow(grid), Row{m_onlyOpen, m_withVisits, stretch(), rejectButton("sbSortir", tr("Salir sin seleccionar"))}}
        .attachTo(this);
    resize(960, 380);

    grid->OnDblClick.add(this, [this] { accept(); });
    for (QCheckBox* option : {m_withVisits, m_onlyOpen})
        on(option, &QCheckBox::toggled, this, [this] { list(); });
}

int TFEscogeEpisodio::Mostrar(int patient, int& visit)
{
    m_withVisits->setEnabled(visit != -1);
    m_episodes.setParam("pacregistre", patient);
    list();
    const bool chosen = run();
    visit = chosen ? m_episodes["VISREGISTRE"].toInt() : 0;
    return chosen ? m_episodes["EPIREGISTRE"].toInt() : 0;
}

void TFEscogeEpisodio::list()
{
    m_episodes.open({{"usrregistre", FValors.Usuari},
                     {"treuvisites", int(m_withVisits->isChecked())},
                     {"totes", int(!m_onlyOpen->isChecked())}});
}
