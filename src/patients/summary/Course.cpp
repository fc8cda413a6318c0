#include "patients/summary/Course.h"

#include "patients/episodes/EpisodeKeys.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace patients::course {

std::optional<Clicked> clickedItem(const QString& tagText)
{
    static const QRegularExpression item(R"(^(INFORMES|IMATGES|CS_ENCUESTAS).(\d{1,9})(?:,(\d{1,9}))?$)");
    const QRegularExpressionMatch match = item.match(tagText.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString kind = match.captured(1);
    if (kind == "CS_ENCUESTAS") {
        if (match.captured(3).isEmpty())
            return std::nullopt;
        return Clicked{Clicked::Kind::Questionnaire, match.captured(2).toInt(), match.captured(3).toInt()};
    }
    if (!match.captured(3).isEmpty())
        return std::nullopt;
    return Clicked{kind == "INFORMES" ? Clicked::Kind::Report : Clicked::Kind::StoreItem, match.captured(2).toInt()};
}

int newEpisode(db::Connection& db, int visit)
{
    db::Transaction transaction(db);
    const db::Row row =
        db.selectRow("select pacregistre, prfregistre, visdata from visites where visregistre = :visit with lock",
                     {{"visit", visit}});
    if (!row)
        throw Error(QCoreApplication::translate("TfrResumHC", "La visita ya no existe"));
    const int episode = insertEpisode(db, [&](int key) {
        db.execute("insert into episodis (epiregistre, epinumero, pacregistre, prfregistre, modregistre, epidata, "
                   "epiestat) values (:key, :key, :patient, :professional, :module, :date, 0)",
                   {{"key", key},
                    {"patient", row["pacregistre"]},
                    {"professional", row["prfregistre"]},
                    {"module", db.selectValue("select modregistre from s_professionals where prfregistre = :p",
                                              {{"p", row["prfregistre"]}})
                                   .toInt()},
                    {"date", row["visdata"]}});
    });
    db.execute("update visites set epiregistre = :episode where visregistre = :visit",
               {{"episode", episode}, {"visit", visit}});
    transaction.commit();
    return episode;
}

void deleteEpisode(db::Connection& db, int episode)
{
    if (episode <= 0)
        return;
    db::Transaction transaction(db);
    db.execute("update visites set epiregistre = 0 where epiregistre = :episode", {{"episode", episode}});
    db.execute("delete from episodis where epiregistre = :episode", {{"episode", episode}});
    transaction.commit();
}

void attachVisit(db::Connection& db, int visit, int episode)
{
    db.execute("update visites set epiregistre = :episode where visregistre = :visit",
               {{"episode", episode}, {"visit", visit}});
}

}  // namespace patients::course
