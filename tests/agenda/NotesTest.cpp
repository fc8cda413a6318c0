/*
 * Checks the note attached to an appointment and the observations kept for professionals, by
 * operating the real dialogs. Each test first registers a handler for the dialog by name, then
 * opens it; the handler does the clicking and typing and has to end by closing the dialog.
 * Afterwards the tables are read to see what was stored.
 */
#include "agenda/notes/UCitacionsNotes.h"
#include "agenda/notes/UCitacions_ObsPrf.h"
#include "support/Clinic.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>

namespace {

class Notes : public SampleClinic {
protected:
    // Today's appointment of a real patient without a note, so that the dialog opens on a new one.
    int withoutNote()
    {
        return value("select first 1 citregistre from s_citacions c where citdata = current_date and pacregistre > 0 "
                     "and not exists (select 1 from s_citacions_notes n where n.citregistre = c.citregistre)")
            .toInt();
    }
    int withNote() { return value("select first 1 citregistre from s_citacions_notes").toInt(); }
    db::Row note(int cita)
    {
        return db.selectRow("select * from s_citacions_notes where citregistre = :c", {{"c", cita}});
    }
    // Replaces the whole text through key presses, so the dialog sees the edit as a user's. An
    // empty text leaves the memo empty.
    static void write(QDialog& dialog, const QString& text)
    {
        focus(dialog, "mNOTA");
        find<QPlainTextEdit>(dialog, "mNOTA").selectAll();
        press(Qt::Key_Delete);
        typeKeys(text);
    }
};

}  // namespace

TEST_F(Notes, ANewNoteIsLowUnlessChosenAndAnEmptyOneIsNotStored)
{
    const int cita = withoutNote();
    onDialog("FCitacionsNotes", [](QDialog& dialog) {
        // There is nothing to delete or edit yet, and OK can be pressed at once: a new note opens
        // ready for writing.
        EXPECT_FALSE(isEnabled(dialog, "sbDel") || isEnabled(dialog, "sbEdit"));
        EXPECT_TRUE(find<QRadioButton>(dialog, "rbBaja").isChecked());
        click(dialog, "sbOk");
    });
    // Accepting with no text returns false and stores no row.
    EXPECT_FALSE(TFCitacionsNotes().Mostrar(cita));
    EXPECT_EQ(count("s_citacions_notes where citregistre = :c", {{"c", cita}}), 0);

    onDialog("FCitacionsNotes", [](QDialog& dialog) {
        write(dialog, "Viene acompañada");
        click(dialog, "sbOk");
    });
    EXPECT_TRUE(TFCitacionsNotes().Mostrar(cita));
    // The priority was not touched, so the low one that was checked at the start is stored, as 19.
    EXPECT_EQ(note(cita)["TIPUS"].toInt(), 19);
    EXPECT_EQ(note(cita)["NOTA"].toString(), "Viene acompañada");
    EXPECT_EQ(note(cita)["USRREGISTRE"].toInt(), 0);
}

TEST_F(Notes, ANoteIsChangedOnlyAfterAskingAndErasingItDeletesIt)
{
    const int cita = withNote();
    const QString stored = note(cita)["NOTA"].toString();
    onDialog("FCitacionsNotes", [&](QDialog& dialog) {
        // The sample note is a high one. The later checks need this, because they look for a
        // return from medium to high.
        EXPECT_TRUE(find<QRadioButton>(dialog, "rbAlta").isChecked());
        // A stored note opens for reading: OK stays disabled until the edit button is pressed.
        EXPECT_FALSE(isEnabled(dialog, "sbOk"));
        EXPECT_FALSE(textOf(dialog, "pTitol").isEmpty());
        screenshot(dialog, "agenda-appointment-note");
        click(dialog, "sbEdit");
        click(dialog, "rbMedia");
        write(dialog, "Otra cosa");
        // Cancel ends the edit and not the dialog. Both the text and the priority go back to what
        // is stored, and a second edit can follow.
        click(dialog, "sbCancel");
        EXPECT_EQ(find<QPlainTextEdit>(dialog, "mNOTA").toPlainText(), stored);
        EXPECT_TRUE(find<QRadioButton>(dialog, "rbAlta").isChecked());
        click(dialog, "sbEdit");
        write(dialog, "");
        // Saving an emptied note asks first, so the answer has to be prepared before OK is
        // clicked.
        expectQuestion("Quieres borrar la nota ?", Answer::Yes);
        click(dialog, "sbOk");
    });
    EXPECT_TRUE(TFCitacionsNotes().Mostrar(cita));
    // Erasing does not remove the row. It stays with type 20 and a fixed text, and the old wording
    // is kept in HISTORIC.
    EXPECT_EQ(note(cita)["TIPUS"].toInt(), 20);
    EXPECT_EQ(note(cita)["NOTA"].toString(), "NOTA BORRADA");
    EXPECT_TRUE(note(cita)["HISTORIC"].toString().contains(stored));
}

TEST_F(Notes, TheDaysObservationsGoWhenEmptiedAndClosingWhileEditingAsks)
{
    TFCitacions_ObsPrf dialog({1, 2});
    // The observations are those of one day, so the day is set before the dialog is run.
    dialog.Dia = QDate::currentDate();
    int changes = 0;
    QObject::connect(&dialog, &TFCitacions_ObsPrf::observationsChanged, [&] { ++changes; });
    onDialog("FCitacions_ObsPrf", [&](QDialog& shown) {
        EXPECT_TRUE(find<QPlainTextEdit>(shown, "mObsHoy").toPlainText().isEmpty());
        // The second tab is professional 2, from the order of the list given to the constructor.
        // The first has no observation today.
        find<QTabBar>(shown, "AdvTabSet1").setCurrentIndex(1);
        EXPECT_EQ(find<QPlainTextEdit>(shown, "mObsHoy").toPlainText(), "Hoy debe salir a las 19:30.");
        screenshot(shown, "agenda-professionals-observations");
        click(shown, "sbEditHoy");
        // The tabs are locked while editing, so the text cannot end up under another professional.
        EXPECT_FALSE(isEnabled(shown, "AdvTabSet1"));
        auto& memo = find<QPlainTextEdit>(shown, "mObsHoy");
        memo.setFocus();
        memo.selectAll();
        // A single blank replaces the selected text and counts as empty: the row is deleted, as
        // the count of 0 at the end shows.
        typeKeys(" ");
        click(shown, "sbOkHoy");
        EXPECT_TRUE(isEnabled(shown, "AdvTabSet1"));

        click(shown, "sbEdit");
        auto& always = find<QPlainTextEdit>(shown, "mObsGen");
        always.setFocus();
        // Typed without selecting first, so it is added to whatever the general observations held.
        // The final check therefore looks for the sentence inside the field.
        typeKeys("Prefiere primeras visitas.");
        click(shown, "sbOk");

        click(shown, "sbEditHoy");
        expectQuestion("Cancelar los cambios?", Answer::No);
        // Closing while editing asks. With No the dialog stays open and still editing, so the
        // second attempt asks again.
        shown.reject();
        EXPECT_TRUE(shown.isVisible());
        expectQuestion("Cancelar los cambios?", Answer::Yes);
        shown.reject();
    });
    dialog.exec();
    // Two texts were saved, but the signal came once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(count("s_citacions_obs_prf"), 0);
    EXPECT_TRUE(value("select prfobs_agenda from s_professionals where prfregistre = 2")
                    .toString()
                    .contains("Prefiere primeras visitas."));
}
