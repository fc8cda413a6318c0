#include "questionnaires/filling/Page.h"

#include "platform/base/Clock.h"
#include "platform/base/Colour.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "questionnaires/filling/Instances.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/StoredForm.h"
#include "questionnaires/items/TextItems.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

namespace questionnaires {

namespace {

std::vector<StoredRow> storedRows(const db::Rows& rows, int model)
{
    std::vector<StoredRow> stored;
    stored.reserve(rows.size());
    for (const db::Row& row : rows)
        stored.push_back({model, row["ID_CAMPO"].toInt(), row["TIPO_CONTROL"].toString(), row["NOMBRE"].toString(),
                          row["PROPIEDADES"].toBytes(), row["CONTENEDOR"].toString()});
    return stored;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop: return true;
    default: return false;
    }
}

}  // namespace

QString questionnaireDateText(const QDateTime& moment)
{
    if (!moment.isValid())
        return {};
    return moment.time() == QTime(0, 0) ? moment.toString("dd/MM/yyyy") : moment.toString("dd/MM/yyyy HH:mm:ss");
}

QuestionnairePage::QuestionnairePage(db::Connection& db, QWidget* parent) : QScrollArea(parent), m_db(db), m_data(db)
{
    setObjectName("PCuestionaris");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
}

QuestionnairePage::~QuestionnairePage()
{
    clear();
}

void QuestionnairePage::clear()
{
    m_items.clear();
    m_formulas.reset();
    delete takeWidget();
    m_surface = nullptr;
    m_loaded = false;
    m_instance = 0;
    m_questionnaireData.clear();
}

Item* QuestionnairePage::itemNamed(const QString& name) const
{
    for (Item* item : m_items)
        if (item->widget().objectName().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

void QuestionnairePage::build(const Header& header, const std::vector<StoredRow>& rows)
{
    m_header = header;
    m_header.pages = std::clamp(header.pages, 1, 99);
    m_header.height = std::clamp(header.height, 1, 10000);
    m_header.width = std::clamp(header.width, 1, 10000);
    auto surface = std::make_unique<QWidget>();
    surface->setObjectName("Pagina");
    surface->setAutoFillBackground(true);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, header.colour.isNull()
                                           ? palette.color(QPalette::Button)
                                           : QColor::fromRgb(swapRedAndBlue(quint32(header.colour.toInt()))));
    surface->setPalette(palette);
    surface->setFont(readPageFont(header.font, m_model));
    const int pages = std::clamp(header.pages, 1, 99);
    surface->resize(std::clamp(header.width, 1, 10000), std::clamp(header.height, 1, 10000) * pages);
    // Pages lie one under the other; without containers a black band marks where each begins.
    const bool contained = std::ranges::any_of(
        rows, [](const StoredRow& row) { return canonicalClassName(row.className) == "Contenedor"; });
    for (int page = 1; page < pages && !contained; ++page) {
        auto* separator = new QLabel(QString("PAGINA %1").arg(page + 1), surface.get());
        separator->setObjectName(QString("PSeparador%1").arg(page + 1));
        separator->setAlignment(Qt::AlignCenter);
        separator->setAutoFillBackground(true);
        QPalette band = separator->palette();
        band.setColor(QPalette::Window, Qt::black);
        band.setColor(QPalette::WindowText, Qt::white);
        band.setColor(QPalette::Disabled, QPalette::WindowText, Qt::white);
        separator->setPalette(band);
        QFont font = surface->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() + 2);
        separator->setFont(font);
        separator->setGeometry(0, page * header.height - 10, surface->width(), 20);
        separator->setEnabled(false);
    }

    m_surface = surface.get();
    m_items.clear();
    const ItemContext context{.options = &m_db};
    std::vector<Item*> built;
    try {
        built = createItems(rows, context, *this);
    } catch (...) {
        m_surface = nullptr;
        throw;
    }
    for (Item* item : built) {
        m_items << item;
        guard(&item->widget());
        if (auto* photo = dynamic_cast<TImagePaciente*>(item)) {
            // A photo is chosen among the patient's images, and fills its frame without losing its shape.
            photo->setShowHint(false);
            photo->setHint(tr("Doble click para cargar la imagen de la Base de datos"));
            photo->Stretch = photo->Center = photo->Proportional = true;
            photo->setItemEnabled(true);
        } else if (dynamic_cast<Grafico*>(item)) {
            item->setShowHint(false);
        }
        // A master list refills the detail lists of its option list wherever they stand, containers included.
        if (auto* list = dynamic_cast<ListaDesplegable*>(item); list && list->TipoCombo == TRolCombo::Maestro)
            connect(list, &QComboBox::currentTextChanged, this, [this, list] { refillDetails(*list); });
    }
    QList<Item*> ordered = m_items;
    std::ranges::stable_sort(ordered, {}, [](const Item* item) { return item->TabOrder; });
    for (qsizetype n = 1; n < ordered.size(); ++n)
        QWidget::setTabOrder(&ordered[n - 1]->widget(), &ordered[n]->widget());
    m_formulas = std::make_unique<FormulaEngine>(*this, m_db);
    delete takeWidget();
    setWidget(surface.release());
    m_loaded = true;
}

void QuestionnairePage::loadModel(int model, const QDateTime& date, const QString& origin)
{
    clear();
    // The header and the rows are read as of one moment, so that a save elsewhere is seen whole or not at all.
    std::optional<db::Snapshot> snapshot(std::in_place, m_db);
    const db::Row header = m_db.selectRow("select descripcion, ancho, alto, numpaginas, color, fuente "
                                          "from cs_cuestionaris where id_cuestionari = :model",
                                          {{"model", model}});
    if (!header)
        throw Error(tr("El cuestionario %1 ya no existe.").arg(model));
    const db::Rows rows = m_db.select("select id_campo, tipo_control, nombre, propiedades, contenedor "
                                      "from cs_cuestionaris_campos where id_cuestionari = :model order by id_campo",
                                      {{"model", model}});
    snapshot.reset();
    m_model = model;
    m_date = date;
    m_questionnaireData = {{Tdato::NombreCuestionario, header["DESCRIPCION"].toString()},
                           {Tdato::FechaCreaCuestionario, questionnaireDateText(Clock::now())},
                           {Tdato::FechaUltModifCuestionario, QString()}};
    build({header["DESCRIPCION"].toString(), header["ANCHO"].toInt(), header["ALTO"].toInt(),
           header["NUMPAGINAS"].toInt(), header["COLOR"], header["FUENTE"].toBytes()},
          storedRows(rows, model));
    for (Item* item : m_items)
        refreshNew(*item, origin);
    watchFormulas();
}

void QuestionnairePage::loadInstance(int model, int instance)
{
    clear();
    std::optional<db::Snapshot> snapshot(std::in_place, m_db);
    const db::Row header = m_db.selectRow("select descripcion, ancho, alto, numpaginas, color, fuente, fecha, "
                                          "ultmodi_data, prfregistre from cs_encuestas "
                                          "where id_cuestionari = :model and id_encuesta = :instance",
                                          {{"model", model}, {"instance", instance}});
    if (!header)
        throw Error(tr("El cuestionario rellenado ya no existe: otro puesto lo ha borrado."));
    const db::Rows rows = m_db.select("select id_campo, tipo_control, nombre, propiedades, contenedor, "
                                      "valor_texto_corto, valor_texto_largo, valor_integer "
                                      "from cs_encuestas_datos "
                                      "where id_cuestionari = :model and id_encuesta = :instance order by id_campo",
                                      {{"model", model}, {"instance", instance}});
    snapshot.reset();
    m_model = model;
    m_date = header["FECHA"].toDateTime();
    m_questionnaireData = {
        {Tdato::NombreCuestionario, header["DESCRIPCION"].toString()},
        {Tdato::FechaCreaCuestionario, questionnaireDateText(header["FECHA"].toDateTime())},
        {Tdato::FechaUltModifCuestionario, questionnaireDateText(header["ULTMODI_DATA"].toDateTime())}};
    build({header["DESCRIPCION"].toString(), header["ANCHO"].toInt(), header["ALTO"].toInt(),
           header["NUMPAGINAS"].toInt(), header["COLOR"], header["FUENTE"].toBytes()},
          storedRows(rows, model));
    m_instance = instance;
    m_instanceProfessional = header["PRFREGISTRE"].toInt();
    m_storedTexts.clear();
    for (size_t n = 0; n < rows.size(); ++n) {
        const db::Row& row = rows[n];
        m_storedTexts.insert(row["ID_CAMPO"].toInt(), row["VALOR_TEXTO_CORTO"].toString());
        restoreAnswer(*m_items[qsizetype(n)], row["VALOR_TEXTO_CORTO"], row["VALOR_TEXTO_LARGO"], row["VALOR_INTEGER"]);
        // A photo whose image has since been deleted from the patient's store shows where it went.
        if (auto* photo = dynamic_cast<TImagePaciente*>(m_items[qsizetype(n)]);
            photo && photo->IdImagen > 0 &&
            !m_db.exists("select 1 from imatges where imgregistre = :image", {{"image", photo->IdImagen}})) {
            photo->IdImagen = 0;
            photo->setPicture({});
        }
    }
    watchFormulas();
}

void QuestionnairePage::watchFormulas()
{
    // Only now, once every item shows what it starts with: one pass works out every formula, where recalculating
    // those that read each item as it was filled in would have gone over the page once an item.
    for (Item* item : m_items)
        m_formulas->watch(*item);
    m_formulas->recalculateAll();
}

std::vector<AnswerRow> QuestionnairePage::refreshedData()
{
    std::vector<AnswerRow> changed;
    if (m_instance == 0)
        return changed;
    m_data.setProfessional(m_instanceProfessional);
    for (Item* item : m_items) {
        auto* edit = dynamic_cast<CuadroTexto*>(item);
        if (!edit || edit->Dato() == Tdato::Ninguno || edit->Dato() == Tdato::Contador)
            continue;
        const QString text = edit->Dato() == Tdato::Formulacalculada ? edit->text() : datumText(edit->Dato());
        if (text.trimmed() == m_storedTexts.value(edit->Tag).trimmed())
            continue;
        edit->setText(text);
        const QWidget* parent = edit->parentWidget();
        AnswerRow row = answerOf(*edit, parent && parent != m_surface ? parent->objectName() : QString());
        row.shortText = text.left(250);
        changed.push_back(std::move(row));
    }
    return changed;
}

void QuestionnairePage::refreshData()
{
    const auto automatic = [](Tdato datum) {
        return datum != Tdato::Ninguno && datum != Tdato::Formulacalculada && datum != Tdato::Contador;
    };
    for (Item* item : m_items) {
        if (auto* edit = dynamic_cast<CuadroTexto*>(item); edit && automatic(edit->Dato()))
            edit->setText(datumText(edit->Dato()));
        else if (auto* memo = dynamic_cast<TextoLargo*>(item); memo && automatic(memo->Dato()))
            memo->setPlainText(datumText(memo->Dato()));
    }
    if (m_formulas)
        m_formulas->recalculateAll();
}

void QuestionnairePage::refreshNew(Item& item, const QString& origin)
{
    if (auto* edit = dynamic_cast<CuadroTexto*>(&item)) {
        edit->setItemEnabled(origin == "EX" || edit->Dato() == Tdato::Ninguno);
        if (edit->Dato() != Tdato::Ninguno && edit->Dato() != Tdato::Formulacalculada)
            edit->setText(datumText(edit->Dato()));
    } else if (auto* memo = dynamic_cast<TextoLargo*>(&item)) {
        memo->setItemEnabled(memo->Dato() == Tdato::Ninguno);
        if (memo->Dato() != Tdato::Ninguno && memo->Dato() != Tdato::Formulacalculada)
            memo->setPlainText(datumText(memo->Dato()));
    } else if (auto* box = dynamic_cast<CuadroMarca*>(&item)) {
        box->setItemEnabled(box->Formula.isEmpty());
    }
}

QString QuestionnairePage::datumText(Tdato datum)
{
    if (m_questionnaireData.contains(datum))
        return m_questionnaireData.value(datum);
    if (datum == Tdato::Contador)
        return QString::number(nextCounter(m_db, m_model));
    m_data.setPatient(m_patient);
    m_data.setDate(m_date);
    return m_data.text(datum);
}

void QuestionnairePage::refillDetails(const ListaDesplegable& master)
{
    if (master.IdRelacion() < 0)
        return;
    const int option = master.IdOpcionMaestra();
    QStringList titles;
    if (option >= 0)
        for (const db::Row& row : m_db.select("select titulo from cs_opciones_detalle where id_relacion = :relation "
                                              "and id_opcion_maestra = :option order by orden",
                                              {{"relation", master.IdRelacion()}, {"option", option}}))
            titles << row[0].toString();
    for (Item* item : m_items) {
        auto* detail = dynamic_cast<ListaDesplegable*>(item);
        if (!detail || detail->TipoCombo != TRolCombo::Detalle || detail->IdRelacion() != master.IdRelacion())
            continue;
        detail->setItems(titles);
        detail->setCurrentIndex(-1);
    }
}

void QuestionnairePage::guard(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool QuestionnairePage::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_editing && event->type() == QEvent::FocusIn && m_loaded)
        emit focusRefused(static_cast<QFocusEvent*>(event)->reason());
    if (!m_editing && isInput(event->type())) {
        // Tab and the arrows still move between items, which changes nothing.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return QScrollArea::eventFilter(watched, event);
        }
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void QuestionnairePage::setEditing(bool editing)
{
    m_editing = editing;
}

std::vector<AnswerRow> QuestionnairePage::answers() const
{
    std::vector<AnswerRow> rows;
    rows.reserve(size_t(m_items.size()));
    for (const Item* item : m_items) {
        const QWidget* parent = item->widget().parentWidget();
        rows.push_back(answerOf(*item, parent && parent != m_surface ? parent->objectName() : QString()));
    }
    return rows;
}

}  // namespace questionnaires
