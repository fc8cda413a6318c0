#include "admin/tariffs/UTarifes.h"
#include "admin/treatments/UCercar.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "core/windows/ModuleWindows.h"
#include "economics/credits/UAbonaments.h"
#include "platform/base/Clock.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Components.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "warehouse/query/FilterList.h"
#include "warehouse/query/UMGConsultaMov.h"

#include <QDateTimeEdit>
#include <QLineEdit>

// Enter moves on from a field, as Tab does, except in the fields where it has a use of its own: there it does that,
// and the focus stays where that use leaves it.

namespace {

/// The sample clinic, with a small form of a text field above a grid of dates and ticks.
class EnterKey : public Clinic {
protected:
    EnterKey() : Clinic(Contents::SmallSample)
    {
        forms::Column{forms::named("eNom", new QLineEdit), grid}.attachTo(&form);
        rows.setRows({{db::Value(), "0"}});
        form.resize(480, 240);
    }

    QWidget& gridForm()
    {
        showWindow(form);
        focus(form, "grid");
        return form;
    }

    TFMGConsultaMov& stockQuery()
    {
        auto& window = *ObrirFormulari<TFMGConsultaMov>();
        click(window, "dfEstocsrbPeriode");
        return window;
    }

    /// A window opened by a case, closed before the next one.
    QWidget& opened(QWidget& window)
    {
        windows.push_back(&window);
        return window;
    }

    data::MemTable rows{{{"DIA", db::Kind::Date}, {"ACTIU", db::Kind::Text, 1}}};
    TDadesGrid* grid{new TDadesGrid("grid", &rows, {{"DIA", "Fecha", 10}, GridColumn("ACTIU", "Activo").check()},
                                    {.editable = true})};
    forms::Form form{"FPrueba", "Prueba"};
    std::vector<QPointer<QWidget>> windows;
};

/// Whether the focus is in the field or in a part of it.
bool hasFocusIn(const QWidget& window, const QString& field)
{
    const QWidget& widget = find(window, field);
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == &widget || widget.isAncestorOf(focused));
}

/// A field where Enter has a use: how its window is opened with the focus in the field, and what Enter must have done.
struct EnterCase {
    const char* field;
    std::function<QWidget&()> open;
    std::function<void(QWidget&)> done;
    /// For a field of a modal dialog: what brings the dialog up. `open` and `done` then run in it.
    std::function<void()> opens = {};
};

/// Every field where the clinic's windows give Enter a use of its own, and one where Enter only moves on.
TEST_F(EnterKey, DoesWhatEachFieldUsesItFor)
{
    const auto datesRunTheStockQuery = [this](const char* field, const QString& date) {
        return EnterCase{field,
                         [this, field, date]() -> QWidget& {
                             TFMGConsultaMov& window = stockQuery();
                             type(window, field, date);
                             window.TEstocs.close();
                             return opened(window);
                         },
                         [field](QWidget& window) {
                             EXPECT_TRUE(static_cast<TFMGConsultaMov&>(window).TEstocs.isOpen())
                                 << "no query ran at once";
                             EXPECT_TRUE(hasFocusIn(window, field));
                         }};
    };
    const std::vector<EnterCase> cases{
        datesRunTheStockQuery("dfEstocsDe", "01/01/2020"),
        datesRunTheStockQuery("dfEstocsA", "31/12/2030"),
        {"dfMovimentsA",
         [this]() -> QWidget& {
             TFMGConsultaMov& window = stockQuery();
             click(window, "tsMoviments");
             window.movementArticles->add(value("select min(artregistre) from m_articles").toInt());
             click(window, "dfMovimentsrbPeriode");
             type(window, "dfMovimentsA", "31/12/2030");
             window.TMoviments.close();
             return opened(window);
         },
         [](QWidget& window) {
             EXPECT_TRUE(static_cast<TFMGConsultaMov&>(window).TMoviments.isOpen()) << "no query ran at once";
         }},
        // Enter searches again for what was searched already, once the list has moved away from it.
        {"eBuscar",
         [this]() -> QWidget& {
             auto& tariffs = opened(*ObrirFormulari<TFTarifes>());
             data::DataSet& treatments = static_cast<TFTarifes&>(tariffs).TPreus;
             treatments.last();
             const QString name = treatments["TRANOM"].toString();
             treatments.first();
             EXPECT_FALSE(treatments["TRANOM"].toString().startsWith(name));
             auto* search = new TFCercar(&tariffs, treatments, "TRANOM", "TARIFES_TRACTAMENTS");
             showWindow(*search);
             type(*search, "eBuscar", name);
             press(Qt::Key_Return);
             EXPECT_TRUE(treatments["TRANOM"].toString().startsWith(name));
             treatments.first();
             focus(*search, "eBuscar");
             search->setProperty("sought", name);
             return opened(*search);
         },
         [](QWidget& search) {
             const auto& treatments = static_cast<TFTarifes*>(search.parentWidget())->TPreus;
             EXPECT_TRUE(treatments["TRANOM"].toString().startsWith(search.property("sought").toString()));
             EXPECT_TRUE(hasFocusIn(search, "eBuscar"));
         }},
        // Typed within the typing pause, Enter searches before it takes the row.
        {"MaskEdit1",
         [this]() -> QWidget& {
             auto* lookup = new TFConsultes("TARIFES", {}, &form);
             showWindow(*lookup);
             type(*lookup, "MaskEdit1", "SEG");
             return opened(*lookup);
         },
         [](QWidget& lookup) {
             EXPECT_FALSE(lookup.isVisible());
             EXPECT_EQ(static_cast<QDialog&>(lookup).result(), QDialog::Accepted);
             const data::DataSet& listed = *find<TDadesGrid>(lookup, "DBG").dataSet();
             EXPECT_TRUE(listed["TRFDESCRIPCIO"].toString().startsWith("SEG"))
                 << listed["TRFDESCRIPCIO"].toString().toStdString();
         }},
        {"DBG",
         [this]() -> QWidget& {
             auto* lookup = new TFConsultes("TARIFES", {}, &form);
             showWindow(*lookup);
             focus(*lookup, "MaskEdit1");
             press(Qt::Key_Down);
             EXPECT_TRUE(hasFocusIn(*lookup, "DBG"));
             press(Qt::Key_End);
             return opened(*lookup);
         },
         [](QWidget& lookup) {
             EXPECT_FALSE(lookup.isVisible());
             EXPECT_EQ(static_cast<QDialog&>(lookup).result(), QDialog::Accepted);
         }},
        // Enter over a line's amount counts it into the credit's.
        {"gLineas",
         [this]() -> QWidget& {
             QWidget& dialog = *QApplication::activeModalWidget();
             clickCell(dialog, "gLineas", 0, "SELECCIONAR");
             clickCell(dialog, "gLineas", 0, "ABON_IMPORT");
             typeKeys("-1");
             return dialog;
         },
         [](QWidget& dialog) { EXPECT_EQ(textOf(dialog, "eImporte"), "-1,00"); },
         [this] {
             const db::Row charge = db.selectRow(
                 "select first 1 c.carregistre, c.pacregistre from carregs c where c.fraregistre > 0 and exists "
                 "(select 1 from creditable_lines(c.carregistre) l "
                 " where l.carregistre = c.carregistre and l.left_to_credit > 1)");
             ASSERT_TRUE(charge);
             TFAbonaments().Mostrar(charge["pacregistre"].toInt(), charge["carregistre"].toInt());
         }},
        // A grid's date cell opens its picker with Enter, and the picker gives its date to the cell with Enter.
        {"grid date",
         [this]() -> QWidget& {
             QWidget& form = gridForm();
             press(Qt::Key_Return);
             EXPECT_TRUE(qobject_cast<QDateTimeEdit*>(QApplication::focusWidget())) << "no date picker";
             return form;
         },
         [this](QWidget&) {
             EXPECT_EQ(rows["DIA"].toDate(), Clock::today());
             EXPECT_TRUE(grid->hasFocus());
         }},
        {"grid tick",
         [this]() -> QWidget& {
             QWidget& form = gridForm();
             press(Qt::Key_Right);
             return form;
         },
         [this](QWidget&) {
             EXPECT_EQ(rows["ACTIU"].toString(), "1");
             EXPECT_TRUE(grid->hasFocus());
         }},
        // Where Enter has no use of its own it moves on.
        {"eNom",
         [this]() -> QWidget& {
             showWindow(form);
             focus(form, "eNom");
             return form;
         },
         [this](QWidget&) { EXPECT_TRUE(grid->hasFocus()); }},
    };
    for (const EnterCase& enterCase : cases) {
        SCOPED_TRACE(enterCase.field);
        const auto pressEnter = [&] {
            QWidget& window = enterCase.open();
            press(Qt::Key_Return);
            enterCase.done(window);
        };
        if (enterCase.opens) {
            onDialog({}, [&](QDialog&) { pressEnter(); });
            enterCase.opens();
            verifyDialogsSeen();
        } else {
            pressEnter();
        }
        for (const QPointer<QWidget>& other : std::exchange(windows, {}))
            if (other)
                other->close();
        if (rows.isEditing())
            rows.cancel();
        settle();
    }
}

}  // namespace
