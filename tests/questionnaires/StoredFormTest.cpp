#include "questionnaires/items/StoredForm.h"
#include "Fixtures.h"
#include "platform/base/Error.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/Container.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/Properties.h"
#include "questionnaires/items/TextItems.h"
#include "questionnaires/items/Values.h"

#include <QRegularExpression>
#include <QXYSeries>
#include <gmock/gmock.h>

using namespace questionnaires;
using namespace questionnaires::testing;

namespace {

QJsonObject base(int tag)
{
    return {{"Left", 120},
            {"Top", 2180},
            {"Width", 200},
            {"Height", 60},
            {"Tag", tag},
            {"Visible", false},
            {"Enabled", false},
            {"Hint", "Indique el valor"},
            {"Color", "#ffffe0"},
            {"Font", QJsonObject{{"Name", "Liberation Serif"},
                                 {"Size", 12},
                                 {"Style", QJsonArray{"Bold", "Italic", "Underline", "StrikeOut"}},
                                 {"Color", "#000080"}}}};
}

QJsonObject with(QJsonObject object, const QJsonObject& added)
{
    for (auto it = added.begin(); it != added.end(); ++it)
        object[it.key()] = it.value();
    return object;
}

/// For each class, a text with every property away from its default.
std::vector<std::pair<QString, QJsonObject>> everyPropertySet()
{
    const QJsonObject focus = with(base(7), {{"TabOrder", 4}});
    const QJsonObject marked{{"Original", pictureText(40, 30)}, {"Stretch", true}};
    QJsonObject icons = with(marked, {{"Defecto", 3}});
    for (int state = 1; state <= 10; ++state)
        icons[QString("ICono%1").arg(state)] = pictureText(state + 4, 6);
    const QJsonObject pictured{
        {"Picture", pictureText(30, 20, "jpeg")}, {"Center", true}, {"Stretch", true}, {"Proportional", true}};
    return {
        {"Etiqueta", with(base(1), {{"Caption", "Peso (kg)"},
                                    {"Alignment", "taCenter"},
                                    {"Layout", "tlBottom"},
                                    {"AutoSize", false},
                                    {"WordWrap", true},
                                    {"Margins", QJsonObject{{"Left", 2}, {"Top", 3}, {"Right", 4}, {"Bottom", 5}}}})},
        {"CuadroTexto", with(focus, {{"ReadOnly", true},
                                     {"Alignment", "taRightJustify"},
                                     {"Text", "70,5"},
                                     {"ObligaNumero", false},
                                     {"Vermarco", true},
                                     {"VerSubrayado", false},
                                     {"Dato", "Formulacalculada"},
                                     {"Formula", "[[12.Peso]*2]"},
                                     {"LinkTaula", "S_PACIENTS"},
                                     {"LinkCamp", "PACPES"}})},
        {"TextoLargo", with(focus, {{"ReadOnly", true},
                                    {"ScrollBars", "ssBoth"},
                                    {"WordWrap", false},
                                    {"Lines", QJsonArray{"Primera línea", "", "Tercera"}},
                                    {"ObligaNumero", false},
                                    {"Dato", "Formulacalculada"},
                                    {"Formula", "[VALOR([12.Obs])]"}})},
        {"CuadroMarca", with(focus, {{"Caption", "Fumador"},
                                     {"Checked", true},
                                     {"Alignment", "taLeftJustify"},
                                     {"Formula", "[[12.Cigarrillos]>0]"}})},
        {"ListaDesplegable", with(focus, {{"Items", QJsonArray{"Leve", "Moderado", "Grave"}},
                                          {"ItemIndex", 1},
                                          {"Text", "Moderado"},
                                          {"TipoCombo", "Detalle"},
                                          {"Opciones", "Intensidad del dolor"}})},
        {"GrupoOpciones",
         with(focus,
              {{"Caption", "Frecuencia"}, {"Items", QJsonArray{"Nunca", "A veces", "Siempre"}}, {"ItemIndex", 2}})},
        {"Imagen", with(with(base(8), marked), {{"Icono", 2}})},
        {"ImagenMultiCheck", with(base(9), icons)},
        {"ImagenSinMarca",
         with(with(base(10), pictured), {{"Vacia", pictureText(30, 20, "bmp")},
                                         {"FVectores", QString::fromLatin1(QByteArray("\x01\x02line").toBase64())}})},
        {"ImagenPaciente", with(base(11), pictured)},
        {"Dibujo", with(base(12), {{"Shape", "stRoundRect"},
                                   {"Pen", QJsonObject{{"Color", "#ff0000"}, {"Width", 3}, {"Style", "psDash"}}},
                                   {"Brush", QJsonObject{{"Color", "#00ff00"}, {"Style", "bsCross"}}}})},
        {"Grafico",
         with(base(13), {{"TabOrder", 2},
                         {"Series", QJsonArray{QJsonObject{{"Name", "Peso"}, {"Kind", "Line"}, {"Color", "#1565c0"}},
                                               QJsonObject{{"Name", "Talla"}, {"Kind", "Bar"}}}},
                         {"BackWall", QJsonObject{{"Color", "#f0f0f0"}, {"Visible", false}}},
                         {"Title", "Peso"},
                         {"Legend", "Bottom"},
                         {"Serie1", QJsonObject{{"DatosX", "1;2;3"},
                                                {"DatosY", "[[12.Peso]]"},
                                                {"Etiquetas", "ene;feb;mar"},
                                                {"Serie", "Peso"}}}})},
        {"Contenedor", with(base(14), {{"TabOrder", 1}, {"Caption", "Antecedentes"}, {"Collaps", true}})},
    };
}

QJsonObject propertiesOf(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object()["properties"].toObject();
}

}  // namespace

TEST(StoredForm, EveryClassWithEveryPropertySetReadsBackAndWritesTheSameText)
{
    QStringList covered;
    for (const auto& [className, properties] : everyPropertySet()) {
        SCOPED_TRACE(className.toStdString());
        std::unique_ptr<Item> item = newItem(className, {});
        ASSERT_TRUE(item);
        for (const ItemProperty& property : item->properties())
            EXPECT_TRUE(properties.contains(property.name)) << "the fixture leaves out " << property.name.toStdString();
        readItem(*item, itemText(className, properties));
        const QByteArray written = writeItem(*item);
        EXPECT_EQ(propertiesOf(written), properties) << written.left(600).toStdString();

        std::unique_ptr<Item> again = newItem(className, {});
        readItem(*again, written);
        EXPECT_EQ(writeItem(*again), written);
        EXPECT_EQ(again->widget().objectName(), "Item1");
        covered << item->className();
    }
    for (const QString& name : storedClassNames())
        EXPECT_TRUE(covered.contains(canonicalClassName(name))) << name.toStdString();
}

TEST(StoredForm, ANewItemWritesOnlyItsPlaceAndWhatIsAlwaysWritten)
{
    CuadroTexto item({});
    item.setObjectName("CuadroTexto3");
    item.setGeometry(120, 1180, 200, 21);
    EXPECT_EQ(writeItem(item), R"({"class":"CuadroTexto","item":1,"name":"CuadroTexto3","properties":)"
                               R"({"Dato":"Ninguno","Height":21,"Left":120,"ObligaNumero":true,"Top":1180,)"
                               R"("VerSubrayado":true,"Vermarco":false,"Width":200}})");
}

TEST(StoredForm, HandWrittenTextsReadIntoTheStatesTheirSettersGive)
{
    CuadroTexto patient({});
    readItem(patient, itemText("TEdit", {{"Text", "Juan"}, {"Dato", "Paciente"}}));
    EXPECT_EQ(patient.text(), "Paciente");

    // The formula, read after the datum, leaves the datum at 25.
    CuadroTexto formula({});
    readItem(formula, itemText("CuadroTexto", {{"Dato", "Telefono1"}, {"Formula", "[[12.A]+1]"}}));
    EXPECT_EQ(formula.Dato(), Tdato::Formulacalculada);
    EXPECT_EQ(formula.Formula(), "[[12.A]+1]");

    // Leaving the formula datum forgets the formula and the hint that carries it, so that neither comes back.
    CuadroTexto hinted({});
    readItem(hinted,
             itemText("CuadroTexto",
                      {{"Hint", "25 Formula: [[12.A]+1]"}, {"Dato", "Formulacalculada"}, {"Formula", "[[12.A]+1]"}}));
    hinted.setDato(Tdato::Ninguno);
    CuadroTexto reread({});
    readItem(reread, writeItem(hinted));
    EXPECT_EQ(reread.Formula(), "");
    EXPECT_EQ(reread.Hint(), "");
    EXPECT_EQ(reread.Dato(), Tdato::Ninguno);

    TextoLargo memo({});
    readItem(memo, itemText("TMemo", {{"Lines", QJsonArray{"x"}}, {"Dato", "Direccion"}}));
    EXPECT_EQ(memo.Lines(), QStringList{"Dirección"});

    // A plain label stored by the designer keeps its size and wrapping.
    Etiqueta label({});
    EXPECT_TRUE(label.AutoSize());
    readItem(
        label,
        itemText(
            "TLabel",
            {{"Caption", "Observaciones"}, {"AutoSize", false}, {"WordWrap", true}, {"Width", 300}, {"Height", 40}}));
    EXPECT_FALSE(label.AutoSize());
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(label.size(), QSize(300, 40));

    // Without a clean picture, a drawable picture takes its own for it.
    ImagenSinMarca drawable({});
    readItem(drawable, itemText("TImage", {{"Picture", pictureText(30, 20)}}));
    EXPECT_EQ(drawable.Vacia.image().size(), QSize(30, 20));

    Contenedor folded({});
    readItem(folded, itemText("Contenedor", {{"Height", 300}, {"Width", 200}, {"Collaps", true}}));
    EXPECT_EQ(folded.height(), folded.barHeight());
    folded.setCollaps(false);
    EXPECT_EQ(folded.height(), 300);
}

TEST(StoredForm, TheRowsNameAndFieldWinOverTheTexts)
{
    CuadroMarca item({});
    readItem(item, StoredRow{.questionnaire = 3,
                             .field = 25,
                             .className = "CuadroMarca",
                             .name = "Fuma",
                             .text = itemText("CuadroMarca", {{"Tag", 9}}, "Otro")});
    EXPECT_EQ(item.objectName(), "Fuma");
    EXPECT_EQ(item.Tag, 25);
}

TEST(StoredForm, RefusesBadTextsNamingTheRowAndTheProperty)
{
    const QByteArray big(storedForm::maxBytes + 1, ' ');
    const QString longText(bounds::textLength + 1, 'x');
    QJsonArray longList;
    for (int i = 0; i <= bounds::listEntries; ++i)
        longList << "a";
    const auto nested = [](int depth) {
        QByteArray text = R"({"item":1,"class":"CuadroTexto","properties":{"Hint":)";
        for (int i = 0; i < depth; ++i)
            text += "[";
        return text + QByteArray(depth, ']') + "}}";
    };
    QByteArray gif = "GIF89a";
    gif += QByteArray(40, '\0');
    struct Case {
        const char* what;
        QByteArray text;
        QString message;
        QString rowClass = {};
    };
    const std::vector<Case> cases{
        {"not JSON", R"({"item":1,"class":"CuadroTexto",)", "no es JSON"},
        {"truncated", itemText("CuadroTexto", {{"Left", 1}}).chopped(3), "no es JSON"},
        {"not an object", "[1,2]", "no es un objeto"},
        {"oversized", big, "24 MiB"},
        {"too deep", nested(7), "anida"},
        {"newer", itemText("CuadroTexto", {}, "Item1", 2), "versión más nueva"},
        {"no version", R"({"class":"CuadroTexto"})", "versión del formato"},
        {"newer with members of its own", R"({"item":3,"class":"Otra","layout":{}})", "versión más nueva"},
        {"unknown member", R"({"item":1,"class":"CuadroTexto","extra":1})", "extra"},
        {"other class", itemText("CuadroMarca", {}), "no es la del control", "CuadroTexto"},
        {"unknown class", itemText("cuadrotexto", {}), "no es la del control"},
        {"bad name", itemText("CuadroTexto", {}, "1Peso"), "no es un nombre"},
        {"long name", itemText("CuadroTexto", {}, QString(31, 'a')), "no es un nombre"},
        {"unknown property", itemText("CuadroTexto", {{"OnChange", "x"}}), "propiedad OnChange"},
        {"wrong type", itemText("CuadroTexto", {{"Left", "120"}}), "propiedad Left"},
        {"decimal", itemText("CuadroTexto", {{"Width", 1.5}}), "propiedad Width"},
        {"beyond the pages", itemText("CuadroTexto", {{"Top", 99 * 1040 + 1}}), "propiedad Top"},
        {"too wide", itemText("CuadroTexto", {{"Width", 10001}}), "propiedad Width"},
        {"font too big", itemText("CuadroTexto", {{"Font", QJsonObject{{"Name", "A"}, {"Size", 201}}}}),
         "propiedad Font"},
        {"font too small", itemText("CuadroTexto", {{"Font", QJsonObject{{"Name", "A"}, {"Size", 0}}}}),
         "propiedad Font"},
        {"long text", itemText("CuadroTexto", {{"Text", longText}}), "propiedad Text"},
        {"long list", itemText("ListaDesplegable", {{"Items", longList}}), "propiedad Items"},
        {"unknown choice", itemText("CuadroTexto", {{"Dato", "Nada"}}), "propiedad Dato"},
        {"bad colour", itemText("CuadroTexto", {{"Color", "red"}}), "propiedad Color"},
        {"GIF picture", itemText("TImage", {{"Picture", QString::fromLatin1(gif.toBase64())}}), "PNG, JPEG ni BMP"},
        {"broken PNG",
         itemText("TImage", {{"Picture", QString::fromLatin1(QByteArray("\x89PNG\r\n\x1a\nxx").toBase64())}}),
         "propiedad Picture"},
        {"not base64", itemText("TImage", {{"Picture", "@@@"}}), "base64"},
        {"too many pixels", itemText("TImage", {{"Picture", pictureText(4097, 1)}}), "4096"},
        {"picture over 4 MiB",
         itemText("TImage", {{"Picture",
                              QString::fromLatin1(
                                  (QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(Picture::maxBytes, 'x')).toBase64())}}),
         "4 MiB"},
        {"wrong class of a member", itemText("Dibujo", {{"Pen", QJsonObject{{"Width", "3"}}}}), "propiedad Pen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString className = c.rowClass;
        if (className.isEmpty())
            className = QJsonDocument::fromJson(c.text).object()["class"].toString();
        if (canonicalClassName(className).isEmpty())
            className = "CuadroTexto";
        std::unique_ptr<Item> item = newItem(className, {});
        try {
            readItem(
                *item,
                StoredRow{.questionnaire = 12, .field = 7, .className = className, .name = "Peso", .text = c.text});
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_THAT(error.message().toStdString(),
                        ::testing::HasSubstr("Cuestionario 12, campo 7, control «Peso»"));
            EXPECT_THAT(error.message().toStdString(), ::testing::HasSubstr(c.message.toStdString()));
        }
    }
}

TEST(StoredForm, APagesFontIsItsOwnOrTheDefault)
{
    QFont font("Liberation Serif");
    font.setPointSize(11);
    font.setBold(true);
    const QFont read = readPageFont(writePageFont(font), 1);
    EXPECT_EQ(read.family(), "Liberation Serif");
    EXPECT_EQ(read.pointSize(), 11);
    EXPECT_TRUE(read.bold());
    EXPECT_EQ(readPageFont({}, 1).family(), "Liberation Sans");
    EXPECT_EQ(readPageFont({}, 1).pointSize(), 10);
    EXPECT_THROW(readPageFont(itemText("Pagina", {{"Caption", "x"}}), 1), Error);
}

TEST(ItemClasses, NamesAndDataCodes)
{
    const std::vector<std::pair<QString, QString>> mapped{
        {"Etiqueta", "TLabel"},
        {"CuadroTexto", "TEdit"},
        {"CuadroMarca", "TCheckBox"},
        {"ListaDesplegable", "TComboBox"},
        {"GrupoOpciones", "TRadioGroup"},
        {"Imagen", "TImageCheck"},
        {"ImagenMultiCheck", "TImageMultiCheck"},
        {"ImagenPaciente", "TImagePaciente"},
        {"ImagenSinMarca", "ImagenSinMarca"},
        {"TextoLargo", "TMemo"},
        {"Contenedor", "TadvPanel"},
        {"Dibujo", "Dibujo"},
        {"Grafico", "Grafico"},
        {"TEdit", "TEdit"},
        {"cuadrotexto", "cuadrotexto"},
    };
    for (const auto& [stored, built] : mapped)
        EXPECT_EQ(ClaseControl(stored), built) << stored.toStdString();
    EXPECT_EQ(canonicalClassName("cuadrotexto"), "");
    EXPECT_EQ(canonicalClassName("TShape"), "Dibujo");

    EXPECT_EQ(NumeroDato("25 Formula: [[12.A]]"), 25);
    EXPECT_EQ(NumeroDato("25"), 0);
    EXPECT_EQ(NumeroDato("Dato 3"), 0);
    EXPECT_EQ(TextoDato(17), "CP CLinica");
    EXPECT_EQ(TextoDato(25), "");
    EXPECT_EQ(TextoDato(42, "igual"), "igual");
    EXPECT_EQ(datoNames().size(), datoCount);
}

TEST(ItemClasses, AChartsListsGiveItsPoints)
{
    using P = ChartPoint;
    const std::optional<double> none;
    EXPECT_EQ(chartPoints("", "1;0;;3", "", false),
              (std::vector<P>{
                  {none, 1.0, "", false}, {none, none, "", true}, {none, none, "", true}, {none, 3.0, "", false}}));
    EXPECT_EQ(chartPoints("", "1;0;;3", "", true)[1], (P{none, 0.0, "", false}));
    EXPECT_EQ(chartPoints("", "1,5;1.5;abc;2", "a;b;c", false),
              (std::vector<P>{{none, 1.5, "a", false}, {none, 15.0, "b", false}, {none, 2.0, "c", false}}));
    EXPECT_EQ(chartPoints("1;2;3", "5", "", false),
              (std::vector<P>{{1.0, 5.0, "", false}, {2.0, none, "", false}, {3.0, none, "", false}}));
    EXPECT_TRUE(chartPoints("1;2", "", "", false).empty());

    // Two series of one name: the last receives the points.
    Grafico chart({});
    readItem(chart, itemText("Grafico", {{"Series", QJsonArray{QJsonObject{{"Name", "S"}}, QJsonObject{{"Name", "S"}}}},
                                         {"Serie1", QJsonObject{{"DatosY", "4;5"}, {"Serie", "S"}}}}));
    const QList<QAbstractSeries*> series = chart.chart()->series();
    ASSERT_EQ(series.size(), 2);
    EXPECT_TRUE(qobject_cast<QXYSeries*>(series[0])->points().isEmpty());
    EXPECT_EQ(qobject_cast<QXYSeries*>(series[1])->points(), (QList<QPointF>{{0, 4}, {1, 5}}));
}

TEST(ItemClasses, AChartPlotsItsListsAgainOnceItsSeriesAreRemadeOrEmptied)
{
    Grafico chart({});
    readItem(chart, itemText("Grafico", {{"Series", QJsonArray{QJsonObject{{"Name", "S"}}}},
                                         {"Serie1", QJsonObject{{"DatosY", "4;5"}, {"Serie", "S"}}}}));
    const QList<QPointF> points{{0, 4}, {1, 5}};
    ASSERT_EQ(chart.plotted("S"), points);
    chart.VaciaSerie();
    EXPECT_TRUE(chart.plotted("S").isEmpty());
    chart.CargaSerie();
    EXPECT_EQ(chart.plotted("S"), points);
    // New series of the same name take the same lists, which are plotted into them.
    chart.setSeries({{"S", 2, QColor()}});
    chart.CargaSerie();
    EXPECT_EQ(chart.plotted("S"), points);
    chart.setSeries({{"S", 0, QColor()}});
    chart.CargaSerie();
    EXPECT_EQ(chart.plotted("S"), points);
    chart.setValores({}, "7", {});
    chart.CargaSerie();
    EXPECT_EQ(chart.plotted("S"), (QList<QPointF>{{0, 7}}));
}

TEST(ItemClasses, StoredDataIsBase64AsAStrictReaderTakesIt)
{
    // Every length of the last group, with every bit set somewhere, reads back as it was written.
    QByteArray bytes;
    for (int size = 1; size <= 7; ++size) {
        bytes += char(0xFF - size * 37);
        EXPECT_EQ(dataFromJson(dataToJson(bytes)), bytes) << size;
    }
    QByteArray all;
    for (int value = 0; value < 256; ++value)
        all += char(value);
    EXPECT_EQ(dataFromJson(dataToJson(all)), all);

    // Whatever else is written, the page reads what the strict reader reads, and refuses the rest.
    for (const char* text : {"", "QQ", "QQ=", "QUI", "QR==", "QUJ=D", "QUJD====", "Q=JD", "QUJD\n", " QUJD", "QU JD",
                             "QUJD-_", "QUJDé", "@@@", "QUJDRA", "QUJDRA=="}) {
        SCOPED_TRACE(text);
        const QString given = QString::fromUtf8(text);
        const auto strict = QByteArray::fromBase64Encoding(given.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const bool foreign = given.contains(QRegularExpression("[^A-Za-z0-9+/=]"));
        if (strict && !foreign)
            EXPECT_EQ(dataFromJson(given), *strict);
        else
            EXPECT_THROW(dataFromJson(given), Error);
    }
}

TEST(ItemFactory, BuildsAnItemInsideItsContainerOrOnThePage)
{
    TablePage page;
    Item* box =
        createItem({.questionnaire = 12,
                    .field = 1,
                    .className = "Contenedor",
                    .name = "Panel1",
                    .text = itemText("Contenedor", {{"Left", 10}, {"Top", 10}, {"Width", 300}, {"Height", 200}})},
                   {}, page);
    page.add(box);
    Item* inside = createItem({.questionnaire = 12,
                               .field = 2,
                               .className = "TEdit",
                               .name = "Peso",
                               .text = itemText("CuadroTexto", {{"Left", 5}, {"Top", 30}}),
                               .container = "Panel1"},
                              {}, page);
    Item* lost = createItem({.questionnaire = 12,
                             .field = 3,
                             .className = "CuadroMarca",
                             .name = "Fuma",
                             .text = itemText("CuadroMarca", {}),
                             .container = "NoExiste"},
                            {}, page);
    EXPECT_EQ(inside->widget().parentWidget(), &box->widget());
    EXPECT_EQ(inside->widget().pos(), QPoint(5, 30));
    EXPECT_EQ(lost->widget().parentWidget(), page.surface());
    EXPECT_EQ(page.surface()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2);

    const int children = int(page.surface()->findChildren<QWidget*>().size());
    EXPECT_THROW(
        createItem({.questionnaire = 12, .field = 4, .className = "TButton", .name = "B", .text = "{}"}, {}, page),
        Error);
    EXPECT_THROW(createItem({.questionnaire = 12,
                             .field = 4,
                             .className = "TEdit",
                             .name = "B",
                             .text = itemText("CuadroTexto", {{"Left", "x"}})},
                            {}, page),
                 Error);
    EXPECT_EQ(page.surface()->findChildren<QWidget*>().size(), children);
}

TEST(ItemFactory, BuildsAQuestionnaireWhollyOrNotAtAll)
{
    TablePage page;
    const auto row = [](int field, const char* className, const char* name, QJsonObject properties,
                        const char* container = "") {
        return StoredRow{.questionnaire = 12,
                         .field = field,
                         .className = className,
                         .name = name,
                         .text = itemText(className, properties),
                         .container = container};
    };
    std::vector<StoredRow> rows{row(1, "CuadroTexto", "Peso", {{"Left", 4}}, "Panel"),
                                row(2, "Contenedor", "Panel", {{"Width", 300}, {"Height", 200}}),
                                row(3, "Contenedor", "Dentro", {{"Width", 100}, {"Height", 100}}, "Panel"),
                                row(4, "CuadroMarca", "Fuma", {}, "Dentro")};
    const std::vector<Item*> items = createItems(rows, {}, page);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->widget().objectName(), "Peso");
    EXPECT_EQ(items[0]->widget().parentWidget(), &items[1]->widget());
    EXPECT_EQ(items[3]->widget().parentWidget(), &items[2]->widget());
    EXPECT_EQ(items[2]->widget().parentWidget(), &items[1]->widget());

    const auto before = page.surface()->findChildren<QWidget*>().size();
    rows.push_back(row(5, "TLabel", "Mal", {{"Caption", 3}}));
    EXPECT_THROW(createItems(rows, {}, page), Error);
    EXPECT_EQ(page.surface()->findChildren<QWidget*>().size(), before);
}
