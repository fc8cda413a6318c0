#include "Designer.h"

#include "designer/dialogs/ChartEditor.h"
#include "designer/dialogs/Editors.h"
#include "designer/dialogs/UFNouCuestionari.h"
#include "designer/options/OptionLists.h"
#include "designer/options/UFOpciones.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/Container.h"
#include "questionnaires/items/Picture.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"

#include <QBuffer>
#include <QPainter>
#include <QScrollBar>

using questionnaires::Item;

namespace {

class DesignerScreenshots : public Designer {};

class SampleDesignerScreenshots : public Designer {
protected:
    SampleDesignerScreenshots() : Designer(Contents::SmallSample) {}
};

}  // namespace

TEST_F(DesignerScreenshots, TheMainWindowWithAnAnamnesis)
{
    // The size of a small laptop's screen.
    window->resize(1280, 720);
    showWindow(*window);
    startNew(12, "Anamnesis general", 2);
    const auto label = [&](const QString& name, const QString& text, QPoint at, int width = 160) {
        Item* item = add("Etiqueta", 0, at, name);
        page().changeItem(item, [&] {
            dynamic_cast<questionnaires::Etiqueta&>(*item).setCaption(text);
            item->setStoredGeometry(QRect(at, QSize(width, 19)));
        });
    };
    label("Titulo", "ANAMNESIS GENERAL", {24, 16}, 300);
    page().changeItem(page().itemNamed("Titulo"), [&] {
        QFont font = page().surface()->font();
        font.setPointSize(14);
        font.setBold(true);
        page().itemNamed("Titulo")->setItemFont(font, QColor(0x1f, 0x4e, 0x79));
        page().itemNamed("Titulo")->setStoredGeometry(QRect(24, 16, 400, 28));
    });
    label("LPeso", "Peso (kg)", {24, 64});
    add("CuadroTexto", 0, {190, 62}, "Peso");
    label("LTalla", "Talla (m)", {24, 94});
    add("CuadroTexto", 0, {190, 92}, "Talla");
    label("LIMC", "Índice de masa corporal", {24, 124});
    Item* imc = add("CuadroTexto", 0, {190, 122}, "IMC");
    page().changeItem(imc, [&] {
        auto& box = dynamic_cast<questionnaires::CuadroTexto&>(*imc);
        box.setDato(questionnaires::Tdato(25));
        box.setFormula("[[12.Peso]/([12.Talla]^2)]");
        box.setText(box.Formula());
    });
    for (const auto& [name, text, y] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{{"Alergias", "Alergias a medicamentos", 170},
                                                                          {"Diabetes", "Diabetes", 194},
                                                                          {"Hipertension", "Hipertensión", 218}}) {
        Item* check = add("CuadroMarca", 0, QPointF(24, y), name);
        page().changeItem(check, [&] {
            dynamic_cast<questionnaires::CuadroMarca&>(*check).setText(text);
            check->setStoredGeometry(QRect(24, y, 220, 19));
        });
    }
    Item* group = add("Contenedor", 0, {16, 260}, "Habitos");
    page().changeItem(group, [&] {
        dynamic_cast<questionnaires::Contenedor&>(*group).setCaption("Hábitos");
        group->setStoredGeometry(QRect(16, 260, 690, 130));
    });
    const int inside = page().containerOf(group);
    Item* smoker = add("CuadroMarca", inside, {12, 36}, "Fumador");
    page().changeItem(smoker, [&] { dynamic_cast<questionnaires::CuadroMarca&>(*smoker).setText("Fumador"); });
    add("ListaDesplegable", inside, {200, 34}, "Cigarrillos");
    add("TextoLargo", inside, {400, 30}, "Observaciones");
    Item* chart = add("Grafico", 0, {24, 410}, "Evolucion");
    page().changeItem(chart, [&] {
        auto& plot = dynamic_cast<questionnaires::Grafico&>(*chart);
        plot.setSeries({{"Peso", 2, QColor(0x2f, 0x6d, 0xb5)}});
        plot.setTitle("Evolución del peso");
        plot.setLegend(4);
        plot.setSerie1({"1;2;3;4", "72;74;71;70", "Ene;Feb;Mar;Abr", "Peso"});
        plot.setValores("1;2;3;4", "72;74;71;70", "Ene;Feb;Mar;Abr");
        plot.CargaSerie();
    });
    QImage picture(180, 120, QImage::Format_RGB32);
    picture.fill(QColor(0xf4, 0xf1, 0xea));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x7a, 0x4b, 0x2a), 3));
        painter.drawEllipse(QRect(40, 15, 100, 90));
        painter.drawLine(90, 30, 90, 95);
    }
    Item* image = add("ImagenSinMarca", 0, {460, 60}, "Odontograma");
    page().changeItem(image, [&] {
        dynamic_cast<questionnaires::ImagenSinMarca&>(*image).setPicture(questionnaires::Picture::fromImage(picture));
        image->setStoredGeometry(QRect(460, 60, 180, 120));
    });
    page().selectItem(page().itemNamed("Peso"));
    settle();
    screenshot(*window, "designer-main");
}

TEST_F(SampleDesignerScreenshots, EachPageOfTheSampleAnamnesis)
{
    window->resize(1280, 720);
    showWindow(*window);
    window->open(3);
    ASSERT_EQ(page().items().size(), 152u);
    for (int shown = 0; shown < 3; ++shown) {
        page().verticalScrollBar()->setValue(shown * 1040);
        settle();
        screenshot(*window, QString("designer-anamnesis-%1").arg(shown + 1));
    }
}

TEST_F(DesignerScreenshots, TheDesignersDialogs)
{
    db::Connection& db = DMArxius.FIBDades();
    run("insert into cs_cuestionaris (id_cuestionari, descripcion) values (4, 'Anamnesis general');"
        "insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control) values (4, 1, 'Peso', 'CuadroTexto');"
        "insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control) values (4, 2, 'Talla', 'CuadroTexto');"
        "insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control) values (4, 3, 'Fumador', 'CuadroMarca');");
    designer::options::addList(db, "Dietas");
    designer::options::addMaster(db, 1, "Vegetariana", 1);
    designer::options::addMaster(db, 1, "Mediterránea", 2);
    designer::options::addDetail(db, 1, 1, "Ovolactovegetariana", 1);
    designer::options::addDetail(db, 1, 1, "Vegana", 2);

    TFNouCuestionari header(db, false);
    designer::Header values;
    values.number = 5;
    values.description = "Valoración nutricional";
    values.type = 1;
    header.setHeader(values);
    showWindow(header);
    screenshot(header, "designer-header");

    TfExpresiones builder(db, 4, false);
    builder.setFormula("[4.Peso]/([4.Talla]*[4.Talla])");
    showWindow(builder);
    screenshot(builder, "designer-formula");

    TFExprCampos picker(db, 4, false);
    showWindow(picker);
    screenshot(picker, "designer-fields");

    TFGestioItemsCombo options(db);
    showWindow(options);
    screenshot(options, "designer-options");

    TFCaptionLabel text("Marque las enfermedades que padece\no ha padecido.");
    showWindow(text);
    screenshot(text, "designer-text");

    startNew(4, "Anamnesis general", 1);
    auto& chart = dynamic_cast<questionnaires::Grafico&>(*add("Grafico", 0, {20, 20}, "Evolucion"));
    chart.setSeries({{"Peso", 2, QColor(0x2f, 0x6d, 0xb5)}, {"Objetivo", 0, QColor(0xd8, 0x89, 0x3a)}});
    chart.setSerie1({"1;2;3;4", "[4.Peso]", "Ene;Feb;Mar;Abr", "Peso"});
    ChartEditor editor(db, 4, chart);
    showWindow(editor);
    screenshot(editor, "designer-chart");
}
