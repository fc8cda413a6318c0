/*
 * Reads the agenda's switches from the row of one stored statement; a switch is on when its column
 * equals 1.
 */
#include "agenda/book/Options.h"

#include "core/session/Storage.h"
#include "platform/db/Connection.h"

namespace agenda {

Options Options::read(db::Connection& db)
{
    const db::Row row = db.selectRow(core::storedBlock(db, "PARAMETRES_AGENDA_01"));
    const auto isOn = [&](const char* name) { return row[name].toInt() == 1; };
    // Filled by position, so the order must follow the fields of Options.
    return {isOn("motiucopiar"), isOn("MotiuBorrar"), isOn("PrintNotif"), isOn("SmsNotif"), isOn("MailNotif")};
}

}  // namespace agenda
