#include "Sender.h"

#include "platform/base/Files.h"
#include "platform/os/Installation.h"

SenderTest::SenderTest()
{
    installProgram("brisa");
    run(R"(
        insert into s_usuaris (usrregistre, usrnom) values (0, 'SUPERVISOR');
        insert into moduls (modregistre, modnom) values (2, 'FISIOTERAPIA');
        insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre)
        values (1, 'D1', 'DOCTOR', 'UNO', 1);
        insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre)
        values (2, 'D2', 'MARÍA', 'DOS SANTOS', 2);
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1, paccognom2, pactelefon2, aviso_sms)
        values (1, 1, 'ANA', 'GARCÍA', 'PONS', '600 11.22-33', '1');
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1, pactelefon2, aviso_sms, pacidioma)
        values (2, 2, 'JOAN', 'MIRÓ', '+34600112244', '1', 0);
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1, pactelefon2, aviso_sms)
        values (3, 3, 'LUIS', 'PÉREZ', '600112255', '0');
        update ut_orvo set id_registro = '4711' where master = 1;
        update parametres_generals set valor_text = 'C-77' where acronim = 'REP2_ORVO_ID';
    )");
    db.execute("update parametres set sms_domini = :url where terminal = 1", {{"url", gateway.url("/sms/")}});
}

SenderTest::~SenderTest()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

int SenderTest::book(int patient, QDate date, const QString& hour, int rows, int professional)
{
    const int first = value("select coalesce(max(citregistre), 0) + 1 from s_citacions").toInt();
    const int chain = rows > 1 ? first : 0;
    for (int row = 0; row < rows; ++row) {
        db.execute(R"(
            insert into s_citacions (citregistre, prfregistre, pacregistre, modregistre, citdata, cithora, citinterval,
                                     citacumulada, citnumacumulat)
            values (:cita, :prf, :pacient, :modul, :data, :hora, 15, :seguent, :cadena))",
                   {{"cita", first + row},
                    {"prf", professional},
                    {"pacient", patient},
                    {"modul", professional},
                    {"data", date},
                    {"hora", QTime::fromString(hour, "HH:mm").addSecs(900 * row).toString("HH:mm")},
                    {"seguent", row > 0},
                    {"cadena", chain}});
    }
    return first;
}

void SenderTest::queue(int id, const QString& phone, const QDateTime& time, const QString& user, int patient)
{
    db.execute(R"(
        insert into s_mensajessms (id, pacregistre, mensaje, telefono, hora_envio, usuario, estado, citregistre)
        values (:id, :pacient, 'MSG PRUEBA: hola', :telefon, :hora, :usuari, 1, 0))",
               {{"id", id}, {"pacient", patient}, {"telefon", phone}, {"hora", time}, {"usuari", user}});
}

QProcess& SenderTest::start(const QDateTime& clock, const QStringList& arguments)
{
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("AMBRELA_TEST_CLOCK", clock.toString(Qt::ISODate));
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(os::installationDir());
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->start(os::installationDir() + "/brisa", arguments);
    EXPECT_TRUE(m_process->waitForStarted());
    return *m_process;
}

void SenderTest::runBrisa(const QDateTime& clock, const QStringList& arguments)
{
    QProcess& process = start(clock, arguments);
    ASSERT_TRUE(process.waitForFinished(60'000)) << "the sender did not end";
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
}

QStringList SenderTest::logOf(QDate day)
{
    const QString path = os::installationDir() + "/logs/" + day.toString("yyyyMMdd") + "sms.log";
    if (!QFile::exists(path))
        return {};
    QStringList lines = QString::fromUtf8(readFile(path)).split("\r\n");
    lines.removeLast();
    return lines;
}

QStringList SenderTest::posted()
{
    QStringList phones;
    for (const support::HttpRequest& request : gateway.requests())
        phones << QString::fromLatin1(request.field("tel"));
    return phones;
}
