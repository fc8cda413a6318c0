#pragma once

class QMenu;
class TDadesGrid;

namespace controls {

/// The options menu as the grid stands now, with the entries that its GridMenuOptions lists. It goes when it closes.
QMenu* makeOptionsMenu(TDadesGrid& grid);

}  // namespace controls
