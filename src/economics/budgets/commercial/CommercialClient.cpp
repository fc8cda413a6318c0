#include "economics/budgets/commercial/CommercialClient.h"

#include "economics/budgets/records/Writing.h"
#include "economics/ledger/Refusal.h"

namespace economics::budgets {

CommercialClient createCommercialClient(db::Connection& db, const Client& client)
{
    refuseIf(client.professional <= 0, Refusal::NoProfessional);
    CommercialClient made;
    writeBudget(db, [&] {
        refuseIf(!db.exists("select 1 from s_professionals where prfregistre = :professional",
                            {{"professional", client.professional}}),
                 Refusal::NoProfessional);
        made.patient =
            db.call("insert into s_pacients (pacnom, paccognom1, paccognom2, pacadreca, pobregistre, paccp, "
                    "pactelefon1, pactelefon2, pacnif, procregistre, pac_historia_visible, pac_te_historia, sit_intro, "
                    "pacvolfactura, pacfratutor, aviso_sms, trfregistre, orgregistre, dom_entregistre, "
                    "dom_pobregistre, mutregistre, pactutor, acuregistre, cmrregistre) values (:name, :surname1, "
                    ":surname2, :address, :town, :postcode, :phone1, :phone2, :nif, :origin, 0, '0', '0', '0', '0', "
                    "'0', 0, 0, 0, 0, 0, 0, 0, 0) returning pacregistre",
                    {{"name", client.name.trimmed().toUpper()},
                     {"surname1", client.surname1.trimmed().toUpper()},
                     {"surname2", client.surname2.trimmed().toUpper()},
                     {"address", client.address.trimmed()},
                     {"town", client.town},
                     {"postcode", client.postcode.trimmed()},
                     {"phone1", client.phone1.trimmed()},
                     {"phone2", client.phone2.trimmed()},
                     {"nif", client.nif.trimmed().toUpper()},
                     {"origin", client.origin}})[0]
                .toInt();
        made.appointment =
            db.call(
                  "insert into s_citacions (citregistre, prfregistre, modregistre, pacregistre, pacient_ref, citdata, "
                  "cithora, citvhora, traregistre, tracodi, citestat, citatesa, citacumulada, citextra, "
                  "citmodificable, citcontrol, trfregistre) values (next value for c_citacions, :professional, "
                  ":module, :patient, :patient, :day, '00:00', '00:00', 0, '0', '0', '0', '0', '1', '0', '0', 0) "
                  "returning citregistre",
                  {{"professional", client.professional},
                   {"module", client.module},
                   {"patient", made.patient},
                   {"day", client.day}})[0]
                .toInt();
    });
    return made;
}

}  // namespace economics::budgets
