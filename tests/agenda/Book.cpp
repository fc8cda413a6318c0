/*
 * Fills a test database with a small clinic, then describes and reads back appointments in it. The
 * clinic must be furnished before anything is booked, because the default booking names
 * professional, module and patient 1 by key. The third helper turns an appointment's stored rows
 * into one line of text that a test can compare.
 */
#include "Book.h"

#include "platform/db/Connection.h"

namespace book {

void furnish(db::Connection& db)
{
    // The loop ends once c_professionals yields 3, so keys 1, 2 and 3 need a sequence that has not
    // been used. The update matches perregistre to :n, so c_periodes must advance in step with it.
    // Hours are minutes from midnight, and the slot counts must agree with them: (840 - 540) / 15
    // = 20 in the morning and (1200 - 960) / 15 = 16 in the afternoon, or 10 and 8 at 30 minutes.
    db.execute(R"(execute block as
        declare n integer = 0;
    begin
        insert into moduls (modregistre, modnom) values (2, 'FISIOTERAPIA');
        insert into tarifes (trfregistre, trfdescripcio) values (next value for c_tarifes, 'MUTUA');
        insert into tractaments (traregistre, tracodi, tranom, traminuts, modregistre) values (101, 'REV', 'REVISIÓN', 15, 1);
        insert into tractaments (traregistre, tracodi, tranom, traminuts, modregistre) values (102, 'END', 'ENDODONCIA', 45, 1);
        insert into s_boxes (boxregistre, boxnom, boxordre) values (1, 'BOX 1', 1);
        insert into s_boxes (boxregistre, boxnom, boxordre) values (2, 'BOX 2', 2);
        insert into s_pacients (pachistorian, pac_historia_visible, pacnom, paccognom1) values (1, 1, 'ANA', 'GARCÍA');
        insert into s_pacients (pachistorian, pac_historia_visible, pacnom, paccognom1) values (2, 2, 'LUIS', 'PÉREZ');
        while (n < 3) do
        begin
            n = next value for c_professionals;
            insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre)
            values (:n, :n, 'DOCTOR', trim(decode(:n, 1, 'UNO', 2, 'DOS', 'TRES')), iif(:n = 3, 2, 1));
            insert into s_usuaris_rc select usrregistre, :n from s_usuaris where usrregistre >= 0;
            insert into periodes (perregistre, prfregistre, pernom, perinici, perfinal)
            values (next value for c_periodes, :n, 'SIEMPRE', '2000-01-01', '2099-12-31');
            update s_estructura
            set estactivat1 = '1', estactivat2 = '1', estactivat3 = '1', estinterval = iif(:n = 2, 30, 15),
                esthora1 = 540, esthora2 = 840, esthora3 = 960, esthora4 = 1200, estnum1 = iif(:n = 2, 10, 20),
                estnum2 = iif(:n = 2, 8, 16), esthora1text = '09:00', esthora2text = '14:00', esthora3text = '16:00',
                esthora4text = '20:00'
            where perregistre = :n and estdia <= 6;
        end
    end)");
}

agenda::Booking at(const QString& hour, int minutes)
{
    // The single treatment carries only its length; fields not named here keep their defaults.
    return {.professional = 1,
            .module = 1,
            .date = monday,
            .hour = hour,
            .interval = 15,
            .treatments = {{.minutes = minutes}},
            .patient = 1};
}

QString hoursOf(db::Connection& db, int cita)
{
    // Hours come out in the order rowsOf gives the rows, with one query for each; no rows gives an
    // empty string.
    QStringList hours;
    for (int row : agenda::rowsOf(db, cita))
        hours << db.selectValue("select cithora from s_citacions where citregistre = :row", {{"row", row}}).toString();
    return hours.join(' ');
}

}  // namespace book
