/*
 * Keeps a treatment, its minutes and its box in step within one row of controls. Finding a
 * treatment selects a duration and stores its key in Tractament, and a change of the box's name
 * stores its key in Box. The host reads those two members and minutes(). The remove button gets no
 * action here, so the host has to supply it.
 */
#include "agenda/quick/UFrameTratamientoBox.h"

#include "agenda/book/Slots.h"
#include "controls/Controls.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

using namespace forms;

namespace {

// Keeps the order of the minutes, so a position in m_durations is also the position in the combo.
QStringList texts(const QList<int>& minutes)
{
    QStringList result;
    for (int minute : minutes)
        result << QString::number(minute);
    return result;
}

}  // namespace

TFrTratamientoBox::TFrTratamientoBox(const QString& name, int module, const QList<int>& durations,
                                     const QStringList& boxes, QWidget* parent)
    : Frame(name, parent),
      ETractament(new TEditFind("ETractament", tr("Tratamiento"),
                                {.O_SQLConsulta = "TRACTAMENTS_CITA",
                                 .O_SQLSentencia = "select tranom, traregistre, traminuts, tracodi from tractaments "
                                                   "where tracodi = :codi and modregistre = FILTRE",
                                 .WidthCodi = 7,
                                 .O_Majuscules = true})),
      CB(new TEditLabelO("CB", tr("Tiempo (min.)"), {.width = 6, .Editable = false, .O_Combo = texts(durations)})),
      CBBox(new TEditLabelO("CBBox", tr("Box/Gabinete/Quirófano"), {.width = 12, .Editable = false, .O_Combo = boxes})),
      SBBorrar(toolButton("SBBorrar", tr("Quitar este tratamiento"), "list-remove", {})), m_durations(durations)
{
    // Takes the place of FILTRE in the lookup's query, so only treatments of this module are
    // found.
    ETractament->Filtre = QString::number(module);
    // The host puts the appointment's box in it: a further treatment takes place where the appointment does.
    CBBox->hide();
    Row{grow(ETractament), CB, CBBox, SBBorrar}.attachTo(this, 0);
    setFixedHeight(49);
    // The first duration is preselected; with none offered there is no item to click, and
    // minutes() gives 0.
    if (!durations.isEmpty())
        CB->ComboItemClick(0);
    ETractament->OnFound.add(this, [this] { ETractamentChange(); });
    CBBox->OnChange.add(this, [this] { CBBoxChange(); });
}

void TFrTratamientoBox::ETractamentChange()
{
    const QStringList& found = ETractament->Resultats;
    // Column 2, the treatment's minutes, is the highest position read, so a shorter result is
    // ignored and the earlier choice stays.
    if (found.size() < 3)
        return;
    // The position of the fitting duration picks the combo's item: if 20 fits best among 10, 20
    // and 30, its position is 1 and the second item is chosen.
    CB->ComboItemClick(int(m_durations.indexOf(agenda::fittingDuration(m_durations, found[2].toInt()))));
    // Reads the box again, so Box matches the name that the control shows when the treatment is
    // taken.
    CBBoxChange();
    Tractament = found[1].toInt();
}

void TFrTratamientoBox::CBBoxChange()
{
    // Boxes are looked up by name because the combo holds only names. An empty name gives 0, for
    // no box, without a query.
    Box = CBBox->text().isEmpty()
              ? 0
              : DMArxius.FIBDades()
                    .selectValue("select boxregistre from s_boxes where boxnom = :nom", {{"nom", CBBox->text()}})
                    .toInt();
}

int TFrTratamientoBox::minutes() const
{
    return CB->text().toInt();
}
