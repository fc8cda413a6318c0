#include "core/windows/FormTexts.h"

#include "core/security/ProtectedForm.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Tabs.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTableView>

#include <map>

namespace {

constexpr int registeredLanguages = 6;
const QString blank = " ";

struct Text {
    QString component;
    int column = 0;
    QString caption;
    QString hint;
};

bool isNavigator(const QObject& component)
{
    return component.inherits("TBBNavigator") || component.inherits("TNavV") || component.inherits("TNavVc");
}

QTabWidget* tabsOf(const QObject& component)
{
    return component.isWidgetType() ? forms::tabsOf(static_cast<const QWidget*>(&component)) : nullptr;
}

/// The property that holds the component's caption; empty when it has none.
QString captionProperty(const QObject& component)
{
    if (forms::componentProperty(&component, "Caption").isValid())
        return "Caption";
    const bool hasText = qobject_cast<const QLabel*>(&component) || qobject_cast<const QAbstractButton*>(&component) ||
                         qobject_cast<const QAction*>(&component);
    return hasText ? "text" : "";
}

void appendTexts(std::vector<Text>& texts, const QObject& component)
{
    const QString name = component.objectName();
    const QString hint = component.property("toolTip").toString();
    if (isNavigator(component)) {
        texts.push_back({name, 0, "NO BORRAR", "NO BORRAR"});
    } else if (const QTabWidget* tabs = tabsOf(component)) {
        texts.push_back({name, 0, tabs->tabText(tabs->indexOf(static_cast<const QWidget*>(&component))), hint});
    } else if (const QString property = captionProperty(component); !property.isEmpty()) {
        texts.push_back({name, 0, forms::componentProperty(&component, property).toString(), hint});
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&component)) {
        texts.push_back({name, 0, blank, hint});
        const int columns = qobject_cast<const QTableView*>(view) && view->model() ? view->model()->columnCount() : 0;
        for (int column = 0; column < columns; ++column)
            texts.push_back({name, column + 1, view->model()->headerData(column, Qt::Horizontal).toString(), blank});
    }
}

/// A button of a navigator, or a tab bar's scroll arrow: a piece of another component, named by it alike everywhere.
bool isPart(const QObject& component, const QObject& form)
{
    for (const QObject* holder = component.parent(); holder && holder != &form; holder = holder->parent())
        if (isNavigator(*holder) || holder->inherits("QTabBar"))
            return true;
    return false;
}

void applyText(QObject& component, const Text& text)
{
    if (isNavigator(component))
        return;  // they follow the program's language by themselves
    if (text.column > 0) {
        if (auto* grid = qobject_cast<QTableView*>(&component); grid && grid->model())
            grid->model()->setHeaderData(text.column - 1, Qt::Horizontal, text.caption);
        return;
    }
    if (QTabWidget* tabs = tabsOf(component))
        tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(&component)), text.caption);
    else
        forms::setComponentProperty(&component, captionProperty(component), text.caption);
    forms::setComponentProperty(&component, "toolTip", text.hint.trimmed());
}

}  // namespace

void GravaTextosFormulari(const QWidget& form)
{
    std::vector<Text> texts{{form.objectName(), 0, form.windowTitle(), blank}};
    for (const QObject* component : forms::componentsOf(&form))
        appendTexts(texts, *component);

    db::Connection& db = DMArxius.FIBDades();
    db::Transaction transaction(db);
    for (const Text& text : texts) {
        for (int language = 0; language < registeredLanguages; ++language) {
            const db::Params row{
                {"form", form.objectName()}, {"component", text.component},     {"idioma", language},
                {"columna", text.column},    {"texte", text.caption.left(250)}, {"hint", text.hint.left(250)}};
            db.execute(
                "merge into s_componentes_aplicacion t using rdb$database "
                "on t.nomform = :form and t.idioma = :idioma and t.nomcomponent = :component and t.columna = :columna "
                "when not matched then insert (nomform, nomcomponent, idioma, columna, texte, hint) "
                "values (:form, :component, :idioma, :columna, :texte, :hint)",
                row);
        }
    }
    transaction.commit();
}

void AplicaTextosFormulari(QWidget& form)
{
    const db::Rows rows =
        DMArxius.FIBDades().select("select * from s_componentes_aplicacion where nomform = :form and idioma = :idioma",
                                   {{"form", form.objectName()}, {"idioma", FValors.Idioma}});
    for (const db::Row& row : rows) {
        const Text text{row["nomcomponent"].toString(), row["columna"].toInt(), row["texte"].toString(),
                        row["hint"].toString()};
        if (text.component == form.objectName())
            form.setWindowTitle(text.caption);
        else if (QObject* component = forms::findComponent(&form, text.component))
            applyText(*component, text);
    }
}

void AplicaDecimals(const QObject& form)
{
    for (const data::DataSet* set : form.findChildren<data::DataSet*>()) {
        for (data::Field* field : set->fields()) {
            const qsizetype point = field->format.indexOf('.');
            if (point >= 0 && (field->kind == db::Kind::Decimal || field->kind == db::Kind::Float))
                field->format = field->format.left(point + 1) + QString(FValors.Decimals, '0');
        }
    }
}

QStringList sharedComponentNames(const QWidget& form)
{
    const auto& declared = rights::ProtectedForm::all();
    const auto protection = std::ranges::find_if(declared, [&](const rights::ProtectedForm* candidate) {
        return candidate->className.compare("T" + form.objectName(), Qt::CaseInsensitive) == 0;
    });
    std::map<QString, int> carriers;
    QStringList shared;
    for (const QObject* component : forms::componentsOf(&form)) {
        if (isPart(*component, form))
            continue;
        std::vector<Text> texts;
        appendTexts(texts, *component);
        const bool addressed =
            !texts.empty() || (protection != declared.end() && (*protection)->declares(component->objectName()));
        if (addressed && ++carriers[component->objectName().toUpper()] == 2)
            shared << component->objectName();
    }
    return shared;
}
