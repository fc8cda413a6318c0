/*
 * Runs the sender for a chosen moment and checks what it leaves behind: rows in the database,
 * requests received by the test gateway, and lines in that day's log. Most tests book appointments
 * or queue messages, set `reply` to decide the gateway's answers, start a run and then compare.
 * The state in s_mensajessms ties the steps together: a row is queued as 1, and the gateway's
 * answer moves it on. Semaphore 333 is the mark that keeps two runs from posting at once, so
 * several tests also check its value after a run. Appointment dates are fixed relative to the
 * run's date, because the sender picks the days to remind from it.
 */
#include "Sender.h"

#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Text.h"
#include "platform/os/Installation.h"
#include "support/Ui.h"

#include <QElapsedTimer>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// The day a run on `wednesday` looks up, so an appointment booked here is due for its reminder.
// Expected texts spell it out as 10/01/2030, and changing it means changing them too.
const QDate thursday(2030, 1, 10);

/// Whether any line of the log holds the text.
bool logged(const QStringList& lines, const QString& text)
{
    // Matches part of a line, while Contains with a plain string needs the whole line to be equal.
    // The checks that something is absent need this, since a whole-line match would miss the text
    // behind its time prefix.
    return std::ranges::any_of(lines, [&](const QString& line) { return line.contains(text); });
}

using Brisa = SenderTest;

TEST_F(Brisa, ARunQueuesAndPostsEachReminderOnceAndASecondRunAddsNothing)
{
    // Ana's booking takes two rows, ana and ana + 1, which is why Joan's message carries
    // appointment 3. Only the first row of the pair is reminded and marked.
    const int ana = book(1, thursday, "09:30", 2);
    const int joan = book(2, thursday, "12:00", 1, 2);
    const int luis = book(3, thursday);
    book(1, thursday.addDays(1));

    runBrisa(wednesday);

    // Two of the four bookings give a message: Luis gets none, and neither does Ana's appointment
    // of the day after. Joan's number, written with +34, is queued directly in state 3, so it is
    // stored but not posted. Each text follows the patient's language.
    EXPECT_EQ(
        texts("select id, pacregistre, citregistre, telefono, estado, usuario, mensaje from s_mensajessms order by id"),
        QStringList({"1|1|1|600112233|2|SUPERVISOR|ANA, le recordamos su cita en Mi clínica el 10/01/2030 a las "
                     "09:30 con DOCTOR UNO.",
                     "2|2|3|+34600112244|3|SUPERVISOR|JOAN, li recordem la seva cita a Mi clínica el 10/01/2030 "
                     "a les 12:00 amb MARÍA DOS SANTOS."}));
    // The mark on the appointment follows the message: 15 where it was queued for sending, 16
    // where it was stored as an error, 0 where there is no message.
    EXPECT_EQ(
        texts("select citregistre, confirmado from s_citacions where citdata = :dia order by 1", {{"dia", thursday}}),
        QStringList({QString("%1|15").arg(ana), QString("%1|0").arg(ana + 1), QString("%1|16").arg(joan),
                     QString("%1|0").arg(luis)}));

    ASSERT_EQ(gateway.requests().size(), 1);
    const support::HttpRequest request = gateway.requests()[0];
    EXPECT_EQ(request.path, "/sms/addsms.php");
    EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded");
    // Comparing the whole list fixes the order of the fields and rules out extra ones. The text is
    // expected in Windows-1252, so the í of clínica travels as one byte, not as the two of UTF-8.
    EXPECT_EQ(request.fields(),
              (QList<std::pair<QByteArray, QByteArray>>{
                  {"clireg", "4711"},
                  {"user", "SUPERVISOR"},
                  {"msg", toWindows1252("ANA, le recordamos su cita en Mi clínica el 10/01/2030 a las 09:30 con DOCTOR "
                                        "UNO.")},
                  {"tel", "600112233"},
                  {"orvoid", "C-77"}}));
    // A run that ends normally gives the mark back, or the next one would find it red.
    EXPECT_EQ(value("select registro from semaforos where semaforo = 333"), 0);

    QStringList log = logOf(wednesday.date());
    EXPECT_EQ(log.value(0), QString(37, '*'));
    EXPECT_EQ(log.value(1), "10:00:00 Usuario: SUPERVISOR. Clínica: 4711");
    EXPECT_THAT(log, Contains("10:00:00 Cargamos parámetros. Intervalo envío: 15 minutos. Reintentos: 3 por sms."));
    EXPECT_THAT(log, Contains("10:00:00 Buscando citaciones pendientes de avisar. Día: 10/01/2030"));
    EXPECT_THAT(log, Contains("10:00:00 Sms introducidos en la bandeja de salida: 2"));
    EXPECT_THAT(log, Contains("10:00:00 El día 10/01/2030 es laborable."));
    EXPECT_THAT(log, Contains("10:00:00 Semáforo: verde"));
    EXPECT_THAT(log, Contains("10:00:00 Mensajes pendientes de enviar: 1"));
    EXPECT_THAT(log, Contains("10:00:00 Sms nº 1: Enviado correctamente"));

    // 900 seconds later is 10:15, the time expected in the log. Both runs append to the same day's
    // log, so the line of asterisks that opens a run appears twice.
    runBrisa(wednesday.addSecs(900));
    EXPECT_EQ(count("s_mensajessms"), 2);
    EXPECT_EQ(gateway.requests().size(), 1);
    log = logOf(wednesday.date());
    EXPECT_EQ(log.count(QString(37, '*')), 2);
    EXPECT_THAT(log, Contains("10:15:00 Sms introducidos en la bandeja de salida: 0"));
}

TEST_F(Brisa, KilledMidwayItResendsAtMostTheMessageInFlight)
{
    // With these two changes Joan's number can be posted and Luis gets reminders, so three
    // messages are queued and the kill can fall in the middle.
    db.execute("update s_pacients set pactelefon2 = '600112244' where pacregistre = 2");
    db.execute("update s_pacients set aviso_sms = '1' where pacregistre = 3");
    book(1, thursday, "09:00");
    book(2, thursday, "09:15");
    book(3, thursday, "09:30");
    // The second number never gets an answer, which holds the sender inside that request until it
    // is killed.
    reply = [](const support::HttpRequest& request) {
        return support::HttpResponse{.body = "1", .never = request.field("tel") == "600112244"};
    };

    QProcess& process = start(wednesday);
    // Two requests received means the first was answered and the second is still open: the exact
    // point at which to kill.
    ASSERT_TRUE(waitFor([&] { return gateway.requests().size() == 2; }));
    // A second sender on the same account ends at once, and writes nothing.
    QProcess second;
    second.setWorkingDirectory(os::installationDir());
    second.start(os::installationDir() + "/brisa", {"SUPERVISOR", "4711"});
    EXPECT_TRUE(second.waitForFinished(10'000));
    EXPECT_TRUE(logOf(wednesday.date()).isEmpty());
    process.kill();
    process.waitForFinished();
    // The first result was stored before the second post began, so it survives the kill. The
    // message in flight still counts as pending, and for that reason it is the one that may go out
    // twice.
    EXPECT_EQ(texts("select telefono, estado from s_mensajessms order by id"),
              QStringList({"600112233|2", "600112244|1", "600112255|1"}));
    // A killed process cannot give the mark back; only its age lets a later run past it.
    EXPECT_EQ(value("select registro from semaforos where semaforo = 333"), 1);

    // The mark is still fresh: the next run leaves the queue alone.
    reply = [](const support::HttpRequest&) { return support::HttpResponse{.body = "1"}; };
    // The mark dates from 10:00, so at 10:30 it is exactly 30 minutes old, which is not yet more
    // than 30. At 10:31 the next run overrides it.
    runBrisa(wednesday.addSecs(30 * 60));
    EXPECT_EQ(posted(), QStringList({"600112233", "600112244"}));

    runBrisa(wednesday.addSecs(31 * 60));
    EXPECT_EQ(posted(), QStringList({"600112233", "600112244", "600112244", "600112255"}));
    EXPECT_EQ(texts("select telefono, estado from s_mensajessms order by id"),
              QStringList({"600112233|2", "600112244|2", "600112255|2"}));
    const QStringList log = logOf(wednesday.date());
    EXPECT_THAT(log, Contains("10:30:00 Semáforo: rojo"));
    EXPECT_THAT(log, Contains("10:31:00 Omisión del semáforo. Más de 30 minutos en rojo."));
    EXPECT_EQ(value("select registro from semaforos where semaforo = 333"), 0);
}

TEST_F(Brisa, PostsTodaysPendingRowsOfKnownUsersAndStoresWhatEachReplyMeans)
{
    // The gateway's code for each phone; code 0 stands for no answer, and a code with no row leaves state 0.
    const std::vector<std::tuple<QString, support::HttpResponse, int>> cases{
        {"600000001", {.body = "1"}, 2},
        {"600000002", {.body = "3\r\n"}, 6},
        {"600000003", {.body = "99"}, 0},
        {"600000004", {.body = "OK"}, 4},
        {"600000005", {.body = "1", .status = 500}, 4},
    };
    // Captures `cases` by reference, so this reply is valid only while the test body runs.
    reply = [&](const support::HttpRequest& request) {
        for (const auto& [phone, response, state] : cases)
            if (request.field("tel") == phone.toLatin1())
                return response;
        return support::HttpResponse{.body = "1"};
    };
    db.execute("update parametres_generals set valor_text = '' where acronim = 'REP2_ORVO_ID'");
    for (int i = 0; i < int(cases.size()); ++i)
        queue(i + 1, std::get<0>(cases[i]), wednesday.addSecs(-3600), "SUPERVISOR", i == 0 ? -3 : 0);
    // Neither of these two rows may be posted: one belongs to a user the sender does not know, the
    // other is from the day before. Both must stay in state 1.
    queue(10, "600000010", wednesday, "NADIE");
    queue(11, "600000011", wednesday.addDays(-1));

    runBrisa(wednesday);

    for (int i = 0; i < int(cases.size()); ++i)
        EXPECT_EQ(value("select estado from s_mensajessms where id = :id", {{"id", i + 1}}), std::get<2>(cases[i]))
            << std::get<0>(cases[i]).toStdString();
    EXPECT_EQ(texts("select id, estado from s_mensajessms where id >= 10"), QStringList({"10|1", "11|1"}));
    EXPECT_EQ(posted().size(), 5);
    EXPECT_EQ(gateway.requests()[0].field("orvoid"), "");
    const QStringList log = logOf(wednesday.date());
    // Code 99 has no text, so the line ends after the colon; Contains compares it whole, trailing
    // space included.
    EXPECT_THAT(log, Contains("10:00:00 Sms nº 3: "));
    EXPECT_THAT(log, Contains("10:00:00 Sms nº 4: Error de comunicación con la pasarela"));
}

TEST_F(Brisa, BeforeWeekendsAndHolidaysItRemindsTheDaysThatNoRunWouldReach)
{
    const QDate friday(2030, 1, 11);
    db.execute("insert into dies_festius (fesdata, fesnom) values (:dia, 'FIESTA')", {{"dia", friday.addDays(3)}});
    // The first notice goes out 1 day ahead and the second 3 days ahead, before days off stretch
    // either span.
    db.execute("update parametres set sms_nenvios = 1, sms_2_avis = 3 where terminal = 1");
    // Maps each appointment number to its distance in days from the Friday, so that the expected
    // list can be read as day:notice.
    std::map<int, int> dayOf;
    for (int days = 1; days <= 7; ++days)
        dayOf[book(1, friday.addDays(days))] = days;

    runBrisa(QDateTime(friday, QTime(9, 0)));

    // Saturday, Sunday and the Monday holiday: the first notice reaches Tuesday, and the second one four days more.
    // The Monday's appointment had its second notice first, and gets no other that day.
    QStringList reminded;
    for (const QString& row : texts("select citregistre, avis from s_mensajessms_avisos order by citdata"))
        reminded << QString("%1:%2").arg(dayOf[row.section('|', 0, 0).toInt()]).arg(row.section('|', 1));
    // The first notice covers days 1 to 4 and the second days 3 to 6. Days 3 and 4 fall in both
    // and keep only notice 2, which leaves six messages; day 7, the 18th, is not even searched.
    EXPECT_EQ(reminded, QStringList({"1:1", "2:1", "3:2", "4:2", "5:2", "6:2"}));
    EXPECT_EQ(count("s_mensajessms"), 6);
    const QStringList log = logOf(friday);
    EXPECT_THAT(log, Contains("09:00:00 El día 12/01/2030 es festivo o fin de semana."));
    EXPECT_THAT(log, Contains("09:00:00 El día 14/01/2030 es festivo o fin de semana."));
    EXPECT_THAT(log, Contains("09:00:00 El día 15/01/2030 es laborable."));
    EXPECT_THAT(log, Contains("09:00:00 Buscando citaciones pendientes de avisar. Día: 17/01/2030"));
    EXPECT_FALSE(logged(log, "Día: 18/01/2030"));
}

TEST_F(Brisa, OnASaturdayItAlsoRemindsMondayAndWithOneNoticeNothingElse)
{
    const QDate saturday(2030, 1, 12);
    std::map<int, QDate> dateOf;
    for (int days = 1; days <= 9; ++days) {
        const QDate day = saturday.addDays(days);
        dateOf[book(1, day)] = day;
    }
    // One day ahead is Sunday, which is not a working day, so the search goes on to Monday and
    // stops there.
    runBrisa(QDateTime(saturday, QTime(10, 0)));
    QStringList reminded;
    for (const QString& cita : texts("select citregistre from s_mensajessms order by id"))
        reminded << formatDate(dateOf[cita.toInt()]);
    EXPECT_EQ(reminded, QStringList({"13/01/2030", "14/01/2030"}));
}

TEST_F(Brisa, WithoutATextForTheLanguageTheClinicsOneIsCutTo160Characters)
{
    book(1, thursday);
    db.execute("update s_mensajessms_idiomes set text = '' where idioma = 1");
    // The template is exactly 160 characters long, 12 plus 148, but the name makes it longer:
    // "GARCÍA PONS, ANA: " takes 18, for a total of 166. The cut must therefore come after the
    // name is filled in, and 142 of the x remain.
    db.execute("update parametres set sms_mensaje = :text, sms_mostranomcognom = 2 where terminal = 1",
               {{"text", "<paciente>: " + QString(148, 'x')}});
    runBrisa(wednesday);
    const QString expected = ("GARCÍA PONS, ANA: " + QString(148, 'x')).left(160);
    EXPECT_EQ(value("select mensaje from s_mensajessms"), expected);
    EXPECT_EQ(gateway.requests().value(0).field("msg"), toWindows1252(expected));
}

TEST_F(Brisa, WithoutItsDatabaseItSaysSoAndEnds)
{
    // The temporary IniFile is gone by the end of this statement, before the sender starts and
    // reads the file.
    IniFile(os::installationDir() + "/ambrela.ini").setValue("SERVER", "NOMSERVER", "missing.fdb");
    runBrisa(wednesday);
    const QStringList log = logOf(wednesday.date());
    EXPECT_THAT(log, Contains("10:00:00 Imposible abrir missing.fdb"));
    EXPECT_THAT(log, Contains("10:00:00 Provando en 0 segundos..."));
    EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(Brisa, AFailedMarkChangesOnlyTheMessageJustQueued)
{
    const int cita = book(1, thursday);
    // An earlier message for the same appointment, already sent. If the sender looked up the row
    // to mark as error by appointment instead of by message, this one would change to 3 as well.
    db.execute(R"(
        insert into s_mensajessms (id, pacregistre, mensaje, telefono, hora_envio, usuario, estado, citregistre)
        values (1, -3, 'Nueva cita', '600999999', :ayer, 'SUPERVISOR', 2, :cita))",
               {{"ayer", wednesday.addDays(-1)}, {"cita", cita}});
    // Refuses only the value 15, the mark of a reminded appointment, so the message gets queued
    // and the step after it fails.
    run(R"(
        create exception no_mark 'no';
        create trigger refuse_mark for s_citacions before update as
        begin
            if (new.confirmado = 15) then exception no_mark;
        end;
    )");

    runBrisa(wednesday);

    EXPECT_EQ(texts("select id, estado from s_mensajessms order by id"), QStringList({"1|2", "2|3"}));
    EXPECT_TRUE(gateway.requests().isEmpty());
    EXPECT_THAT(logOf(wednesday.date()),
                Contains(QString("10:00:00 Marcamos como error el mensaje correspondiente a la citación %1 porque no "
                                 "se ha podido marcar como avisado.")
                             .arg(cita)));
}

TEST_F(Brisa, WaitsForAnotherWorkstationBuildingTheSameReminderAndLeavesItToIt)
{
    const int cita = book(1, thursday);
    {
        // The other workstation's notice is inserted but not committed, so the sender cannot yet
        // know whether it will stand. It has to wait for the outcome, and still be running after 3
        // seconds.
        db::Transaction other(db);
        db.execute(R"(
            insert into s_mensajessms_avisos (citregistre, citdata, avis, enviament, id)
            values (:cita, :dia, 1, :avui, 99))",
                   {{"cita", cita}, {"dia", thursday}, {"avui", wednesday.date()}});
        QProcess& process = start(wednesday);
        EXPECT_FALSE(process.waitForFinished(3000)) << "the sender did not wait for the other workstation";
        other.commit();
        ASSERT_TRUE(process.waitForFinished(60'000));
    }
    // Once the other notice is committed the sender backs out completely: no message of its own,
    // and the appointment is left unmarked.
    EXPECT_EQ(count("s_mensajessms"), 0);
    EXPECT_EQ(value("select confirmado from s_citacions where citregistre = :cita", {{"cita", cita}}), 0);
    EXPECT_THAT(logOf(wednesday.date()), Contains(QString("10:00:00 La citación %1 ya tiene su aviso.").arg(cita)));
}

TEST_F(Brisa, OfTwoRunsThatFindTheMarkFreeOnlyOnePosts)
{
    queue(1, "600000001", wednesday);
    db.execute("insert into semaforos (semaforo, registro, modificado) values (333, 0, :antes)",
               {{"antes", wednesday.addDays(-1)}});
    {
        db::Transaction other(db);
        // Until the commit the sender still reads the old value 0 and logs green; its own attempt
        // to take the mark then has to wait for this change. After the commit it must notice that
        // the mark is taken, not overwrite it.
        db.execute("update semaforos set registro = 1, modificado = :ara where semaforo = 333", {{"ara", wednesday}});
        QProcess& process = start(wednesday);
        EXPECT_FALSE(process.waitForFinished(3000)) << "the sender did not wait for the other run";
        other.commit();
        ASSERT_TRUE(process.waitForFinished(60'000));
    }
    EXPECT_TRUE(gateway.requests().isEmpty());
    EXPECT_EQ(value("select estado from s_mensajessms"), 1);
    const QStringList log = logOf(wednesday.date());
    EXPECT_THAT(log, Contains("10:00:00 Semáforo: verde"));
    EXPECT_THAT(log, Contains("10:00:00 Otro envío acaba de tomar el semáforo."));
    // The run that lost must not reset the mark, which belongs to the other one.
    EXPECT_EQ(value("select registro from semaforos where semaforo = 333"), 1);
}

TEST_F(Brisa, WithoutItsArgumentsItRunsOnlyInsideTheSendingHours)
{
    book(1, thursday);
    const QString followUp = os::installationDir() + "/orvodisparadorsms";
    writeFile(followUp, "#!/bin/sh\ntouch followed\n");
    QFile::setPermissions(followUp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The upper hour is outside: the lines say why, and the program ends.
    runBrisa(QDateTime(wednesday.date(), QTime(21, 0)), {"MARTA"});
    EXPECT_EQ(count("s_mensajessms"), 0);
    const QStringList log = logOf(wednesday.date());
    EXPECT_THAT(log, Contains("21:00:00 Error en los parámetros recibidos. Usuario: MARTA. Clínica: "));
    EXPECT_FALSE(logged(log, "Probando conexiones"));
    EXPECT_FALSE(QFile::exists(os::installationDir() + "/followed"));

    // One minute earlier is inside the hours. The single argument is still not enough, so the user
    // and the clinic come from the defaults, not from MARTA.
    runBrisa(QDateTime(wednesday.date(), QTime(20, 59)), {"MARTA"});
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests()[0].field("user"), "SUPERVISOR");
    EXPECT_EQ(gateway.requests()[0].field("clireg"), "4711");
    // Waits for the file, because the script may still be running when the sender has ended.
    EXPECT_TRUE(waitFor([] { return QFile::exists(os::installationDir() + "/followed"); }));
}

TEST_F(Brisa, AGatewayThatFallsSilentIsGivenUpOnAndTheRunGoesOn)
{
    queue(1, "600000001", wednesday);
    queue(2, "600000002", wednesday);
    reply = [](const support::HttpRequest& request) {
        return support::HttpResponse{.body = "1", .never = request.field("tel") == "600000001"};
    };
    QElapsedTimer elapsed;
    elapsed.start();
    runBrisa(wednesday);
    // This is real time, not the moment given to the run: the sender must abandon the silent
    // request by itself, mark that row 4 and go on to the second.
    EXPECT_LT(elapsed.elapsed(), 50'000);
    EXPECT_EQ(texts("select id, estado from s_mensajessms order by id"), QStringList({"1|4", "2|2"}));
}

TEST_F(Brisa, ALogThatCannotBeWrittenStopsNothing)
{
    book(1, thursday);
    // A plain file takes the place of the logs folder, so no log can be created inside it.
    writeFile(os::installationDir() + "/logs", "not a folder");
    runBrisa(wednesday);
    EXPECT_EQ(posted(), QStringList({"600112233"}));
}

}  // namespace
