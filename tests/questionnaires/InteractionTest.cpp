/*
 * Drives the questionnaire frame with simulated mouse events, menu actions, buttons and focus
 * changes, and checks the marks, cursors, icon buttons and texts that result. The fixture opens
 * the frame on a visit; a test then starts a model with CuestionarioDirecto(), which puts the
 * frame into editing, and leaves editing through the save or cancel button. Requests for
 * predefined texts go to a callback that notes them in asked and answers with the text the test
 * put in predefined.
 */
#include "questionnaires/filling/Interaction.h"
#include "Fixtures.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"
#include "support/Database.h"
#include "support/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using namespace questionnaires;
using questionnaires::testing::openOnVisit;

namespace {

using Mark = controls::MarkedImage::Mark;

/// The frame editing a new anamnesis (model 3: an image with check marks and one with three states) for patient 1.
class Interaction : public SampleDatabaseTest {
protected:
    // The callback keeps a pointer to the fixture and runs later, on a double click. The members
    // asked and predefined are declared before frame, so they exist before it and are destroyed
    // after it.
    Interaction()
        : frame(db, {.user = 1, .predefinedTexts = [this](QString& text, const PredefinedTextsOf& item) {
                         asked << QString("%1|%2.%3.%4|%5")
                                      .arg(text)
                                      .arg(item.model)
                                      .arg(item.field)
                                      .arg(item.instance)
                                      .arg(item.container);
                         // The text is overwritten even when the callback returns false. The
                         // double click test relies on the box keeping its old text in that case.
                         text = predefined;
                         return !predefined.isEmpty();
                     }})
    {
        frame.professional = 2;
        openOnVisit(frame);
    }

    // A failed ASSERT leaves just this helper, not the test that called it.
    void editAnamnesis()
    {
        frame.CuestionarioDirecto(3);
        ASSERT_TRUE(frame.isEditing());
    }

    /// Moves the pointer over the widget without a button, as the mouse does.
    static void moveOver(QWidget& widget, QPoint at)
    {
        // The event is sent and not queued, so the widget has handled the position by the time
        // this returns and a click can follow at once.
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }

    QList<int> paletteButtons()
    {
        QList<int> numbers;
        // The number is what follows the prefix of 11 letters: SpeedButton3 gives 3 and
        // SpeedButton11 gives 11.
        for (QToolButton* button : find(frame, "SBIconos").findChildren<QToolButton*>())
            numbers << button->objectName().mid(QString("SpeedButton").size()).toInt();
        // Children are found in the order they were created, so the numbers are sorted to compare
        // with a fixed list.
        std::ranges::sort(numbers);
        return numbers;
    }

    Imagen& pains() { return find<Imagen>(frame, "ZonasDolor"); }
    ImagenMultiCheck& teeth() { return find<ImagenMultiCheck>(frame, "Dientes"); }

    // One entry per request, as text|model.field.instance|container.
    QStringList asked;
    QString predefined;
    TfrZezozudadaruz frame;
};

}  // namespace

TEST_F(Interaction, AClickMarksTheImageWhereThePointerLastWas)
{
    editAnamnesis();
    // Without a move first, the mark goes where the pointer was last seen: nowhere yet.
    clickAt(pains(), {40, 50});
    moveOver(pains(), {60, 70});
    clickAt(pains(), {60, 70});
    // The first click came at 40,50 but marked 0,0, since the image goes by the last move and not
    // by the click's own position.
    EXPECT_EQ(pains().marks(), (QList<Mark>{{{0, 0}, 1}, {{60, 70}, 1}}));
    EXPECT_EQ(pains().cursor().shape(), Qt::BitmapCursor);

    // Saving ends the editing: the next click adds no mark and the icon cursor is gone.
    click(frame, "sbGrabaCue");
    clickAt(pains(), {60, 70});
    EXPECT_EQ(pains().marks().size(), 2);
    EXPECT_NE(pains().cursor().shape(), Qt::BitmapCursor);
}

TEST_F(Interaction, ThePopUpMenuActsOnceOnTheImageLastPressed)
{
    editAnamnesis();
    moveOver(pains(), {20, 30});
    clickAt(pains(), {20, 30}, Qt::RightButton);
    // The action is triggered directly; the image it works on is the one that the right click
    // before it recorded.
    find<QAction>(frame, "AnadirMarca1").trigger();
    EXPECT_EQ(pains().marks(), (QList<Mark>{{{20, 30}, 1}}));
    // The image is forgotten once used.
    find<QAction>(frame, "AnadirMarca1").trigger();
    EXPECT_EQ(pains().marks().size(), 1);
    clickAt(pains(), {20, 30}, Qt::RightButton);
    find<QAction>(frame, "Eliminartodaslasmarcas1").trigger();
    EXPECT_TRUE(pains().marks().isEmpty());
    // The menu opened by the last right click is closed before the other image is pressed.
    frame.interaction().PMImagen->hide();

    clickAt(teeth(), {5, 5}, Qt::RightButton);
    // The pointer moves after the press, and the mark goes to 15,25 and not to 5,5 where the
    // button was pressed.
    moveOver(teeth(), {15, 25});
    find<QAction>(frame, "AnyadirMarcaMulti1").trigger();
    EXPECT_EQ(teeth().marks(), (QList<Mark>{{{15, 25}, 1}}));
    // Unlike AnadirMarca1 above, this pair of actions needs no new press in between: the mark just
    // added is removed from the same image.
    find<QAction>(frame, "QuitarMarcaMulti1").trigger();
    EXPECT_TRUE(teeth().marks().isEmpty());
}

TEST_F(Interaction, TheIconModePlacesThePressedStateUntilThePointerEndsIt)
{
    editAnamnesis();
    EXPECT_TRUE(isShown(frame, "CBIconos"));
    EXPECT_TRUE(paletteButtons().isEmpty());

    // The first click begins the icon mode, with the image's default state pressed as its cursor.
    clickAt(teeth(), {10, 10});
    EXPECT_TRUE(teeth().marks().isEmpty());
    EXPECT_EQ(find<QComboBox>(frame, "CBIconos").currentText(), "Dientes");
    // Buttons 1 to 3 are the states for which the model gives Dientes an icon, and 11 is the
    // pointer.
    EXPECT_EQ(paletteButtons(), (QList<int>{1, 2, 3, 11}));
    EXPECT_TRUE(find<QToolButton>(frame, "SpeedButton1").isChecked());
    EXPECT_EQ(teeth().cursor().shape(), Qt::BitmapCursor);
    // Kept to show that pressing another state changes the cursor.
    const QPixmap first = teeth().cursor().pixmap();

    moveOver(teeth(), {30, 40});
    clickAt(teeth(), {30, 40});
    click(frame, "SpeedButton3");
    EXPECT_EQ(teeth().Defecto, 3);
    // QPixmap has no comparison, so both are compared as images.
    EXPECT_NE(teeth().cursor().pixmap().toImage(), first.toImage());
    moveOver(teeth(), {50, 60});
    clickAt(teeth(), {50, 60});
    // Each mark keeps the state that was pressed when it was placed, 1 and then 3.
    EXPECT_EQ(teeth().marks(), (QList<Mark>{{{30, 40}, 1}, {{50, 60}, 3}}));

    // The pointer adds nothing, and clicking it ends the icon mode.
    find<QToolButton>(frame, "SpeedButton11").setChecked(true);
    clickAt(teeth(), {50, 60});
    EXPECT_EQ(teeth().marks().size(), 2);
    // Checking the button above did not emit a click, so the mode was still on; this real click
    // ends it and empties the palette and the combo box.
    click(frame, "SpeedButton11");
    EXPECT_EQ(frame.interaction().iconImage(), nullptr);
    EXPECT_TRUE(paletteButtons().isEmpty());
    EXPECT_EQ(find<QComboBox>(frame, "CBIconos").currentIndex(), -1);
    EXPECT_EQ(teeth().cursor().shape(), Qt::PointingHandCursor);

    click(frame, "sbCancelaCue");
    EXPECT_FALSE(isShown(frame, "CBIconos"));
}

TEST_F(Interaction, ADoubleClickOffersThePredefinedTextsOfTheItemsContainer)
{
    // AlergiasA is the twentieth item added to model 1, hence the 1.20 expected below. An item
    // added before it in the sample model changes that number.
    frame.CuestionarioDirecto(1);
    auto& allergies = find<CuadroTexto>(frame, "AlergiasA");
    allergies.setText("Polen");
    predefined = "Penicilina y derivados";
    doubleClickAt(allergies, {10, 10});
    // The model, the item's number and the instance, none while new, come with the container.
    EXPECT_EQ(asked, QStringList{"Polen|1.20.0|Antecedentes"});
    EXPECT_EQ(allergies.text(), "Penicilina y derivados");

    predefined.clear();
    doubleClickAt(allergies, {10, 10});
    EXPECT_EQ(allergies.text(), "Penicilina y derivados");
    // The longer text must not have altered the limit on what can be typed.
    EXPECT_EQ(allergies.maxLength(), 250);

    click(frame, "sbGrabaCue");
    const int instance = frame.page().instance();
    ASSERT_GT(instance, 0);
    click(frame, "sbModificaEnc");
    asked.clear();
    doubleClickAt(find<CuadroTexto>(frame, "AlergiasA"), {10, 10});
    // Once saved, the request carries the instance number in place of 0.
    EXPECT_EQ(asked, (QStringList{QString("Penicilina y derivados|1.20.%1|Antecedentes").arg(instance)}));
}

TEST_F(Interaction, LookedAtTheTabKeyGoesPastThePageInsteadOfIntoIt)
{
    // The frame needs a neighbour on each side in the tab order, or the focus would have nowhere
    // to go when it passes the page.
    QWidget host;
    auto* before = new QLineEdit(&host);
    before->setObjectName("Antes");
    auto* after = new QLineEdit(&host);
    after->setObjectName("Despues");
    frame.setParent(&host);
    QWidget::setTabOrder(before, &frame);
    QWidget::setTabOrder(&frame, after);
    host.resize(1250, 720);
    showWindow(host);
    frame.CuestionarioDirecto(3);
    click(frame, "sbGrabaCue");
    // The focus reason tells the cases apart: arriving by Tab must leave the page without stopping
    // at the tree, while a mouse click on an item sends the focus to the tree.
    find(frame, "Peso").setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_FALSE(find(frame, "Peso").hasFocus());
    EXPECT_FALSE(frame.page().isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(find(frame, "dxDBTreeView2").hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    find(frame, "Peso").setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_TRUE(find(frame, "dxDBTreeView2").hasFocus());
    // The fixture owns the frame.
    frame.setParent(nullptr);
}
