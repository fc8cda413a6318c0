/*
 * Reads and writes the waiting lists' tables for the windows. An entry's state lies in two columns
 * of listas: citregistre, 0 while it has no appointment, and cerrada, 2 once removed. The
 * functions that run several statements group them in a transaction, committed at the end.
 */
#include "agenda/waiting/Waiting.h"

#include "core/session/Storage.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"

namespace agenda::waiting {

int saveEntry(db::Connection& db, const Entry& entry)
{
    db::Transaction transaction(db);
    const int key = entry.key != 0 ? entry.key : core::nextId(db, "C_LLISTES");
    // Both statements share these values, but the update uses neither the list nor the user:
    // editing does not move an entry or change who added it.
    const db::Params values{{"clau", key},
                            {"llista", entry.list},
                            {"pacient", entry.patient},
                            {"tarifa", entry.tariff},
                            {"prof", entry.professional},
                            {"data", entry.joined},
                            {"estat", entry.priority},
                            {"observacions", entry.remarks.left(40)},
                            {"usuari", entry.user}};
    if (entry.key == 0) {
        // With citregistre at 0 the new entry counts as waiting.
        db.execute(R"(
            insert into listas (lisregistre, lstregistre, pacregistre, trfregistre, prfregistre, lisdata, estado,
                                lisref_externa, citregistre, cieregistre, lsmregistre, revision, alta_usr)
            values (:clau, :llista, :pacient, :tarifa, :prof, :data, :estat, :observacions, 0, 0, 0, 0, :usuari))",
                   values);
    } else {
        const int changed = db.execute(R"(
            update listas set pacregistre = :pacient, trfregistre = :tarifa, prfregistre = :prof, lisdata = :data,
                              estado = :estat, lisref_externa = :observacions
            where lisregistre = :clau)",
                                       values);
        // No row changed means that the entry is gone, so the user is told instead of believing it
        // saved.
        if (changed == 0)
            throw Error(QObject::tr("La entrada de la lista ya no existe"));
    }
    transaction.commit();
    return key;
}

// The row is only marked, so the entry and its comments stay in the database.
void removeEntry(db::Connection& db, int entry)
{
    db.execute("update listas set cerrada = 2 where lisregistre = :entrada", {{"entrada", entry}});
}

int addComment(db::Connection& db, int entry, int list, const QString& comment, int user)
{
    db::Transaction transaction(db);
    // The lock holds the row until the transaction ends, so nobody else can move the entry between
    // this reading and the update below.
    const db::Value current =
        db.selectValue("select lstregistre from listas where lisregistre = :entrada with lock", {{"entrada", entry}});
    if (current.isNull())
        throw Error(QObject::tr("La entrada de la lista ya no existe"));
    // Moving clears the appointment, so the entry waits again in the new list. With the same list,
    // the appointment is left alone.
    if (current.toInt() != list) {
        db.execute("update listas set lstregistre = :llista, citregistre = 0 where lisregistre = :entrada",
                   {{"llista", list}, {"entrada", entry}});
    }
    // One above the generator's value, as the keys have always been given.
    const int key = core::nextId(db, "C_LISTAS_COMENTARIOS") + 1;
    db.execute(
        R"(
        insert into listas_comentarios (lscregistre, lisregistre, data, usrregistre, comentarios, lsmregistre, estado)
        values (:clau, :entrada, :ara, :usuari, :text, 0, 0))",
        {{"clau", key}, {"entrada", entry}, {"ara", Clock::now()}, {"usuari", user}, {"text", comment.left(250)}});
    transaction.commit();
    return key;
}

// A setting that is not stored keeps its default, list 0 and both boxes unchecked, so a new user
// needs no rows. Other names are passed over.
Choices readChoices(db::Connection& db, int user)
{
    Choices choices;
    for (const db::Row& row :
         db.select("select proceso, registro from s_usuaris_config where usrregistre = :usuari and modulo = 'LISTAS'",
                   {{"usuari", user}})) {
        const QString process = row[0].toString().trimmed();
        if (process == "LISTA")
            choices.list = row[1].toInt();
        else if (process == "CITADOS")
            choices.booked = row[1].toInt() == 1;
        else if (process == "BAJAS")
            choices.removed = row[1].toInt() == 1;
    }
    return choices;
}

// Replaces the user's rows as a whole, with one row per setting: list 7 with only the booked ones
// becomes LISTA 7, CITADOS 1 and BAJAS 0. The transaction keeps the old choices if an insert fails
// after the delete.
void storeChoices(db::Connection& db, int user, const Choices& choices)
{
    db::Transaction transaction(db);
    db.execute("delete from s_usuaris_config where usrregistre = :usuari and modulo = 'LISTAS'", {{"usuari", user}});
    for (const auto& [process, value] : {std::pair{"LISTA", choices.list}, std::pair{"CITADOS", int(choices.booked)},
                                         std::pair{"BAJAS", int(choices.removed)}}) {
        db.execute("insert into s_usuaris_config (usrregistre, modulo, proceso, registro) "
                   "values (:usuari, 'LISTAS', :proces, :valor)",
                   {{"usuari", user}, {"proces", process}, {"valor", value}});
    }
    transaction.commit();
}

QString history(db::Connection& db, int entry)
{
    // The database procedure puts the comments together and returns them as one text.
    return db.selectValue("select comentario from listas_dame_comentarios(:entrada)", {{"entrada", entry}}).toString();
}

}  // namespace agenda::waiting
