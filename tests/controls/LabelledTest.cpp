#include "controls/Controls.h"
#include "controls/labelled/DropDowns.h"
#include "controls/labelled/ImageCheck.h"
#include "controls/lookup/Find.h"
#include "support/Ui.h"

namespace {

TEST(Calculator, IsExact)
{
    const std::pair<QString, Decimal> cases[] = {
        {"0,1+0,2=", 0.3_dec}, {"+21%=", 121}, {"10/4*3=", 7.5_dec}, {"12<5±", -15}, {"5+-2=", 3}, {"7C1,,5", 1.5_dec},
    };
    for (const auto& [keys, expected] : cases) {
        controls::Calculator calculator(100);
        for (const QChar key : keys)
            calculator.press(key);
        EXPECT_EQ(calculator.value(), expected) << keys;
    }
}

TEST(EditLabelO, EachModeTakesOnlyWhatItShould)
{
    forms::Form form("FFiltro", "Filtro");
    auto* date = new TDtLabel("eData", "Fecha", QDate(2024, 2, 1));
    auto* amount = new TEditLabelO("eImport", "Importe", {.O_Calculadora = true});
    auto* locked = new TEditLabelO("eFix", "Fijo", {.Editable = false, .O_Calendari = true});
    auto* secret = new TEditLabelO("eClau", "Clave", {.password = true});
    auto* list = new TEditLabelO("eTipus", "Tipo", {.O_Combo = {"Uno", "Dos", "Dos"}});
    forms::Column{date, amount, locked, secret, list}.attachTo(&form);

    enter(form, "eClau", "abc");
    EXPECT_EQ(secret->text(), "abc");
    EXPECT_EQ(secret->Edit->echoMode(), QLineEdit::Password);
    list->ComboItemClick(2);
    EXPECT_EQ(list->itemIndex(), 2) << "the entry chosen, not the first of the same text";
    list->setText("Uno");
    EXPECT_EQ(list->itemIndex(), 0);
    list->setText("Tres");
    EXPECT_EQ(list->itemIndex(), -1);

    enter(form, "eData", "3x/4/24/");
    EXPECT_EQ(date->text(), "03/04/2024");
    enter(form, "eData", "31/02/");
    EXPECT_FALSE(date->date().isValid());
    enter(form, "eImport", "1'2a,345");
    EXPECT_EQ(amount->text(), "12,35");

    focus(form, "eImport");
    press(Qt::Key_F4);
    typeKeys("*2\n");
    EXPECT_EQ(amount->O_Calculadora_Float(), 24.7_dec);
    focus(form, "eFix");
    press(Qt::Key_F4);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(Find, InsertPressesTheAddButtonWhileTheFieldIsEditable)
{
    forms::Form form("FFiltro", "Filtro");
    auto* patient = new TEditFind("EPacient", "Paciente", {.WidthCodi = 7});
    int added = 0;
    patient->setOnClickAltas([&] { ++added; });
    patient->setOnClickAltas([&] { added += 10; });  // replacing the button leaves no key on the old one
    forms::Column{patient}.attachTo(&form);

    focus(form, "EPacient");
    press(Qt::Key_Insert);
    EXPECT_EQ(added, 10);
    EXPECT_EQ(patient->keysOf(patient->BotoAltas), QList<QKeySequence>{Qt::Key_Insert});
    patient->setEditable(false);
    press(Qt::Key_Insert);
    EXPECT_EQ(added, 10);
}

TEST(ImageMultiCheck, MarksScaleWithThePictureAndTheNearestGoesFirst)
{
    QImage picture(200, 200, QImage::Format_RGB32), icon(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    icon.fill(Qt::red);
    icon.setPixelColor(1, 1, Qt::white);
    TImageMultiCheck image;
    image.resize(100, 100);
    image.setStretch(true);
    image.setOriginal(picture);
    image.setIcono(3, icon);
    image.AnyadirMarca(30, 20);
    image.AnyadirMarca(10, 20, 3);
    image.QuitarMarca(20, 20);
    EXPECT_EQ(image.composed().pixelColor(20, 40), Qt::red);
    EXPECT_EQ(image.composed().pixelColor(21, 41), Qt::blue);
    EXPECT_EQ(image.marks().size(), 1);
}

}  // namespace
