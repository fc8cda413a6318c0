#include "economics/budgets/printing/BudgetPrinting.h"

#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothArt.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QBuffer>
#include <QPixmap>

namespace economics::budgets {

int listingOf(Layout layout)
{
    return layout == Layout::Instalments ? 1017 : layout == Layout::Treatments ? 1016 : 1049;
}

QString budgetMaster(db::Connection& db, Layout layout, int budget, int picture)
{
    const QString master =
        db.selectValue("select sentencia from s_sql where modulo = 'LLISTATS' and tipo = :kind",
                       {{"kind", layout == Layout::Instalments ? "PRESSUPOST_QUOTES" : "PRESSUPOST_ODONTO"}})
            .toString();
    // Both markers stand for numbers of ours, never for typed text.
    return QString(master)
        .replace("PARAMETRE01", QString::number(budget))
        .replace("PARAMETRE02", QString::number(picture));
}

QByteArray budgetOdontogram(db::Connection& db, int budget)
{
    const db::Row row = db.selectRow("select pacregistre, cast(predata as date), coalesce(odontograma, 0) from "
                                     "pressupostos where preregistre = :budget",
                                     {{"budget", budget}});
    const int patient = row[0].toInt();
    std::vector<chart::LaidPicture> pictures = chart::printedBase(row[2].toInt());
    if (row[2].toInt() == 0) {
        const auto own = chart::situationAt(db, patient, row[1].toDate());
        pictures.insert(pictures.end(), own.begin(), own.end());
    }
    {
        // The budget's treatments are laid under the patient's key negated, seen by this transaction alone and
        // rolled back with it.
        db::Transaction scratch(db);
        db.execute("execute procedure tractaments_pressupost_temporal(:budget, :key)",
                   {{"budget", budget}, {"key", -patient}});
        const auto planned = chart::situationAt(db, -patient, row[1].toDate().addYears(100));
        pictures.insert(pictures.end(), planned.begin(), planned.end());
    }
    chart::Odontogram drawing("IOdonto_Act", db);
    drawing.setPictures(pictures);
    drawing.resize(chart::OdontogramSize * 3);
    QPixmap picture(drawing.size());
    picture.fill(Qt::white);
    drawing.render(&picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

PrintedPicture::PrintedPicture(db::Connection& db, int budget, const QByteArray& png) : m_db(db)
{
    m_key = db.call("insert into imatge_temporal (registre, imagen) values (:budget, :png) returning id",
                    {{"budget", budget}, {"png", png}})[0]
                .toInt();
}

PrintedPicture::~PrintedPicture()
{
    try {
        m_db.execute("delete from imatge_temporal where id = :key", {{"key", m_key}});
    } catch (const db::Error&) {
        // A destructor must not throw. The row left, if any, is only wasted space: no other print reads its key.
    }
}

}  // namespace economics::budgets
