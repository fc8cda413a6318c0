#include "Book.h"
#include "agenda/book/Appointments.h"
#include "agenda/waiting/ULlistes.h"
#include "agenda/waiting/Waiting.h"
#include "agenda/window/SlotGrid.h"
#include "agenda/window/UCitacions.h"
#include "controls/grid/DadesGrid.h"
#include "platform/base/Clock.h"
#include "support/Agenda.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QApplication>
#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace agenda;
using book::monday;

namespace {

/// The booking clinic, where patient 1 pays as a private patient and the lists hold nobody yet.
class WaitingLists : public Clinic {
protected:
    WaitingLists()
    {
        book::furnish(db);
        Clock::set(QDateTime(monday, QTime(8, 30)));
        mutua = value("select trfregistre from tarifes where trfdescripcio = 'MUTUA'").toInt();
    }
    ~WaitingLists() override
    {
        delete TFLlistes::shown();
        settle();
    }

    TFLlistes& openLists()
    {
        TFLlistes& lists = *TFLlistes::open();
        settle();
        return lists;
    }

    /// An entry of the general list, made as its dialog makes it.
    int entry(int patient, int professional = 0, int tariff = -1)
    {
        return waiting::saveEntry(db, {.list = 1,
                                       .patient = patient,
                                       .tariff = tariff >= 0 ? tariff : mutua,
                                       .professional = professional,
                                       .joined = monday.addDays(-10),
                                       .user = 0});
    }

    QString entryState(int key)
    {
        return texts("select lstregistre, citregistre, prfregistre, cerrada from listas where lisregistre = :k",
                     {{"k", key}})
            .value(0);
    }

    int tariffOf(int patient)
    {
        return value("select trfregistre from s_pacients where pacregistre = :p", {{"p", patient}}).toInt();
    }

    int mutua = 0;
};

void drop(QWidget& viewport, QPoint at, int entry)
{
    ::drop(viewport, at, TFLlistes::dragData(entry));
}

}  // namespace

TEST_F(WaitingLists, EntriesAreAddedCommentedMovedRemovedAndFound)
{
    TFLlistes& lists = openLists();
    choose(lists, "cbLlista", "GENERAL");
    EXPECT_FALSE(isEnabled(lists, "sbEditar"));

    onDialog("FLlistesNova", [this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Alta en Lista GENERAL");
        EXPECT_FALSE(isEnabled(dialog, "sbGrabar")) << "no patient yet";
        enter(dialog, "ePaciente", "2");
        enter(dialog, "eProfesional", "2");
        choose(dialog, "cbPrioridad", "URGENTE");
        enter(dialog, "eObservaciones", "PREFIERE TARDES");
        type(dialog, "eFecha", "31/02/2030");
        expectMessage("Debes indicar una fecha correcta");
        click(dialog, "sbGrabar");
        EXPECT_TRUE(dialog.isVisible());
        type(dialog, "eFecha", "03/01/2030");
        click(dialog, "sbGrabar");
    });
    click(lists, "sbAnyadir");
    onDialog("FLlistesNova", [](QDialog& dialog) {
        enter(dialog, "ePaciente", "1");
        click(dialog, "sbGrabar");
    });
    click(lists, "sbAnyadir");
    EXPECT_EQ(texts("select pacregistre, trfregistre, prfregistre, lisdata, estado, lisref_externa, cerrada, "
                    "citregistre, alta_usr from listas order by lisregistre"),
              (QStringList{"2|0|2|03/01/2030|1|PREFIERE TARDES|0|0|0", "1|0|0|07/01/2030|0||0|0|0"}));
    EXPECT_EQ(columnTexts(lists, "DadesGridListas", "ACRONIMO"), (QStringList{"UR", "NO"}));

    // Only what the filters ask for; "Citados" and "Bajas" leave nothing to add, change or remove.
    click(lists, "cbCitados");
    EXPECT_EQ(find<TDadesGrid>(lists, "DadesGridListas").dataSet()->fetchedCount(), 0);
    EXPECT_FALSE(isEnabled(lists, "sbAnyadir"));
    click(lists, "cbCitados");

    // A comment keeps the entry where it is; one that moves it takes it to the other list.
    const auto comment = [&](const QString& text, const QString& list, bool byKeyboard = false) {
        onDialog("FLlistesNotes", [=](QDialog& notes) {
            EXPECT_EQ(notes.windowTitle(), "Anotaciones/cambios en lista GENERAL");
            choose(notes, "cbLista", list);
            find<QPlainTextEdit>(notes, "mComentario").setPlainText(text);
            click(notes, "sbGrabar");
        });
        auto& history = find<QPlainTextEdit>(lists, "mComentarios");
        if (byKeyboard) {
            focus(lists, "mComentarios");
            press(Qt::Key_Return);
        } else {
            doubleClickAt(*history.viewport(), history.viewport()->rect().center());
        }
    };
    const int first = value("select min(lisregistre) from listas").toInt();
    db.execute("update listas set citregistre = 77 where lisregistre = :k", {{"k", first}});
    click(lists, "cbCitados");
    comment("LLAMAR EN MARZO", "GENERAL");
    EXPECT_EQ(entryState(first), "1|77|2|0");
    EXPECT_EQ(find<QPlainTextEdit>(lists, "mComentarios").toPlainText(),
              "07/01/2030 08:30 SUPERVISOR: LLAMAR EN MARZO");
    comment("PASA A CIRUGÍA", "CIRUGÍA", true);  // Enter opens the comments as well
    EXPECT_EQ(entryState(first), "3|0|2|0");
    EXPECT_EQ(
        texts("select comentario from listas_dame_comentarios(:k)", {{"k", first}}),
        QStringList{"07/01/2030 08:30 SUPERVISOR: PASA A CIRUGÍA\r\n07/01/2030 08:30 SUPERVISOR: LLAMAR EN MARZO"});
    click(lists, "cbCitados");
    EXPECT_EQ(columnTexts(lists, "DadesGridListas", "PACNOMCOMPLERT"), QStringList{"GARCÍA, ANA"});

    // Removing keeps the entry among the removed ones.
    expectQuestion("eliminar el registro de la lista de espera", Answer::Yes);
    click(lists, "sbBorrar");
    EXPECT_EQ(find<TDadesGrid>(lists, "DadesGridListas").dataSet()->fetchedCount(), 0);
    click(lists, "cbBajas");
    EXPECT_EQ(columnTexts(lists, "DadesGridListas", "PACNOMCOMPLERT"), QStringList{"GARCÍA, ANA"});

    // Each user's choices come back.
    lists.close();
    settle();
    EXPECT_EQ(texts("select proceso, registro from s_usuaris_config where modulo = 'LISTAS' order by proceso"),
              (QStringList{"BAJAS|1", "CITADOS|0", "LISTA|1"}));
    TFLlistes& again = openLists();
    EXPECT_TRUE(find<QCheckBox>(again, "cbBajas").isChecked());
    EXPECT_EQ(textOf(again, "cbLlista"), "GENERAL");
}

TEST_F(WaitingLists, TypingFindsTheFirstPatientWhoseNameBeginsSoInTheOrderShown)
{
    run("insert into s_pacients (pachistorian, pac_historia_visible, pacnom, paccognom1) values (3, 3, 'EVA', 'PÉREZ');");
    for (int patient : {2, 1, 3})
        entry(patient);
    TFLlistes& lists = openLists();
    choose(lists, "cbLlista", "GENERAL");
    type(lists, "eBuscar", "PÉ");
    EXPECT_EQ(find<TDadesGrid>(lists, "DadesGridListas").dataSet()->row(), 0);
    type(lists, "eBuscar", "pé");
    EXPECT_EQ(find<TDadesGrid>(lists, "DadesGridListas").dataSet()->row(), 0) << "letter case counts";
    clickCell(lists, "DadesGridListas", 1, "PACNOMCOMPLERT");
    find<TDadesGrid>(lists, "DadesGridListas").TitleClick(2);  // by name, descending the second time
    find<TDadesGrid>(lists, "DadesGridListas").TitleClick(2);
    type(lists, "eBuscar", "PÉREZ, L");
    EXPECT_EQ(find<TDadesGrid>(lists, "DadesGridListas").dataSet()->operator[]("PACREGISTRE").toInt(), 2);
    click(lists, "sbLimpiar");
    EXPECT_EQ(textOf(lists, "eBuscar"), "");
}

TEST_F(WaitingLists, ADroppedEntryIsBookedWithItsTariffAndWaitsAgainWhenTheAppointmentGoes)
{
    const int key = entry(1, 2);
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    agenda.SeleccionaProfessional(1);
    TFLlistes& lists = openLists();
    choose(lists, "cbLlista", "GENERAL");
    auto& morning = find<SlotGrid>(agenda, "DBG1_1");

    // Cancelling the booking leaves the entry and the patient's tariff as they were.
    expectMessage("El profesional de la lista es distinto");
    onDialog("FNovaCita", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "EPacient"), "1");
        EXPECT_FALSE(isShown(dialog, "sbCitExtra"));
        click(dialog, "sbCancel");
    });
    drop(*morning.viewport(), slotAt(morning, "09:00"), key);
    EXPECT_EQ(entryState(key), "1|0|2|0");
    EXPECT_EQ(tariffOf(1), 0);

    expectMessage("El profesional de la lista es distinto");
    onDialog("FNovaCita", [](QDialog& dialog) { click(dialog, "sbOK"); });
    drop(*morning.viewport(), slotAt(morning, "09:00"), key);
    const int cita = value("select citregistre from s_citacions where pacregistre = 1").toInt();
    EXPECT_EQ(entryState(key), QString("1|%1|1|0").arg(cita));
    EXPECT_EQ(tariffOf(1), mutua);
    EXPECT_EQ(texts("select cithora, trfregistre, lisregistre from s_citacions where citregistre = :c", {{"c", cita}}),
              QStringList{QString("09:00|%1|%2").arg(mutua).arg(key)});
    EXPECT_TRUE(columnTexts(lists, "DadesGridListas", "PACREGISTRE").isEmpty());
    click(lists, "cbCitados");
    EXPECT_EQ(textOf(lists, "lCitado"), "07/01/2030 09:00");

    EXPECT_TRUE(deleteAppointment(db, cita, {}));
    EXPECT_EQ(entryState(key), "1|0|1|0");
}

TEST_F(WaitingLists, OnTheBoxesPageTheEntryIsBookedForTheAgendasFirstProfessional)
{
    const int key = entry(2);
    TFCitacions agenda;
    agenda.resize(1280, 660);
    showWindow(agenda);
    agenda.SeleccionaProfessional(3);
    click(agenda, "TSOcupacion");
    auto& boxes = find<QTableWidget>(agenda, "SG");
    const QModelIndex cell = boxes.model()->index(4, 3);
    boxes.scrollTo(cell);
    expectMessage("El profesional de la lista es distinto");
    onDialog("FNovaCita", [](QDialog& dialog) { click(dialog, "sbOK"); });
    drop(*boxes.viewport(), boxes.visualRect(cell).center(), key);
    EXPECT_EQ(texts("select prfregistre, boxregistre from s_citacions where pacregistre = 2"), QStringList{"3|0"});
    EXPECT_EQ(value("select prfregistre from listas where lisregistre = :k", {{"k", key}}).toInt(), 3);
}

TEST_F(WaitingLists, EachWriteIsAllOrNothing)
{
    const int key = entry(1);
    expectAllOrNothing(db, [&] { entry(2, 1); });
    expectAllOrNothing(db, [&] { waiting::addComment(db, key, 3, "A CIRUGÍA", 0); });
    expectAllOrNothing(db, [&] { waiting::storeChoices(db, 0, {.list = 2, .booked = true}); });
    Booking booking = book::at("10:00");
    booking.waitingList = key;
    expectAllOrNothing(db, [&] { bookAppointment(db, booking); });
    EXPECT_EQ(tariffOf(1), mutua);

    // A comment's key is one above the generator's value.
    const int next = value("select gen_id(c_listas_comentarios, 0) from rdb$database").toInt();
    EXPECT_EQ(waiting::addComment(db, key, 3, "UNO", 0), next + 2);
    EXPECT_EQ(waiting::addComment(db, key, 3, "DOS", 0), next + 3);
}

TEST_F(WaitingLists, ANewPatientMadeFromTheLookupJoinsTheList)
{
    TFLlistes& lists = openLists();
    choose(lists, "cbLlista", "HIGIENE");
    onDialog("FLlistesNova", [](QDialog& dialog) {
        onDialog("FPacients3", [](QDialog& record) {
            type(record, "ePACNOM", "NUEVA");
            type(record, "ePACCOGNOM1", "PACIENTE");
            click(record, "sbOkPac");
        });
        click(dialog, "ePacienteAltas");
        EXPECT_TRUE(isEnabled(dialog, "sbGrabar"));
        click(dialog, "sbGrabar");
    });
    click(lists, "sbAnyadir");
    EXPECT_EQ(texts("select p.pacnom, l.lstregistre from listas l join s_pacients p on p.pacregistre = l.pacregistre"),
              QStringList{"NUEVA|4"});
    EXPECT_EQ(columnTexts(lists, "DadesGridListas", "PACNOMCOMPLERT"), QStringList{"PACIENTE, NUEVA"});
}
