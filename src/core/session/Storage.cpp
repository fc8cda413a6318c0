#include "core/session/Storage.h"

#include "platform/db/Connection.h"

namespace core {

int nextId(db::Connection& db, const QString& generator)
{
    return db.selectValue("select generator_value from proximoid(:name)", {{"name", generator}}).toInt();
}

std::optional<QString> storedText(db::Connection& db, const QString& key)
{
    const db::Row row = db.selectRow("select dades from s_usuaris_storage where clau = :clau", {{"clau", key}});
    return row ? std::optional(row[0].toString()) : std::nullopt;
}

void storeText(db::Connection& db, const QString& key, const QString& text)
{
    db.execute("update or insert into s_usuaris_storage (clau, dades) values (:clau, :dades) matching (clau)",
               {{"clau", key}, {"dades", text}});
}

int userOption(db::Connection& db, int user, const QString& module, const QString& process, int fallback)
{
    const db::Value value = db.selectValue(
        "select registro from s_usuaris_config where usrregistre = :id and modulo = :modulo and proceso = :proceso",
        {{"id", user}, {"modulo", module}, {"proceso", process}});
    return value.isNull() ? fallback : value.toInt();
}

void setUserOption(db::Connection& db, int user, const QString& module, const QString& process, int value)
{
    db.execute("execute procedure s_usr_config(:id, :modulo, :proceso, :registro)",
               {{"id", user}, {"modulo", module}, {"proceso", process}, {"registro", value}});
}

QString generalSetting(db::Connection& db, const QString& acronym)
{
    const db::Value text = db.selectValue(
        "select valor_text from parametres_generals where acronim = :acronim order by iif(idioma = 1, 0, 1)",
        {{"acronim", acronym}});
    return text.toString().trimmed();
}

QString storedBlock(db::Connection& db, const QString& name)
{
    return db.selectValue("select texte from s_blocks where nom = :nom", {{"nom", name}}).toString();
}

QString storedStatement(db::Connection& db, const QString& module, const QString& kind)
{
    const db::Value statement = db.selectValue("select sentencia from s_sql where modulo = :modulo and tipo = :tipo",
                                               {{"modulo", module}, {"tipo", kind}});
    return statement.toString();
}

}  // namespace core
