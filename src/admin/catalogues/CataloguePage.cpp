#include "admin/catalogues/CataloguePage.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"

#include <QTabWidget>

using namespace forms;

namespace admin {

CatalogueField text(const QString& name, const QString& caption, const QString& field,
                    const controls::EditOptions& options)
{
    return {field, [=](data::DataSet& set) { return new TDBEditLabel(name, caption, set, field, options); }};
}

CatalogueField number(const QString& name, const QString& caption, const QString& field, int decimals)
{
    return {field, [=](data::DataSet& set) { return new TDBCalcLabel(name, caption, set, field, decimals); }};
}

CatalogueField check(const QString& name, const QString& caption, const QString& field, const db::Value& checked,
                     const db::Value& unchecked)
{
    return {field, [=](data::DataSet& set) { return new TDBChkLabel(name, caption, set, field, checked, unchecked); }};
}

CatalogueField memo(const QString& name, const QString& caption, const QString& field, int lines)
{
    return {field,
            [=](data::DataSet& set) {
                return new controls::Labelled(name, caption, new TRoundDBMemo("m" + name, set, field, lines));
            },
            2};
}

CatalogueField choice(const QString& name, const QString& caption, const QString& field,
                      const controls::Choice::Options& options)
{
    return {field, [=](data::DataSet& set) { return new controls::Choice(name, caption, set, field, options); }};
}

CatalogueField lookup(const QString& name, const QString& caption, const QString& field,
                      const controls::FindOptions& options)
{
    return {field, [=](data::DataSet& set) { return new TDBFind(name, caption, set, field, options); }};
}

CatalogueField wide(CatalogueField field)
{
    field.columns = 2;
    return field;
}

Item fieldGrid(data::DataSet& set, const std::vector<std::vector<CatalogueField>>& rows,
               std::map<QString, QWidget*>* made)
{
    std::vector<std::vector<Item>> cells;
    for (const auto& line : rows) {
        std::vector<Item> row;
        for (const CatalogueField& field : line) {
            QWidget* control = field.make(set);
            if (made)
                (*made)[field.field.toUpper()] = control;
            row.push_back(field.columns > 1 ? span(control, 2) : Item(control));
        }
        cells.push_back(row);
    }
    return Grid(cells);
}

CataloguePage::CataloguePage(Catalogue catalogue, QWidget* parent)
    : Panel(catalogue.page, parent), table(DMArxius.FIBDades(), catalogue.statements),
      bar(new TBBNavigator("BB" + catalogue.page.mid(2), table)),
      list(new TDadesGrid("DG" + catalogue.page.mid(2), &table, catalogue.list)), side(new QWidget),
      m_catalogue(std::move(catalogue))
{
    list->setReadOnly(true);
    side->hide();
    const auto rows = [this]() -> Item {
        if (m_catalogue.pages.list.isEmpty())
            return m_catalogue.sideBelow ? Item(Column{grow(list, 3), grow(side, 2)})
                                         : Row{grow(list, 3), grow(side, 2)};
        // The side page holds the side, so that showing it leaves the page control to tell which page is seen.
        auto* pages = named("pc" + m_catalogue.page.mid(2), new QTabWidget);
        pages->addTab(list, m_catalogue.pages.list);
        auto* sidePage = new QWidget;
        Column{grow(side)}.attachTo(sidePage, 6);
        pages->addTab(sidePage, m_catalogue.pages.side);
        return pages;
    };
    Column{
        bar,
        Group{m_catalogue.title, fieldGrid(table, m_catalogue.fields, &m_controls)},
        grow(rows()),
    }
        .attachTo(this, 0);

    bar->DelMessage = m_catalogue.deleteMessage;
    bar->DelCaption = tr("Información");
    const QString key = m_catalogue.statements.key.toUpper();
    if (!m_catalogue.audit.isEmpty())
        bar->audit(m_catalogue.audit, key);
    const QString first = m_catalogue.firstField.isEmpty() && !m_controls.empty() ? m_catalogue.fields[0][0].field
                                                                                  : m_catalogue.firstField;
    bar->EditControl = control(first);
    if (!m_catalogue.search.isEmpty())
        bar->OnClickCercar = [this] { ObrirConsultaLocalitza(m_catalogue.search, table); };

    table.newRecord.add(this, [this, key] {
        if (!m_catalogue.generator.isEmpty())
            table.set(key, core::nextId(table.connection(), m_catalogue.generator));
        table.set(m_catalogue.newValues);
    });
    table.beforePost.add(this, [this] { checkRequired(); });
}

QWidget* CataloguePage::control(const QString& field) const
{
    const auto found = m_controls.find(field.toUpper());
    return found == m_controls.end() ? nullptr : found->second;
}

void CataloguePage::refuse(const QString& field, int message)
{
    MissatgeNum(message);
    if (QWidget* widget = control(field))
        reveal(widget);
    throw Abort();
}

void CataloguePage::checkRequired()
{
    for (const Required& required : m_catalogue.required) {
        if (table[required.field].toString().trimmed().isEmpty())
            refuse(required.field, required.message);
    }
}

}  // namespace admin
