/*
 * Builds three sample questionnaire models in memory and writes them out as an SQL script. One
 * function per model adds its items through a Builder, which numbers them in the order they are
 * added and keeps each item's container at the same position in a second list. sampleScript() then
 * writes the option lists, the models and their items, and moves very long item texts into
 * separate files. The order of adding is therefore part of the data: an item put in the middle
 * renumbers all those after it.
 */
#include "SampleModels.h"

#include "platform/base/Error.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/Container.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/StoredForm.h"
#include "questionnaires/items/TextItems.h"
#include "questionnaires/items/Values.h"

#include <QPainter>
#include <QPainterPath>

namespace questionnaires::testing {

namespace {

// Height of one page. Items of all pages share one vertical axis, so page + 20 is 1060, which is
// 20 below the top of the second page. The script stores the same 1040 as the model's height.
constexpr int page = 1040;

/// Adds items to a model, numbering their fields.
class Builder {
public:
    // Keeps a reference to the model, which must outlive the builder and not be moved while it is
    // in use.
    explicit Builder(SampleModel& model) : m_model(model) {}

    // Creates an item, gives it the next number and stores it with the name of its container,
    // empty for the page itself. The reference returned stays valid while more items are added,
    // because the list holds pointers. A name already in use throws, even if it differs only in
    // capitals.
    template <typename T>
    T& add(const QString& name, QRect geometry, const QString& container = {})
    {
        // The designer tells its items apart by their names, as a stored model must.
        for (const auto& other : m_model.items)
            if (other->widget().objectName().compare(name, Qt::CaseInsensitive) == 0)
                throw Error("Two items of a sample model are named " + name);
        auto item = std::make_unique<T>(ItemContext{});
        T& made = *item;
        made.setObjectName(name);
        // Reads the size before the item is stored, so the first item gets 1 and the numbers have
        // no gaps.
        made.Tag = int(m_model.items.size()) + 1;
        made.setStoredGeometry(geometry);
        // Items that cannot take the focus use up no tab number.
        if (made.widget().focusPolicy() != Qt::NoFocus)
            made.TabOrder = m_tabOrder++;
        // Both lists grow together; sampleScript() pairs them by position, so neither may be
        // changed alone.
        m_model.items.push_back(std::move(item));
        m_model.containers.push_back(container);
        return made;
    }

    // With automatic size off the label keeps the given geometry, and a long caption wraps inside
    // it.
    Etiqueta& label(const QString& name, const QString& caption, QRect geometry, const QString& container = {})
    {
        Etiqueta& label = add<Etiqueta>(name, geometry, container);
        label.setAutoSize(false);
        label.setWordWrap(true);
        label.setCaption(caption);
        return label;
    }

    // Starts from the questionnaires' default font and changes just its size and weight.
    Etiqueta& title(const QString& name, const QString& caption, QRect geometry)
    {
        Etiqueta& title = label(name, caption, geometry);
        QFont font = defaultQuestionnaireFont();
        font.setPointSize(14);
        font.setBold(true);
        title.setItemFont(font, QColor("#1f3a68"));
        return title;
    }

    // Turns the demand for a number off, so a caller that wants a numeric box must set
    // ObligaNumero again on the box it gets back.
    CuadroTexto& text(const QString& name, QRect geometry, const QString& container = {}, Tdato dato = Tdato::Ninguno)
    {
        CuadroTexto& text = add<CuadroTexto>(name, geometry, container);
        text.ObligaNumero = false;
        text.setDato(dato);
        return text;
    }

    /// A caption and its text box on one line.
    CuadroTexto& field(const QString& name, const QString& caption, QRect geometry, int captionWidth,
                       const QString& container = {}, Tdato dato = Tdato::Ninguno)
    {
        // The caption takes the left part and the box the rest, with 4 between them. For 30, 80,
        // 430, 21 and a caption width of 70, the label is 66 wide at 30, 83 and the box is 360
        // wide at 100, 80. The label is added first, so the box's number is one higher than the
        // label's.
        label("lb" + name, caption, {geometry.x(), geometry.y() + 3, captionWidth - 4, geometry.height()}, container);
        return text(name, geometry.adjusted(captionWidth, 0, 0, 0), container, dato);
    }

    CuadroMarca& check(const QString& name, const QString& caption, QRect geometry, const QString& container = {})
    {
        CuadroMarca& box = add<CuadroMarca>(name, geometry, container);
        box.setText(caption);
        return box;
    }

    /// Numbers the tab order of the items that take the focus as a reader goes down the page, row by row, so that
    /// items added after others further down are still reached in their place.
    void orderTabsByPosition()
    {
        // Replaces the tab numbers that add() gave, so it must run after the last item has been
        // added.
        std::vector<Item*> focusable;
        for (const auto& item : m_model.items)
            if (item->widget().focusPolicy() != Qt::NoFocus)
                focusable.push_back(item.get());
        std::stable_sort(focusable.begin(), focusable.end(), [](Item* a, Item* b) {
            // Compares top edges first and left edges second, so two items share a row only when
            // their tops are equal. Positions inside a container count from the container's corner
            // and cannot be compared with those on the page; anamnesis(), which calls this, has no
            // containers.
            const QRect one = a->storedGeometry(), other = b->storedGeometry();
            return std::pair(one.top(), one.left()) < std::pair(other.top(), other.left());
        });
        // Numbers the sorted items from 0 without gaps.
        for (size_t at = 0; at < focusable.size(); ++at)
            focusable[at]->TabOrder = int(at);
    }

private:
    SampleModel& m_model;
    int m_tabOrder = 0;
};

// Shared base of the pictures: draws on white with a dark pen 2 wide, which the callback may
// change.
QImage drawing(QSize size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor("#37474f"), 2));
    draw(painter);
    return image;
}

/// A figure seen from the front, on which pains are marked.
QImage body()
{
    // The size, 240 by 400, is that of the ZonasDolor item, so a place in the picture is the same
    // place in the item. teeth() and face() match the items Dientes and Cara in the same way.
    return drawing({240, 400}, [](QPainter& p) {
        p.drawEllipse(QRect(95, 10, 50, 60));
        p.drawLine(120, 70, 120, 80);
        p.drawRect(80, 80, 80, 140);
        p.drawLine(80, 85, 40, 200);
        p.drawLine(160, 85, 200, 200);
        p.drawLine(95, 220, 85, 385);
        p.drawLine(145, 220, 155, 385);
        p.drawLine(120, 220, 120, 250);
    });
}

/// Both arches of the teeth, for marks in several states.
QImage teeth()
{
    return drawing({420, 170}, [](QPainter& p) {
        for (int row = 0; row < 2; ++row)
            for (int tooth = 0; tooth < 16; ++tooth) {
                // Teeth stand 25 apart, with 10 more after the eighth: tooth 7 covers 185 to 205
                // and tooth 8 starts at 220, which leaves room for the middle line at 210. The
                // last one ends at 415, inside the 420 of the picture.
                const int x = 10 + tooth * 25 + (tooth >= 8 ? 10 : 0);
                const int y = row == 0 ? 20 : 95;
                p.drawRect(x, y, 20, 50);
                // The cross line lies 15 from the outer edge in both rows: at 35 in the upper one,
                // which starts at 20, and at 130 in the lower one, which ends at 145.
                p.drawLine(x, y + (row == 0 ? 15 : 35), x + 20, y + (row == 0 ? 15 : 35));
            }
        p.drawLine(210, 5, 210, 165);
        p.drawLine(5, 85, 415, 85);
    });
}

/// A face, on which the professional draws.
QImage face()
{
    return drawing({300, 320}, [](QPainter& p) {
        p.drawEllipse(QRect(40, 20, 220, 280));
        p.drawEllipse(QRect(95, 110, 30, 18));
        p.drawEllipse(QRect(175, 110, 30, 18));
        p.drawLine(150, 130, 140, 190);
        p.drawLine(140, 190, 160, 190);
        // Qt counts angles in sixteenths of a degree, anticlockwise from the right. Starting at
        // 200 and running 140 passes through the lowest point, so the mouth smiles.
        p.drawArc(QRect(105, 200, 90, 50), 200 * 16, 140 * 16);
    });
}

// Draws an icon of 14 by 14 in one colour: a filled disc for shape 0, a cross for 1 and an empty
// square for any other number. The different forms let the states be told apart without relying on
// colour.
QImage markIcon(QColor colour, int shape)
{
    QImage icon(14, 14, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter p(&icon);
    p.setPen(QPen(colour, 2));
    // An empty brush leaves the square unfilled.
    p.setBrush(shape == 0 ? QBrush(colour) : QBrush());
    if (shape == 0) {
        p.drawEllipse(QRect(2, 2, 10, 10));
    } else if (shape == 1) {
        p.drawLine(2, 2, 12, 12);
        p.drawLine(12, 2, 2, 12);
    } else {
        p.drawRect(2, 2, 10, 10);
    }
    return icon;
}

// One page with three containers, used by the tests for printing and predefined texts. They look
// items up by name and expect certain captions, so renaming one here breaks them.
SampleModel health()
{
    SampleModel model{1, "Cuestionario de salud", 0, 0, 1, {}, {}};
    Builder b(model);
    b.title("lbTitulo", "CUESTIONARIO DE SALUD", {30, 20, 670, 30});
    b.label("lbIntro", "Marque las enfermedades que padece o ha padecido y conteste a las preguntas.",
            {30, 55, 670, 20});
    b.field("Paciente", "Paciente:", {30, 80, 430, 21}, 70, {}, Tdato::Paciente).setReadOnly(true);
    b.field("Fecha", "Fecha:", {490, 80, 210, 21}, 50, {}, Tdato::Fecha).setReadOnly(true);

    // The container is added before the items that name it. Their positions count from its corner:
    // Ante1 at 15, 30 appears at 45, 145 on the page.
    b.add<Contenedor>("Antecedentes", {30, 115, 670, 250}).setCaption("Antecedentes médicos");
    const QStringList illnesses{"Diabetes",     "Hipertensión arterial",
                                "Cardiopatía",  "Asma",
                                "Hepatitis",    "Alteraciones de la coagulación",
                                "Epilepsia",    "Embarazo",
                                "Osteoporosis", "Enfermedad renal"};
    // Two columns 330 apart and rows 28 apart: the fourth illness, at 3, goes to 345, 58. Ten
    // illnesses make five rows, and the last ends at 164, above the allergies line at 180. Two
    // more would run into it.
    for (int at = 0; at < illnesses.size(); ++at)
        b.check(QString("Ante%1").arg(at + 1), illnesses[at], {15 + (at % 2) * 330, 30 + (at / 2) * 28, 300, 22},
                "Antecedentes");
    b.check("Alergias", "Alergias", {15, 180, 120, 22}, "Antecedentes");
    // The double click test expects this box to be field 20, its label taking 19.
    b.field("AlergiasA", "¿A qué?", {140, 180, 515, 21}, 70, "Antecedentes");
    b.field("Intervenciones", "Intervenciones quirúrgicas:", {15, 212, 640, 21}, 180, "Antecedentes");

    b.add<Contenedor>("Habitos", {30, 380, 670, 110}).setCaption("Hábitos");
    b.check("Fumador", "Fumador", {15, 32, 120, 22}, "Habitos");
    CuadroTexto& cigarettes = b.field("Cigarrillos", "Cigarrillos al día:", {150, 32, 220, 21}, 130, "Habitos");
    // Sets again what text() turned off, because this answer is a count.
    cigarettes.ObligaNumero = true;
    b.check("Alcohol", "Consumo habitual de alcohol", {15, 62, 260, 22}, "Habitos");
    b.check("Bruxismo", "Aprieta o rechina los dientes", {330, 62, 300, 22}, "Habitos");

    b.add<Contenedor>("Dolor", {30, 505, 670, 150}).setCaption("Dolor");
    b.label("lbZona", "Zona:", {15, 35, 60, 20}, "Dolor");
    auto& zone = b.add<ListaDesplegable>("ZonaDolor", {80, 32, 220, 22}, "Dolor");
    // These options are repeated as the main options of the list with the same name in
    // sampleScript(); a change here has to be made there as well.
    zone.setItems({"Cabeza", "Espalda", "Boca"});
    zone.setOpciones("Localización del dolor");
    b.label("lbTipo", "Detalle:", {330, 35, 70, 20}, "Dolor");
    auto& detail = b.add<ListaDesplegable>("DetalleDolor", {400, 32, 250, 22}, "Dolor");
    // The detail list has no options of its own here. It names the same list as ZonaDolor, where
    // Cabeza, for example, has the details Frontal, Temporal and Occipital.
    detail.TipoCombo = TRolCombo::Detalle;
    detail.setOpciones("Localización del dolor");
    auto& intensity = b.add<GrupoOpciones>("Intensidad", {15, 65, 635, 75}, "Dolor");
    intensity.setTitle("Intensidad");
    intensity.setItems({"Leve", "Moderado", "Intenso"});

    b.label("lbMedicacion", "Medicación que toma actualmente:", {30, 670, 670, 20});
    b.add<TextoLargo>("Medicacion", {30, 692, 670, 90}).ObligaNumero = false;
    b.label("lbDeclaro", "Declaro que los datos anteriores son ciertos.", {30, 800, 670, 20});
    return model;
}

// Two pages: the data and the text to be read on the first, the declaration and the signatures on
// the second. The data boxes and the text are read-only, which leaves the two check boxes to be
// answered.
SampleModel consent()
{
    SampleModel model{2, "Consentimiento informado", 2, 0, 2, {}, {}};
    Builder b(model);
    b.title("lbTitulo", "CONSENTIMIENTO INFORMADO", {30, 20, 670, 30});
    b.field("Numero", "Documento nº:", {480, 60, 220, 21}, 110, {}, Tdato::Contador).setReadOnly(true);
    b.field("Fecha", "Fecha:", {480, 88, 220, 21}, 110, {}, Tdato::Fecha).setReadOnly(true);
    QFont bold = defaultQuestionnaireFont();
    bold.setBold(true);
    b.label("lbSeccionClinica", "La clínica", {30, 125, 670, 20}).setItemFont(bold, {});
    b.field("Clinica", "Nombre:", {30, 150, 670, 21}, 100, {}, Tdato::NombreClinica).setReadOnly(true);
    b.field("NifClinica", "NIF:", {30, 178, 300, 21}, 100, {}, Tdato::NifClinica).setReadOnly(true);
    b.field("DirClinica", "Dirección:", {30, 206, 670, 21}, 100, {}, Tdato::DireccionClinica).setReadOnly(true);
    b.field("PobClinica", "Población:", {30, 234, 670, 21}, 100, {}, Tdato::PoblacionClinica).setReadOnly(true);
    b.label("lbSeccionPaciente", "El paciente", {30, 275, 670, 20}).setItemFont(bold, {});
    b.field("Paciente", "Nombre:", {30, 300, 670, 21}, 100, {}, Tdato::Paciente).setReadOnly(true);
    b.field("NifPaciente", "NIF:", {30, 328, 300, 21}, 100, {}, Tdato::NIFPaciente).setReadOnly(true);
    b.field("DirPaciente", "Dirección:", {30, 356, 670, 21}, 100, {}, Tdato::Direccion).setReadOnly(true);
    b.field("TelPaciente", "Teléfono:", {30, 384, 300, 21}, 100, {}, Tdato::Telefono1).setReadOnly(true);
    auto& text = b.add<TextoLargo>("Texto", {30, 425, 670, 300});
    text.ObligaNumero = false;
    text.setReadOnly(true);
    text.setLines({"Se me ha explicado en qué consiste el tratamiento propuesto, su finalidad, sus riesgos "
                   "y sus alternativas, y he podido hacer las preguntas que he considerado oportunas.",
                   "",
                   "Sé que puedo retirar este consentimiento en cualquier momento, sin tener que dar "
                   "explicaciones y sin que ello afecte a la atención que reciba.",
                   "",
                   "Mis datos se tratan para la prestación de la asistencia sanitaria y se conservan durante "
                   "el tiempo que exige la ley."});

    // From here on the positions lie on the second page.
    b.title("lbTitulo2", "DECLARACIÓN", {30, page + 20, 670, 30});
    b.check("Acepto", "He leído y comprendo la información, y doy mi consentimiento.", {30, page + 70, 670, 22});
    b.check("Imagenes", "Autorizo que se tomen fotografías con fines clínicos.", {30, page + 100, 670, 22});
    b.label("lbFirmaPac", "Firma del paciente", {30, page + 150, 300, 20});
    b.label("lbFirmaProf", "Firma del profesional", {400, page + 150, 300, 20});
    // The first pair is written out to fix the type of the list, so the second can be given in
    // braces alone. The places 30 and 400 are those of the two signature captions above.
    for (const auto& [name, x] : {std::pair{"MarcoPac", 30}, {"MarcoProf", 400}}) {
        Dibujo& frame = b.add<Dibujo>(name, {x, page + 175, 300, 110});
        frame.Shape = 2;
        frame.Pen = QPen(QColor("#90a4ae"), 1);
    }
    // Named Fecha2 because the first page already has a Fecha, and add() refuses a second item of
    // that name.
    b.field("Fecha2", "En fecha", {30, page + 300, 300, 21}, 80, {}, Tdato::Fecha).setReadOnly(true);
    return model;
}

// Three pages with formulas, images to mark, a drawing and a chart. It has no containers, which
// orderTabsByPosition() at the end needs.
SampleModel anamnesis()
{
    SampleModel model{3, "Anamnesis", 1, 1, 3, {}, {}};
    Builder b(model);
    b.title("lbTitulo", "ANAMNESIS", {30, 20, 670, 30});
    b.field("Paciente", "Paciente:", {30, 60, 430, 21}, 80, {}, Tdato::Paciente).setReadOnly(true);
    b.field("Edad", "Edad:", {490, 60, 210, 21}, 50, {}, Tdato::EdadPaciente).setReadOnly(true);
    // A labelled box for a number, with room for the caption fixed at 110; the helper numeric()
    // further down takes that width as a parameter.
    const auto number = [&](const QString& name, const QString& caption, QRect geometry) -> CuadroTexto& {
        CuadroTexto& field = b.field(name, caption, geometry, 110);
        field.ObligaNumero = true;
        field.setAlignment(1);
        return field;
    };
    number("PesoInicial", "Peso inicial (kg):", {30, 95, 210, 21});
    number("Peso", "Peso (kg):", {260, 95, 210, 21});
    number("PesoObjetivo", "Peso objetivo:", {490, 95, 210, 21});
    number("Talla", "Talla (cm):", {30, 123, 210, 21});
    CuadroTexto& bmi = b.field("IMC", "IMC:", {260, 123, 210, 21}, 110);
    // Peso is in kilos and Talla in centimetres, so the height is divided by 100 before it is
    // squared. 70 kg at 175 cm give 70 / (1.75 * 1.75), about 22.9. The names must match the items
    // added above.
    bmi.setFormula("[[3.Peso]/(([3.Talla]/100)*([3.Talla]/100))]");
    bmi.ObligaNumero = true;
    bmi.setReadOnly(true);
    bmi.setAlignment(1);
    // Its formula is a condition on the result of another formula. At 175 cm, 70 kg give about
    // 22.9, which is not above 25, and 80 kg give about 26.1, which is.
    b.check("Sobrepeso", "Sobrepeso (IMC > 25)", {490, 123, 210, 22}).Formula = "[[3.IMC]>25]";

    b.label("lbAntecedentes", "Antecedentes personales (marque y anote desde cuándo):", {30, 165, 670, 20});
    const QStringList conditions{"Diabetes",
                                 "Hipertensión",
                                 "Cardiopatía",
                                 "Arritmias",
                                 "Marcapasos",
                                 "Asma",
                                 "EPOC",
                                 "Tuberculosis",
                                 "Hepatitis",
                                 "Cirrosis",
                                 "Insuficiencia renal",
                                 "Anemia",
                                 "Hemofilia",
                                 "Anticoagulación",
                                 "Epilepsia",
                                 "Migraña",
                                 "Ictus",
                                 "Depresión",
                                 "Ansiedad",
                                 "Tiroides",
                                 "Osteoporosis",
                                 "Artritis",
                                 "Artrosis",
                                 "Fibromialgia",
                                 "Lupus",
                                 "Cáncer",
                                 "Radioterapia",
                                 "Quimioterapia",
                                 "VIH",
                                 "Alergia a penicilina",
                                 "Alergia al látex",
                                 "Alergia a anestésicos",
                                 "Úlcera gástrica",
                                 "Reflujo",
                                 "Celiaquía",
                                 "Embarazo",
                                 "Lactancia",
                                 "Menopausia",
                                 "Prótesis articular",
                                 "Bifosfonatos"};
    // Places 40 conditions in two columns and 20 rows. The last, at 39, lands at 375, 952 and ends
    // at 974, still on the first page. With 43 conditions the last row would start at 1032 and
    // cross into the second page.
    for (int at = 0; at < conditions.size(); ++at) {
        const int column = at % 2;
        const int row = at / 2;
        const int x = 30 + column * 345;
        const int y = 192 + row * 40;
        // A check box and the text box beside it share a number, so Cond7 goes with Desde7. Each
        // pair takes two field numbers.
        b.check(QString("Cond%1").arg(at + 1), conditions[at], {x, y, 190, 22});
        b.text(QString("Desde%1").arg(at + 1), {x + 195, y, 130, 21});
    }

    // The second page has images and free text but no single-line boxes or check boxes. The
    // printing test counts on it having no answers in a new questionnaire.
    b.title("lbTitulo2", "EXPLORACIÓN", {30, page + 20, 670, 30});
    b.label("lbDolor", "Zonas de dolor (pulse sobre la figura):", {30, page + 60, 300, 20});
    auto& pains = b.add<Imagen>("ZonasDolor", {30, page + 85, 240, 400});
    pains.setOriginalPicture(Picture::fromImage(body()));
    pains.Icono = 1;
    b.label("lbDientes", "Estado de los dientes:", {300, page + 60, 400, 20});
    auto& mouth = b.add<ImagenMultiCheck>("Dientes", {290, page + 85, 420, 170});
    mouth.setOriginalPicture(Picture::fromImage(teeth()));
    // The states are numbered from 1. The interaction test finds these three as the buttons
    // SpeedButton1 to SpeedButton3, so a further icon changes what it expects.
    mouth.setIconPicture(1, Picture::fromImage(markIcon(QColor("#c62828"), 0)));
    mouth.setIconPicture(2, Picture::fromImage(markIcon(QColor("#1565c0"), 1)));
    mouth.setIconPicture(3, Picture::fromImage(markIcon(QColor("#2e7d32"), 2)));
    // The state that is already pressed when the icon mode begins.
    mouth.Defecto = 1;
    b.label("lbCara", "Dibujo de la exploración:", {300, page + 270, 400, 20});
    auto& drawn = b.add<ImagenSinMarca>("Cara", {350, page + 295, 300, 320});
    drawn.setPicture(Picture::fromImage(face()));
    // Reads back the picture set in the line above, so the two lines cannot change places.
    drawn.Vacia = drawn.picture();
    drawn.Stretch = true;
    drawn.Proportional = true;
    b.label("lbObservaciones", "Observaciones:", {30, page + 640, 670, 20});
    b.add<TextoLargo>("Observaciones", {30, page + 662, 670, 200}).ObligaNumero = false;

    // The third page: allergies, medication and habits at the top, the follow-up below.
    const int followUp = 2 * page + 540;
    // The follow-up starts at 2620, which is 540 down the third page, but is added before the top
    // of that page. Its fields therefore have lower numbers than those printed above them.
    b.title("lbTitulo3", "SEGUIMIENTO", {30, followUp, 670, 30});
    b.label("lbFoto", "Fotografía:", {30, followUp + 40, 250, 20});
    auto& photo = b.add<TImagePaciente>("Foto", {30, followUp + 65, 250, 200});
    photo.Center = photo.Stretch = photo.Proportional = true;
    auto& chart = b.add<Grafico>("Evolucion", {300, followUp + 65, 400, 200});
    // The name of the series must be the one given as Serie below, which ties the values to it.
    chart.setSeries({{"Peso", 2, QColor("#1565c0")}});
    // The three values in DatosY and the three labels go together by position, parted by
    // semicolons: PesoInicial with Inicial, Peso with Actual and PesoObjetivo with Objetivo.
    chart.setSerie1({.DatosX = {},
                     .DatosY = "[[3.PesoInicial];[3.Peso];[3.PesoObjetivo]]",
                     .Etiquetas = "Inicial;Actual;Objetivo",
                     .Serie = "Peso"});
    b.label("lbPlan", "Plan de tratamiento:", {30, followUp + 280, 670, 20});
    b.add<TextoLargo>("Plan", {30, followUp + 302, 670, 100}).ObligaNumero = false;
    b.field("Profesional", "Profesional:", {30, followUp + 420, 430, 21}, 90, {}, Tdato::Profesional).setReadOnly(true);
    b.field("Fecha", "Fecha:", {490, followUp + 420, 210, 21}, 50, {}, Tdato::Fecha).setReadOnly(true);

    // Top of the third page, at 2080. What follows fills the space above the follow-up, so it has
    // to end before 2620; the last row starts at 2570.
    const int top = 2 * page;
    b.title("lbTitulo4", "ALERGIAS, MEDICACIÓN Y HÁBITOS", {30, top + 20, 670, 30});
    b.label("lbAlergias", "Otras alergias (además de las marcadas en la primera página):", {30, top + 60, 670, 20});
    const QStringList allergies{"A otros medicamentos", "A alimentos", "A metales (níquel)", "A cosméticos"};
    // Four boxes 170 apart and 165 wide, starting at 30, 200, 370 and 540.
    for (int at = 0; at < allergies.size(); ++at)
        b.check(QString("Alergia%1").arg(at + 1), allergies[at], {30 + at * 170, top + 85, 165, 22});
    b.field("AlergiasDetalle", "¿A cuáles?", {30, top + 115, 670, 21}, 90);
    auto& reaction = b.add<GrupoOpciones>("Reaccion", {30, top + 145, 320, 92});
    reaction.setTitle("Reacción más grave que ha tenido");
    reaction.setItems({"Ninguna", "Cutánea", "Respiratoria", "Anafilaxia"});
    b.check("Adrenalina", "Lleva un autoinyector de adrenalina", {375, top + 155, 325, 22});

    b.label("lbFarmacos", "Medicación habitual:", {30, top + 250, 670, 20});
    b.label("lbGrupoFarmaco", "Grupo:", {30, top + 278, 55, 20});
    auto& group = b.add<ListaDesplegable>("GrupoFarmaco", {85, top + 275, 200, 22});
    // The same five groups are the main options of Medicación habitual in sampleScript(), in the
    // same order, so both places must change together.
    group.setItems({"Anticoagulantes", "Antiagregantes", "Antihipertensivos", "Antidiabéticos", "Bifosfonatos"});
    group.setOpciones("Medicación habitual");
    b.label("lbFarmaco", "Fármaco:", {300, top + 278, 65, 20});
    auto& drug = b.add<ListaDesplegable>("Farmaco", {365, top + 275, 190, 22});
    drug.TipoCombo = TRolCombo::Detalle;
    drug.setOpciones("Medicación habitual");
    b.field("Dosis", "Dosis:", {570, top + 275, 130, 21}, 50);
    b.field("OtrosFarmacos", "Otros medicamentos:", {30, top + 305, 670, 21}, 140);

    b.label("lbHabitos", "Hábitos:", {30, top + 345, 670, 20});
    // Like number() above, but the caption width varies, since the captions here are longer.
    const auto numeric = [&](const QString& name, const QString& caption, QRect geometry,
                             int captionWidth) -> CuadroTexto& {
        CuadroTexto& field = b.field(name, caption, geometry, captionWidth);
        field.ObligaNumero = true;
        field.setAlignment(1);
        return field;
    };
    b.check("Fuma", "Fumador", {30, top + 370, 120, 22});
    numeric("CigarrillosDia", "Cigarrillos al día:", {170, top + 370, 250, 21}, 150);
    numeric("AniosFumando", "Años fumando:", {450, top + 370, 250, 21}, 150);
    CuadroTexto& packs = numeric("PaquetesAnio", "Paquetes-año:", {170, top + 400, 250, 21}, 150);
    // A pack is counted as 20 cigarettes: 10 a day for 30 years give 10 / 20 * 30 = 15. That is
    // above 10, so the condition of FumadorRiesgo holds.
    packs.setFormula("[[3.CigarrillosDia]/20*[3.AniosFumando]]");
    packs.setReadOnly(true);
    b.check("FumadorRiesgo", "Fumador de riesgo (> 10 paq.-año)", {450, top + 400, 250, 22}).Formula =
        "[[3.PaquetesAnio]>10]";
    b.check("Alcohol", "Consumo habitual de alcohol", {30, top + 430, 330, 22});
    b.check("Bruxismo", "Aprieta o rechina los dientes", {375, top + 430, 325, 22});
    numeric("Cepillados", "Cepillados al día:", {30, top + 460, 330, 21}, 150);
    b.check("HiloDental", "Usa hilo o cepillos interdentales", {375, top + 460, 325, 22});
    b.field("UltimaRevision", "Última revisión dental:", {30, top + 490, 330, 21}, 150);
    b.check("Sangrado", "Le sangran las encías al cepillarse", {375, top + 490, 325, 22});
    // Comes last because it numbers just the items that exist by now. Without it the Tab key would
    // reach the follow-up before the allergies, which stand higher on the page but were added
    // later.
    b.orderTabsByPosition();
    return model;
}

// Makes an SQL text literal by doubling the quotes inside it: d'or becomes 'd''or'. It works on a
// copy, since replace() changes the string it is called on.
QString quoted(const QString& text)
{
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

}  // namespace

// The models own their items through unique pointers, so they are moved into the list and not
// copied. Their order here is their order in the script.
std::vector<SampleModel> sampleModels()
{
    std::vector<SampleModel> models;
    models.push_back(health());
    models.push_back(consent());
    models.push_back(anamnesis());
    return models;
}

// Returns the whole script and adds to files the item texts that are too long for it, each under
// the path the script refers to. The same models must always give the same text, because the
// result is compared with a stored copy.
QString sampleScript(const std::vector<SampleModel>& models, QMap<QString, QByteArray>& files)
{
    QString script =
        "-- The sample's questionnaire models, as the item writer stores them. This file is written by the\n"
        "-- questionnaires' SampleModels test (AMBRELA_WRITE_SAMPLE=1), which fails when it differs.\n\n";
    using Options = std::vector<std::pair<QString, QStringList>>;
    // Kept as a vector of pairs and not as a map, because the position of each entry becomes its
    // number and its place in the order.
    const std::vector<std::pair<QString, Options>> lists{
        {"Localización del dolor",
         {{"Cabeza", {"Frontal", "Temporal", "Occipital"}},
          {"Espalda", {"Cervical", "Dorsal", "Lumbar"}},
          {"Boca", {"Dientes", "Encía", "Articulación"}}}},
        {"Medicación habitual",
         {{"Anticoagulantes", {"Acenocumarol", "Warfarina", "Apixabán", "Rivaroxabán", "Dabigatrán"}},
          {"Antiagregantes", {"Ácido acetilsalicílico", "Clopidogrel"}},
          {"Antihipertensivos", {"Enalapril", "Losartán", "Amlodipino", "Hidroclorotiazida"}},
          {"Antidiabéticos", {"Metformina", "Insulina", "Sitagliptina"}},
          {"Bifosfonatos", {"Alendronato", "Risedronato", "Ácido zoledrónico"}}}}};
    for (size_t list = 0; list < lists.size(); ++list) {
        // Numbers start at 1. A new list added at the end leaves the existing numbers alone, while
        // one put in the middle shifts those after it.
        const int relation = int(list) + 1;
        script += QString("insert into cs_combos_relaciones (id_relacion, nombre) values (%1, %2);\n")
                      .arg(relation)
                      .arg(quoted(lists[list].first));
        const Options& options = lists[list].second;
        for (size_t master = 0; master < options.size(); ++master) {
            // The marker %2 appears twice and is filled both times, so an option's number is also
            // its place in the order.
            script += QString("insert into cs_opciones_maestras (id_relacion, id_opcion_maestra, titulo, orden) "
                              "values (%1, %2, %3, %2);\n")
                          .arg(relation)
                          .arg(master + 1)
                          .arg(quoted(options[master].first));
            // Details are numbered afresh under each main option: Lumbar, the third detail of
            // Espalda in the first list, gives the values 1, 2, 3, 'Lumbar', 3.
            for (qsizetype detail = 0; detail < options[master].second.size(); ++detail)
                script += QString("insert into cs_opciones_detalle (id_relacion, id_opcion_maestra, "
                                  "id_opcion_detalle, titulo, orden) values (%1, %2, %3, %4, %3);\n")
                              .arg(relation)
                              .arg(master + 1)
                              .arg(detail + 1)
                              .arg(quoted(options[master].second[detail]));
        }
    }
    // The model's own row is written before those of its items, so the items never refer to a
    // model that is not there yet.
    for (const SampleModel& model : models) {
        script +=
            QString("\ninsert into cs_cuestionaris (id_cuestionari, descripcion, ancho, alto, modificable, color, "
                    "modregistre, vincular_visita, numpaginas, tipo, fuente)\nvalues (%1, %2, 730, 1040, 1, "
                    "16777215, %3, 1, %4, %5, %6);\n")
                .arg(model.id)
                .arg(quoted(model.description))
                .arg(model.module)
                .arg(model.pages)
                .arg(model.type)
                .arg(quoted(QString::fromUtf8(writePageFont(defaultQuestionnaireFont()))));
        // Walks by index because an item's container is found at the same position in the other
        // list.
        for (size_t at = 0; at < model.items.size(); ++at) {
            const Item& item = *model.items[at];
            const QByteArray text = writeItem(item);
            QString value = quoted(QString::fromUtf8(text));
            // Measures the UTF-8 bytes before quotes are doubled. A longer text goes to a file
            // named after the model and the field: for Dientes, field 102 of model 3, that would
            // be questionnaires/3-102.json.
            if (text.size() > 30000) {
                const QString file = QString("questionnaires/%1-%2.json").arg(model.id).arg(item.Tag);
                files[file] = text;
                // Replaces the quoted text by a call, which must stand in the statement without
                // quotes around it.
                value = QString("load_file('%1')").arg(file);
            }
            // The five texts are passed in a single call to arg(), which fills their markers
            // together. With one call after another, a percent sign and a digit inside an item's
            // stored properties would be taken for a marker and overwritten.
            script += QString("insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control, "
                              "tipo_dato, propiedades, contenedor)\nvalues (%1, %2, %3, %4, %5, %6, %7);\n")
                          .arg(model.id)
                          .arg(item.Tag)
                          .arg(quoted(item.widget().objectName()), quoted(item.className()),
                               quoted(answerColumn(item.className())), value, quoted(model.containers[at]));
        }
    }
    return script;
}

}  // namespace questionnaires::testing
