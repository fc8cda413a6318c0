/*
 * Fills the choice lists of the booking dialogs and sets up their field for minutes. Boxes, kinds
 * and specialities are queried anew on each call through the shared DMArxius connection, while
 * durations are computed from the slot length.
 */
#include "agenda/booking/BookingChoices.h"

#include "agenda/book/Slots.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"

#include <QIntValidator>

namespace agenda {

MinutesBox::MinutesBox(const QString& name)
{
    setObjectName(name);
    // Must come before the validator is set, since a combo box has no line edit until it is
    // editable.
    setEditable(true);
    setInsertPolicy(NoInsert);
    setMinimumContentsLength(5);
    // Typing is limited to 0 to 999. An emptied field reads as 0 in minutes(), so callers have to
    // expect 0.
    lineEdit()->setValidator(new QIntValidator(0, 999, this));
}

controls::Choice::Options boxOptions()
{
    // The blank entry is added by hand and the query leaves out key 0, so "none" appears once and
    // on top.
    controls::Choice::Options options{{0, QString()}};
    for (const db::Row& row : DMArxius.FIBDades().select(
             "select boxregistre, trim(boxnom) from s_boxes where boxregistre <> 0 order by boxnom"))
        options.emplace_back(row[0], row[1].toString());
    return options;
}

controls::Choice::Options kindOptions()
{
    controls::Choice::Options options{{0, QString()}};
    for (const db::Row& row :
         DMArxius.FIBDades().select("select cmbordre, cmbvalor from wtipus_cita order by cmbordre"))
        options.emplace_back(row[0], row[1].toString().trimmed());
    return options;
}

controls::Choice::Options specialityOptions(int professional)
{
    // No blank entry here: the first option is a real speciality, with the principal one sorted to
    // the top.
    return controls::Choice::optionsFrom(DMArxius.FIBDades().select(R"(
        select e.modregistre, trim(m.modnom) from s_professionals_esp e join moduls m on m.modregistre = e.modregistre
        where e.prfregistre = :prof order by e.principal desc, m.modnom)",
                                                                    {{"prof", professional}}));
}

QStringList durationTexts(int interval)
{
    QStringList texts;
    for (int minutes : durationChoices(interval))
        texts << QString::number(minutes);
    return texts;
}

}  // namespace agenda
