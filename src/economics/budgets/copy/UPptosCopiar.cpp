#include "economics/budgets/copy/UPptosCopiar.h"

#include "controls/grid/DadesGrid.h"
#include "controls/labelled/DBChoice.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "economics/budgets/copy/CopyBudget.h"
#include "economics/ledger/Refusal.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>

using namespace forms;

namespace economics::budgets {

TFPptosCopiar::TFPptosCopiar(QWidget* parent)
    : Dialog("FPptosCopiar", tr("Copiar tratamientos"), parent),
      m_lines({{"PTRREGISTRE", db::Kind::Integer}, {"TEXTE", db::Kind::Text, 250}, {"COPIAR", db::Kind::Text, 1}}),
      m_tariff(new controls::Choice("eTarifa", tr("Tarifa / Mutua"),
                                    controls::Choice::optionsFrom(DMArxius.FIBDades().select(
                                        "select trfregistre, trfdescripcio from tarifes order by trfdescripcio")))),
      m_updatePrices(new QCheckBox(tr("Actualizar Precios")))
{
    m_updatePrices->setObjectName("cbActualitzar");
    m_updatePrices->setChecked(true);
    auto* grid = new TDadesGrid("DadesGrid1", &m_lines,
                                {GridColumn("TEXTE", tr("Tratamientos"), 40).stretch().readOnly(),
                                 GridColumn("COPIAR", tr("Copiar"), 6).check()},
                                {.editable = true, .postOnExit = true});
    Column{
        grow(grid),
        Row{button("sbMarcar", tr("Marcar todos"), "edit-select-all", [this] { tickAll(true); }),
            button("sbDesmarcar", tr("Desmarcar todos"), "edit-select-none", [this] { tickAll(false); }), stretch()},
        Row{grow(m_tariff), m_updatePrices},
        Buttons{button("sbCopiar", tr("Copiar tratamientos seleccionados"), "edit-copy",
                       [this] { guarded([this] { copySelected(); }); }),
                rejectButton("sbCancel", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(560, 460);
}

bool TFPptosCopiar::Mostrar(int budget)
{
    m_budget = budget;
    m_copy = 0;
    return run();
}

void TFPptosCopiar::formShow()
{
    m_tariff->setValue(Tarifa);
    std::vector<std::vector<db::Value>> rows;
    for (const db::Row& row : DMArxius.FIBDades().select(
             "select ptrregistre, texte from pressupostos_tractaments where preregistre = :budget order by ordre",
             {{"budget", m_budget}}))
        rows.push_back({row[0], row[1], "0"});
    m_lines.setRows(rows);
}

void TFPptosCopiar::tickAll(bool ticked)
{
    for (int row = 0; row < m_lines.fetchedCount(); ++row) {
        m_lines.moveTo(row);
        m_lines.edit();
        m_lines.set("COPIAR", ticked ? "1" : "0");
        m_lines.post();
    }
    m_lines.first();
}

void TFPptosCopiar::copySelected()
{
    if (m_lines.isEditing())
        m_lines.post();
    if (!PreguntaSiNo(tr("Copiar tratamientos seleccionados ?")))
        return;
    Copy request{.budget = m_budget,
                 .tariff = m_tariff->value().toInt(),
                 .updatePrices = m_updatePrices->isChecked(),
                 .today = Clock::today()};
    for (const data::Record row : m_lines)
        if (row["COPIAR"].toString() == "1")
            request.lines.push_back(row["PTRREGISTRE"].toInt());
    if (attempt([&] { m_copy = copyBudget(DMArxius.FIBDades(), request); }))
        accept();
}

}  // namespace economics::budgets
