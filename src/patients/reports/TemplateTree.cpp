#include "patients/reports/TemplateTree.h"

#include "platform/db/Row.h"
#include "platform/forms/Theme.h"

#include <QHeaderView>

namespace patients::reports {
namespace {

enum Role { Key = Qt::UserRole, Kind, Group };

QIcon iconOf(int kind, bool group)
{
    if (group)
        return forms::icon("folder");
    static const char* icons[] = {"text-x-generic", "x-office-document", "x-office-spreadsheet"};
    return forms::icon(icons[std::clamp(kind, 0, 2)]);
}

}  // namespace

TemplateTree::TemplateTree(const QString& name)
{
    setObjectName(name);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
}

void TemplateTree::fill(const db::Rows& rows)
{
    clear();
    QHash<int, QTreeWidgetItem*> groups;
    std::vector<const db::Row*> templates;
    for (const db::Row& row : rows) {
        if (row["PADRE"].toInt() != -10) {
            templates.push_back(&row);
            continue;
        }
        auto* item = new QTreeWidgetItem(this, {row["INFTITULO"].toString()});
        item->setData(0, Key, row["INFREGISTRE"].toInt());
        item->setData(0, Kind, row["INFTIPODOCUMENTO"].toInt());
        item->setData(0, Group, true);
        item->setIcon(0, iconOf(row["INFTIPODOCUMENTO"].toInt(), true));
        groups[row["INFREGISTRE"].toInt()] = item;
    }
    for (const db::Row* row : templates) {
        QTreeWidgetItem* parent = groups.value((*row)["PADRE"].toInt());
        auto* item = parent ? new QTreeWidgetItem(parent, {(*row)["INFTITULO"].toString()})
                            : new QTreeWidgetItem(this, {(*row)["INFTITULO"].toString()});
        item->setData(0, Key, (*row)["INFREGISTRE"].toInt());
        item->setData(0, Kind, (*row)["INFTIPODOCUMENTO"].toInt());
        item->setData(0, Group, false);
        item->setIcon(0, iconOf((*row)["INFTIPODOCUMENTO"].toInt(), false));
    }
    // The groups keep the order of their kinds.
    QList<QTreeWidgetItem*> tops = invisibleRootItem()->takeChildren();
    std::ranges::stable_sort(tops, {}, [](QTreeWidgetItem* item) { return item->data(0, Kind).toInt(); });
    addTopLevelItems(tops);
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

TemplateTree::Node TemplateTree::current() const
{
    const QTreeWidgetItem* item = currentItem();
    if (!item)
        return {};
    return {item->data(0, Key).toInt(), item->data(0, Kind).toInt(), item->text(0), item->data(0, Group).toBool()};
}

bool TemplateTree::select(int key)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (!(*it)->data(0, Group).toBool() && (*it)->data(0, Key).toInt() == key) {
            setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

}  // namespace patients::reports
