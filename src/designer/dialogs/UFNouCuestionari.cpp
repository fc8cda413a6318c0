#include "designer/dialogs/UFNouCuestionari.h"

#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "questionnaires/items/StoredForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace forms;

TFNouCuestionari::TFNouCuestionari(db::Connection& db, bool numberFixed, QWidget* parent)
    : Dialog("FNouCuestionari", tr("Datos del Cuestionario"), parent), m_db(db), m_number(new QSpinBox),
      m_name(new QLineEdit), m_portrait(new QRadioButton(tr("Vertical"))),
      m_landscape(new QRadioButton(tr("Apaisado"))),
      m_pages(new QSpinBox), m_types{new QRadioButton(tr("Ambito general")), new QRadioButton(tr("Especialidad")),
                                     new QRadioButton(tr("Administración"))},
      m_moduleLabel(label(tr("Especialidad"), "LModulo")), m_module(new QComboBox),
      m_linked(new QCheckBox(tr("Vinculado a la visita del paciente"), this)),
      m_colour(button("PSetColor", {}, {}, [this] { PSetColorClick(); })),
      m_font(button("BLetra", tr("Abc"), {}, [this] { BLetraClick(); }))
{
    m_number->setObjectName("SEID");
    m_number->setRange(1, 999999999);
    m_number->setEnabled(!numberFixed);
    m_name->setObjectName("ENombre");
    m_name->setMaxLength(250);
    m_portrait->setObjectName("RBVertical");
    m_landscape->setObjectName("RBApaisado");
    m_pages->setObjectName("SEPaginas");
    m_pages->setRange(1, 99);
    m_module->setObjectName("CBModulo");
    // Never shown: it carries the link to the visit from the header it was given to the one it returns.
    m_linked->setObjectName("CBGenerico");
    m_linked->hide();
    auto* formats = new QButtonGroup(this);
    formats->addButton(m_portrait);
    formats->addButton(m_landscape);
    auto* types = new QButtonGroup(this);
    const char* typeNames[] = {"RGTipo0", "RGTipo1", "RGTipo2"};
    for (int type = 0; type < 3; ++type) {
        m_types[type]->setObjectName(typeNames[type]);
        types->addButton(m_types[type], type);
        connect(m_types[type], &QRadioButton::toggled, this, [this] { RGTipoClick(); });
    }
    m_colour->setMinimumWidth(60);
    for (const db::Row& row :
         db.select("select modregistre, modnom from moduls where activo = '1' and modregistre <> 0 "
                   "order by modnom"))
        m_module->addItem(row["MODNOM"].toString(), row["MODREGISTRE"].toInt());

    Column{
        Grid{{tr("Número"), m_number}, {tr("Nombre"), m_name}},
        Row{Group{tr("Formato"), Row{m_portrait, m_landscape}}, Group{tr("Nº de páginas"), m_pages}},
        Group{tr("Tipo de cuestionario"),
              Column{Row{m_types[0], m_types[1], m_types[2]}, Row{m_moduleLabel, grow(m_module)}}},
        Grid{{tr("Color de fondo"), m_colour}, {tr("Tipo de letra"), m_font}},
        Buttons{acceptButton("BAceptar", tr("Aceptar"), [this] { check(); }),
                rejectButton("BCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

void TFNouCuestionari::setHeader(const designer::Header& header)
{
    m_header = header;
    m_number->setValue(header.number);
    m_name->setText(header.description);
    (header.landscape() ? m_landscape : m_portrait)->setChecked(true);
    m_pages->setValue(header.pages);
    m_types[std::clamp(header.type, 0, 2)]->setChecked(true);
    m_module->setCurrentIndex(std::max(0, m_module->findData(header.module)));
    m_linked->setChecked(!header.notLinked);
    m_colourValue = header.colour;
    showColour();
    m_fontValue = questionnaires::readPageFont(header.font, header.number);
    m_font->setFont(m_fontValue);
    RGTipoClick();
}

designer::Header TFNouCuestionari::header() const
{
    designer::Header header = m_header;
    header.number = m_number->value();
    header.description = m_name->text();
    header.width = m_landscape->isChecked() ? 1040 : 730;
    header.height = m_landscape->isChecked() ? 730 : 1040;
    header.pages = m_pages->value();
    header.type = m_types[1]->isChecked() ? 1 : m_types[2]->isChecked() ? 2 : 0;
    header.module = header.type == 1 ? m_module->currentData().toInt() : 0;
    // Only a speciality's questionnaire is linked to the visit.
    header.notLinked = header.type != 1 || !m_linked->isChecked();
    header.colour = m_colourValue;
    header.font = questionnaires::writePageFont(m_fontValue);
    return header;
}

void TFNouCuestionari::RGTipoClick()
{
    m_moduleLabel->setVisible(m_types[1]->isChecked());
    m_module->setVisible(m_types[1]->isChecked());
}

void TFNouCuestionari::PSetColorClick()
{
    const QColor colour = QColorDialog::getColor(m_colourValue, this);
    if (!colour.isValid())
        return;
    m_colourValue = colour;
    showColour();
}

void TFNouCuestionari::showColour()
{
    // The colour's name in a text that stays readable on it.
    const QColor text = m_colourValue.lightness() > 140 ? Qt::black : Qt::white;
    m_colour->setText(m_colourValue.name());
    m_colour->setStyleSheet(QString("background-color: %1; color: %2; border: 1px solid #8e99a4; padding: 3px")
                                .arg(m_colourValue.name(), text.name()));
}

void TFNouCuestionari::BLetraClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_fontValue, this);
    if (!ok)
        return;
    m_fontValue = font;
    m_font->setFont(font);
}

void TFNouCuestionari::check()
{
    if (m_types[1]->isChecked() && m_module->currentIndex() < 0)
        throw Error(tr("Elija la especialidad del cuestionario"));
    accept();
}

bool TFNouCuestionari::Nuevo(db::Connection& db, designer::Header& header, bool copy, QWidget* parent)
{
    TFNouCuestionari dialog(db, false, parent);
    designer::Header offered = copy ? header : designer::Header{};
    offered.number = designer::nextQuestionnaireNumber(db);
    if (copy) {
        offered.description = tr("Copia de %1").arg(header.description);
    } else {
        offered.colour = Qt::white;
        offered.font = header.font;
    }
    dialog.setHeader(offered);
    if (copy)
        dialog.setWindowTitle(tr("Guardar en la base de datos como..."));
    if (!dialog.run())
        return false;
    header = dialog.header();
    return true;
}

bool TFNouCuestionari::Modificar(db::Connection& db, designer::Header& header, bool numberFixed, QWidget* parent)
{
    TFNouCuestionari dialog(db, numberFixed, parent);
    dialog.setHeader(header);
    if (!dialog.run())
        return false;
    header = dialog.header();
    return true;
}
