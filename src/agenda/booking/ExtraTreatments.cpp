/*
 * Shows a growing list of treatment rows, each with a lookup, its minutes and an erase button, and
 * turns them into Treatment values. setChoices supplies the durations and module that add uses, so
 * it has to be called first. Adding and removing a row both report through onChange, if set, after
 * m_rows is up to date, so a listener can call treatments() at once.
 */
#include "agenda/booking/ExtraTreatments.h"

#include "agenda/booking/BookingChoices.h"

#include "controls/Controls.h"
#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace agenda {

using namespace forms;

TEditFind* treatmentLookup(const QString& name)
{
    // The column order is a contract: add() reads the minutes from Resultats[1] and treatments()
    // the key from Resultats[2].
    return new TEditFind(name, QObject::tr("Tratamiento"),
                         {.O_SQLConsulta = "TRACTAMENTS_CITA",
                          .O_SQLSentencia = "select tranom, traminuts, traregistre, modregistre from tractaments "
                                            "where tracodi = :codi and modregistre = :modul and inactivo = 0 "
                                            "and traregistre <> 0",
                          .WidthCodi = 8,
                          .O_Majuscules = true});
}

// The left join keeps treatments that the tariff does not list, and coalesce counts them as
// active; one is dropped when the tariff's period in force on the date marks it inactive. After
// the code, the columns follow the same order as in treatmentLookup.
void filterTreatments(TEditFind& lookup, int module, int tariff, QDate date)
{
    lookup.params.set("modul", module).set("tarifa", tariff).set("data", date);
    lookup.O_QueryEspecial = R"(
        select t.tracodi, t.tranom, t.traminuts, t.traregistre, t.modregistre
        from tractaments t
        left join tarifes_tractament e
            on e.traregistre = t.traregistre and e.trfregistre = :tarifa
           and e.tperegistre = (select tperegistre from dame_periodo_tarifa(:tarifa, :data))
        where t.traregistre <> 0 and (t.tranivell >= 0 or t.travenda <> 0) and t.inactivo = 0
          and coalesce(e.inactivo, 0) = 0 and t.modregistre = :modul)";
}

ExtraTreatments::ExtraTreatments(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Rows that already exist keep their durations and module; the new values apply to those added
// later.
void ExtraTreatments::setChoices(const QStringList& durations, int module)
{
    m_durations = durations;
    m_module = module;
}

void ExtraTreatments::add(const Treatment& treatment)
{
    // The counter does not go down when a row is removed, so object names stay unique: after
    // adding two and removing the first, the next is number 3.
    const QString number = QString::number(++m_added);
    auto* lookup = treatmentLookup("ETractament" + number);
    lookup->params.set("modul", m_module);
    auto* minutes = new MinutesBox("CB" + number);
    minutes->addItems(m_durations);
    // A treatment without minutes starts with the first duration, or an empty field when no
    // durations are set.
    minutes->setCurrentText(treatment.minutes > 0 ? QString::number(treatment.minutes) : m_durations.value(0));
    auto* frame = new QWidget;
    frame->setObjectName("FrameTr" + number);
    QPushButton* erase = button("sbBorrar" + number, {}, "list-remove", [this, frame] { remove(frame); });
    erase->setToolTip(tr("Quitar este tratamiento"));
    Row{grow(lookup), new controls::Labelled("LCB" + number, tr("Min."), minutes), erase}.attachTo(frame, 0);
    layout()->addWidget(frame);
    m_rows.push_back({frame, lookup, minutes});
    // A found treatment brings its own minutes, unless they are 0, in which case the field stays
    // as it is.
    lookup->OnFound.add(this, [lookup, minutes] {
        if (lookup->Resultats.size() > 1 && lookup->Resultats[1].toInt() > 0)
            minutes->setCurrentText(lookup->Resultats[1]);
    });
    if (treatment.key != 0)
        lookup->setCode(treatment.code);
    if (onChange)
        onChange();
    lookup->SetFocus();
}

void ExtraTreatments::remove(QWidget* frame)
{
    // The line leaves m_rows before onChange runs, so the total no longer includes it.
    std::erase_if(m_rows, [&](const Line& line) { return line.frame == frame; });
    frame->hide();
    // Removal starts from the click of a button inside this frame, so deletion must wait until
    // that click has been handled. Until then the frame is just hidden.
    frame->deleteLater();
    if (onChange)
        onChange();
}

std::vector<Treatment> ExtraTreatments::treatments() const
{
    std::vector<Treatment> treatments;
    for (const Line& line : m_rows) {
        const int minutes = line.minutes->minutes();
        // A row without minutes takes no slot and is left out, even if its treatment was found.
        if (minutes <= 0)
            continue;
        // A row with time but no treatment found still holds its time: 20 minutes and an empty
        // code give key 0, code "0" and 20. The size check guards the read of Resultats[2].
        const bool isFound = !line.treatment->code().isEmpty() && line.treatment->Resultats.size() > 2;
        treatments.push_back({isFound ? line.treatment->Resultats[2].toInt() : 0,
                              isFound ? line.treatment->code() : QString("0"), minutes});
    }
    return treatments;
}

}  // namespace agenda
