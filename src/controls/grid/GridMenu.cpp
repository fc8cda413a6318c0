/*
 * Builds the grid's options menu from its current options, ready to be thrown away after use.
 * MenuBuilder adds the entries group by group; command leaves out those whose bit is missing from
 * GridMenuOptions, and choice and toggle build on it for entries with a check mark. A click either
 * runs an action on the grid or changes a copy of its options and sets that back. The marks are
 * set once, while building, so a fresh menu is needed to show later changes.
 */
#include "controls/grid/GridMenu.h"

#include "controls/grid/DadesGrid.h"
#include "controls/grid/DadesGridQbf.h"
#include "controls/grid/GridLayouts.h"
#include "controls/grid/GridOutput.h"
#include "core/messages/Missatges.h"
#include "platform/forms/Guard.h"

#include <QActionGroup>
#include <QMenu>

namespace controls {
namespace {

// Lives only while makeOptionsMenu runs, whereas the menu outlasts it. The actions must therefore
// not capture the builder: they hold the grid by reference and their functions by value.
class MenuBuilder {
    // Gives this plain class a static tr in the grid's translation context, which lambdas without
    // a capture can call as well.
    Q_DECLARE_TR_FUNCTIONS(TDadesGrid)

public:
    MenuBuilder(TDadesGrid& grid, QMenu& menu) : m_grid(grid), m_menu(menu), m_options(grid.options()) {}

    void addSizing()
    {
        // Automatic size and automatic width exclude each other. Turning size on sets the width to
        // awNone; turning it off leaves the width mode alone.
        choice(exAutoSize, tr("Tamaño Automático"), m_options.GridAutoSize, [](GridOptions& options) {
            options.GridAutoSize = !options.GridAutoSize;
            options.GridAutoWidth = options.GridAutoSize ? awNone : options.GridAutoWidth;
        });
        // A mode other than awNone counts as on, so a click first returns it to awNone and the
        // next one picks awUniform. Both ways switch off automatic size and full-size memos.
        choice(exAutoWidth, tr("Ancho auomático"), m_options.GridAutoWidth != awNone, [](GridOptions& options) {
            options.GridAutoWidth = options.GridAutoWidth == awNone ? awUniform : awNone;
            options.GridAutoSize = options.FullSizeMemo = false;
        });
        m_menu.addSeparator();
    }

    void addDisplay()
    {
        toggle(exDisplayBoolean, tr("Mostrar Booleanos"), &GridOptions::DisplayBoolean);
        toggle(exDisplayImages, tr("Mostrar Imágenes"), &GridOptions::DisplayImages);
        toggle(exDisplayMemo, tr("Mostrar Memos"), &GridOptions::DisplayMemo);
        toggle(exDisplayDateTime, tr("Mostrar Fecha/Hora"), &GridOptions::DisplayDateTime);
        m_menu.addSeparator();
        toggle(exShowTextEllipsis, tr("Mostrar puntos suspensivos"), &GridOptions::ShowTextEllipsis);
        toggle(exShowTitleEllipsis, tr("Mostrar puntos suspensivos en el título"), &GridOptions::ShowTitleEllipsis);
        toggle(exFullSizeMemo, tr("Memo a tamaño completo"), &GridOptions::FullSizeMemo);
        m_menu.addSeparator();
        toggle(exAllowRowSizing, tr("Permitir cambiar el tamaño de celda"), &GridOptions::RowSizingAllowed);
        toggle(exCellHints, tr("Hints de celdas"), &GridOptions::CellHints);
        toggle(exMultiLineTitles, tr("Títulos Multilínea"), &GridOptions::MultiLineTitles);
        toggle(exUseRowColors, tr("Usar colores de celda"), &GridOptions::UseRowColors);
        // A submenu doesn't go through command, so its bit is tested here.
        if (m_options.GridMenuOptions & exFixedColumns)
            addLockedColumns(*m_menu.addMenu(tr("Columnas fijas")));
        m_menu.addSeparator();
    }

    void addRows()
    {
        command(exPrintGrid, tr("Imprimir Rejilla"), previewGrid);
        command(exPrintDataSet, tr("Imprimir Tabla"), previewGrid);
        m_menu.addSeparator();
        command(exExportGrid, tr("Exportar Rejilla"),
                [](TDadesGrid& grid) { Missatge(Msg::Information, {}, tr("Exported To File: ") + Exporta(grid)); });
        m_menu.addSeparator();
        command(exSelectAll, tr("Seleccionar Todo"), &TDadesGrid::selectAll);
        // Besides clearing the selection, this moves the data set to its first row.
        command(exUnSelectAll, tr("Deseleccionar Todo"), [](TDadesGrid& grid) {
            grid.setSelectedRows({});
            grid.dataSet()->first();
        });
        m_menu.addSeparator();
        command(exQueryByForm, tr("Consulta dinámica"), ConsultaPerFormulari);
        command(exSortByForm, tr("Ordenar"), OrdenaPerFormulari);
        m_menu.addSeparator();
        // Two entries under one option, of which the one matching richMemos is marked. Each sets
        // its own value instead of flipping the flag, so choosing the marked one again changes
        // nothing.
        for (const bool rich : {false, true})
            choice(exMemoInplaceEditors,
                   rich ? tr("Edición de memos texto enriquecido") : tr("Edición de memos simple"),
                   m_options.richMemos == rich, [rich](GridOptions& options) { options.richMemos = rich; });
        m_menu.addSeparator();
    }

    void addLayouts()
    {
        command(exCustomize, tr("Personalizar"), TriaColumnes);
        toggle(exSearchMode, tr("Modo Búsqueda"), &GridOptions::SearchMode);
        if (m_options.GridMenuOptions & exSaveLayout)
            m_menu.addSeparator();
        command(exSaveLayout, tr("Guardar diseño"), DesaDissenyRegistre);
        command(exLoadLayout, tr("Cargar diseño"), CarregaDissenyRegistre);
        // The database layouts are keyed by this name, so without one there is nothing to load or
        // save there. The entries above use QSettings and don't need it.
        if (m_options.layoutName.isEmpty())
            return;
        command(exLeerDeDB, tr("Cargar diseño de DB"), CarregaDisseny);
        command(exGrabarEnDB, tr("Guardar diseño en DB"), [](TDadesGrid& grid) {
            // An exception from the save skips the message, so success is reported only after the
            // commit.
            DesaDisseny(grid);
            Missatge(Msg::Information, {}, tr("Diseño guardado en la Base de datos"));
        });
    }

private:
    // The grid is the context object of the connection, and run is copied into the handler because
    // the reference ends with this call.
    QAction* add(QMenu& menu, const QString& text, const std::function<void(TDadesGrid&)>& run)
    {
        QAction* action = menu.addAction(text);
        forms::on(action, &QAction::triggered, &m_grid, [&grid = m_grid, run] { run(grid); });
        return action;
    }

    // Returns null when the grid's GridMenuOptions leaves the option out; choice checks for that
    // before marking the action.
    QAction* command(GridMenuOption option, const QString& text, const std::function<void(TDadesGrid&)>& run)
    {
        return m_options.GridMenuOptions & option ? add(m_menu, text, run) : nullptr;
    }

    void choice(GridMenuOption option, const QString& text, bool checked,
                const std::function<void(GridOptions&)>& change)
    {
        QAction* action = command(option, text, [change](TDadesGrid& grid) {
            // The options are copied at the click and not when the menu is built, so changes made
            // in between are kept. They go back through setOptions as a whole, even when one flag
            // differs.
            GridOptions options = grid.options();
            change(options);
            grid.setOptions(options);
        });
        if (action) {
            action->setCheckable(true);
            action->setChecked(checked);
        }
    }

    // The member pointer serves twice: to read the mark now, and to flip whatever value the flag
    // has at the click.
    void toggle(GridMenuOption option, const QString& text, bool GridOptions::*flag)
    {
        choice(option, text, m_options.*flag, [flag](GridOptions& options) { options.*flag = !(options.*flag); });
    }

    void addLockedColumns(QMenu& menu)
    {
        // An action group is exclusive by default, so one count is marked at a time. The submenu
        // owns it, and they go together. A LockedCols above 5 marks none.
        auto* group = new QActionGroup(&menu);
        for (int count = 0; count <= 5; ++count) {
            QAction* action = add(menu, count == 1 ? tr("1 Fixed Column") : tr("%1 Fixed Columns").arg(count),
                                  [count](TDadesGrid& grid) { grid.setOption(&GridOptions::LockedCols, count); });
            group->addAction(action)->setCheckable(true);
            action->setChecked(count == m_options.LockedCols);
        }
    }

    TDadesGrid& m_grid;
    QMenu& m_menu;
    const GridOptions& m_options;
};

}  // namespace

QMenu* makeOptionsMenu(TDadesGrid& grid)
{
    auto* menu = new QMenu(&grid);
    // deleteLater waits for the event loop, so the menu and its actions still exist while a click
    // that closes it is being handled.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    MenuBuilder builder(grid, *menu);
    builder.addSizing();
    builder.addDisplay();
    builder.addRows();
    builder.addLayouts();
    return menu;
}

}  // namespace controls
