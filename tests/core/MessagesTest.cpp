#include "core/messages/DatabaseErrors.h"
#include "core/messages/UMensa.h"
#include "platform/base/Files.h"
#include "support/Clinic.h"
#include "support/Paths.h"

class Messages : public Clinic {
protected:
    /// Each statement fails, and its error is shown as a box that says that text.
    template <size_t N>
    void expectExplained(const std::pair<QString, QString> (&cases)[N])
    {
        for (const auto& [statement, text] : cases) {
            expectMessage(text);
            try {
                db.selectWriting(statement);
            } catch (const std::exception& error) {
                TractaErrorBD(error);
            }
        }
    }
};

TEST_F(Messages, EveryKeyThatTheCodeUsesHasAText)
{
    const std::pair<QString, QString> uses[] = {
        {R"(\bstrmsg\((\d+)\))", "strmsg"},
        {R"(\bPreguntaNum\((\d+)\))", "strmsg1"},
        {R"(\bMissatgeNum\((\d+)(?:\)|, Numbered::(?:Refusal|Information)))", "strmsg2"},
        {R"(\bMissatgeNum\((\d+), Numbered::Question)", "strmsg1"},
        {R"(\bMissatgeNum\((\d+), Numbered::Notice)", "strmsg0"},
        {R"re("(str(?:Nav|msg)\w+)")re", ""},
    };
    int found = 0;
    for (QDirIterator files(sourcePath("src"), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString code = readFile(files.next());
        for (const auto& [pattern, prefix] : uses) {
            for (const QRegularExpressionMatch& use : QRegularExpression(pattern).globalMatch(code)) {
                const QString key = prefix + use.captured(1).rightJustified(10 - prefix.size(), '0');
                EXPECT_NE(dmMensajes.text(prefix.isEmpty() ? use.captured(1) : key), "")
                    << use.captured().toStdString() << " in " << files.filePath().toStdString();
                ++found;
            }
        }
    }
    EXPECT_GT(found, 0);
}

TEST_F(Messages, NumberedMessagesTakeTextTitleAndBoxFromTheirKind)
{
    expectMessage("Es necesario seleccionar un paciente");
    EXPECT_FALSE(MissatgeNum(11));
    EXPECT_EQ(messages.back().title, "No permitido");
    expectMessage("ningún profesional");
    EXPECT_FALSE(MissatgeNum(145, Numbered::Information));
    EXPECT_EQ(messages.back().title, "Información");
    expectMessage("El aviso ha sido generado");
    EXPECT_TRUE(MissatgeNum(24, Numbered::Notice));
    EXPECT_EQ(messages.back().title, "Consulta");
    expectQuestion("eliminar la cita", Answer::Yes);
    EXPECT_TRUE(PreguntaNum(4));
    EXPECT_FALSE(PreguntaNum(999)) << "no text, no question";
}

TEST_F(Messages, CatalanFallsBackToCastellano)
{
    setParameters("idioma = 0");
    EXPECT_EQ(strmsgt(1), "Atenció");
    EXPECT_EQ(strmsgt(3), "Error");
    EXPECT_EQ(QObject::tr("Aceptar"), "Acceptar");
    EXPECT_EQ(QObject::tr("Sin traducir"), "Sin traducir");

    // What an exception raised in SQL says is in the program's language too, where the catalogue has it.
    const std::pair<QString, QString> cases[] = {
        {"execute block returns (x integer) as begin exception e_voucher_cancelled; end", "El bo està cancel·lat"},
        {"select * from proximoid('x')", "No existe el generador x"},
    };
    expectExplained(cases);
}

TEST_F(Messages, NamesAreNeverMarkup)
{
    const QString name = "<img src=x> & %2";
    EXPECT_EQ(MessageText(name).plain(), name);
    EXPECT_EQ(MessageText::markup("<b>%1</b> %2", {name, "B"}).plain(), name + " B");
}

TEST_F(Messages, DatabaseErrorsAreExplained)
{
    const std::pair<QString, QString> cases[] = {
        {"insert into parametres (terminal) values (1)", "Duplicidad de datos"},
        {"insert into s_usuaris_p (usrregistre) values (77)", "Integridad Referencial"},
        {"select * from proximoid('x\"; drop')", "No existe el generador x"},
        {"select nada from parametres", "NADA"},
    };
    expectExplained(cases);
    EXPECT_FALSE(messages.at(2).text.plain().contains("exception"))
        << "an exception raised in SQL shows its text alone";
    expectMessage("DeadLock");
    TractaErrorBD(db::Error({"lock time-out on wait transaction"}, -901));
    expectMessage("I/O error");
    TractaErrorBD(db::Error({"I/O error"}, -901));
    TractaErrorBD(Abort());
}

TEST_F(Messages, TheRealBoxAnswersTheKeyboard)
{
    core::setMessageHandler({});
    const auto pressing = [](const QString& keys) {
        onDialog("FMensa", [keys](QDialog&) {
            press(Qt::Key_Escape);
            typeKeys(keys + '\n');
        });
    };
    pressing("");
    EXPECT_TRUE(PreguntaSiNo("¿Seguro?"));
    pressing("");
    EXPECT_FALSE(PreguntaDefecteNo("¿Seguro?"));
    pressing("");
    EXPECT_EQ(Missatge(Msg::Question, "", "¿Qué hago?", strmsg(2154), ThirdButton), ThirdButton);
    pressing("");
    EXPECT_EQ(Missatge(Msg::Error, "", "Ha fallado"), SecondButton);

    QString answer;
    pressing("1/2/24");
    EXPECT_TRUE(PreguntaEntrada("Fecha", answer, InputKind::Date));
    EXPECT_EQ(answer, "01/02/2024");
}
