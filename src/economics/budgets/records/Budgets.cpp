#include "economics/budgets/records/Budgets.h"

#include "economics/budgets/records/Writing.h"
#include "economics/ledger/Refusal.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace economics::budgets {

namespace {

QString trimmed(const db::Value& value)
{
    return value.toString().trimmed();
}

}  // namespace

Header Header::forPatient(db::Connection& db, int patient, int professional, QDate today, int user, int language)
{
    Header header;
    header.patient = patient;
    header.date = today;
    header.user = user;
    header.language = language;
    const db::Row row = db.selectRow("select pachistorian, trfregistre, dom_nom, dom_adreca, dom_cp, dom_pobregistre, "
                                     "dom_dni, pactelefon1, dom_entregistre, dom_iban from s_pacients "
                                     "where pacregistre = :patient",
                                     {{"patient", patient}});
    header.history = row["pachistorian"].toInt();
    header.tariff = row["trfregistre"].toInt();
    header.debtor = header.holder = trimmed(row["dom_nom"]);
    header.address = trimmed(row["dom_adreca"]);
    header.postcode = trimmed(row["dom_cp"]);
    header.town = row["dom_pobregistre"].toInt();
    header.document = trimmed(row["dom_dni"]);
    header.phone = trimmed(row["pactelefon1"]);
    header.bank = row["dom_entregistre"].toInt();
    header.iban = trimmed(row["dom_iban"]);
    if (professional > 0)
        header.professionalEntry = db.selectValue("select first 1 id_consulta from wprofessionals_act_esp "
                                                  "where prfregistre = :professional order by principal desc, "
                                                  "id_consulta",
                                                  {{"professional", professional}})
                                       .toInt();
    return header;
}

int saveBudget(db::Connection& db, const Header& header, bool editAccepted)
{
    int key = header.key;
    writeBudget(db, [&] {
        const db::Row professional =
            db.selectRow("select prfregistre, prfcodi, modregistre from wprofessionals_act_esp "
                         "where id_consulta = :entry",
                         {{"entry", header.professionalEntry}});
        refuseIf(professional["prfregistre"].isNull(), Refusal::NoProfessional);
        refuseIf(header.memberFee &&
                     (header.feePeriodicity < 0 || header.feePeriodicity > 5 || !header.feeStart.isValid()),
                 Refusal::MemberFeeIncomplete);
        const QStringList periodicities = QString(FeePeriodicities).split(',');
        db::Params values{
            {"professional", professional["prfregistre"]},
            {"entry", header.professionalEntry},
            {"code", professional["prfcodi"]},
            {"module", professional["modregistre"]},
            {"made_on", header.date},
            {"user", header.user},
            {"discount", header.discount},
            {"financing", header.financing},
            {"remarks", header.remarks},
            {"member", header.memberFee ? "1" : "0"},
            {"period", header.feePeriodicity >= 0 ? db::Value(header.feePeriodicity) : db::Value()},
            {"period_text", header.feePeriodicity >= 0 && header.feePeriodicity < 6
                                ? db::Value(periodicities[header.feePeriodicity])
                                : db::Value()},
            {"fee_start", header.feeStart.isValid() ? db::Value(header.feeStart) : db::Value()},
            {"holder", header.holder},
            {"debtor", header.debtor},
            {"address", header.address},
            {"postcode", header.postcode},
            {"phone", header.phone},
            {"document", header.document},
            {"iban", header.iban.trimmed()},
            {"town", header.town},
            {"bank", header.bank > 0 ? db::Value(header.bank) : db::Value()},
        };
        if (key == 0) {
            key = db.call("insert into pressupostos (pacregistre, pachistorian, trfregistre, idioma, preestat, "
                          "prfregistre, prfregistre_esp, prfcodi, modregistre, predata, comercial, predto_porcen, "
                          "pregastos_fin, observacions, facturacion_periodica, facturacion_periodica_periode, "
                          "facturacion_periodica_p_text, facturacion_periodica_inici, dom_titular, dom_nom, "
                          "dom_adreca, dom_cp, dom_telefon, dom_dni, dom_iban, dom_pobregistre, entregistre) "
                          "values (:patient, :history, :tariff, :language, 0, :professional, :entry, :code, :module, "
                          ":made_on, :user, :discount, :financing, :remarks, :member, :period, :period_text, "
                          ":fee_start, :holder, :debtor, :address, :postcode, :phone, :document, :iban, :town, "
                          ":bank) returning preregistre",
                          values.set("patient", header.patient)
                              .set("history", header.history)
                              .set("tariff", header.tariff)
                              .set("language", header.language))[0]
                      .toInt();
            return;
        }
        const db::Row budget = lockBudget(db, key);
        const int state = budget["preestat"].toInt();
        refuseIf(state != Pending && !(state == Accepted && editAccepted), Refusal::Changed);
        // The member-fee box can change only while the budget has no instalments.
        if (header.memberFee != (budget["facturacion_periodica"].toString() == "1"))
            refuseIf(db.exists("select 1 from pressupostos_quotes where preregistre = :budget", {{"budget", key}}),
                     Refusal::Changed);
        db.execute("update pressupostos set prfregistre = :professional, prfregistre_esp = :entry, prfcodi = :code, "
                   "modregistre = :module, predata = :made_on, comercial = :user, predto_porcen = :discount, "
                   "pregastos_fin = :financing, observacions = :remarks, facturacion_periodica = :member, "
                   "facturacion_periodica_periode = :period, facturacion_periodica_p_text = :period_text, "
                   "facturacion_periodica_inici = :fee_start, dom_titular = :holder, dom_nom = :debtor, "
                   "dom_adreca = :address, dom_cp = :postcode, dom_telefon = :phone, dom_dni = :document, "
                   "dom_iban = :iban, dom_pobregistre = :town, entregistre = :bank where preregistre = :budget",
                   values.set("budget", key));
    });
    return key;
}

void deleteBudget(db::Connection& db, int budget)
{
    writeBudget(db, [&] {
        lockBudget(db, budget);
        db.execute("delete from pressupostos where preregistre = :budget", {{"budget", budget}});
    });
}

void acceptBudget(db::Connection& db, int budget, QDate today)
{
    writeBudget(db, [&] {
        const db::Row row = lockBudget(db, budget);
        const int state = row["preestat"].toInt();
        refuseIf(state != Pending && state != Stopped, Refusal::Changed);
        const db::Params key{{"budget", budget}};
        if (row["facturacion_periodica"].toString() == "1") {
            refuseIf(row["facturacion_periodica_periode"].isNull() || row["facturacion_periodica_inici"].isNull(),
                     Refusal::MemberFeeIncomplete);
            // Resuming keeps the fee that is still due rather than adding a second one.
            if (!db.exists("select 1 from pressupostos_quotes where preregistre = :budget and tipus = 'D' "
                           "and carregistre + 0 = 0",
                           key))
                db.execute("insert into pressupostos_quotes (preregistre, tipus, data, total) "
                           "select preregistre, 'D', facturacion_periodica_inici, import_total from pressupostos "
                           "where preregistre = :budget",
                           key);
        } else {
            refuseIf(db.exists("select 1 from pressupostos_quotes where preregistre = :budget", key) &&
                         row["import_per_assignar"].toDecimal() > 0,
                     Refusal::BudgetNotSpread);
        }
        db.execute("update pressupostos set preestat = 1, data_estat = :today where preregistre = :budget",
                   {{"budget", budget}, {"today", today}});
    });
}

void stopBudget(db::Connection& db, int budget, State state, QDate today, bool fromPending)
{
    refuseIf(state != Stopped && state != Cancelled, Refusal::Changed);
    writeBudget(db, [&] {
        const int current = lockBudget(db, budget)["preestat"].toInt();
        refuseIf(current != Accepted && current != Stopped && !(fromPending && current == Pending), Refusal::Changed);
        db.execute("update pressupostos set preestat = :state, data_estat = :today where preregistre = :budget",
                   {{"budget", budget}, {"state", int(state)}, {"today", today}});
    });
}

std::optional<int> downPaymentToTake(db::Connection& db, int budget)
{
    const db::Value instalment = db.selectValue("select first 1 quoregistre from pressupostos_quotes "
                                                "where preregistre = :budget and tipus = 'C' and carregistre + 0 = 0 "
                                                "order by data, quoregistre",
                                                {{"budget", budget}});
    return instalment.isNull() ? std::nullopt : std::optional(instalment.toInt());
}

void signBudget(db::Connection& db, int budget, Layout layout, int document, QDate today)
{
    const char* const column = layout == Layout::Instalments  ? "sdoregistre_q"
                               : layout == Layout::Treatments ? "sdoregistre_t"
                                                              : "sdoregistre_o";
    writeBudget(db, [&] {
        const int state = lockBudget(db, budget)["preestat"].toInt();
        db.execute(QString("update pressupostos set %1 = :document where preregistre = :budget").arg(column),
                   {{"document", document}, {"budget", budget}});
        if (state == Pending || state == Stopped)
            db.execute("update pressupostos set preestat = 1, data_estat = :today where preregistre = :budget",
                       {{"today", today}, {"budget", budget}});
    });
}

void capturePatientData(db::Connection& db, int budget)
{
    writeBudget(db, [&] {
        const int patient = lockBudget(db, budget)["pacregistre"].toInt();
        const db::Row data = db.selectRow("select titular, nom, adreca, pobregistre, cp, telefon, dni, iban "
                                          "from wpacients_sepa where pacregistre = :patient",
                                          {{"patient", patient}});
        const auto cut = [&](const char* column, int length) { return data[column].toString().left(length); };
        db.execute("update pressupostos set dom_titular = :holder, dom_nom = :debtor, dom_adreca = :address, "
                   "dom_pobregistre = :town, dom_cp = :postcode, dom_telefon = :phone, dom_dni = :document, "
                   "dom_iban = :iban "
                   "where preregistre = :budget",
                   {{"holder", cut("titular", 150)},
                    {"debtor", cut("nom", 150)},
                    {"address", cut("adreca", 70)},
                    {"town", data["pobregistre"].toInt()},
                    {"postcode", cut("cp", 5)},
                    {"phone", cut("telefon", 14)},
                    {"document", cut("dni", 14)},
                    {"iban", cut("iban", 40)},
                    {"budget", budget}});
    });
}

}  // namespace economics::budgets
