#pragma once

namespace db {
class Connection;
}

namespace agenda {

/// What goes with a change in the book, as the stored statement PARAMETRES_AGENDA_01 has it.
struct Options {
    bool motiucopiar = false;  ///< ask why an appointment is moved or copied
    bool MotiuBorrar = false;  ///< ask why it is deleted
    bool PrintNotif = false;   ///< a notice follows
    bool SmsNotif = false;     ///< the professionals are told by SMS
    bool MailNotif = false;    ///< the notice is mailed instead of printed

    static Options read(db::Connection& db);
};

}  // namespace agenda
